// The moist-air library: states from any pair of properties, the wet bulb, the coil process
// and the standard atmosphere. The model is described in Psychro.h.

#include "core/fluids/Psychro.h"

#include <cmath>
#include <limits>

#include "core/fluids/WaterSaturation.h"

namespace ovrel {
namespace {

// The library's last-call status (PsyStatus): one value per thread, the outcome of the last
// public operation (of this file and of PsychroText.cpp) called on that thread.
thread_local int g_status = kPsyOk;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kF = kEnhancementFactor;
constexpr double kEps = kMolarMassRatio;
constexpr double kCpa = 1.006;      // specific heat of dry air in the enthalpy, kJ/(kg·K)
constexpr double kRda = 0.287042;   // gas constant of dry air, kJ/(kg·K)
constexpr double kT0 = 273.15;
constexpr double kTMin = -100.0;    // temperatures the library works with, °C
constexpr double kTMax = 200.0;
constexpr double kCoilTMin = kAirStateTMin;  // temperatures of the coil process, °C
constexpr double kCoilTMax = kAirStateTMax;

bool Finite(double x) { return std::isfinite(x); }
bool InRange(double t) { return t >= kTMin && t <= kTMax; }

double Pws(double t) { return kF * WaterSatPressure(t); }
double WFromPv(double P, double pv) { return kEps * pv / (P - pv); }
double PvFromW(double P, double W) { return P * W / (kEps + W); }
double Enthalpy(double db, double W) { return kCpa * db + W * WaterVapourEnthalpy(db); }

// Enthalpy of the water on the wet-bulb wick, kJ/kg: liquid, or ice below 0 °C.
double WickEnthalpy(double t, bool ice) { return ice ? -333.4 + 2.1 * t : 4.186 * t; }
double WickEnthalpySlope(bool ice) { return ice ? 2.1 : 4.186; }

// Saturation moisture content and its slope; +inf where the water would boil at P.
double SatW(double t, double P, double* slope) {
    double dps = 0.0;
    const double ps = slope ? WaterSatPressure(t, dps) : WaterSatPressure(t);
    const double pws = kF * ps;
    if (!(pws < P)) {
        if (slope) *slope = std::numeric_limits<double>::infinity();
        return std::numeric_limits<double>::infinity();
    }
    const double d = P - pws;
    const double w = kEps * pws / d;
    if (slope) *slope = kEps * P * kF * dps / (d * d);
    return w;
}

// SatAirEnthalpy(0, P) from the saturation pressure at 0 °C, worked out once.
double SatAirEnthalpyAtZero(double P) {
    static const double pws0 = kF * WaterSatPressure(0.0);
    static const double hg0 = WaterVapourEnthalpy(0.0);
    return kEps * pws0 / (P - pws0) * hg0;
}

// Finds the zero of a function that is monotone on [lo, hi] (increasing or decreasing as
// told) by Newton steps from x, falling back to bisection of the bracket whenever a step
// leaves it. f(x, slope) returns the value and sets the slope. Bounded: at most 200 steps.
// Returns false when no zero was found inside the bracket.
template <class F>
bool SolveMonotone(F&& f, double x, double lo, double hi, bool increasing, double& root) {
    bool seen_low = false, seen_high = false;  // values on each side of the zero seen
    if (!(x > lo && x < hi)) x = 0.5 * (lo + hi);
    for (int i = 0; i < 200; ++i) {
        double slope = 0.0;
        const double v = f(x, slope);
        if (v == 0.0) {
            root = x;
            return true;
        }
        if (std::isnan(v)) {
            root = x;
            return false;
        }
        if ((v > 0.0) == increasing) {
            hi = x;
            seen_high = true;
        } else {
            lo = x;
            seen_low = true;
        }
        const double step = v / slope;
        const double tol = 1e-12 * (1.0 + std::fabs(x));
        double next = x - step;
        // With the exact slope the error after a Newton step of 1e-8 is of the order of
        // 1e-16 (quadratic convergence), so that step is the last one.
        if (Finite(step) && std::fabs(step) <= 1e-8 * (1.0 + std::fabs(x))) {
            root = std::fmin(std::fmax(next, lo), hi);
            return true;
        }
        if (!(next > lo && next < hi)) next = 0.5 * (lo + hi);
        if (hi - lo <= tol) {
            root = 0.5 * (lo + hi);
            return seen_low && seen_high;
        }
        x = next;
    }
    root = x;
    return false;
}

// As SolveMonotone for a function of the dry bulb that steps at 0 °C (the enthalpy of
// water vapour and the saturation pressure each have a small step there). The bracket is split
// at 0 °C; the root at or above 0 °C is taken when there is one, so a state at exactly 0 °C
// comes back as 0 °C.
template <class F>
bool SolveDryBulb(F&& f, double start, double lo, double hi, double& root) {
    if (lo < 0.0 && hi > 0.0) {
        double slope;
        const double v0 = f(0.0, slope);
        if (v0 == 0.0 || std::fabs(v0 / slope) <= 1e-10) {  // 0 °C within rounding
            root = 0.0;
            return true;
        }
        auto upper = [&] { return SolveMonotone(f, std::fmax(start, 0.0), 0.0, hi, true, root); };
        auto lower = [&] { return SolveMonotone(f, std::fmin(start, -1e-3), lo, 0.0, true, root); };
        if (v0 < 0.0 ? upper() || lower() : lower() || upper()) return true;
        // The function changes sign across its step at 0 °C.
        if (f(-1e-12, slope) < 0.0 && v0 > 0.0) {
            root = 0.0;
            return true;
        }
        return false;
    }
    return SolveMonotone(f, start, lo, hi, true, root);
}

// The moisture content on the wet-bulb line of wb at the dry bulb db (the psychrometric
// equation), and its derivative with respect to db.
struct WetBulbLine {
    double P, wb, hw, K;  // K = Ws(wb)·(hg(wb) - hw)
    bool ice;
    bool Make(double p, double t_wb) {
        P = p;
        wb = t_wb;
        ice = t_wb < 0.0;
        hw = WickEnthalpy(t_wb, ice);
        const double ws = SatW(t_wb, p, nullptr);
        K = ws * (WaterVapourEnthalpy(t_wb) - hw);
        return Finite(K);
    }
    double W(double db, double* slope) const {
        const double den = WaterVapourEnthalpy(db) - hw;
        const double w = (K - kCpa * (db - wb)) / den;
        if (slope) *slope = (-kCpa - w * WaterVapourEnthalpySlope(db)) / den;
        return w;
    }
    // The dry bulb at which the line has W, with the hg polynomial of the dry bulb's branch.
    double DryBulbOf(double w) const;
    // Dry air end of the line (W = 0).
    double DryEnd() const { return wb + K / kCpa; }
};

// Root near -c/b of a·x² + b·x + c = 0 (b > 0), stable for a -> 0.
double SmallRoot(double a, double b, double c) {
    const double disc = b * b - 4.0 * a * c;
    if (disc < 0.0) return kNaN;
    const double q = -0.5 * (b + std::sqrt(disc));
    return c / q;
}

// The dry bulb at which 1.006·db + W·hg(db) = R (hg quadratic, its branch chosen by the sign
// of db). Where both branches hold a root (a band of a few thousandths of a kelvin at 0 °C,
// from the step of hg at 0 °C) the one at or above 0 °C is taken.
double DryBulbFromLinear(double W, double R) {
    // t >= 0 coefficients
    double db = SmallRoot(W * -0.00205657589432, kCpa + W * 1.96172245152, W * 2499.10964596 - R);
    if (db >= 0.0) return db;
    if (db > -1e-10) return 0.0;  // R is h(0 °C) but for rounding
    db = SmallRoot(W * -0.000107145092391, kCpa + W * 1.84281114093, W * 2500.80085377 - R);
    if (db < 0.0) return db;
    return std::isnan(db) ? db : 0.0;
}

double WetBulbLine::DryBulbOf(double w) const {
    return DryBulbFromLinear(w, K + kCpa * wb + w * hw);
}

// The wet bulb of air at db with moisture content W and enthalpy h: the root of the
// psychrometric equation over water when it lies at or above 0 °C, else over ice.
bool WetBulbOf(double P, double db, double W, double h, double start, double& wb) {
    // The two roots meet no closer than about 0.3 K at 0 °C; an enthalpy within rounding of
    // the saturated enthalpy at 0 °C has the wet bulb 0 °C.
    const double hs0 = SatAirEnthalpyAtZero(P);
    const bool ice = h < hs0 - 1e-10 * (1.0 + std::fabs(hs0));
    if (!ice && h <= hs0) {
        wb = 0.0;
        return true;
    }
    auto g = [&](double t, double& slope) {
        double dws = 0.0;
        const double ws = SatW(t, P, &dws);
        const double hw = WickEnthalpy(t, ice);
        const double hg = WaterVapourEnthalpy(t);
        if (!Finite(ws)) {
            slope = kNaN;
            return -std::numeric_limits<double>::infinity();
        }
        slope = -W * WickEnthalpySlope(ice) - kCpa - dws * (hg - hw) -
                ws * (WaterVapourEnthalpySlope(t) - WickEnthalpySlope(ice));
        return h - W * hw - kCpa * t - ws * (hg - hw);
    };
    double lo, hi;
    if (ice) {
        lo = -150.0;
        hi = -1e-12;
    } else {
        lo = 0.0;
        hi = kTMax + 50.0;  // where the water would boil at P, Ws is infinite: above the root
    }
    if (!Finite(start)) start = db;
    start = std::fmin(std::fmax(start, lo), hi);
    return SolveMonotone(g, start, lo, hi, false, wb);
}

// Moist-air transport properties from the mole fraction of vapour.
//   dry air viscosity     Sutherland's law, 1.458e-6·T^1.5/(T + 110.4) Pa·s
//   vapour viscosity      IAPWS 2008 dilute-gas term
//   dry air conductivity  Sutherland's law, 0.0241·(T/273.15)^1.5·(273.15 + 194)/(T + 194) W/(m·K)
//   vapour conductivity   IAPWS 2011 dilute-gas term
//   mixture               Wilke's rule for the viscosity, Wassiljewa's with the Mason–Saxena
//                         factors (the same as Wilke's) for the conductivity
void Transport(double T, double xv, double& k, double& mu) {
    const double sT = std::sqrt(T);
    const double mu_a = 1.458e-6 * T * sT / (T + 110.4);
    const double k_a = 0.0241 * (T / kT0) * std::sqrt(T / kT0) * (kT0 + 194.0) / (T + 194.0);
    const double r = 647.096 / T;  // 1/Tr
    const double sTr = std::sqrt(T / 647.096);
    const double mu_v =
        1e-4 * sTr / (1.67752 + r * (2.20462 + r * (0.6366564 + r * -0.241605)));
    const double k_v =
        1e-3 * sTr /
        (2.443221e-3 + r * (1.323095e-2 + r * (6.770357e-3 + r * (-3.454586e-3 + r * 4.096266e-4))));
    if (!(xv > 0.0)) xv = 0.0;
    if (xv > 1.0) xv = 1.0;
    const double xa = 1.0 - xv;
    // Phi_av = [1 + (mu_a/mu_v)^0.5 (Mv/Ma)^0.25]^2 / sqrt(8 (1 + Ma/Mv)), Mv/Ma = kEps.
    static const double m4 = std::sqrt(std::sqrt(kEps));
    static const double den_av = std::sqrt(8.0 * (1.0 + 1.0 / kEps));
    const double a = 1.0 + std::sqrt(mu_a / mu_v) * m4;
    const double phi_av = a * a / den_av;
    const double phi_va = phi_av * (mu_v / mu_a) * (1.0 / kEps);
    const double da = xa + xv * phi_av;
    const double dv = xv + xa * phi_va;
    mu = xa * mu_a / da + (xv > 0.0 ? xv * mu_v / dv : 0.0);
    k = 0.001 * (xa * k_a / da + (xv > 0.0 ? xv * k_v / dv : 0.0));  // kW/(m·K)
}

// Fills every field from pa, db and W; wb is worked out unless known. Returns a status.
int Complete(MoistAirState& s, double db, double W, const double* known_wb) {
    const double P = s.pa;
    if (!Finite(db) || !Finite(W)) return kPsyNoSolution;
    if (!InRange(db)) return kPsyOutOfRange;
    if (!(W > -0.5 * kEps)) return kPsyNoSolution;
    s.db = db;
    s.wa = W;
    s.ps = WaterSatPressure(db);
    s.pv = PvFromW(P, W);
    s.rh = s.pv / (kF * s.ps);
    s.td = WaterSatTemperature(s.pv / kF);
    s.ha = Enthalpy(db, W);
    // Humid specific heat: the slope of the enthalpy at constant moisture content,
    // 1.006 + W·dhg/dt, kJ/(kg dry air·K), so that cp·Δdb is the sensible part of Δh.
    s.cp = kCpa + W * WaterVapourEnthalpySlope(db);
    // Ideal-gas mixture (ASHRAE Fundamentals ch. 1, eq. 28): v = Rda·T·(1 + W/0.622)/p per kg
    // of dry air; the density of the moist air is (1 + W)/v.
    const double T = db + kT0;
    s.v = kRda * T * (1.0 + W / kEps) / P;
    s.ro = (1.0 + W) / s.v;
    Transport(T, s.pv / P, s.k, s.mu);
    if (known_wb) {
        s.wb = *known_wb;
        return kPsyOk;
    }
    // Start from the chord of the psychrometric equation between the dew point (where
    // Ws = W, so no saturation value is needed) and the dry bulb.
    double start = db;
    if (s.td < db && s.td > -150.0) {
        const bool ice = s.ha < SatAirEnthalpyAtZero(P);
        const double ws = kEps * kF * s.ps / (P - kF * s.ps);
        const double g_db = (W - ws) * (WaterVapourEnthalpy(db) - WickEnthalpy(db, ice));
        const double g_td = kCpa * (db - s.td) + W * (WaterVapourEnthalpy(db) - WaterVapourEnthalpy(s.td));
        if (g_td > 0.0 && g_db < 0.0) start = s.td + g_td * (db - s.td) / (g_td - g_db);
    }
    double wb = kNaN;
    if (!WetBulbOf(P, db, W, s.ha, start, wb)) {
        s.wb = kNaN;
        return kPsyNoConvergence;
    }
    s.wb = wb;
    return kPsyOk;
}

// The moisture content at vapour pressure pv, or a status.
int MoistureFromPv(double P, double pv, double& W) {
    if (!(pv < P)) return kPsyOutOfRange;
    W = WFromPv(P, pv);
    return kPsyOk;
}

// What a pair fixes: the dry bulb and the moisture content, and whether the wet bulb is one of
// the inputs (then it stands as given rather than being worked out again).
struct PairSolution {
    double db = kNaN;
    double W = kNaN;
    bool wb_known = false;
};

// The solver of one kind of pair: x and y at the pressure P. Returns a status.
using PairSolver = int (*)(double P, double x, double y, PairSolution& s);

// ---- pairs with the dry bulb

int SolveDryBulbWetBulb(double P, double x, double y, PairSolution& s) {
    WetBulbLine line{};
    if (!InRange(x) || !InRange(y)) return kPsyOutOfRange;
    if (!line.Make(P, y)) return kPsyOutOfRange;
    s.db = x;
    s.W = line.W(x, nullptr);
    s.wb_known = true;
    return kPsyOk;
}

int SolveDryBulbEnthalpy(double, double x, double y, PairSolution& s) {
    s.db = x;
    s.W = (y - kCpa * x) / WaterVapourEnthalpy(x);
    return kPsyOk;
}

int SolveDryBulbMoisture(double, double x, double y, PairSolution& s) {
    s.db = x;
    s.W = y;
    return kPsyOk;
}

int SolveDryBulbHumidity(double P, double x, double y, PairSolution& s) {
    if (!InRange(x)) return kPsyOutOfRange;
    s.db = x;
    return MoistureFromPv(P, y * Pws(x), s.W);
}

int SolveDryBulbDewPoint(double P, double x, double y, PairSolution& s) {
    if (!InRange(y)) return kPsyOutOfRange;
    s.db = x;
    return MoistureFromPv(P, Pws(y), s.W);
}

int SolveDryBulbVapourPressure(double P, double x, double y, PairSolution& s) {
    s.db = x;
    return MoistureFromPv(P, y, s.W);
}

int SolveDryBulbDensity(double P, double x, double y, PairSolution& s) {
    if (!(y > 0.0)) return kPsyNoSolution;
    const double a = y * kRda * (x + kT0);
    const double den = a / kEps - P;
    if (den == 0.0) return kPsyNoSolution;
    s.db = x;
    s.W = (P - a) / den;
    return kPsyOk;
}

// ---- pairs with the wet bulb (always the first of the two)

int SolveWetBulbEnthalpy(double P, double x, double y, PairSolution& s) {
    WetBulbLine line{};
    if (!InRange(x)) return kPsyOutOfRange;
    if (!line.Make(P, x)) return kPsyOutOfRange;
    // Over water at 0 °C the wet-bulb line is a line of constant enthalpy: no state.
    if (std::fabs(line.hw) < 1e-9) return kPsyNoSolution;
    const double ws = SatW(x, P, nullptr);
    s.W = ws - (SatAirEnthalpy(x, P) - y) / line.hw;
    s.db = DryBulbFromLinear(s.W, y);
    s.wb_known = true;
    return kPsyOk;
}

// The dry bulb where the wet-bulb line of wb reaches the moisture content that `moisture`
// gives (a status and W).
template <class Moisture>
int OnWetBulbLine(double P, double wb, Moisture&& moisture, PairSolution& s) {
    WetBulbLine line{};
    if (!InRange(wb)) return kPsyOutOfRange;
    if (!line.Make(P, wb)) return kPsyOutOfRange;
    const int st = moisture(s.W);
    if (st) return st;
    s.db = line.DryBulbOf(s.W);
    s.wb_known = true;
    return kPsyOk;
}

int SolveWetBulbMoisture(double P, double x, double y, PairSolution& s) {
    return OnWetBulbLine(P, x, [&](double& W) { W = y; return int{kPsyOk}; }, s);
}

int SolveWetBulbDewPoint(double P, double x, double y, PairSolution& s) {
    return OnWetBulbLine(P, x, [&](double& W) {
        if (!InRange(y)) return int{kPsyOutOfRange};
        return MoistureFromPv(P, Pws(y), W);
    }, s);
}

int SolveWetBulbVapourPressure(double P, double x, double y, PairSolution& s) {
    return OnWetBulbLine(P, x, [&](double& W) { return MoistureFromPv(P, y, W); }, s);
}

int SolveWetBulbSaturationPressure(double P, double x, double y, PairSolution& s) {
    WetBulbLine line{};
    if (!InRange(x)) return kPsyOutOfRange;
    if (!(y > 0.0)) return kPsyNoSolution;
    if (!line.Make(P, x)) return kPsyOutOfRange;
    s.db = WaterSatTemperature(y);
    s.W = line.W(s.db, nullptr);
    s.wb_known = true;
    return kPsyOk;
}

int SolveWetBulbHumidity(double P, double x, double y, PairSolution& s) {
    WetBulbLine line{};
    if (!InRange(x)) return kPsyOutOfRange;
    if (!line.Make(P, x)) return kPsyOutOfRange;
    const double hi = std::fmin(kTMax, line.DryEnd() + 50.0);
    double lo = kTMin;
    const double rh = y;
    if (rh <= 1.0) lo = x - 1.0;  // below the wet bulb the air is supersaturated
    const double start = x + (line.DryEnd() - x) * (1.0 - std::fmin(std::fmax(rh, 0.0), 1.0));
    auto F = [&](double t, double& slope) {
        double dw = 0.0;
        const double w = line.W(t, &dw);
        const double e = kEps + w;
        double dps = 0.0;
        const double ps = WaterSatPressure(t, dps);
        slope = rh * kF * dps - P * kEps / (e * e) * dw;
        return rh * kF * ps - PvFromW(P, w);
    };
    if (lo >= hi) return kPsyNoSolution;
    bool ok;
    double slope;
    if (F(lo, slope) == 0.0) {
        s.db = lo;
        ok = true;
    } else {
        ok = SolveDryBulb(F, start, lo, hi, s.db);
    }
    if (!ok) return kPsyNoSolution;
    s.W = line.W(s.db, nullptr);
    s.wb_known = true;
    return kPsyOk;
}

int SolveWetBulbDensity(double P, double x, double y, PairSolution& s) {
    WetBulbLine line{};
    if (!InRange(x)) return kPsyOutOfRange;
    if (!line.Make(P, x)) return kPsyOutOfRange;
    const double hi = std::fmin(kTMax, line.DryEnd() + 50.0);
    const double lo = kTMin;
    const double ro = y;
    if (!(ro > 0.0)) return kPsyNoSolution;
    const double start = P / (kRda * ro) - kT0;
    auto F = [&](double t, double& slope) {
        double dw = 0.0;
        const double w = line.W(t, &dw);
        const double T = t + kT0;
        const double r = P * (1.0 + w) / (kRda * T * (1.0 + w / kEps));
        slope = -r * (-1.0 / T + (1.0 / (1.0 + w) - (1.0 / kEps) / (1.0 + w / kEps)) * dw);
        return ro - r;
    };
    if (!SolveDryBulb(F, start, lo, hi, s.db)) return kPsyNoSolution;
    s.W = line.W(s.db, nullptr);
    s.wb_known = true;
    return kPsyOk;
}

// ---- pairs with the enthalpy

int SolveEnthalpyMoisture(double, double x, double y, PairSolution& s) {
    s.W = y;
    s.db = DryBulbFromLinear(s.W, x);
    return kPsyOk;
}

int SolveEnthalpyHumidity(double P, double x, double y, PairSolution& s) {
    const double ha = x, rh = y;
    const double hi = std::fmin(kTMax, ha / kCpa + 20.0);
    if (hi <= kTMin) return kPsyOutOfRange;
    auto F = [&](double t, double& slope) {
        const double hg = WaterVapourEnthalpy(t);
        const double w = (ha - kCpa * t) / hg;
        const double dw = (-kCpa - w * WaterVapourEnthalpySlope(t)) / hg;
        const double e = kEps + w;
        double dps = 0.0;
        const double ps = WaterSatPressure(t, dps);
        slope = rh * kF * dps - P * kEps / (e * e) * dw;
        return rh * kF * ps - PvFromW(P, w);
    };
    // Start from the dry bulb of air at that enthalpy holding rh of the vapour of
    // saturated air at the saturation temperature of the enthalpy (a rough guess).
    const double start = std::fmin(ha / kCpa, hi) - 1.0;
    if (!SolveDryBulb(F, start, kTMin, hi, s.db)) return kPsyNoSolution;
    s.W = (ha - kCpa * s.db) / WaterVapourEnthalpy(s.db);
    return kPsyOk;
}

int SolveEnthalpyDewPoint(double P, double x, double y, PairSolution& s) {
    if (!InRange(y)) return kPsyOutOfRange;
    const int st = MoistureFromPv(P, Pws(y), s.W);
    if (st) return st;
    s.db = DryBulbFromLinear(s.W, x);
    return kPsyOk;
}

int SolveEnthalpyVapourPressure(double P, double x, double y, PairSolution& s) {
    const int st = MoistureFromPv(P, y, s.W);
    if (st) return st;
    s.db = DryBulbFromLinear(s.W, x);
    return kPsyOk;
}

int SolveEnthalpySaturationPressure(double, double x, double y, PairSolution& s) {
    if (!(y > 0.0)) return kPsyNoSolution;
    s.db = WaterSatTemperature(y);
    s.W = (x - kCpa * s.db) / WaterVapourEnthalpy(s.db);
    return kPsyOk;
}

// ---- pairs that fix the saturation pressure, and with it the dry bulb

// The dry bulb from the saturation pressure ps; it needs a positive value.
int DryBulbFromSaturationPressure(double ps, PairSolution& s) {
    if (!(ps > 0.0) || !Finite(ps)) return kPsyNoSolution;
    s.db = WaterSatTemperature(ps);
    return kPsyOk;
}

// The dry bulb from ps, the moisture content from the vapour pressure pv.
int FromVapourAndSaturationPressure(double P, double pv, double ps, PairSolution& s) {
    const int st = DryBulbFromSaturationPressure(ps, s);
    if (st) return st;
    return MoistureFromPv(P, pv, s.W);
}

int SolveMoistureHumidity(double P, double x, double y, PairSolution& s) {
    if (!(x > -0.5 * kEps)) return kPsyNoSolution;
    const double pv = PvFromW(P, x);
    const int st = DryBulbFromSaturationPressure(pv / (y * kF), s);
    if (st) return st;
    s.W = x;
    return kPsyOk;
}

int SolveMoistureSaturationPressure(double, double x, double y, PairSolution& s) {
    if (!(x > -0.5 * kEps)) return kPsyNoSolution;
    const int st = DryBulbFromSaturationPressure(y, s);
    if (st) return st;
    s.W = x;
    return kPsyOk;
}

int SolveHumidityDewPoint(double P, double x, double y, PairSolution& s) {
    if (!InRange(y)) return kPsyOutOfRange;
    const double pv = Pws(y);
    return FromVapourAndSaturationPressure(P, pv, pv / (x * kF), s);
}

int SolveHumidityVapourPressure(double P, double x, double y, PairSolution& s) {
    return FromVapourAndSaturationPressure(P, y, y / (x * kF), s);
}

int SolveHumiditySaturationPressure(double P, double x, double y, PairSolution& s) {
    return FromVapourAndSaturationPressure(P, x * kF * y, y, s);
}

int SolveDewPointSaturationPressure(double P, double x, double y, PairSolution& s) {
    if (!InRange(x)) return kPsyOutOfRange;
    return FromVapourAndSaturationPressure(P, Pws(x), y, s);
}

int SolveVapourPressureSaturationPressure(double P, double x, double y, PairSolution& s) {
    return FromVapourAndSaturationPressure(P, x, y, s);
}

// Each pair code: the fields of the state it reads, their names and its solver, in pair order.
struct PairFields {
    int code;
    double MoistAirState::*x;
    double MoistAirState::*y;
    const char* xn;
    const char* yn;
    PairSolver solve;
};
constexpr PairFields kPairs[] = {
    {kDbWb, &MoistAirState::db, &MoistAirState::wb, "db", "wb", SolveDryBulbWetBulb},
    {kDbHa, &MoistAirState::db, &MoistAirState::ha, "db", "ha", SolveDryBulbEnthalpy},
    {kDbWa, &MoistAirState::db, &MoistAirState::wa, "db", "wa", SolveDryBulbMoisture},
    {kDbRh, &MoistAirState::db, &MoistAirState::rh, "db", "rh", SolveDryBulbHumidity},
    {kDbTd, &MoistAirState::db, &MoistAirState::td, "db", "td", SolveDryBulbDewPoint},
    {kDbPv, &MoistAirState::db, &MoistAirState::pv, "db", "pv", SolveDryBulbVapourPressure},
    {kDbRo, &MoistAirState::db, &MoistAirState::ro, "db", "ro", SolveDryBulbDensity},
    {kWbHa, &MoistAirState::wb, &MoistAirState::ha, "wb", "ha", SolveWetBulbEnthalpy},
    {kWbWa, &MoistAirState::wb, &MoistAirState::wa, "wb", "wa", SolveWetBulbMoisture},
    {kWbRh, &MoistAirState::wb, &MoistAirState::rh, "wb", "rh", SolveWetBulbHumidity},
    {kWbTd, &MoistAirState::wb, &MoistAirState::td, "wb", "td", SolveWetBulbDewPoint},
    {kWbPv, &MoistAirState::wb, &MoistAirState::pv, "wb", "pv", SolveWetBulbVapourPressure},
    {kWbPs, &MoistAirState::wb, &MoistAirState::ps, "wb", "ps", SolveWetBulbSaturationPressure},
    {kWbRo, &MoistAirState::wb, &MoistAirState::ro, "wb", "ro", SolveWetBulbDensity},
    {kHaWa, &MoistAirState::ha, &MoistAirState::wa, "ha", "wa", SolveEnthalpyMoisture},
    {kHaRh, &MoistAirState::ha, &MoistAirState::rh, "ha", "rh", SolveEnthalpyHumidity},
    {kHaTd, &MoistAirState::ha, &MoistAirState::td, "ha", "td", SolveEnthalpyDewPoint},
    {kHaPv, &MoistAirState::ha, &MoistAirState::pv, "ha", "pv", SolveEnthalpyVapourPressure},
    {kHaPs, &MoistAirState::ha, &MoistAirState::ps, "ha", "ps", SolveEnthalpySaturationPressure},
    {kWaRh, &MoistAirState::wa, &MoistAirState::rh, "wa", "rh", SolveMoistureHumidity},
    {kWaPs, &MoistAirState::wa, &MoistAirState::ps, "wa", "ps", SolveMoistureSaturationPressure},
    {kRhTd, &MoistAirState::rh, &MoistAirState::td, "rh", "td", SolveHumidityDewPoint},
    {kRhPv, &MoistAirState::rh, &MoistAirState::pv, "rh", "pv", SolveHumidityVapourPressure},
    {kRhPs, &MoistAirState::rh, &MoistAirState::ps, "rh", "ps", SolveHumiditySaturationPressure},
    {kTdPs, &MoistAirState::td, &MoistAirState::ps, "td", "ps", SolveDewPointSaturationPressure},
    {kPvPs, &MoistAirState::pv, &MoistAirState::ps, "pv", "ps", SolveVapourPressureSaturationPressure},
};

const PairFields* FindPair(int code) {
    for (const auto& p : kPairs)
        if (p.code == code) return &p;
    return nullptr;
}

void FillNaN(MoistAirState& s) {
    const double pa = s.pa, ma = s.ma;
    s = MoistAirState{kNaN, kNaN, kNaN, kNaN, kNaN, kNaN, kNaN, kNaN,
                      kNaN, kNaN, kNaN, kNaN, kNaN, kNaN, kNaN};
    s.pa = pa;
    s.ma = ma;
}

// The state from a pair; `s` holds pa (and ma) on entry. Returns a status.
int StateFromPair(MoistAirState& s, double x, double y, int code) {
    const PairFields* pair = FindPair(code);
    int status = kPsyOk;
    if (!pair) {
        status = kPsyUnknownPair;
    } else if (!Finite(s.pa) || !(s.pa > 0.0) || !Finite(x) || !Finite(y)) {
        status = kPsyBadInput;
    } else {
        PairSolution sol;
        status = pair->solve(s.pa, x, y, sol);
        if (status == kPsyOk) {
            const double wb = x;  // every pair that holds the wet bulb names it first
            status = Complete(s, sol.db, sol.W, sol.wb_known ? (code == kDbWb ? &y : &wb) : nullptr);
        }
    }
    if (status != kPsyOk) {
        FillNaN(s);
        if (pair) {
            s.*(pair->x) = x;
            s.*(pair->y) = y;
        }
        return status;
    }
    // The named inputs stand exactly as given.
    s.*(pair->x) = x;
    s.*(pair->y) = y;
    return kPsyOk;
}

}  // namespace

void SetPsyStatus(int status);  // PsychroText.cpp shares the status through this

void SetPsyStatus(int status) { g_status = status; }

const char* PsyStatusText(int status) {
    switch (status) {
    case kPsyOk: return "no error";
    case kPsyUnknownPair: return "no input pair has this code";
    case kPsyBadInput: return "a value is not a finite number or the pressure is not above 0";
    case kPsyOutOfRange: return "a value is outside the range of the moist-air library";
    case kPsyNoSolution: return "no moist-air state has these values";
    case kPsyNoConvergence: return "the moist-air calculation did not converge";
    case kPsyBadBypass: return "the bypass factor must be at least 0 and below 1";
    default: return "unknown moist-air library status";
    }
}

bool PsyPairFields(int code, const char** x, const char** y) {
    const PairFields* p = FindPair(code);
    if (!p) return false;
    if (x) *x = p->xn;
    if (y) *y = p->yn;
    return true;
}

MoistAirState SetState(double pa, double x, double y, int code) {
    MoistAirState s;
    s.pa = pa;
    g_status = StateFromPair(s, x, y, code);
    return s;
}

MoistAirState AirState(const MoistAirState& in, int code) {
    MoistAirState s;
    s.pa = in.pa;
    s.ma = in.ma;
    const PairFields* pair = FindPair(code);
    if (!pair) {
        FillNaN(s);
        g_status = kPsyUnknownPair;
        return s;
    }
    g_status = StateFromPair(s, in.*(pair->x), in.*(pair->y), code);
    return s;
}

double WetBulb(double pa, double x, double y, int code) {
    // The wet bulb alone: the pair's db and W, then the psychrometric equation, without the
    // other properties.
    const PairFields* pair = FindPair(code);
    if (!pair) {
        g_status = kPsyUnknownPair;
        return kNaN;
    }
    if (!Finite(pa) || !(pa > 0.0) || !Finite(x) || !Finite(y)) {
        g_status = kPsyBadInput;
        return kNaN;
    }
    PairSolution sol;
    int status = pair->solve(pa, x, y, sol);
    const double db = sol.db, W = sol.W;
    if (status == kPsyOk && sol.wb_known) {
        g_status = kPsyOk;
        return code == kDbWb ? y : x;
    }
    if (status == kPsyOk && (!Finite(db) || !Finite(W))) status = kPsyNoSolution;
    if (status == kPsyOk && !InRange(db)) status = kPsyOutOfRange;
    if (status == kPsyOk && !(W > -0.5 * kEps)) status = kPsyNoSolution;
    double wb = kNaN;
    if (status == kPsyOk && !WetBulbOf(pa, db, W, Enthalpy(db, W), db, wb)) {
        status = kPsyNoConvergence;
        wb = kNaN;
    }
    g_status = status;
    return status == kPsyOk ? wb : kNaN;
}

MoistAirState LeavingState(const MoistAirState& on, int process, double dh, double bf,
                           double& adp) {
    const double P = on.pa;
    int status = kPsyOk;
    if (process != kCoilProcess) status = kPsyBadBypass;
    else if (!Finite(P) || !(P > 0.0) || !Finite(on.ha) || !Finite(on.wa) || !Finite(dh) ||
             !Finite(bf) || !Finite(on.db))
        status = kPsyBadInput;
    else if (!(bf >= 0.0 && bf < 1.0))
        status = kPsyBadBypass;
    else if (!(on.db >= kCoilTMin && on.db <= kCoilTMax) ||
             (Finite(on.wb) && !(on.wb >= kCoilTMin && on.wb <= kCoilTMax)))
        status = kPsyOutOfRange;

    MoistAirState off;
    off.pa = P;
    off.ma = on.ma;
    if (status == kPsyOk) {
        // The saturated state at the dew point has the enthalpy that mixes to on.ha + dh.
        const double target = on.ha + dh / (1.0 - bf);
        const bool water = target >= SatAirEnthalpyAtZero(P);
        const double top = std::fmin(kCoilTMax, WaterSatTemperature(P / kF) - 1e-6);
        const double lo = water ? 0.0 : kCoilTMin;
        const double hi = water ? top : -1e-12;
        double t = kNaN;
        if (!Finite(target) || lo >= hi || target < SatAirEnthalpy(kCoilTMin, P) ||
            target > SatAirEnthalpy(hi, P)) {
            status = kPsyOutOfRange;
        } else {
            auto F = [&](double x, double& slope) {
                double dws = 0.0;
                const double ws = SatW(x, P, &dws);
                const double hg = WaterVapourEnthalpy(x);
                slope = kCpa + dws * hg + ws * WaterVapourEnthalpySlope(x);
                return kCpa * x + ws * hg - target;
            };
            double start = Finite(adp) ? adp : on.td;
            if (water && SatAirEnthalpyAtZero(P) == target) {
                t = 0.0;
            } else if (!SolveMonotone(F, start, lo, hi, true, t)) {
                status = kPsyNoConvergence;
            }
        }
        if (status == kPsyOk) {
            const double ws = SatMoistureContent(t, P);
            const double w2 = ws + bf * (on.wa - ws);
            const double h2 = on.ha + dh;
            status = StateFromPair(off, h2, w2, kHaWa);
            if (status == kPsyOk) {
                adp = t;
                g_status = kPsyOk;
                return off;
            }
        }
    }
    // Failure: the entering air at the new enthalpy, or the entering air itself.
    MoistAirState fallback;
    fallback.pa = P;
    fallback.ma = on.ma;
    if (StateFromPair(fallback, on.ha + dh, on.wa, kHaWa) != kPsyOk) fallback = on;
    g_status = status;
    return fallback;
}

double ApparatusDewPoint(const MoistAirState& on, const MoistAirState& off) {
    const double P = on.pa;
    if (!Finite(P) || !(P > 0.0) || !Finite(on.ha) || !Finite(on.wa) || !Finite(off.ha) ||
        !Finite(off.wa)) {
        g_status = kPsyBadInput;
        return kNaN;
    }
    if (!(on.db >= kCoilTMin && on.db <= kCoilTMax) ||
        !(off.db >= kCoilTMin && off.db <= kCoilTMax)) {
        g_status = kPsyOutOfRange;
        return kNaN;
    }
    const double dH = off.ha - on.ha, dW = off.wa - on.wa;
    if (dH == 0.0 && dW == 0.0) {
        g_status = kPsyNoSolution;
        return kNaN;
    }
    // Along the ray on + l·(off - on): sigma > 0 for unsaturated air, 0 on the saturation line.
    // The dew point is where sigma first changes sign beyond the entering state.
    auto dew = [&](double l) {
        const double w = on.wa + l * dW;
        return w > 0.0 ? WaterSatTemperature(PvFromW(P, w) / kF) : kNaN;
    };
    auto sigma = [&](double l) {
        const double t = dew(l);
        if (!(t >= kCoilTMin - 1.0)) return kNaN;
        return on.ha + l * dH - SatAirEnthalpy(t, P);
    };
    const double scale = 1e-10 * (1.0 + std::fabs(on.ha));
    double l0 = 0.0;
    double s0 = sigma(0.0);
    if (Finite(s0) && std::fabs(s0) <= scale) {  // entering air on the saturation line
        l0 = 1e-6;
        s0 = sigma(l0);
    }
    if (!Finite(s0) || s0 == 0.0) {
        g_status = kPsyNoSolution;
        return kNaN;
    }
    const bool positive = s0 > 0.0;
    // March out along the ray until the sign changes.
    double l1 = 0.0, s1 = kNaN;
    bool found = false;
    for (double l = 0.25; l < 1e7; l = l < 1.0 ? l + 0.25 : l * 1.25) {
        if (l <= l0) continue;
        const double s = sigma(l);
        if (!Finite(s)) break;
        if ((s > 0.0) != positive || s == 0.0) {
            l1 = l;
            s1 = s;
            found = true;
            break;
        }
        l0 = l;
        s0 = s;
    }
    if (!found) {
        g_status = kPsyNoSolution;
        return kNaN;
    }
    // Illinois (modified regula falsi) in [l0, l1], bounded.
    double a = l0, fa = s0, b = l1, fb = s1;
    for (int i = 0; i < 200 && fb != 0.0; ++i) {
        const double c = b - fb * (b - a) / (fb - fa);
        const double fc = sigma(c);
        if (!Finite(fc)) break;
        if ((fc > 0.0) != (fb > 0.0)) {
            a = b;
            fa = fb;
        } else {
            fa *= 0.5;
        }
        b = c;
        fb = fc;
        if (fc == 0.0 || std::fabs(b - a) <= 1e-15 * (1.0 + std::fabs(b))) break;
    }
    const double t = dew(b);
    if (!(t >= kCoilTMin && t <= kCoilTMax)) {
        g_status = kPsyOutOfRange;
        return Finite(t) ? t : kNaN;
    }
    g_status = kPsyOk;
    return t;
}

double AtmPressure(double altitude) {
    const double base = 1.0 - 2.25577e-5 * altitude;
    if (!Finite(altitude) || !(base > 0.0)) {
        g_status = kPsyBadInput;
        return kNaN;
    }
    g_status = kPsyOk;
    return 101.325 * std::pow(base, 5.2559);
}

double Altitude(double pa) {
    if (!Finite(pa) || pa < 0.0) {
        g_status = kPsyBadInput;
        return kNaN;
    }
    g_status = kPsyOk;
    return (1.0 - std::pow(pa / 101.325, 1.0 / 5.2559)) / 2.25577e-5;
}

int PsyStatus() { return g_status; }

}  // namespace ovrel
