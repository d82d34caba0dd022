// Accuracy of the moist-air model against the ASHRAE Handbook—Fundamentals (2017), chapter 1
// "Psychrometrics" (Hyland–Wexler formulation), at 101.325 kPa.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "core/fluids/WaterSaturation.h"
#include "core/fluids/Psychro.h"

namespace ovrel {
namespace {

constexpr double kP = 101.325;

// Published points. Source: ASHRAE Handbook—Fundamentals 2017, ch. 1, Table 2 (thermodynamic
// properties of moist air at 101.325 kPa): saturation humidity ratio Ws (kg/kg) and saturated
// enthalpy hs (kJ/kg of dry air).
struct TablePoint {
    double t, ws, hs;
};
const TablePoint kTable2[] = {
    {5.0, 0.005425, 18.639},
    {25.0, 0.020173, 76.504},
    {50.0, 0.086863, 275.353},
};

TEST(PsychroAccuracy, SaturationTablePoints) {
    for (const auto& p : kTable2) {
        const MoistAirState s = SetState(kP, p.t, p.t, kDbWb);
        ASSERT_EQ(PsyStatus(), 0);
        const double ws_error = (s.wa / p.ws - 1.0) * 100.0;  // %
        const double hs_error = s.ha - p.hs;                  // kJ/kg
        std::printf("  table 2 at %4.0f °C: Ws %+.3f %%, hs %+.3f kJ/kg\n", p.t, ws_error, hs_error);
        EXPECT_LT(std::fabs(ws_error), 0.5) << p.t;
        EXPECT_LT(std::fabs(hs_error), 0.3) << p.t;
    }
}

// Source: ASHRAE Handbook—Fundamentals 2017, ch. 1, Example 1: moist air at 40 °C dry bulb,
// 20 °C thermodynamic wet bulb and 101.325 kPa has W = 0.0065 kg/kg, h = 56.7 kJ/kg,
// relative humidity 14 % and specific volume 0.896 m³/kg of dry air. (The example's own
// enthalpy line, 1.006·40 + 0.0065·(2501 + 1.86·40), gives 56.98; the 0.3 kJ/kg band covers
// both.)
TEST(PsychroAccuracy, HandbookExample1) {
    const MoistAirState s = SetState(kP, 40.0, 20.0, kDbWb);
    ASSERT_EQ(PsyStatus(), 0);
    EXPECT_NEAR(s.wa, 0.0065, 0.00005);
    EXPECT_NEAR(s.ha, 56.7, 0.3);
    EXPECT_NEAR(s.rh, 0.14, 0.005);
    EXPECT_NEAR(s.v, 0.896, 0.0005);
    EXPECT_NEAR(s.ro, (1.0 + s.wa) / s.v, 1e-12);
}

// The Handbook's equations, for a sweep over -40...60 °C: Hyland–Wexler saturation pressure
// over ice (eq. 5) and water (eq. 6), W = 0.621945·f·pws/(p - f·pws) with the enhancement
// factor f (1 for the equations as printed, eq. 23), h = 1.006·t + W·(2501 + 1.86·t) (eq. 32),
// the wet bulb from eq. 35 (water) or eq. 37 (ice), the dew point where f·pws(td) = pw.
struct Handbook {
    double f;
    static double Pws(double t) {  // kPa
        const double T = t + 273.15;
        double ln;
        if (t < 0.0)
            ln = -5.6745359e3 / T + 6.3925247 - 9.677843e-3 * T + 6.2215701e-7 * T * T +
                 2.0747825e-9 * T * T * T - 9.484024e-13 * T * T * T * T + 4.1635019 * std::log(T);
        else
            ln = -5.8002206e3 / T + 1.3914993 - 4.8640239e-2 * T + 4.1764768e-5 * T * T -
                 1.4452093e-8 * T * T * T + 6.5459673 * std::log(T);
        return std::exp(ln) * 0.001;
    }
    double Ws(double t) const { return 0.621945 * f * Pws(t) / (kP - f * Pws(t)); }
    static double H(double t, double w) { return 1.006 * t + w * (2501.0 + 1.86 * t); }
    double WFromWetBulb(double t, double ts) const {
        const double ws = Ws(ts);
        if (ts >= 0.0)
            return ((2501.0 - 2.326 * ts) * ws - 1.006 * (t - ts)) / (2501.0 + 1.86 * t - 4.186 * ts);
        return ((2830.0 - 0.24 * ts) * ws - 1.006 * (t - ts)) / (2830.0 + 1.86 * t - 2.1 * ts);
    }
    // Bisection on a monotone function of one temperature.
    template <class F>
    static double Solve(F&& f, double lo, double hi) {
        for (int i = 0; i < 200; ++i) {
            const double mid = 0.5 * (lo + hi);
            (f(mid) > 0.0 ? hi : lo) = mid;
        }
        return 0.5 * (lo + hi);
    }
    double WetBulb(double t, double w) const {
        // Over water when that root is at or above 0 °C, else over ice.
        auto water = [&](double ts) { return WFromWetBulb(t, std::fmax(ts, 0.0)) - w; };
        if (water(0.0) <= 0.0) return Solve(water, 0.0, t + 1.0);
        return Solve([&](double ts) { return WFromWetBulb(t, std::fmin(ts, -1e-12)) - w; }, -80.0, 0.0);
    }
    double DewPoint(double w) const {
        const double pw = kP * w / (0.621945 + w);
        return Solve([&](double td) { return f * Pws(td) - pw; }, -100.0, 100.0);
    }
};

struct Errors {
    double ws = 0, h = 0, h50 = 0, wb = 0, td = 0;  // h50: dry bulbs up to 50 °C
};

Errors Sweep(const Handbook& ref) {
    Errors e;
    for (double t = -40.0; t <= 60.0; t += 0.5) {
        e.ws = std::fmax(e.ws, std::fabs(SatMoistureContent(t, kP) / ref.Ws(t) - 1.0) * 100.0);
        for (double rh = 0.05; rh <= 1.0001; rh += 0.05) {
            const MoistAirState s = SetState(kP, t, rh, kDbRh);
            if (PsyStatus() != 0) continue;
            const double dh = std::fabs(s.ha - Handbook::H(t, s.wa));
            e.h = std::fmax(e.h, dh);
            if (t <= 50.0) e.h50 = std::fmax(e.h50, dh);
            e.wb = std::fmax(e.wb, std::fabs(s.wb - ref.WetBulb(t, s.wa)));
            e.td = std::fmax(e.td, std::fabs(s.td - ref.DewPoint(s.wa)));
        }
    }
    return e;
}

TEST(PsychroAccuracy, SweepAgainstHandbookEquations) {
    // With the enhancement factor in the reference (as in the Handbook's tables) and without
    // it (the equations as printed).
    const Errors with = Sweep(Handbook{1.0044});
    const Errors without = Sweep(Handbook{1.0});
    std::printf("  -40...60 °C, max |error| vs Handbook equations with f = 1.0044: Ws %.3f %%, "
                "h %.3f kJ/kg (%.3f up to 50 °C), wb %.4f K, td %.4f K\n", with.ws, with.h,
                with.h50, with.wb, with.td);
    std::printf("  -40...60 °C, max |error| vs Handbook equations as printed (f = 1): Ws %.3f %%, "
                "h %.3f kJ/kg, wb %.4f K, td %.4f K\n", without.ws, without.h, without.wb, without.td);
    EXPECT_LT(with.ws, 0.5);
    // Eq. 32 takes the vapour enthalpy as 2501 + 1.86·t, 3.2 kJ/kg above the steam-table value
    // (2608.8 kJ/kg) at 60 °C, where the system's hg is within 0.6 kJ/kg of it; saturated air
    // at 60 °C (W = 0.153) therefore differs by about 0.5 kJ/kg from eq. 32. Up to 50 °C the
    // two agree within 0.3 kJ/kg, and the tables' enthalpies above are met within 0.13.
    EXPECT_LT(with.h50, 0.3);
    EXPECT_LT(with.h, 0.6);
    EXPECT_LT(with.wb, 0.05);
    EXPECT_LT(with.td, 0.05);
}

}  // namespace
}  // namespace ovrel
