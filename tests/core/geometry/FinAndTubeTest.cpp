#include "core/geometry/FinAndTube.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "core/geometry/MakerLookup.h"
#include "core/geometry/Serpentine.h"
#include "io/Error.h"
#include "tests/ErrorText.h"

namespace ovrel {
namespace {

// Equal to four significant digits: within half a unit of the fourth digit of `expected`.
::testing::AssertionResult Sig4(double actual, double expected) {
    const double unit = std::pow(10.0, std::floor(std::log10(std::fabs(expected))) - 3);
    if (std::fabs(actual - expected) <= 0.5 * unit) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual << " is not " << expected << " to 4 digits";
}

// The geometry of the record defaults, before any maker model is applied.
class DefaultRecord : public ::testing::Test {
protected:
    void SetUp() override {
        g.SetModelRecord(TModelRec(kDX));
        ASSERT_EQ(g.TakeError(), 0);
    }
    TFinAndTube g;
};

TEST_F(DefaultRecord, MainDerivedValues) {
    EXPECT_DOUBLE_EQ(g.FaceArea(), 0.394716);  // m2
    EXPECT_EQ(g.TubesHigh(), 14);
    EXPECT_EQ(g.TubeCount(), 56);
    EXPECT_DOUBLE_EQ(g.FinPitch(), 0.00254);  // m
    EXPECT_TRUE(Sig4(g.FinCount(), 291.3));
    EXPECT_NEAR(g.FinCount(), 291.34, 0.005);
    EXPECT_DOUBLE_EQ(g.CoilDepth(), 0.132);  // m
    EXPECT_EQ(g.ConnectionsEnd(), 0);        // 56 / 7 = 8 tubes per circuit: "Same"
    EXPECT_EQ(g.Serp(), 103);                // 7 / 14 = "1/2"
    EXPECT_EQ(g.Designation(), "533.4 x 740  4r  10f  7c");
}

TEST_F(DefaultRecord, RemainingValuesToFourDigits) {
    struct {
        const char* name;
        double actual, expected;
    } values[] = {
        {"CollarDiameter", g.CollarDiameter(), 0.01364},  // m
        {"FinHeight", g.FinHeight(), 0.01319},            // m
        {"FinArea", g.FinArea(), 36.32},                  // m2
        {"OutsideArea", g.OutsideArea(), 37.99},          // m2
        {"AreaPerRow", g.AreaPerRow(), 24.06},            // m2 per m2 of face and row
        {"FreeFlowRatio", g.FreeFlowRatio(), 0.6035},
        {"FreeFlowArea", g.FreeFlowArea(), 0.2382},              // m2
        {"HydraulicDiameter", g.HydraulicDiameter(), 0.003311},  // m
        {"TubeFlowArea", g.TubeFlowArea(), 1.232e-4},            // m2
        {"InsideArea", g.InsideArea(), 1.805},                   // m2
        {"AreaRatio", g.AreaRatio(), 21.05},
        {"InternalVolume", g.InternalVolume(), 0.005516},  // m3
        {"FinParameter", g.FinParameter(), 0.6608},
        {"FinEfficiency", g.FinEfficiency(), 0.8761},
        {"SurfaceEfficiency", g.SurfaceEfficiency(), 0.8815},
    };
    for (const auto& v : values) EXPECT_TRUE(Sig4(v.actual, v.expected)) << v.name;
}

TEST_F(DefaultRecord, Weights) {
    const double total = g.CalcWeight();  // kg
    EXPECT_EQ(total, g.Weight());
    EXPECT_TRUE(Sig4(g.TubeWeight(), 6.088));
    EXPECT_TRUE(Sig4(g.FinWeight(), 8.441));
    EXPECT_TRUE(Sig4(g.CasingWeight(), 5.785));
    EXPECT_TRUE(Sig4(g.BendWeight(), 0.4264));
    EXPECT_TRUE(Sig4(g.HeaderWeight(), 2.324));
    EXPECT_TRUE(Sig4(g.Weight(), 24.22));
}

TEST_F(DefaultRecord, GeometryRecords) {
    const AirSideGeometry a = g.GetAirSideGeometry();
    EXPECT_EQ(a.Rows, 4);
    EXPECT_EQ(a.Tube, 4);
    EXPECT_EQ(a.Sx, 0.033);
    EXPECT_EQ(a.Sy, 0.0381);
    EXPECT_EQ(a.tp, 0);
    EXPECT_EQ(a.OD, 0.013335);
    EXPECT_EQ(a.FaceArea, g.FaceArea());
    EXPECT_TRUE(Sig4(a.FinGap, 0.002388));  // 2.54 - 0.1524 mm
    EXPECT_EQ(a.FinHeight, g.FinHeight());
    EXPECT_EQ(a.tf, 0.0001524);
    EXPECT_DOUBLE_EQ(a.FinPitch, 0.00254);
    EXPECT_EQ(a.CollarDiameter, g.CollarDiameter());
    EXPECT_EQ(a.FinConductivity, 0.209);   // aluminium, kW/(m.K)
    EXPECT_EQ(a.TubeConductivity, 0.384);  // copper
    EXPECT_EQ(a.FreeFlowRatio, g.FreeFlowRatio());
    EXPECT_EQ(a.HydraulicDiameter, g.HydraulicDiameter());
    EXPECT_EQ(a.SurfaceEfficiency, g.SurfaceEfficiency());

    const TubeSideGeometry t = g.GetTubeSideGeometry();
    EXPECT_EQ(t.ID, 0.0125222);
    EXPECT_TRUE(Sig4(t.WallThickness, 0.0004064));  // m
    EXPECT_EQ(t.TubeConductivity, 0.384);
    EXPECT_TRUE(Sig4(t.InsideAreaPerCircuit, 0.2578));  // 1.805 m2 / 7
    EXPECT_EQ(t.TubeFlowArea, g.TubeFlowArea());
    EXPECT_TRUE(Sig4(t.CircuitFlowArea, 8.621e-4));  // m2
    EXPECT_TRUE(Sig4(t.InsidePerimeter, 0.03934));   // m
    // (56 x 0.74 + 55 x 40 x 0.0125222) / 7
    EXPECT_TRUE(Sig4(t.EquivalentLength, 9.856));
    // (pi/2 x hypot(0.033, 0.0381) + 0.74) x 56 / 7
    EXPECT_TRUE(Sig4(t.CircuitLength, 6.553));
}

TEST_F(DefaultRecord, MakerDesignationFollowsTheMakerName) {
    EXPECT_EQ(g.MakerDesignation(), "");
    TModelRec rec = g.ModelRecord();
    rec.Mnf = "plm";
    g.SetModelRecord(rec);
    EXPECT_EQ(g.MakerDesignation(), "14 - 74 - 4.0 / 2.54 - 7c");
}

TEST(TFinAndTube, CreateAppliesTheDefaultModel) {
    TFinAndTube g("Dorvane", "544 x 720 4r 12f  (14c)", kChilledWater, 6);
    EXPECT_EQ(g.TakeError(), 0);
    EXPECT_EQ(g.Mnf(), "Default");  // a lookup without makers answers the "Default" model
    EXPECT_EQ(g.ModelRecord().Model, "1/2 inch");
    EXPECT_EQ(g.Tube(), 4);
    EXPECT_EQ(g.Code(), kChilledWater);
    EXPECT_EQ(g.tf(), 0.00015);
    EXPECT_EQ(g.Size(), (CoilSize{0.544, 0.72, 4, 12, 14}));
    EXPECT_EQ(g.Designation(), "544 x 720  4r  12f  14c");
    EXPECT_EQ(g.TubesHigh(), 14);
    EXPECT_EQ(g.Serp(), 119);  // 14 circuits on 14 tubes: "1"
}

TEST(TFinAndTube, DefaultConstructedIsValid) {
    TFinAndTube g;
    EXPECT_EQ(g.TakeError(), 0);
    EXPECT_EQ(g.Designation(), "533.4 x 740  4r  10f  7c");
    EXPECT_EQ(g.Code(), kDX);
}

TEST(TFinAndTube, RejectedDesignationAtCreateKeepsTheDefaultSize) {
    TFinAndTube g("Default", "544 x 720 4r 35f 14c", kDX, 4);
    EXPECT_EQ(g.ErrorCode(), kDesignationFinsPerInch);
    EXPECT_EQ(g.Size(), TModelRec().Size());
    EXPECT_EQ(g.Designation(), "533.4 x 740  4r  10f  7c");
    EXPECT_EQ(g.TakeError(), kDesignationFinsPerInch);
    EXPECT_EQ(g.TakeError(), 0);
}

TEST(TFinAndTube, SetDesignation) {
    TFinAndTube g;
    g.SetDesignation("544 920 4r 12f 7c");
    EXPECT_EQ(g.TakeError(), 0);
    EXPECT_EQ(g.Designation(), "544 x 920  4r  12f  7c");
    EXPECT_DOUBLE_EQ(g.FaceArea(), 0.544 * 0.92);

    // A rejected text changes nothing but the code and the kept text.
    const TModelRec before = g.ModelRecord();
    const double area = g.FaceArea();
    for (const char* text : {"544 x 720 4r", "2 x 720 4r 35f 2000c"}) {
        g.SetDesignation(text);
        EXPECT_EQ(g.Designation(), text);
        EXPECT_EQ(g.ModelRecord(), before);
        EXPECT_EQ(g.FaceArea(), area);
    }
    EXPECT_EQ(g.TakeError(), kDesignationCircuits);

    // Its own designation given back (the view points into the geometry) reads the same.
    g.SetDesignation("610 x 1200 6r 10f 12c");
    g.SetDesignation(g.Designation());
    EXPECT_EQ(g.TakeError(), 0);
    EXPECT_EQ(g.Designation(), "610 x 1200  6r  10f  12c");
}

TEST(TFinAndTube, TubesHighRoundsHalfToEven) {
    TFinAndTube g;
    TModelRec rec = g.ModelRecord();
    rec.Sy = 1.0 / 32;  // exact in binary, so the ratios below are exact halves
    struct {
        double ratio;
        int tubes;
    } cases[] = {{13.5, 14}, {12.5, 12}, {12.49, 12}, {0.5, 0}, {1.5, 2}};
    for (const auto& c : cases) {
        rec.fHeight = c.ratio * rec.Sy;
        rec.cb = 1;  // so that no tubes high is not a division by zero
        g.SetModelRecord(rec);
        EXPECT_EQ(g.TubesHigh(), c.tubes) << c.ratio;
    }
    TFinAndTube d;
    EXPECT_EQ(d.TubesHigh(), 14);  // 0.5334 / 0.0381 is a hair below 14
}

TEST(TFinAndTube, PartRowCountsAsAWholeRowOfDepth) {
    TFinAndTube g;
    g.SetRows(3.5);
    EXPECT_EQ(g.TakeError(), 0);
    EXPECT_DOUBLE_EQ(g.CoilDepth(), 4 * g.Sx());
    EXPECT_EQ(g.TubeCount(), 14 * 3.5);
}

TEST(TFinAndTube, CircuitsAreClampedAndCorrected) {
    TFinAndTube g;
    g.SetCircuits(0);
    EXPECT_EQ(g.Circ(), 1);
    g.SetCircuits(5000);
    EXPECT_EQ(g.Circ(), 1600);
    g.SetCircuits(-3);
    EXPECT_EQ(g.Circ(), 1);
    TModelRec rec = g.ModelRecord();
    rec.Circ = 0.25;  // a record may hold it; the recalculation corrects it
    g.SetModelRecord(rec);
    EXPECT_EQ(g.Circ(), 1);
    EXPECT_EQ(g.TakeError(), 0);
}

TEST(TFinAndTube, FinsPerInchAtOrBelowZeroBecomesTwo) {
    TFinAndTube g;
    for (double fpi : {0.0, -4.0}) {
        g.SetFinsPerInch(fpi);
        EXPECT_EQ(g.fpi(), 2);
        EXPECT_DOUBLE_EQ(g.FinPitch(), 0.0127);
    }
    EXPECT_EQ(g.TakeError(), 0);
}

TEST(TFinAndTube, SetSerpentineOnEitherBasis) {
    TFinAndTube g;
    TModelRec rec = g.ModelRecord();
    rec.cb = 1;
    g.SetModelRecord(rec);
    g.SetSerpentine(103);  // "1/2" of 4 rows
    EXPECT_EQ(g.Circ(), 2);
    EXPECT_EQ(g.Serp(), 103);
    rec = g.ModelRecord();
    rec.cb = 0;
    g.SetModelRecord(rec);
    g.SetSerpentine(103);  // "1/2" of 14 tubes
    EXPECT_EQ(g.Circ(), 7);
    EXPECT_EQ(test::ErrorText<InputError>([&] { g.SetSerpentine(142); }), "serpentine index 142 is outside 0..141");
    EXPECT_EQ(test::ErrorText<InputError>([&] { g.SetSerpentine(-1); }), "serpentine index -1 is outside 0..141");
}

TEST(TFinAndTube, EverySerpentineIsKeptByTheRecalculation) {
    TFinAndTube g;  // 14 tubes high: every table value x 14 lies within 1..1600
    for (int i = 0; i < SerpentineTable::kCount; ++i) {
        g.SetSerpentine(i);
        EXPECT_EQ(g.Serp(), i) << SerpentineTable::Text(i);
    }
}

TEST(TFinAndTube, SerpentineFollowsTheCircuits) {
    TFinAndTube g;
    g.SetCircuits(0.5);  // clamped to 1: 1/14 lies below 3/40
    EXPECT_EQ(g.Serp(), 0);
    g.SetCircuits(1600);  // 1600 / 14 lies above 40
    EXPECT_EQ(g.Serp(), 141);
    g.SetCircuits(8);  // 8 / 14 = 4/7
    EXPECT_EQ(SerpentineTable::Text(g.Serp()), "4/7");
}

TEST(TFinAndTube, TubesPerCircuitAndUnlinkedTubes) {
    TFinAndTube g;
    g.SetCircuits(9);  // 56 tubes
    EXPECT_EQ(g.TubesPerCircuit(), 6);
    EXPECT_EQ(g.UnlinkedTubes(), 2);
    EXPECT_EQ(g.ConnectionsEnd(), 0);
    g.SetRows(3.5);  // 49 tubes
    g.SetCircuits(7);
    EXPECT_EQ(g.TubesPerCircuit(), 7);
    EXPECT_EQ(g.UnlinkedTubes(), 0);
    EXPECT_EQ(g.ConnectionsEnd(), 1);  // "Opposite"
    g.SetCircuits(100);                // more circuits than tubes
    EXPECT_EQ(g.TubesPerCircuit(), 0);
    EXPECT_EQ(g.UnlinkedTubes(), 0);
}

struct FailCase {
    const char* name;
    std::function<void(TModelRec&)> change;
};

class ArithmeticFailure : public ::testing::TestWithParam<FailCase> {};

// A failure sets ErrorCode 1 and ends the recalculation: the face area (step 1) is already
// worked out for the new length, the designation (step 22) is not rewritten.
TEST_P(ArithmeticFailure, GivesErrorCodeOneAndEndsEarly) {
    TFinAndTube g;
    ASSERT_EQ(g.TakeError(), 0);
    TModelRec rec = g.ModelRecord();
    rec.fLength = 1.0;
    GetParam().change(rec);
    g.SetModelRecord(rec);
    EXPECT_EQ(g.ErrorCode(), 1);
    EXPECT_EQ(g.Designation(), "533.4 x 740  4r  10f  7c");
    if (std::isfinite(rec.fHeight)) {
        EXPECT_DOUBLE_EQ(g.FaceArea(), rec.fHeight);
    }
    EXPECT_EQ(g.TakeError(), 1);
    EXPECT_EQ(g.ErrorCode(), 0);
}

const double kInf = std::numeric_limits<double>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Causes, ArithmeticFailure,
    ::testing::Values(FailCase{"ZeroTubePitch", [](TModelRec& r) { r.Sy = 0; }},
                      FailCase{"ZeroRows", [](TModelRec& r) { r.Rows = 0; }},
                      FailCase{"ZeroRowsOnRowBasis", [](TModelRec& r) { r.Rows = 0, r.cb = 1; }},
                      FailCase{"ZeroInsideDiameter", [](TModelRec& r) { r.ID = 0; }},
                      FailCase{"ZeroFinThickness", [](TModelRec& r) { r.tf = 0; }},
                      FailCase{"NoTubesHigh", [](TModelRec& r) { r.Sy = 10; }},
                      FailCase{"NegativeRowPitch", [](TModelRec& r) { r.Sx = -0.033; }},
                      FailCase{"UnknownFinMaterial", [](TModelRec& r) { r.Mf = 8; }},
                      FailCase{"Overflow", [](TModelRec& r) { r.fHeight = 1e300, r.Sy = 1e-300; }},
                      FailCase{"InfiniteHeight", [](TModelRec& r) { r.fHeight = kInf; }},
                      FailCase{"NaNCircuits", [](TModelRec& r) { r.Circ = std::nan(""); }},
                      FailCase{"NaNFins", [](TModelRec& r) { r.fpi = std::nan(""); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TFinAndTube, CalcWeightRaisesWhenItCannotBeWorkedOut) {
    TFinAndTube g;
    TModelRec rec = g.ModelRecord();
    rec.Mc = 9;
    g.SetModelRecord(rec);
    EXPECT_EQ(test::ErrorText<DataError>([&] { g.CalcWeight(); }), "a material index of the coil is outside 0..7");
    rec.Mc = kSteel;
    rec.tc = kInf;
    g.SetModelRecord(rec);
    EXPECT_EQ(test::ErrorText<DataError>([&] { g.CalcWeight(); }), "the coil weight cannot be worked out from this geometry");
}

TEST(TFinAndTube, SetFinMaterial) {
    TFinAndTube g;
    const double aluminium = g.FinParameter();
    g.SetFinMaterial(kCopper);
    EXPECT_EQ(g.Mf(), kCopper);
    EXPECT_NEAR(g.FinParameter(), aluminium * std::sqrt(0.209 / 0.384), 1e-12);
    EXPECT_EQ(g.GetAirSideGeometry().FinConductivity, 0.384);
    EXPECT_EQ(test::ErrorText<InputError>([&] { g.SetFinMaterial(8); }), "fin material index 8 is outside 0..7");
    EXPECT_EQ(g.Mf(), kCopper);
}

// A lookup with one maker, to see what ApplyMaker takes from its answer.
class OneMaker : public MakerLookup {
public:
    MakerModel FindMakerModel(std::string_view maker, int tube) override {
        asked = std::string(maker) + "/" + std::to_string(tube);
        MakerModel m = DefaultMakerModel();
        m.Maker = "Dorvane";
        m.Name = "5/8 inch";
        m.D = 5;
        m.ID = 0.0150;
        m.OD = 0.0159;
        m.Sx = 0.0381;
        m.Sy = 0.044;
        m.FinThickness = 0.00012;
        m.Pattern = 1;
        m.TubeMaterial = "ss";
        m.FinMaterial = "Zz";  // unknown: aluminium
        m.FinFactor = 1.1;
        m.TubeFactor = 1.2;
        m.Basis = 1;
        return m;
    }
    MakerModel MatchMakerModel(std::string_view, const MakerModel& m) override { return m; }
    std::string asked;
};

TEST(TFinAndTube, ApplyMakerTakesTheTubeModelAndKeepsTypeAndSize) {
    OneMaker lookup;
    SetMakerLookup(&lookup);
    TFinAndTube g("Default", "544 x 720 4r 12f 14c", kCondenser, 4);
    g.SetFinMaterial(kCopper);
    g.ApplyMaker("dorvane", 105);
    SetMakerLookup(nullptr);
    EXPECT_EQ(lookup.asked, "dorvane/105");
    const TModelRec& r = g.ModelRecord();
    EXPECT_EQ(r.Mnf, "Dorvane");
    EXPECT_EQ(r.Model, "5/8 inch");
    EXPECT_EQ(r.Tube, 5);
    EXPECT_EQ(r.ID, 0.0150);
    EXPECT_EQ(r.OD, 0.0159);
    EXPECT_EQ(r.Sx, 0.0381);
    EXPECT_EQ(r.Sy, 0.044);
    EXPECT_EQ(r.tf, 0.00012);
    EXPECT_EQ(r.tp, 1);
    EXPECT_EQ(r.Mt, kStainlessSteel);
    EXPECT_EQ(r.Mf, kAluminium);
    EXPECT_EQ(r.fc, 1.1);
    EXPECT_EQ(r.ft, 1.2);
    EXPECT_EQ(r.cb, 1);
    EXPECT_EQ(r.Code, kCondenser);
    EXPECT_EQ(r.Size(), (CoilSize{0.544, 0.72, 4, 12, 14}));
    EXPECT_EQ(g.TubesHigh(), 12);  // 0.544 / 0.044, recalculated
}

TEST(TFinAndTube, ApplyMakerRecordTextWithoutMakersKeepsTheTextsMaterials) {
    TFinAndTube g;
    g.ApplyMakerRecordText(
        "QVR",
        "3/8 inch, 9.0000, 9.5000, 25.0000, 25.0000, 0.1200, In-line, Br, Cu, 1.0000, "
        "1.0000, 1");
    const TModelRec& r = g.ModelRecord();
    EXPECT_EQ(r.Mnf, "Default");
    EXPECT_EQ(r.Model, "1/2 inch");
    EXPECT_EQ(r.OD, 0.013335);
    EXPECT_EQ(r.tf, 0.00015);
    EXPECT_EQ(r.Mt, kBrass);
    EXPECT_EQ(r.Mf, kCopper);
    EXPECT_EQ(r.cb, 0);
    EXPECT_EQ(g.TakeError(), 0);
}

}  // namespace
}  // namespace ovrel
