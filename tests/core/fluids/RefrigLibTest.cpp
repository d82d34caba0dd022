#include "core/fluids/RefrigLib.h"

#include <gtest/gtest.h>

#include <set>

#include "io/Error.h"
#include "io/IniFile.h"
#include "tests/ErrorText.h"

namespace ovrel {
namespace {

const std::string kShipped = std::string(OVREL_SOURCE_DATA_DIR) + "/Common Files/RefLib8.rdf";

std::unique_ptr<TRefrigLib> LibFromText(std::string_view text, TMemIniFile** ini = nullptr) {
    auto file = TMemIniFile::FromText(text, "test.rdf");
    if (ini) *ini = file.get();
    return std::make_unique<TRefrigLib>(std::move(file));
}

// A small database: one fluid with its own coefficients, and the edge cases of the keys.
constexpr std::string_view kSmall = R"([R22]
InternalNumber=0
RNumber=R22
dp=20, -2000, 250
[Test]
InternalNumber=7
RNumber=RTest
CASNumber=1-2-3
TCrit=50
TMax=40
TMin=-30
dp=0,0,0
lh=100000, 1000, 0, 0
ul=-10, 1, 0, 0
[no number]
RNumber=RNone
kl=
TMin=-300
[bad]
InternalNumber=9
RNumber=RBad
dp=21, -2100
[word]
InternalNumber=10
lh=1, x, 2, 3
)";

TEST(RefrigLib, BuiltInDataAtZero) {
    TRefrigLib lib(std::unique_ptr<CustomIniFile>{});
    EXPECT_EQ(lib.RefrigerantName(), "R22");
    EXPECT_EQ(lib.RefrigerantIndex(), -1);
    EXPECT_TRUE(lib.SectionNames().empty());
    EXPECT_NEAR(lib.SatPressure(0), 4.98e5, 0.02e5);             // Pa
    EXPECT_NEAR(lib.SatPressure(0), 499656.52, 0.01);            // Pa
    EXPECT_DOUBLE_EQ(lib.LiquidEnthalpy(0), 200005.4);           // J/kg
    EXPECT_NEAR(lib.SatVapourEnthalpy(0), 405042.8, 1e-6);       // J/kg
    EXPECT_NEAR(lib.SatVapourVolume(0), 0.0471, 0.00005);        // m3/kg
    EXPECT_DOUBLE_EQ(lib.LiquidVolume(0), 0.0007803834);         // m3/kg
    EXPECT_DOUBLE_EQ(lib.LiquidSpecificHeat(0), 1169.949);       // J/(kg K)
    EXPECT_DOUBLE_EQ(lib.LiquidViscosity(0), 215.9089e-6);       // Pa s
    EXPECT_DOUBLE_EQ(lib.VapourViscosity(0), 11.36384e-6);       // Pa s
    EXPECT_DOUBLE_EQ(lib.LiquidConductivity(0), 94.74255e-3);    // W/(m K)
    EXPECT_NEAR(lib.MaxTemperature(), 88.88, 1e-12);             // degC
    EXPECT_DOUBLE_EQ(lib.MinTemperature(), -60);
    EXPECT_DOUBLE_EQ(lib.CriticalTemperature(), 96.1);
    EXPECT_EQ(lib.Data().CASNumber, "");
    EXPECT_EQ(lib.Data().SourceFile, "R22.FLD");
    // Superheat 10 K: C(0) (1 + 10 (sh0 + 10 sh1)) + vh4; a negative superheat is evaluated too.
    EXPECT_NEAR(lib.VapourEnthalpy(0, 10),
                251040.6 * (1 + 10 * (0.002846625 + 10 * 6.958993e-07)) + 154002.2, 1e-6);
    EXPECT_LT(lib.VapourEnthalpy(0, -2), lib.SatVapourEnthalpy(0));
    EXPECT_LT(lib.VapourVolume(lib.SatPressure(0), -2), lib.SatVapourVolume(0));
}

TEST(RefrigLib, MissingDatabaseLeavesR22Working) {
    TRefrigLib lib("/nonexistent/folder/RefLib8.rdf");
    EXPECT_TRUE(lib.SectionNames().empty());
    EXPECT_EQ(lib.RefrigerantName(), "R22");
    lib.SelectRefrigerant("R134a");
    EXPECT_EQ(lib.RefrigerantIndex(), -1);
    EXPECT_EQ(lib.RefrigerantName(), "R22");
    EXPECT_DOUBLE_EQ(lib.LiquidEnthalpy(0), 200005.4);
    EXPECT_EQ(test::ErrorText<InputError>([&] { lib.SelectByIndex(0); }),
              "Refrigerant index 0 is outside the list of 0 refrigerants");
}

// SatTemperature inverts SatPressure, and the superheat forms meet the saturated ones at a
// superheat of 0, for the built-in set and every refrigerant of the shipped database.
TEST(RefrigLib, SaturationInversesAndZeroSuperheat) {
    TRefrigLib lib(kShipped);
    ASSERT_FALSE(lib.SectionNames().empty());
    std::vector<std::string> names = {""};  // "" = the built-in set
    for (const auto& s : lib.SectionNames()) names.push_back(s);
    TRefrigLib builtin(std::unique_ptr<CustomIniFile>{});
    for (const auto& name : names) {
        TRefrigLib& l = name.empty() ? builtin : lib;
        if (!name.empty()) l.SelectRefrigerant(name);
        for (double t : {-60.0, -40.0, -5.5, 0.0, 20.0, 45.0}) {
            SCOPED_TRACE(name + " at " + std::to_string(t));
            EXPECT_NEAR(l.SatTemperature(l.SatPressure(t)), t, 1e-9);
            EXPECT_DOUBLE_EQ(l.VapourEnthalpy(t, t), l.SatVapourEnthalpy(t));
            EXPECT_NEAR(l.VapourVolume(l.SatPressure(t), t) / l.SatVapourVolume(t), 1, 1e-9);
        }
    }
}

TEST(RefrigLib, SatTemperatureOfNoPressureFails) {
    TRefrigLib lib(std::unique_ptr<CustomIniFile>{});
    EXPECT_EQ(test::ErrorText<DataError>([&] { lib.SatTemperature(0); }),
              "No saturation temperature for the pressure 0 Pa");
    EXPECT_EQ(test::ErrorText<DataError>([&] { lib.SatTemperature(-1); }),
              "No saturation temperature for the pressure -1 Pa");
    EXPECT_EQ(test::ErrorText<DataError>([&] { lib.VapourVolume(0, 10); }),
              "No saturation temperature for the pressure 0 Pa");
}

TEST(RefrigLib, SectionsSortedWithoutCase) {
    auto lib = LibFromText("[b]\n[A]\n[c]\n[B2]\n");
    EXPECT_EQ(lib->SectionNames(), (std::vector<std::string>{"A", "b", "B2", "c"}));
}

TEST(RefrigLib, KeysAbsentOrZeroKeepTheBuiltInValues) {
    auto lib = LibFromText(kSmall);
    lib->SelectRefrigerant("Test");
    const TRefrigData& d = lib->Data();
    const TRefrigData& b = TRefrigData::BuiltIn();
    EXPECT_EQ(lib->RefrigerantName(), "RTest");
    EXPECT_EQ(lib->InternalNumber(), 7);
    EXPECT_EQ(d.CASNumber, "1-2-3");
    EXPECT_EQ(d.dp, b.dp);  // "0,0,0"
    EXPECT_EQ(d.vh, b.vh);  // missing
    EXPECT_EQ(d.uv, b.uv);
    EXPECT_EQ(d.Formula, b.Formula);
    EXPECT_DOUBLE_EQ(lib->LiquidEnthalpy(2), 102000);
    EXPECT_DOUBLE_EQ(lib->MaxTemperature(), 0.8 * 50 + 0.2 * 40);
    EXPECT_DOUBLE_EQ(lib->MinTemperature(), -30);
    // ul = t - 10 gives exactly 0 at 10 C: the built-in ul serves there.
    EXPECT_DOUBLE_EQ(lib->LiquidViscosity(12), 2e-6);
    TRefrigLib builtin(std::unique_ptr<CustomIniFile>{});
    EXPECT_DOUBLE_EQ(lib->LiquidViscosity(10), builtin.LiquidViscosity(10));

    // A section without CASNumber reads it as empty; without RNumber the name is "R22".
    // An empty list keeps the built-in one; MinTemperature is not below -273 C.
    lib->SelectRefrigerant("no number");
    EXPECT_EQ(lib->Data().CASNumber, "");
    EXPECT_EQ(lib->RefrigerantName(), "RNone");
    EXPECT_EQ(lib->Data().kl, b.kl);
    EXPECT_DOUBLE_EQ(lib->MinTemperature(), -273);
}

TEST(RefrigLib, SameNameInOtherCaseDoesNothing) {
    TMemIniFile* ini = nullptr;
    auto lib = LibFromText(kSmall, &ini);
    ASSERT_EQ(lib->RefrigerantName(), "R22");
    ASSERT_GE(lib->RefrigerantIndex(), 0);
    EXPECT_EQ(lib->SectionNames()[lib->RefrigerantIndex()], "R22");
    const int index = lib->RefrigerantIndex();
    const double p = lib->SatPressure(0);
    ini->WriteString("R22", "dp", "21, -2100, 250");
    lib->SelectRefrigerant("r22");  // current: not read again
    EXPECT_EQ(lib->SatPressure(0), p);
    EXPECT_EQ(lib->RefrigerantIndex(), index);
    lib->SelectRefrigerant("Test");
    lib->SelectRefrigerant("r22");  // read again after another selection
    EXPECT_NE(lib->SatPressure(0), p);
}

// Every section is read when the library opens and then handed out unchanged: what fluids
// take stays as read (the same data set each time), whatever later happens to the database
// in memory; only the library's own selection reads a section again.
TEST(RefrigLib, SectionsAreReadOnceWhenTheLibraryOpens) {
    TMemIniFile* ini = nullptr;
    auto lib = LibFromText(kSmall, &ini);
    const int test = lib->SectionIndex("test");
    ASSERT_GE(test, 0);
    EXPECT_EQ(lib->SectionIndex("TEST"), test);
    const auto first = lib->SectionData(test);
    ini->WriteString("Test", "dp", "21, -2100, 250");
    EXPECT_EQ(lib->SectionData(test).get(), first.get());
    EXPECT_EQ(lib->SectionData(test)->dp, first->dp);
    EXPECT_NE(lib->SectionData(test, true)->dp, first->dp);  // read again, for that caller only
    EXPECT_EQ(lib->SectionData(test).get(), first.get());
}

TEST(RefrigLib, MissingNameKeepsTheNameAndGivesIndexMinusOne) {
    auto lib = LibFromText(kSmall);
    lib->SelectRefrigerant("Test");
    lib->SelectRefrigerant("R999");
    EXPECT_EQ(lib->RefrigerantIndex(), -1);
    EXPECT_EQ(lib->RefrigerantName(), "RTest");
    EXPECT_EQ(lib->Data().lh, TRefrigData::BuiltIn().lh);  // the built-in data in force
    EXPECT_EQ(lib->InternalNumber(), 0);
    // Selecting the named section again reads it again, although its name is current.
    lib->SelectRefrigerant("Test");
    EXPECT_DOUBLE_EQ(lib->LiquidEnthalpy(0), 100000);
    EXPECT_GE(lib->RefrigerantIndex(), 0);
}

TEST(RefrigLib, SelectByIndexOutsideFailsAndChangesNothing) {
    auto lib = LibFromText(kSmall);
    lib->SelectRefrigerant("Test");
    const int index = lib->RefrigerantIndex();
    const int size = static_cast<int>(lib->SectionNames().size());
    for (int bad : {-1, size, size + 5}) {
        EXPECT_THROW(lib->SelectByIndex(bad), InputError) << bad;
        EXPECT_EQ(lib->RefrigerantName(), "RTest");
        EXPECT_EQ(lib->RefrigerantIndex(), index);
        EXPECT_DOUBLE_EQ(lib->LiquidEnthalpy(0), 100000);
    }
    lib->SelectByIndex(index);
    EXPECT_EQ(lib->RefrigerantIndex(), index);
    const auto& names = lib->SectionNames();
    const int r22 = static_cast<int>(std::find(names.begin(), names.end(), "R22") - names.begin());
    lib->SelectByIndex(r22);
    EXPECT_EQ(lib->RefrigerantName(), "R22");
}

TEST(RefrigLib, SelectByInternalNumber) {
    auto lib = LibFromText(kSmall);
    lib->SelectByInternalNumber(7);
    EXPECT_EQ(lib->RefrigerantName(), "RTest");
    lib->SelectByInternalNumber(12345);  // none: nothing changes
    EXPECT_EQ(lib->RefrigerantName(), "RTest");
    lib->SelectByInternalNumber(-1);     // the first section without the key ("no number")
    EXPECT_EQ(lib->RefrigerantName(), "RNone");
    lib->SelectByInternalNumber(0);
    EXPECT_EQ(lib->RefrigerantName(), "R22");
}

TEST(RefrigLib, MalformedListsFailAndLeaveTheSelection) {
    auto lib = LibFromText(kSmall);
    lib->SelectRefrigerant("Test");
    for (const char* name : {"bad", "word"}) {
        try {
            lib->SelectRefrigerant(name);
            ADD_FAILURE() << name << " was read";
        } catch (const DataError& e) {
            EXPECT_NE(std::string(e.what()).find(name), std::string::npos) << e.what();
        }
        EXPECT_EQ(lib->RefrigerantName(), "RTest");
        EXPECT_DOUBLE_EQ(lib->LiquidEnthalpy(0), 100000);
    }
}

// The shipped database: every refrigerant with all keys, distinct internal numbers, R22 0.
TEST(RefrigLib, ShippedDatabase) {
    TMemIniFile ini(kShipped);
    TRefrigLib lib(kShipped);
    const auto& names = lib.SectionNames();
    EXPECT_EQ(names.size(), 20u);
    const std::vector<std::string> keys = {
        "InternalNumber", "RNumber", "Formula", "ChemicalName", "CASNumber", "Components",
        "RefState", "SourceFile", "FluidType", "TCrit", "PCrit", "DCrit", "wm", "TTrip", "TBoil",
        "TMax", "TMin", "dp", "bp", "lh", "th", "vh", "sh", "vv", "sv", "ic", "sc", "lv", "cl",
        "cv", "ul", "uv", "kl", "kv", "si"};
    std::set<int> numbers;
    for (const auto& name : names) {
        SCOPED_TRACE(name);
        EXPECT_EQ(ini.ReadSection(name), keys);
        lib.SelectRefrigerant(name);
        const TRefrigData& d = lib.Data();
        EXPECT_EQ(lib.RefrigerantName(), name);
        EXPECT_EQ(d.RefState, "IIR");
        EXPECT_TRUE(numbers.insert(d.InternalNumber).second);
        // IIR reference: 200 kJ/kg for the liquid at 0 C.
        EXPECT_NEAR(lib.LiquidEnthalpy(0), 200000, 500);
        // Own transport data (the blends' estimated), never the built-in R22 sets.
        EXPECT_NE(d.ul, TRefrigData::BuiltIn().ul);
        EXPECT_NE(d.uv, TRefrigData::BuiltIn().uv);
        EXPECT_NE(d.kl, TRefrigData::BuiltIn().kl);
        EXPECT_LE(d.TMin, -40);
        EXPECT_LT(d.TMax, d.TCrit);
    }
    lib.SelectByInternalNumber(0);
    EXPECT_EQ(lib.RefrigerantName(), "R22");
}

TEST(RefrigLib, ProcessLibraryIsOneObject) {
    OpenRefrigLib(kShipped);
    TRefrigLib& a = RefrigLib();
    EXPECT_EQ(&a, &RefrigLib());
    EXPECT_EQ(a.RefrigerantName(), "R22");
    EXPECT_EQ(a.FileName(), kShipped);
    OpenRefrigLib("");
    EXPECT_TRUE(RefrigLib().SectionNames().empty());
}

// ---- ReadFloatList --------------------------------------------------------------------------

TEST(ReadFloatList, ReadsKeepsAndRaises) {
    auto ini = TMemIniFile::FromText(
        "[R22]\nCp=1.5, 2.25 ,-3e-2,junk\nZeros=0,0, 0\nBad=1,x,3\nShort=1,2\nEmpty=\n");
    double v[3] = {9, 9, 9};
    ReadFloatList(*ini, "R22", "Cp", v, 3);  // entries beyond n are not read
    EXPECT_EQ(v[0], 1.5);
    EXPECT_EQ(v[1], 2.25);
    EXPECT_EQ(v[2], -0.03);

    double keep[3] = {7, 8, 9};
    ReadFloatList(*ini, "R22", "Missing", keep, 3);
    ReadFloatList(*ini, "R22", "Zeros", keep, 3);
    EXPECT_EQ(keep[0], 7);
    EXPECT_EQ(keep[2], 9);

    const struct {
        const char* key;
        int n;
        const char* message;
    } bad[] = {
        {"Bad", 3, "'x' is not a valid floating point value ([R22] Bad)"},
        {"Short", 3, "List index out of bounds (2): [R22] Short holds 2 values, 3 needed"},
        {"Empty", 1, "'' is not a valid floating point value ([R22] Empty)"},
    };
    for (const auto& b : bad) {
        try {
            ReadFloatList(*ini, "R22", b.key, keep, b.n);
            ADD_FAILURE() << b.key;
        } catch (const InputError& e) {
            EXPECT_STREQ(e.what(), b.message);
        }
    }
    EXPECT_EQ(keep[0], 7);  // a failed read changes nothing
    EXPECT_EQ(keep[1], 8);
}

}  // namespace
}  // namespace ovrel
