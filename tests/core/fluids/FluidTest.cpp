#include "core/fluids/Fluid.h"

#include <gtest/gtest.h>

#include "core/fluids/RefrigLib.h"
#include "io/Error.h"
#include "io/IniFile.h"
#include "io/ValueStream.h"
#include "tests/ErrorText.h"

namespace ovrel {
namespace {

const std::string kShipped = std::string(OVREL_SOURCE_DATA_DIR) + "/Common Files/RefLib8.rdf";

// A plain fluid, for the base-class behaviour.
class WaterFluid : public TFluid {
public:
    using TFluid::TFluid;
    std::string GetDescription() const override { return "Water"; }
    void UpdateProperties() override { ++updates; }
    int updates = 0;
};

class FluidTest : public ::testing::Test {
protected:
    void SetUp() override { OpenRefrigLib(""); }  // the built-in R22 data only
    void TearDown() override { OpenRefrigLib(""); }
};

TEST_F(FluidTest, InitialValues) {
    WaterFluid w("Water", 2.5, 12, 7);
    EXPECT_DOUBLE_EQ(w.t, 9.5);
    EXPECT_DOUBLE_EQ(w.GetPressure(), 5.0);
    EXPECT_DOUBLE_EQ(w.m, 2.5);
    EXPECT_EQ(w.Caption, "Water");
    EXPECT_FALSE(w.UserProps);
    EXPECT_DOUBLE_EQ(w.UserRo, 983.3);
    EXPECT_DOUBLE_EQ(w.UserCp, 4.185);
    EXPECT_DOUBLE_EQ(w.UserMu, 0.000463);
    EXPECT_DOUBLE_EQ(w.UserKo, 0.000653);
    EXPECT_EQ(w.GetNote(), "");
    EXPECT_EQ(w.Description(), "Water");

    TBoilingRefrig r("Boiling Refrig", "R22", 5);
    EXPECT_DOUBLE_EQ(r.m, 0);
    EXPECT_DOUBLE_EQ(r.Flux, 10);
    EXPECT_DOUBLE_EQ(r.dx, 1.0);
    EXPECT_DOUBLE_EQ(r.EvapRate, 0);
    EXPECT_DOUBLE_EQ(r.dh, 0);
    EXPECT_DOUBLE_EQ(r.tfi, 5);
    EXPECT_DOUBLE_EQ(r.tfo, 5);
    EXPECT_GT(r.hfg, 0);  // properties calculated at creation
}

TEST_F(FluidTest, PlainFluidTemperatureKeepsTheInlet) {
    WaterFluid w("Water", 1, 12, 7);
    w.SetTemperature(10);
    EXPECT_DOUBLE_EQ(w.t, 10);
    EXPECT_DOUBLE_EQ(w.tfi, 12);
    EXPECT_DOUBLE_EQ(w.tfo, 8);
    EXPECT_EQ(w.updates, 1);
    w.SetPressure(101.325);
    EXPECT_DOUBLE_EQ(w.GetPressure(), 101.325);
}

TEST_F(FluidTest, PrandtlOfBuiltInR22AtZero) {
    TBoilingRefrig r("Boiling Refrig", "R22", 0);
    EXPECT_DOUBLE_EQ(r.Cp, 1.169949);      // kJ/(kg K)
    EXPECT_DOUBLE_EQ(r.mu, 0.0002159089);  // Pa s
    EXPECT_DOUBLE_EQ(r.Ko, 9.474255e-05);  // kW/(m K)
    EXPECT_NEAR(r.Pr, 2.666, 0.0005);
    EXPECT_DOUBLE_EQ(r.ro, 1 / 0.0007803834);
    EXPECT_NEAR(r.hfg, 405.0428 - 200.0054, 1e-9);  // kJ/kg
    EXPECT_DOUBLE_EQ(r.mug, 11.36384e-6);
    EXPECT_NEAR(r.vv, 0.0471, 0.00005);
    EXPECT_EQ(r.Description(), "Evaporating R22");
}

TEST_F(FluidTest, SetTemperatureRefreshesEverything) {
    OpenRefrigLib(kShipped);
    TBoilingRefrig r("Boiling Refrig", "R410A", -10);
    r.SetTemperature(5);
    EXPECT_DOUBLE_EQ(r.t, 5);
    EXPECT_DOUBLE_EQ(r.tfi, 5);
    EXPECT_DOUBLE_EQ(r.tfo, 5);
    // Saturated R410A at 5 degC from the shipped database (the reference tables give about
    // 1.55 kJ/(kg K), 1158 kg/m3, 0.101 W/(m K), 155 uPa s, 0.0279 m3/kg and 216 kJ/kg).
    const struct {
        double TBoilingRefrig::*field;
        double golden;
    } golden[] = {
        {&TBoilingRefrig::Cp, 1.5485691406173314},
        {&TBoilingRefrig::ro, 1157.2140361633562},
        {&TBoilingRefrig::Ko, 0.00010058496213941124},
        {&TBoilingRefrig::mu, 0.00015465707506711501},
        {&TBoilingRefrig::mug, 1.2187588775166375e-05},
        {&TBoilingRefrig::vv, 0.027886484629808108},
        {&TBoilingRefrig::hfg, 215.48429963569384},
    };
    for (const auto& g : golden) EXPECT_NEAR(r.*g.field, g.golden, 1e-12 * g.golden);
    EXPECT_DOUBLE_EQ(r.Pr, r.Cp * r.mu / r.Ko);
    EXPECT_EQ(r.Description(), "Evaporating R410A");
    EXPECT_EQ(r.RefrigerantName(), "R410A");
    r.SelectByIndex(r.RefrigerantIndex());
    EXPECT_EQ(r.RefrigerantName(), "R410A");
    EXPECT_EQ(test::ErrorText<InputError>([&] { r.SelectByIndex(-1); }),
              "Refrigerant index -1 is outside the list of 20 refrigerants");
}

TEST_F(FluidTest, EachFluidKeepsItsOwnRefrigerant) {
    OpenRefrigLib(kShipped);
    RefrigLib().SelectRefrigerant("R134a");
    TBoilingRefrig a("A", "R22", 5);
    TBoilingRefrig b("B", "R410A", 5);
    const double hfg_a = a.hfg;
    b.SelectRefrigerant("R717");
    b.UpdateProperties();
    a.UpdateProperties();
    EXPECT_EQ(a.RefrigerantName(), "R22");
    EXPECT_EQ(b.RefrigerantName(), "R717");
    EXPECT_DOUBLE_EQ(a.hfg, hfg_a);
    EXPECT_GT(b.hfg, 3 * hfg_a);  // ammonia's latent heat is far above R22's
    // The library's own selection is its callers', untouched by the fluids.
    EXPECT_EQ(RefrigLib().RefrigerantName(), "R134a");
}

TEST_F(FluidTest, PropertiesBeyondTheLimitsAreThoseOfTheLimit) {
    const TRefrigLib& lib = RefrigLib();
    struct Case {
        double t, limit;
    };
    for (Case c : {Case{120, lib.MaxTemperature()}, Case{-90, lib.MinTemperature()}}) {
        TBoilingRefrig r("Boiling Refrig", "R22", c.t);
        TBoilingRefrig at_limit("Limit", "R22", c.limit);
        EXPECT_DOUBLE_EQ(r.t, c.t);
        EXPECT_DOUBLE_EQ(r.Cp, at_limit.Cp);
        EXPECT_DOUBLE_EQ(r.mu, at_limit.mu);
        EXPECT_DOUBLE_EQ(r.hfg, at_limit.hfg);
        EXPECT_DOUBLE_EQ(r.vv, at_limit.vv);
    }
}

TEST_F(FluidTest, PressureOutsideTheSaturationRangeIsThatOf20C) {
    const TRefrigLib& lib = RefrigLib();
    TBoilingRefrig r("Boiling Refrig", "R22", 0);
    for (double t : {lib.CriticalTemperature(), 100.0, lib.MinTemperature(), -70.0}) {
        r.SetTemperature(t);
        EXPECT_DOUBLE_EQ(r.GetPressure(), lib.SatPressure(20)) << t;
    }
    r.SetTemperature(-5);
    EXPECT_DOUBLE_EQ(r.GetPressure(), lib.SatPressure(-5));
    r.SetPressure(lib.SatPressure(3));
    EXPECT_NEAR(r.t, 3, 1e-9);
    EXPECT_DOUBLE_EQ(r.tfi, r.t);
    EXPECT_EQ(test::ErrorText<DataError>([&] { r.SetPressure(0); }),
              "No saturation temperature for the pressure 0 Pa");
}

TEST_F(FluidTest, FluxLimits) {
    TBoilingRefrig r("Boiling Refrig", "R22", 0);
    struct Case {
        double flux, after;
    };
    for (Case c : {Case{0, 10}, Case{-3, 10}, Case{2e6, 100}, Case{1e6, 1e6}, Case{4.5, 4.5}}) {
        r.Flux = c.flux;
        r.UpdateProperties();
        EXPECT_DOUBLE_EQ(r.Flux, c.after) << c.flux;
    }
}

TEST_F(FluidTest, StreamRoundTripSelectsByInternalNumber) {
    OpenRefrigLib(kShipped);
    TBoilingRefrig a("Boiling Refrig", "R134a", -7.5);
    a.m = 0.125;
    a.EvapRate = 0.25;
    a.dx = 0.78;
    a.UserCp = 2.5;
    a.mug = 1e-5;  // not in the stream
    ValueWriter w;
    a.WriteToStream(w);
    RefrigLib().SelectRefrigerant("R22");
    TBoilingRefrig b("Other", "R22", 20);
    ValueReader r(w.Bytes());
    b.ReadFromStream(r);
    EXPECT_TRUE(r.AtEnd());
    EXPECT_EQ(b.RefrigerantName(), "R134a");
    EXPECT_EQ(b.Caption, "Boiling Refrig");
    for (double TBoilingRefrig::*f : std::initializer_list<double TBoilingRefrig::*>{&TBoilingRefrig::t, &TBoilingRefrig::tfi, &TBoilingRefrig::tfo,
                   &TBoilingRefrig::m, &TBoilingRefrig::Cp, &TBoilingRefrig::ro,
                   &TBoilingRefrig::Ko, &TBoilingRefrig::mu, &TBoilingRefrig::Pr,
                   &TBoilingRefrig::UserCp, &TBoilingRefrig::Flux, &TBoilingRefrig::hfg,
                   &TBoilingRefrig::vv, &TBoilingRefrig::EvapRate, &TBoilingRefrig::dx})
        EXPECT_EQ(b.*f, a.*f);
    EXPECT_NE(b.mug, a.mug);  // read values stand as they are, nothing recalculated
    // A stream that ends early fails.
    ValueReader cut(w.Bytes().substr(0, w.Bytes().size() - 3));
    EXPECT_EQ(test::ErrorText<ReadError>([&] { b.ReadFromStream(cut); }),
              "The file ends early: a float at byte 206 needs 10 bytes, 7 are left");
}

TEST_F(FluidTest, XmlLayoutAndRoundTrip) {
    OpenRefrigLib(kShipped);
    TBoilingRefrig a("Boiling Refrig", "R407C", 2.5);
    a.m = 0.3;
    a.EvapRate = 0.125;
    a.dx = 0.78;
    a.UserProps = true;
    TXMLFile file;
    XmlNode root;
    file.WriteRoot("datafile", "Ovrel", root, "1");
    a.WriteToXml(file, root);
    XmlNode own = root.child("boilingrefrig");
    ASSERT_TRUE(own);
    std::vector<std::string> names;
    for (XmlNode c : own.children()) names.push_back(c.name());
    EXPECT_EQ(names, (std::vector<std::string>{
                         "Caption", "t", "tfi", "tfo", "Pf", "m", "Cp", "ro", "Ko", "mu", "Pr",
                         "UserProps", "UserRo", "UserCp", "UserMu", "UserKo", "Flux", "hfg",
                         "vv", "mug", "RNum", "EvapRate", "dx"}));
    EXPECT_STREQ(own.child("t").text().get(), "2.500");
    EXPECT_STREQ(own.child("UserProps").text().get(), "true");
    EXPECT_STREQ(own.child("RNum").text().get(), "R407C");
    EXPECT_STREQ(own.child("dx").text().get(), "0.780");
    EXPECT_STREQ(own.child("EvapRate").text().get(), "0.12500000");

    RefrigLib().SelectRefrigerant("R22");
    TBoilingRefrig b("Other", "R22", 20);
    b.ReadFromXml(file, root);
    EXPECT_EQ(b.RefrigerantName(), "R407C");
    EXPECT_EQ(b.Caption, "Boiling Refrig");
    EXPECT_TRUE(b.UserProps);
    EXPECT_DOUBLE_EQ(b.m, 0.3);
    EXPECT_DOUBLE_EQ(b.dx, 0.78);
    EXPECT_DOUBLE_EQ(b.EvapRate, 0.125);
    // "Pf" was applied with R22 current: the temperature is R22's at that pressure.
    EXPECT_NEAR(b.t, TRefrigLib(kShipped).SatTemperature(std::stod(own.child("Pf").text().get())),
                1e-9);
    EXPECT_DOUBLE_EQ(b.Cp, std::stod(own.child("Cp").text().get()));  // read over the update

    // Without "boilingrefrig" nothing changes; without "UserProps" it reads false.
    TXMLFile other;
    XmlNode empty;
    other.OpenText("<datafile/>", empty);
    b.ReadFromXml(other, empty);
    EXPECT_TRUE(b.UserProps);
    other.OpenText("<datafile><boilingrefrig><m>1.5</m></boilingrefrig></datafile>", empty);
    b.ReadFromXml(other, empty);
    EXPECT_FALSE(b.UserProps);
    EXPECT_DOUBLE_EQ(b.m, 1.5);
    EXPECT_DOUBLE_EQ(b.dx, 0.78);
    EXPECT_EQ(b.RefrigerantName(), "R407C");
}

}  // namespace
}  // namespace ovrel
