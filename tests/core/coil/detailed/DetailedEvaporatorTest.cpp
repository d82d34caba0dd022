// The detailed tube-by-tube rating: the balances it must hold, its convergence with the
// segments, the effect of the circuiting and of the pressure drop, and its failures.

#include "core/coil/detailed/DetailedEvaporator.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <numbers>
#include <set>
#include <thread>
#include <utility>
#include <vector>

#include "core/coil/CalcState.h"
#include "core/fluids/WaterSaturation.h"
#include "core/geometry/FinAndTube.h"
#include "io/Error.h"
#include "tests/ErrorText.h"
#include "tests/core/coil/detailed/DetailedFixture.h"

namespace ovrel::test {
namespace {

using detailed::TBoiling;
using detailed::DetailedConditions;
using detailed::DetailedEvaporator;
using detailed::DetailedResult;
using detailed::DetailedSettings;
using detailed::TFriction;
using detailed::TSaturation;

static_assert(detailed::kDetailedSolved == csNone && detailed::kDetailedIterating == csIterating &&
                  detailed::kDetailedCountOut == csCountOut &&
                  detailed::kDetailedDataError == csDataError,
              "the detailed method's states are the standard method's");

DetailedSettings With(TBoiling b, TFriction f, TSaturation s, bool bends, int segments = 10) {
    DetailedSettings st;
    st.Boiling = b, st.Friction = f, st.Saturation = s, st.Bends = bends, st.Segments = segments;
    return st;
}

// A geometry like the document's with another size and circuiting.
TFinAndTube Resized(const TFinAndTube& g, int high, double circuits) {
    TFinAndTube copy = g;
    copy.SetHeight(high * g.Sy());
    copy.SetCircuits(circuits);
    return copy;
}

class DetailedRating : public DetailedTest {};

TEST_F(DetailedRating, AirAndRefrigerantDutiesAgreeAndTheSuperheatIsMet) {
    const DetailedSettings settings[] = {
        {},
        With(TBoiling::GungorWinterton, TFriction::LockhartMartinelli, TSaturation::Fixed, false),
        With(TBoiling::Shah, TFriction::LockhartMartinelli, TSaturation::Follows, true, 3),
    };
    for (const DetailedSettings& s : settings) {
        DetailedEvaporator engine(s);
        const DetailedResult& r = Rate(engine, Conditions());
        ASSERT_EQ(r.CalcState, csNone) << r.Message;
        EXPECT_GT(r.Qt, 1);
        EXPECT_NEAR(r.RefrigerantDuty, r.Qt, 1e-6 * r.Qt);
        EXPECT_NEAR(r.OutletSuperheat, Conditions().sh, 1e-5);
        EXPECT_NEAR(r.SHR, r.Qs / r.Qt, 1e-12);
        EXPECT_GT(r.FluidPressureDrop, 0);
        EXPECT_GT(r.Charge, 0);
        EXPECT_GT(r.AirDP, 0);
        EXPECT_TRUE(r.Message.empty());
    }
}

// The coil as one heat exchanger with the engine's own coefficients: the air against
// refrigerant boiling at the evaporating temperature (no capacity limit, so any flow
// arrangement has e = 1 - exp(-NTU)); dry by the temperature difference, wet by the enthalpy
// potential (the saturated-air slope b over the surface, the wet fin by m sqrt(b/cp), the
// inside resistance scaled by b/cp). The small superheat keeps the vapour's share of the tube
// small.
double LumpedDuty(const TFinAndTube& g, const DetailedConditions& c, const DetailedResult& r,
                  bool wet) {
    const double pi = std::numbers::pi;
    const double Ao = g.OutsideArea(), finShare = g.FinArea() / Ao;
    const double L = g.fLength() * g.TubeCount();
    const double Ai = pi * g.ID() * L;
    const double kt = g.GetAirSideGeometry().TubeConductivity * 1000;
    const double Rin = 1 / (r.hi * 1000 * Ai) + std::log(g.OD() / g.ID()) / (2 * pi * kt * L);
    const double ho = r.ho * 1000, ma = c.AirMassflow;
    const double cp = (1.006 + 1.86 * c.AirOn.wa) * 1000;  // J/(kg K)
    auto surface = [&](double eta) { return 1 - finShare * (1 - eta); };
    if (!wet) {
        const double UA = 1 / (1 / (ho * surface(r.FinEfficiency) * Ao) + Rin);
        return ma * cp * (c.AirOn.db - c.te) * -std::expm1(-UA / (ma * cp)) * 1e-3;
    }
    // m r phi of the dry fin from its efficiency tanh(z)/z.
    double lo = 1e-9, hi = 50;
    for (int i = 0; i < 200; ++i) {
        const double z = 0.5 * (lo + hi);
        (std::tanh(z) / z > r.FinEfficiency ? lo : hi) = z;
    }
    const double z = 0.5 * (lo + hi);
    const double P = c.AirOn.pa, hsr = SatAirEnthalpy(c.te, P);
    double Q = 0.5 * ma * (c.AirOn.ha - hsr);  // kW
    for (int i = 0; i < 50; ++i) {
        const double ts = c.te + Q * 1000 * Rin;  // the surface at the tube
        const double b = (SatAirEnthalpy(ts, P) - hsr) / (ts - c.te) * 1000;
        const double zw = z * std::sqrt(b / cp);
        const double UAs = 1 / (cp / (ho * surface(std::tanh(zw) / zw) * Ao) + b * Rin);
        Q = ma * (c.AirOn.ha - hsr) * -std::expm1(-UAs / ma);
    }
    return Q;
}

TEST_F(DetailedRating, TheDutyIsALumpedExchangerOfItsOwnCoefficients) {
    struct Case {
        const char* name;
        double db, second;
        int code;
        bool wet;
        double tolerance;  // the lumped mean refrigerant coefficient rates a little high
    } cases[] = {
        {"dry", 30, 0.003, kDbWa, false, 0.03},
        {"wet throughout", 27, 24, kDbWb, true, 0.06},
        {"the document's air, mostly wet", 25, 17, kDbWb, true, 0.03},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        DetailedConditions c = Conditions();
        c.AirOn = SetState(c.AirOn.pa, k.db, k.second, k.code);
        c.sh = 0.5;
        DetailedEvaporator engine;
        const DetailedResult& r = Rate(engine, c);
        ASSERT_EQ(r.CalcState, csNone) << r.Message;
        if (k.wet)
            EXPECT_GT(r.WetFraction, 0.5);
        else
            EXPECT_EQ(r.CondensateRate, 0);
        const double lumped = LumpedDuty(Geometry(), c, r, k.wet);
        EXPECT_NEAR(r.Qt / lumped, 1, k.tolerance) << r.Qt << " kW against " << lumped << " kW";
        EXPECT_LE(r.Qt, lumped * 1.001);
    }
}

// A stronger refrigerant side makes a steep outlet superheat against the flow: the flow's
// search keeps its bracket, and a segment where the liquid runs out takes only the liquid's
// heat while boiling, whatever the sweep before it left.
TEST_F(DetailedRating, AStrongerRefrigerantSideRatesHigherAndBalances) {
    double last = 0;
    for (double factor : {1.0, 2.0, 3.0, 4.2, 6.0}) {
        SCOPED_TRACE(factor);
        DetailedConditions c = Conditions();
        c.hiFactor = factor;
        DetailedEvaporator engine;
        const DetailedResult& r = Rate(engine, c);
        ASSERT_EQ(r.CalcState, csNone) << r.Message;
        EXPECT_NEAR(r.RefrigerantDuty, r.Qt, 1e-6 * r.Qt);
        EXPECT_NEAR(r.OutletSuperheat, c.sh, 1e-5);
        EXPECT_GT(r.Qt, last);
        last = r.Qt;
    }
}

TEST_F(DetailedRating, RefrigerantsPatternsAndSizesRateWithTheirBalances) {
    struct Case {
        const char* refrigerant;
        double te;
        int tube;         // tube code of the maker's model
        double rows;
        double circuits;
        std::uint8_t pattern;
    };
    const Case cases[] = {
        {"R22", 6, 4, 4, 7, 0},   {"R410A", 6, 4, 4, 7, 0}, {"R290", 4, 4, 4, 7, 0},
        {"R32", 3, 4, 4, 14, 0},  {"R134a", 8, 4, 3, 7, 0}, {"R407C", 5, 4, 4, 7, 1},
        {"R22", 6, 4, 1, 2, 0},   {"R22", 6, 4, 6, 12, 0},  {"R22", 6, 3, 4, 9, 0},
        {"R410A", 6, 3, 2, 5, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.refrigerant << " te " << k.te << " tube " << k.tube
                                        << " " << k.rows << "r " << k.circuits << "c pattern "
                                        << int(k.pattern));
        TFinAndTube g(Geometry().Mnf(), "544 920 4r 12f 7c", kDX, static_cast<std::uint8_t>(k.tube));
        TModelRec rec = g.ModelRecord();
        rec.Rows = k.rows;
        rec.Circ = k.circuits;
        rec.tp = k.pattern;
        g.SetModelRecord(rec);
        TRefrigSelection refrigerant;
        refrigerant.Select(RefrigLib(), k.refrigerant);
        ASSERT_GE(refrigerant.Index(), 0);
        DetailedConditions c = Conditions();
        c.te = k.te;
        c.AirMassflow = 2.5 * g.FaceArea() * DryAirDensity(c.AirOn);
        DetailedEvaporator engine;
        const DetailedResult& r = engine.Rate(g, refrigerant.Properties(), c);
        ASSERT_EQ(r.CalcState, csNone) << r.Message;
        EXPECT_GT(r.Qt, 1);
        EXPECT_LT(r.Qt, c.AirMassflow * (c.AirOn.ha - SatAirEnthalpy(c.te, c.AirOn.pa)));
        EXPECT_NEAR(r.RefrigerantDuty, r.Qt, 1e-6 * r.Qt);
        EXPECT_NEAR(r.OutletSuperheat, c.sh, 1e-4);
        EXPECT_GT(r.Charge, 0);
        EXPECT_GT(r.FluidPressureDrop, 0);
        EXPECT_LT(r.AirOff.db, c.AirOn.db);
        EXPECT_GT(r.AirOff.db, c.te);
        EXPECT_EQ(r.Tubes.size(), static_cast<size_t>(std::lround(k.rows) * g.TubesHigh()));
    }
}

TEST_F(DetailedRating, TheTubeTableHoldsEveryTubeOnceAndAddsUpToTheCoil) {
    DetailedEvaporator engine;
    const DetailedConditions c = Conditions();
    const DetailedResult& r = Rate(engine, c);
    ASSERT_EQ(r.CalcState, csNone) << r.Message;
    const int high = Geometry().TubesHigh();
    ASSERT_EQ(r.Tubes.size(), static_cast<size_t>(4 * high));
    std::set<std::pair<int, int>> seen;
    double duty = 0, condensate = 0;
    for (const auto& t : r.Tubes) {
        EXPECT_TRUE(seen.insert({t.Row, t.Tube}).second);
        duty += t.Duty;
        // Each tube's face share of the air gives up the moisture the table shows.
        condensate += c.AirMassflow / high * (t.AirInWa - t.AirOutWa);
        EXPECT_GE(t.WetFraction, 0);
        EXPECT_LE(t.WetFraction, 1);
        if (t.Pass == 1) {
            EXPECT_EQ(t.Row, 4);  // the refrigerant enters where the air leaves
        }
    }
    EXPECT_NEAR(duty, r.Qt, 1e-6 * r.Qt);
    // Condensate: the air's moisture loss, tube by tube and for the mixed leaving air.
    EXPECT_GT(r.CondensateRate, 0);
    EXPECT_NEAR(condensate, r.CondensateRate, 1e-6 * r.CondensateRate);
    EXPECT_NEAR(r.CondensateRate, c.AirMassflow * (c.AirOn.wa - r.AirOff.wa), 1e-15);
    // The last tube of a circuit leaves superheated, at the outlet pressure.
    const auto& last = r.Tubes[7];
    EXPECT_EQ(last.Pass, 8);
    EXPECT_DOUBLE_EQ(last.Quality, 1);
    EXPECT_NEAR(last.Temperature, c.te + c.sh, 1e-6);
    EXPECT_NEAR(last.Pressure, r.OutletPressure, 1e-6);
    EXPECT_GT(r.InletPressure, r.OutletPressure);
}

TEST_F(DetailedRating, ADryCoilCoolsWithoutCondensate) {
    DetailedConditions c = Conditions();
    // 30 degC air at 2 degC dew point over refrigerant at 6 degC: dry throughout.
    c.AirOn = SetState(c.AirOn.pa, 30, 2, kDbTd);
    for (TSaturation s : {TSaturation::Follows, TSaturation::Fixed}) {
        DetailedSettings st;
        st.Saturation = s;
        DetailedEvaporator engine(st);
        const DetailedResult& r = Rate(engine, c);
        ASSERT_EQ(r.CalcState, csNone) << r.Message;
        EXPECT_GT(r.Qt, 1);
        EXPECT_NEAR(r.Qs, r.Qt, 1e-9 * r.Qt);
        EXPECT_EQ(r.CondensateRate, 0);
        EXPECT_EQ(r.WetFraction, 0);
        EXPECT_EQ(r.AirOff.wa, c.AirOn.wa);
        EXPECT_NEAR(r.RefrigerantDuty, r.Qt, 1e-6 * r.Qt);
    }
}

TEST_F(DetailedRating, DutyConvergesWithTheSegments) {
    const DetailedConditions c = Conditions();
    DetailedSettings ten, forty;
    forty.Segments = 40;
    DetailedEvaporator a(ten), b(forty);
    const double q10 = Rate(a, c).Qt, q40 = Rate(b, c).Qt;
    ASSERT_EQ(a.Result().CalcState, csNone);
    ASSERT_EQ(b.Result().CalcState, csNone);
    std::printf("Qt 10 segments %.4f kW, 40 segments %.4f kW\n", q10, q40);
    EXPECT_NEAR(q10, q40, 0.005 * q40);
}

TEST_F(DetailedRating, MoreCircuitsLowerThePressureDropAndWithItTheSaturationLoss) {
    // 4 rows of 16 tubes: 2 circuits of 32 tubes against 4 of 16.
    const TFinAndTube longer = Resized(Geometry(), 16, 2);
    const TFinAndTube shorter = Resized(Geometry(), 16, 4);
    DetailedConditions c = Conditions();
    c.AirMassflow *= 16.0 / Geometry().TubesHigh();
    DetailedEvaporator a, b;
    const DetailedResult ra = a.Rate(longer, Refrigerant(), c);
    const DetailedResult rb = b.Rate(shorter, Refrigerant(), c);
    ASSERT_EQ(ra.CalcState, csNone) << ra.Message;
    ASSERT_EQ(rb.CalcState, csNone) << rb.Message;
    std::printf("2 circuits: Qt %.3f kW dp %.2f kPa; 4 circuits: Qt %.3f kW dp %.2f kPa\n", ra.Qt,
                ra.FluidPressureDrop, rb.Qt, rb.FluidPressureDrop);
    EXPECT_LT(rb.FluidPressureDrop, ra.FluidPressureDrop);
    EXPECT_GT(rb.Qt, ra.Qt);
    EXPECT_GT(ra.InletTemperature, rb.InletTemperature);
}

TEST_F(DetailedRating, WithAFixedSaturationTheDutyIgnoresThePressureDrop) {
    const DetailedConditions c = Conditions();
    DetailedSettings on = With(TBoiling::Shah, TFriction::MullerSteinhagenHeck, TSaturation::Fixed, true);
    DetailedSettings off = on;
    off.Bends = false;
    DetailedSettings lm = on;
    lm.Friction = TFriction::LockhartMartinelli;
    DetailedEvaporator a(on), b(off), d(lm);
    const DetailedResult ra = Rate(a, c), rb = Rate(b, c), rd = Rate(d, c);
    DetailedConditions tripled = c;
    tripled.FluidDPFactor = 3;
    const DetailedResult re = Rate(a, tripled);
    EXPECT_LT(rb.FluidPressureDrop, ra.FluidPressureDrop);
    EXPECT_GT(re.FluidPressureDrop, 2 * ra.FluidPressureDrop);
    for (const DetailedResult* r : {&rb, &rd, &re}) {
        EXPECT_NEAR(r->Qt, ra.Qt, 1e-7 * ra.Qt);
        EXPECT_NEAR(r->mr, ra.mr, 1e-7 * ra.mr);
    }
    // With the saturation following the pressure, the drop costs duty.
    DetailedSettings follows = on;
    follows.Saturation = TSaturation::Follows;
    DetailedEvaporator f(follows);
    const double base = Rate(f, c).Qt;
    EXPECT_LT(Rate(f, tripled).Qt, base);
}

TEST_F(DetailedRating, UnequalCircuitsShareTheFlowForEqualPressureDrops) {
    // 56 tubes in 6 circuits: two of 10 tubes and four of 9.
    const TFinAndTube g = Resized(Geometry(), Geometry().TubesHigh(), 6);
    DetailedEvaporator engine;
    const DetailedResult& r = engine.Rate(g, Refrigerant(), Conditions());
    ASSERT_EQ(r.CalcState, csNone) << r.Message;
    ASSERT_EQ(r.CircuitFlows.size(), 6u);
    // The longer circuits take less refrigerant.
    EXPECT_LT(r.CircuitFlows[0], r.CircuitFlows[5]);
    double total = 0;
    for (double m : r.CircuitFlows) total += m;
    EXPECT_NEAR(total, r.mr, 1e-12 * r.mr);
    EXPECT_NEAR(r.RefrigerantDuty, r.Qt, 1e-6 * r.Qt);
    EXPECT_NEAR(r.OutletSuperheat, Conditions().sh, 1e-5);
    // Every circuit's outlet is at the outlet pressure.
    for (const auto& t : r.Tubes) {
        if (t.Pass == (t.Circuit <= 2 ? 10 : 9)) {
            EXPECT_NEAR(t.Pressure, r.OutletPressure, 1e-5);
        }
    }
}

// 80 tubes in 9 circuits (the default coil sized for 20 kW): the dry-out of some circuits lies
// at a return bend, whose loss must not jump there, or the split between the circuits swings
// and the sweeps at a trial flow never settle.
TEST_F(DetailedRating, TheSweepsSettleWhereTheDryOutMeetsABend) {
    TFinAndTube g = Resized(Geometry(), 20, 9);
    g.SetLength(0.92);
    DetailedConditions c = Conditions();
    c.AirMassflow *= g.FaceArea() / Geometry().FaceArea();
    DetailedEvaporator engine;
    const DetailedResult& r = engine.Rate(g, Refrigerant(), c);
    ASSERT_EQ(r.CalcState, csNone) << r.Message;
    EXPECT_LT(r.Passes, DetailedEvaporator::kMaxSweeps);
    EXPECT_NEAR(r.RefrigerantDuty, r.Qt, 1e-6 * r.Qt);
    for (const auto& t : r.Tubes) {
        if (t.Pass == (t.Circuit <= 8 ? 9 : 8)) {
            EXPECT_NEAR(t.Pressure, r.OutletPressure, 1e-5);
        }
    }
}

// A rating depends on its inputs alone: an engine that rated other coils before (another size,
// circuiting, segments, a failure) gives the bits of a fresh engine.
TEST_F(DetailedRating, ARatingGivesTheSameBitsWhateverTheEngineRatedBefore) {
    struct Case {
        int high;
        double circuits, length;
        int segments;
    };
    const DetailedConditions base = Conditions();
    const std::vector<Case> cases = {{14, 7, 0, 10}, {20, 9, 0.92, 10}, {14, 6, 0, 10},
                                     {12, 9, 0.52, 6},  {20, 9, 0.92, 10}, {14, 7, 0, 10}};
    auto coil = [&](const Case& k) {
        TFinAndTube g = Resized(Geometry(), k.high, k.circuits);
        if (k.length > 0) g.SetLength(k.length);
        return g;
    };
    auto conditions = [&](const TFinAndTube& g) {
        DetailedConditions c = base;
        c.AirMassflow *= g.FaceArea() / Geometry().FaceArea();
        return c;
    };
    auto same = [](const DetailedResult& a, const DetailedResult& b) {
        EXPECT_EQ(a.CalcState, b.CalcState);
        EXPECT_EQ(a.Qt, b.Qt);
        EXPECT_EQ(a.Qs, b.Qs);
        EXPECT_EQ(a.mr, b.mr);
        EXPECT_EQ(a.Charge, b.Charge);
        EXPECT_EQ(a.FluidPressureDrop, b.FluidPressureDrop);
        EXPECT_EQ(a.AirOff.db, b.AirOff.db);
        EXPECT_EQ(a.Passes, b.Passes);
        EXPECT_EQ(a.CircuitFlows, b.CircuitFlows);
        ASSERT_EQ(a.Tubes.size(), b.Tubes.size());
        for (size_t i = 0; i < a.Tubes.size(); ++i) {
            EXPECT_EQ(a.Tubes[i].Duty, b.Tubes[i].Duty) << i;
            EXPECT_EQ(a.Tubes[i].Pressure, b.Tubes[i].Pressure) << i;
        }
    };
    DetailedEvaporator used(With(TBoiling::Shah, TFriction::MullerSteinhagenHeck,
                                  TSaturation::Follows, true));
    // A failure in between leaves nothing behind either.
    DetailedConditions hot = base;
    hot.sh = base.AirOn.db - base.te + 1;
    for (const Case& k : cases) {
        const TFinAndTube g = coil(k);
        DetailedSettings st;
        st.Segments = k.segments;
        used.SetSettings(st);
        const DetailedResult seen = used.Rate(g, Refrigerant(), conditions(g));
        DetailedEvaporator fresh(st);
        const DetailedResult& expected = fresh.Rate(g, Refrigerant(), conditions(g));
        SCOPED_TRACE(testing::Message() << k.high << " high, " << k.circuits << " circuits");
        same(seen, expected);
        used.Rate(g, Refrigerant(), hot);
    }
}

// Coils of a 20 kW face sizing and their neighbours: each settles (segments of the boiling
// correlation's regime boundaries flipped between sweeps, most of all with the bends off).
TEST_F(DetailedRating, CoilsOfAFaceSizingSettleWithAndWithoutBends) {
    struct Case {
        int high;
        double circuits, length;
        bool bends;
        TFriction friction;
    };
    const TFriction msh = TFriction::MullerSteinhagenHeck, lm = TFriction::LockhartMartinelli;
    for (const Case& k : {Case{12, 9, 0.52, false, msh}, Case{8, 9, 0.386, false, msh},
                          Case{20, 9, 0.876, false, msh}, Case{12, 9, 0.52, true, msh},
                          Case{16, 9, 0.70, false, msh}, Case{12, 9, 0.52, false, lm},
                          Case{20, 9, 0.92, true, msh}}) {
        TFinAndTube g = Resized(Geometry(), k.high, k.circuits);
        g.SetLength(k.length);
        DetailedConditions c = Conditions();
        c.AirMassflow *= g.FaceArea() / Geometry().FaceArea();
        DetailedEvaporator engine(With(TBoiling::Shah, k.friction, TSaturation::Follows, k.bends));
        const DetailedResult& r = engine.Rate(g, Refrigerant(), c);
        SCOPED_TRACE(testing::Message() << k.high << " high, " << k.length << " m, bends "
                                        << k.bends << ", friction " << static_cast<int>(k.friction));
        ASSERT_EQ(r.CalcState, csNone) << r.Message;
        EXPECT_LT(r.Passes, 400);
        EXPECT_NEAR(r.RefrigerantDuty, r.Qt, 1e-6 * r.Qt);
        EXPECT_NEAR(r.OutletSuperheat, c.sh, 1e-5);
    }
}

TEST_F(DetailedRating, ASuperheatTheAirCannotGiveEndsWithAMessage) {
    DetailedConditions c = Conditions();
    c.AirOn = SetState(c.AirOn.pa, 12, 10, kDbWb);
    c.sh = 7.5;  // 6 + 7.5 degC is above the entering air
    DetailedEvaporator engine;
    const DetailedResult& r = Rate(engine, c);
    EXPECT_EQ(r.CalcState, csDataError);
    EXPECT_EQ(r.Message,
              "the superheat of 7.5 K cannot be reached: the entering air at 12 degC cannot heat "
              "the refrigerant above 13.5 degC");
    EXPECT_EQ(r.Tubes.size(), 0u);

    // Liquid colder than the evaporating temperature does not boil at the inlet.
    c = Conditions();
    c.tc = 8, c.sc = 5;
    EXPECT_EQ(Rate(engine, c).CalcState, csDataError);
    EXPECT_EQ(engine.Result().Message,
              "the refrigerant from 3 degC liquid does not enter the coil boiling at 6 degC");
}

TEST_F(DetailedRating, ASurfaceBelowFreezingIsReportedAsNotModelled) {
    DetailedConditions c = Conditions();
    c.te = -8;
    c.AirOn = SetState(c.AirOn.pa, 10, 8, kDbWb);
    DetailedEvaporator engine;
    const DetailedResult& r = Rate(engine, c);
    ASSERT_EQ(r.CalcState, csNone) << r.Message;
    EXPECT_LT(r.MinSurfaceTemperature, 0);
    ASSERT_EQ(r.Warnings.size(), 1u);
    EXPECT_NE(r.Warnings[0].find("frost is not modelled"), std::string::npos) << r.Warnings[0];
}

TEST_F(DetailedRating, SettingsOutOfRangeAreRefused) {
    DetailedSettings s;
    s.Segments = 0;
    EXPECT_EQ(ErrorText<InputError>([&] { DetailedEvaporator e(s); }),
              "segments per tube 0 is outside 1...100");
    s.Segments = 101;
    DetailedEvaporator e;
    EXPECT_EQ(ErrorText<InputError>([&] { e.SetSettings(s); }),
              "segments per tube 101 is outside 1...100");
    EXPECT_EQ(e.Settings().Segments, 10);
    DetailedConditions c = Conditions();
    c.AirMassflow = 0;
    EXPECT_EQ(ErrorText<InputError>([&] { Rate(e, c); }), "the air mass flow must be above 0");
}

// Named for the runs under ThreadSanitizer (scripts/test runs the Concurrency suites there).
class Concurrency : public DetailedTest {};

TEST_F(Concurrency, DetailedEnginesOnThreadsGiveTheResultsOfOneThread) {
    const DetailedConditions c = Conditions();
    DetailedEvaporator serial;
    const DetailedResult expected = Rate(serial, c);
    const TFinAndTube& g = Geometry();
    const TRefrigProperties& refrigerant = Refrigerant();
    DetailedResult results[4];
    std::vector<std::thread> threads;
    for (int i = 0; i < 4; ++i)
        threads.emplace_back([&, i] {
            DetailedEvaporator e;
            for (int k = 0; k < 3; ++k) results[i] = e.Rate(g, refrigerant, c);
        });
    for (auto& t : threads) t.join();
    for (const DetailedResult& r : results) {
        EXPECT_EQ(r.Qt, expected.Qt);
        EXPECT_EQ(r.Charge, expected.Charge);
        EXPECT_EQ(r.FluidPressureDrop, expected.FluidPressureDrop);
    }
}

TEST_F(DetailedRating, TheDefaultCoilRatesNearTheStandardMethod) {
    doc->Solve();
    const TEvapCoil& coil = doc->Coil();
    DetailedEvaporator engine;
    const DetailedResult& r = Rate(engine, Conditions());
    ASSERT_EQ(r.CalcState, csNone) << r.Message;
    std::printf(
        "standard: Qt %.3f Qs %.3f kW, off %.2f/%.2f, mr %.5f kg/s, dp %.2f kPa\n"
        "detailed: Qt %.3f Qs %.3f kW, off %.2f/%.2f, mr %.5f kg/s, dp %.2f kPa, charge %.3f kg, "
        "air dp %.1f Pa, ADP %.2f, BF %.3f, sweeps %d\n",
        coil.Qt, coil.Qs, doc->OffCoilAir().db, doc->OffCoilAir().wb, doc->Refrigerant().m,
        const_cast<TEvapCoil&>(coil).FluidPressureDrop(), r.Qt, r.Qs, r.AirOff.db, r.AirOff.wb,
        r.mr, r.FluidPressureDrop, r.Charge, r.AirDP, r.ADP, r.BypassFactor, r.Passes);
    EXPECT_GT(r.Qt, 0.5 * coil.Qt);
    EXPECT_LT(r.Qt, 1.3 * coil.Qt);
    EXPECT_GT(r.AirOff.db, doc->OnCoilAir().td - 5);
    EXPECT_LT(r.AirOff.db, doc->OnCoilAir().db);
}

}  // namespace
}  // namespace ovrel::test
