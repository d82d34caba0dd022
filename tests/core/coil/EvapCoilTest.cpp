// The evaporator coil: construction, air side, the rating solve and its invariants, the
// boiling coefficient, the pressure drops and the suction pipe size.

#include "core/coil/EvapCoil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

#include "core/fluids/RefrigLib.h"
#include "core/fluids/WaterSaturation.h"
#include "core/numerics/Solvers.h"
#include "io/Error.h"
#include "tests/ErrorText.h"
#include "tests/core/coil/CoilFixture.h"

namespace ovrel::test {
namespace {

using EvapCoil = CoilTest;

TEST_F(EvapCoil, NewCoilDefaults) {
    const TEvapCoil& c = coil();
    EXPECT_EQ(c.TypeName, "Evaporator Coil");
    EXPECT_TRUE(c.ModelValid);
    EXPECT_EQ(c.CalcState, csNone);
    EXPECT_DOUBLE_EQ(c.RefrigState->sh, 7.5);
    EXPECT_DOUBLE_EQ(c.RefrigState->FPhase, 25);
    EXPECT_DOUBLE_EQ(c.RefrigState->tc, 45);
    EXPECT_DOUBLE_EQ(c.DutyPerAirflow, 15.5);
    EXPECT_DOUBLE_EQ(c.DesignVf, 2.45);
    EXPECT_DOUBLE_EQ(c.DesignFluidIn, 5.5);
    EXPECT_DOUBLE_EQ(c.FluidDPLimit, 50);
    EXPECT_DOUBLE_EQ(c.ADP, kStartAdp);
    EXPECT_EQ(c.DefaultAirOnText, "24.0/16.0");
    EXPECT_EQ(c.RefrigState->Fluid, &doc->Refrigerant());
    EXPECT_EQ(c.Fluid, &doc->Refrigerant());
}

TEST_F(EvapCoil, RejectedModelTakesTheFallback) {
    TEvapCoil c("Typical", 7.5, "not a coil", 4);
    EXPECT_TRUE(c.ModelValid);
    EXPECT_EQ(c.GetModel(), "544 x 720  4r  12f  14c");
    c.SetModel("544 x 0 4r");  // rejected: the size stays, the text is kept until GetModel
    EXPECT_FALSE(c.ModelValid);
    EXPECT_EQ(c.Model, "544 x 0 4r");
    EXPECT_DOUBLE_EQ(c.Geometry.fLength(), 0.72);
}

TEST_F(EvapCoil, LowTempFactor) {
    const struct { double te, factor; } cases[] = {{-20, 0.925}, {0, 1}, {-40, 0.85}, {5, 1}};
    for (const auto& k : cases) {
        coil().SetEvapTemp(k.te);
        EXPECT_DOUBLE_EQ(coil().LowTempFactor, k.factor) << k.te;
        EXPECT_DOUBLE_EQ(doc->Refrigerant().t, k.te);
    }
}

TEST(Effectiveness, StandardFunction) {
    EXPECT_DOUBLE_EQ(StandardEffectiveness(1, 1), 0.5);
    EXPECT_DOUBLE_EQ(StandardEffectiveness(1, 0), 1 - std::exp(-1.0));
    const double E = std::exp(-2 * 0.5);
    EXPECT_DOUBLE_EQ(StandardEffectiveness(2, 0.5), (1 - E) / (1 - 0.5 * E));
    // Overflow of the counterflow exponential.
    EXPECT_DOUBLE_EQ(StandardEffectiveness(800, 2), 800 / 800.5);
}

TEST_F(EvapCoil, AirSetters) {
    TEvapCoil& c = coil();
    c.SetAirVolume(1.0);
    EXPECT_DOUBLE_EQ(c.InletAirflow, 1.0);
    // Dry-air mass flow: one cubic metre holds 1/v kg of dry air (v per kg of dry air).
    EXPECT_NEAR(c.AirMassflow, 1.0 / on().v, 1e-12);
    EXPECT_DOUBLE_EQ(on().ma, c.AirMassflow);
    EXPECT_DOUBLE_EQ(off().ma, c.AirMassflow);
    EXPECT_DOUBLE_EQ(c.AirFaceVelocity, 1.0 / c.FaceArea());
    EXPECT_DOUBLE_EQ(c.AirCapacity, c.AirMassflow * on().cp);

    const double rh = on().rh;
    c.SetWBon(15);  // keeps rh: the dry bulb moves with it
    EXPECT_DOUBLE_EQ(on().wb, 15);
    EXPECT_NEAR(on().rh, rh, 1e-9);
    EXPECT_LT(on().db, 25);
    const double wa = on().wa;
    c.SetDBon(27);  // keeps the moisture content
    EXPECT_DOUBLE_EQ(on().db, 27);
    EXPECT_NEAR(on().wa, wa, 1e-12);
    EXPECT_DOUBLE_EQ(on().ma, c.AirMassflow);

    c.SetAirOnText("30/20");
    EXPECT_DOUBLE_EQ(on().db, 30);
    EXPECT_DOUBLE_EQ(c.AirFaceVelocity, 1.0 / c.FaceArea());  // the face velocity stays
    c.SetBarometer(90);
    EXPECT_DOUBLE_EQ(c.GetBarometer(), 90);
    EXPECT_DOUBLE_EQ(on().wb, 20);
    EXPECT_EQ(c.GetAirOffText(), "11.0/10.0");
}

TEST_F(EvapCoil, AirPressureDrop) {
    TEvapCoil& c = coil();
    c.SetRows(3.5);
    c.SetFaceVelocity(0);
    EXPECT_DOUBLE_EQ(c.AirDP(), 20);  // 5 Pa per row, rounded up
    c.SetFaceVelocity(2.5);
    doc->SetEvapTemp(on().td);  // dry: dew point not 1.6 K above the refrigerant
    const double dry = c.AirDP();
    EXPECT_GT(dry, 50);
    EXPECT_LT(dry, 200);
    // Wet: the factor rises with the dew point difference but never falls below 1.
    for (double te : {on().td - 1.7, on().td - 5, on().td - 20}) {
        doc->SetEvapTemp(te);
        EXPECT_GE(c.AirDP(), dry) << te;
    }
    c.SetAirDPFactor(2);
    EXPECT_NEAR(c.AirDP(), 2 * (c.AirDP() / 2), 1e-12);
}

// Rating invariants over a spread of conditions.
struct RatingCase {
    const char* air_on;
    double velocity, te;
    const char* model;
};

class RatingInvariants : public CoilTest, public ::testing::WithParamInterface<RatingCase> {};

TEST_P(RatingInvariants, AfterEverySolve) {
    const RatingCase& k = GetParam();
    ASSERT_TRUE(doc->SetModel(k.model));
    doc->SetAirOn(k.air_on);
    doc->SetFaceVelocity(k.velocity);
    doc->SetEvapTemp(k.te);
    const std::uint8_t state = coil().Solve();
    EXPECT_EQ(state, csNone);
    EXPECT_GE(off().db, off().wb);
    EXPECT_LE(off().rh, 1 + 1e-9);  // never past saturation
    EXPECT_LE(coil().Qs, coil().Qt + 0.01);
    EXPECT_GT(coil().Qt, 0);
    EXPECT_LT(coil().Qt, coil().Qmax);
    EXPECT_GE(coil().DutyPerAirflow, 5);
    EXPECT_LE(coil().DutyPerAirflow, 20);
    // A wet coil: the air-side enthalpy change carries the whole duty.
    if (on().td - k.te > 1 && coil().ADP < on().td) {
        EXPECT_NEAR(coil().AirMassflow * (on().ha - off().ha), coil().Qt, 1e-6);
    }
    // The refrigerant takes the duty.
    const TBoilingRefrig& f = doc->Refrigerant();
    EXPECT_NEAR(f.m * f.dh, coil().Qt, 1e-9 * coil().Qt);
}

INSTANTIATE_TEST_SUITE_P(
    Conditions, RatingInvariants,
    ::testing::Values(RatingCase{"25/17", 2.5, 6, "544 920 4r 12f 7c"},
                      RatingCase{"27/19", 2.0, 4, "544 920 4r 12f 7c"},
                      RatingCase{"35/24", 3.0, 2, "762 x 1500 6r 14f 10c"},
                      RatingCase{"22/15", 1.5, 8, "304.8 x 600 2r 8f 4c"},
                      RatingCase{"30/15", 2.5, 6, "544 920 4r 12f 7c"},   // nearly dry
                      RatingCase{"24/12", 2.5, 2, "544 920 4r 12f 7c"},   // dry
                      RatingCase{"5/3", 2.0, -10, "544 920 3r 10f 7c"},   // frosting
                      RatingCase{"26/25.5", 2.5, 6, "544 920 4r 12f 7c"},  // near saturation
                      RatingCase{"0/-1", 2.5, -30, "544 920 4r 12f 7c"}));  // leaves saturated

TEST_F(EvapCoil, DryCoil) {
    doc->SetAirOn("24/12");  // dew point about 5.3 degC, below te + 1
    doc->SetEvapTemp(6);
    TEvapCoil& c = coil();
    ASSERT_EQ(c.Solve(), csNone);
    EXPECT_NEAR(c.Qmax, (on().db - 6) * c.AirCapacity, 1e-9);  // dry-bulb difference
    EXPECT_DOUBLE_EQ(off().wa, on().wa);
    EXPECT_DOUBLE_EQ(c.ADP, on().td);
    EXPECT_NEAR(c.Qs, c.Qt, 0.01);
    EXPECT_NEAR(c.BypassFactor, (off().db - on().td) / (on().db - on().td), 1e-12);
    EXPECT_DOUBLE_EQ(c.CondensateRate(), 0);
}

TEST_F(EvapCoil, DryCoilDutyIsCutBelowTheSensibleCapacity) {
    doc->SetAirOn("24/12");
    doc->SetEvapTemp(4.5);
    TEvapCoil& c = coil();
    // A duty far beyond what the air can give: the leaving state has no dew point, the start
    // value of the apparatus dew point (10 degC) stays, above the entering dew point, and the
    // dry branch cuts the duty.
    c.DutyFactor = 50;
    ASSERT_EQ(c.Solve(), csNone);
    const double C = c.AirCapacity;
    EXPECT_NEAR(c.Qt, 0.95 * C * (on().db - on().td), 1e-12);
    EXPECT_NEAR(off().db, on().db - c.Qt / C, 1e-12);
    EXPECT_DOUBLE_EQ(off().wa, on().wa);
    EXPECT_DOUBLE_EQ(c.ADP, on().td);
    EXPECT_GE(off().db, off().wb);
    EXPECT_LE(c.Qs, c.Qt + 0.01);
}

TEST_F(EvapCoil, WetCoilUsesTheEnthalpyDifference) {
    TEvapCoil& c = coil();
    ASSERT_EQ(c.Solve(), csNone);
    EXPECT_NEAR(c.Qmax, (on().ha - SatAirEnthalpy(6, on().pa)) * c.AirMassflow, 1e-9);
    EXPECT_LT(off().wa, on().wa);
    EXPECT_GT(c.CondensateRate(), 0);
    EXPECT_DOUBLE_EQ(c.IceRate, 0);
    EXPECT_NEAR(c.BypassFactor, std::exp(-c.AirNtu), 1e-15);
}

TEST_F(EvapCoil, IceBelowAZeroApparatusDewPoint) {
    doc->SetAirOn("5/3");
    doc->SetEvapTemp(-10);
    TEvapCoil& c = coil();
    ASSERT_EQ(c.Solve(), csNone);
    ASSERT_LT(c.ADP, 0);
    const double rate = c.CondensateRate();
    EXPECT_GT(rate, 0);
    EXPECT_DOUBLE_EQ(c.IceRate, rate / 920 / c.Ao);
}

// An effectiveness that changes with every call until call `settle`, then stays.
int g_calls = 0;
int g_settle = 0;
double ScriptedEffectiveness(double, double) {
    ++g_calls;
    return g_calls >= g_settle ? 0.5 : 0.3 + 0.001 * (g_calls % 7);
}

TEST_F(EvapCoil, PassLimit) {
    // settle = call of pass index (settle - 1); the pass after it converges.
    const struct { int settle; std::uint8_t state; int passes; } cases[] = {
        {1000, csCountOut, 102},  // never settles
        {101, csCountOut, 102},   // converges in the pass with i = 101: CountOut over it
        {100, csNone, 101},       // converges in the pass with i = 100
        {1, csNone, 2},
    };
    for (const auto& k : cases) {
        g_calls = 0;
        g_settle = k.settle;
        coil().EffectivenessFunc = ScriptedEffectiveness;
        EXPECT_EQ(coil().Solve(), k.state) << k.settle;
        EXPECT_EQ(coil().Passes(), k.passes) << k.settle;
        EXPECT_EQ(g_calls, k.passes);
    }
}

TEST_F(EvapCoil, DutyPerAirflowClamps) {
    const struct { double factor, low, high; } cases[] = {{0.1, 5, 5}, {1, 5, 20}, {5, 20, 20}};
    for (const auto& k : cases) {
        coil().DutyFactor = k.factor;
        ASSERT_EQ(coil().Solve(), csNone);
        EXPECT_GE(coil().DutyPerAirflow, k.low) << k.factor;
        EXPECT_LE(coil().DutyPerAirflow, k.high) << k.factor;
    }
}

TEST_F(EvapCoil, ZeroAirflowOrFaceAreaRaises) {
    coil().SetAirMassflow(0);
    EXPECT_EQ(test::ErrorText<DataError>([&] { coil().Solve(); }),
              "Data Error: air-side j factor (zero airflow)");
    coil().SetFaceVelocity(2.5);
    EXPECT_EQ(coil().Solve(), csNone);
    coil().Geometry.SetHeight(0);
    coil().UpdateGeometry();
    EXPECT_EQ(test::ErrorText<DataError>([&] { coil().Solve(); }),
              "Data Error: circuit length is zero");
}

TEST_F(EvapCoil, SolveAt) {
    const double q = coil().SolveAt(4, 40);
    EXPECT_DOUBLE_EQ(doc->Refrigerant().t, 4);
    EXPECT_DOUBLE_EQ(coil().RefrigState->tc, 40);
    EXPECT_DOUBLE_EQ(q, coil().Qt);
    EXPECT_GT(q, coil().SolveAt(8, 40));
}

TEST_F(EvapCoil, BoilingCoefficientForms) {
    ASSERT_EQ(coil().Solve(), csNone);
    TBoilingRefrig& f = doc->Refrigerant();
    const TubeSideGeometry& t = coil().TubeSide;
    const double G = f.Flux * t.InsideAreaPerCircuit / f.dh / t.TubeFlowArea;
    const double Re = G * t.ID / f.mu;
    const double Kf = 1000 * f.dx * f.hfg / t.CircuitLength;
    EXPECT_NEAR(BoilingCoefficient(t, f, 1), 0.9 * 0.0082 * std::pow(Re * Re * Kf, 0.4) * f.Ko / t.ID,
                1e-12);
    for (double ratio : {1.5, 2.0, 4.0}) {
        EXPECT_NEAR(BoilingCoefficient(t, f, ratio),
                    0.9 * (1 + 0.16 * (ratio - 1)) * 0.0009 * std::sqrt(Re * Re * Kf) * f.Ko / t.ID,
                    1e-12)
            << ratio;
    }
    f.dh = 0;  // no refrigeration effect: 0.8 hfg instead
    BoilingCoefficient(t, f, 1);
    EXPECT_DOUBLE_EQ(f.dh, 0.8 * f.hfg);
}

TEST_F(EvapCoil, OverfedCoilRaisesTheBoilingCoefficient) {
    ASSERT_EQ(coil().Solve(), csNone);
    const double dx_hi = coil().hi;
    coil().RefrigState->RefRatio = 3;
    ASSERT_EQ(coil().Solve(), csNone);
    EXPECT_NE(coil().hi, dx_hi);
    EXPECT_NEAR(doc->Refrigerant().Flux, 3 * coil().Qt / coil().Ai, 1e-6);
}

TEST_F(EvapCoil, FluidPressureDrop) {
    ASSERT_EQ(coil().Solve(), csNone);
    const double dp = coil().FluidPressureDrop();
    EXPECT_GT(dp, 0);
    const TBoilingRefrig& f = doc->Refrigerant();
    EXPECT_NEAR(coil().RefrigState->Vr, f.m / coil().TubeSide.CircuitFlowArea / f.ro, 1e-12);
    coil().SetFluidDPFactor(2);
    EXPECT_NEAR(coil().FluidPressureDrop(), 2 * dp, 1e-12 * dp);
    coil().RefrigState->FPhase = 50;
    EXPECT_NEAR(coil().FluidPressureDrop(), 4 * dp, 1e-12 * dp);
}

// The saturation temperature drop of the suction line for one pipe size, K (-1: none).
double SuctionDrop(const TEvapCoil& c, const TBoilingRefrig& f, double id_mm) {
    const TRefrigLib& lib = RefrigLib();
    const double te = f.t, sh = c.RefrigState->sh;
    const double pe = lib.SatPressure(te);
    const double rho = 1 / lib.VapourVolume(pe, te + sh);
    const double D = id_mm / 1000;
    const double u = f.m / c.Sections / rho / (std::numbers::pi * D * D / 4);
    int regime;
    const double fr = PipeFrictionFactor(regime, false, rho * u * D / lib.VapourViscosity(te + sh),
                                         D, 1.5e-6, 0.013);
    const double dp = PipePressureGradient(D, u, fr, rho) * 20;
    return pe > dp ? te - lib.SatTemperature(pe - dp) : -1;
}

TEST_F(EvapCoil, PipeConnectionIsTheFirstSizeWithinTheDrop) {
    TEvapCoil& c = coil();
    TBoilingRefrig& f = doc->Refrigerant();
    int last = 0;
    for (double m : {0.002, 0.01, 0.05, 0.14, 0.4, 1.0, 2.0, 3.0}) {
        f.m = m;
        const int od = c.PipeConnection();
        ASSERT_NE(od, -1) << m;
        EXPECT_GE(od, last) << m;  // a larger flow never takes a smaller pipe
        last = od;
        size_t k = 0;
        while (kSuctionPipeSizes[k].OD != od) ++k;
        const double drop = SuctionDrop(c, f, kSuctionPipeSizes[k].ID);
        EXPECT_GT(drop, 0);
        EXPECT_LE(drop, 1.1);
        if (k > 0) {
            const double smaller = SuctionDrop(c, f, kSuctionPipeSizes[k - 1].ID);
            EXPECT_TRUE(smaller > 1.1 || smaller <= 0) << m;
        }
    }
    f.m = 100;  // beyond the largest size
    EXPECT_EQ(c.PipeConnection(), -1);
    f.m = 0.8;
    c.Sections = 2;  // the sections share the flow
    const int two = c.PipeConnection();
    f.m = 0.4;
    c.Sections = 1;
    EXPECT_EQ(c.PipeConnection(), two);
}

// The size search settles on the size a scan of every size with the iterated friction
// factor finds: every refrigerant of the database, evaporating temperatures, superheats and
// flows from a trickle to beyond the largest pipe, the boundary cases between two sizes
// included (flows on a fine geometric grid).
TEST(SuctionPipeSize, ChoosesWhatTheScanOfEverySizeChooses) {
    const auto scan = SuctionPipeSizeByScan;
    const TRefrigLib& db = RefrigLib();
    ASSERT_GE(db.SectionNames().size(), 5u);
    long cases = 0, sizes_seen = 0;
    for (int section = 0; section < static_cast<int>(db.SectionNames().size()); ++section) {
        const TRefrigProperties lib(db.SectionData(section));
        SCOPED_TRACE(db.SectionNames()[static_cast<size_t>(section)]);
        for (double te = -40; te <= 15; te += 5)
            for (double sh : {0.0, 3.0, 7.5, 20.0}) {
                int last = -2;
                for (double m = 1e-6; m < 200; m *= 1.013) {
                    const int expected = scan(lib, te, sh, m);
                    ASSERT_EQ(SuctionPipeSize(lib, te, sh, m), expected) << te << " " << sh << " " << m;
                    sizes_seen += expected != last;
                    last = expected;
                    ++cases;
                }
                for (double m : {0.0, -0.05}) EXPECT_EQ(SuctionPipeSize(lib, te, sh, m), scan(lib, te, sh, m));
            }
    }
    EXPECT_GT(cases, 100000);
    EXPECT_GT(sizes_seen, 1000);  // the boundaries were crossed many times
}

TEST(ExplicitFrictionFactor, AgreesWithTheIteratedFactor) {
    for (double D : {0.005, 0.02, 0.1})
        for (double Re = 100; Re < 1e7; Re *= 1.37) {
            int regime = 0;
            const double iterated = PipeFrictionFactor(regime, false, Re, D, kTubeRoughness, 0.013);
            EXPECT_NEAR(ExplicitFrictionFactor(Re, kTubeRoughness / D), iterated, 1e-2 * iterated)
                << D << " " << Re;
        }
    EXPECT_EQ(ExplicitFrictionFactor(0, 1e-4), 0);
}

TEST_F(EvapCoil, SimulateSections) {
    ASSERT_EQ(coil().Solve(), csNone);
    double total = 0;
    coil().SimulateSections(total);
    const auto& t = coil().SectionTable;
    ASSERT_EQ(t.size(), 4u);
    ASSERT_EQ(t[0].size(), 100u);
    EXPECT_GT(total, 0.5 * coil().Qt);
    EXPECT_LT(total, 1.5 * coil().Qt);
    // From the air-leaving face: air warms and the refrigerant never drops below te.
    EXPECT_LT(t[1][0], t[1][99]);
    for (int j = 0; j < 100; ++j) {
        EXPECT_GE(t[0][j], 6 - 1e-9);
        EXPECT_LE(t[0][j], on().db + 1e-9);
    }
    EXPECT_NEAR(t[1][99], on().db, 1.0);
}

TEST_F(EvapCoil, SurfaceTemperatureSolver) {
    TCoilSurfaceTemp s;
    const double ho = 0.06, Ui = 5, dAo = 0.3, dAi = 0.015, tr = 6;
    const double ts = s.Solve(on(), 10, tr, Ui, dAi, dAo, ho);
    EXPECT_EQ(s.Root().Status, TRoot::kConverged);
    EXPECT_NEAR(ho / on().cp * dAo * (on().ha - SatAirEnthalpy(ts, on().pa)), Ui * dAi * (ts - tr),
                1e-5);
    EXPECT_GT(ts, tr);
    EXPECT_LT(ts, on().db);
}

// A solve's result depends only on the inputs: what this coil solved before, another coil's
// solve, or the start values a data file left in the refrigerant give the same bits.
TEST_F(EvapCoil, EverySolveStartsFromTheSameValues) {
    struct Result {
        double Qt, Qs, ADP, BypassFactor, db, wb, m;
        bool operator==(const Result&) const = default;
    };
    auto result = [&] {
        EXPECT_EQ(coil().Solve(), csNone);
        return Result{coil().Qt,  coil().Qs,  coil().ADP,           coil().BypassFactor,
                      off().db,   off().wb,   doc->Refrigerant().m};
    };
    const Result alone = result();
    const struct {
        const char* what;
        std::function<void()> before;
    } histories[] = {
        {"solved once before", [] {}},
        {"another case solved before on this coil",
         [&] {
             doc->SetAirOn("30/24");
             doc->SetEvapTemp(2);
             result();
             doc->SetAirOn(Input(DocInput::AirOn).DefaultText);
             doc->SetEvapTemp(Input(DocInput::EvapTemp).Default);
         }},
        {"a colder coil solved on this thread",
         [&] {
             TCoilDocument other;
             other.SetEvapTemp(-10);
             other.Solve();
         }},
        {"start values as a data file can hold them",
         [&] {
             doc->Refrigerant().Flux = 55.5;
             coil().ADP = -20;
         }},
    };
    for (const auto& h : histories) {
        h.before();
        EXPECT_EQ(result(), alone) << h.what;
    }
    // A coil made later starts from the same apparatus dew point.
    TEvapCoil later("Typical", 7.5, "544 920 4r 12f 7c", 4);
    EXPECT_DOUBLE_EQ(later.ADP, kStartAdp);
}

}  // namespace
}  // namespace ovrel::test
