#include "core/coil/Solvers.h"

#include <cmath>
#include <string>
#include <vector>

#include "io/Error.h"
#include "io/Format.h"
#include "io/IniFile.h"

namespace ovrel {

// ---------------------------------------------------------------------------------------------
// Root finder

double TRoot::Solve(double x0) {
    Count = 0;
    double h = x0 == 0.0 ? 3.44e-4 : 3.44e-4 * std::fabs(x0);
    h = (x0 + h) - x0;  // the step actually representable at x0
    Step = h;
    const double f_plus = Func(Context, x0 + h);
    FValue = Func(Context, x0);
    const double slope = (f_plus - FValue) / h;
    if (std::fabs(FValue) <= Tolerance) {
        Status = kConverged;
        return x0;
    }
    if (slope == 0.0) {
        Status = kZeroSlope;
        return x0;
    }
    Status = kIterating;
    double s = 1.0 / slope;  // inverse slope
    double x = x0;
    while (Status == kIterating) {
        Step = -s * FValue;
        x += Step;
        const double f_new = Func(Context, x);
        const double df = f_new - FValue;
        if (std::fabs(df) < 1e-20) {
            FValue = f_new;
            Status = kStalled;
            break;
        }
        s += (Step - s * df) / df;  // the secant inverse slope Step/df
        FValue = f_new;
        if (std::fabs(FValue) <= Tolerance) Status = kConverged;
        // A step that converged counts as converged even on the last allowed iteration.
        else if (Count >= MaxCount) Status = kCountOut;
        ++Count;
    }
    return x;
}

// ---------------------------------------------------------------------------------------------
// Pipe flow

double ReynoldsNumber(double mu, double D, double V, double rho) { return rho * V * D / mu; }

double PipePressureGradient(double D, double V, double f, double rho) {
    if (D == 0.0) return 0.0;
    return f * rho * V * V / (2.0 * D);
}

namespace {

double FullyRoughFactor(double r) {
    const double x = 1.14 - 2.0 * std::log10(r);
    return 1.0 / (x * x);
}

// Prandtl–Kármán: 1/sqrt(f) = 2·log10(Re·sqrt(f)) - 0.8.
double SmoothPipeFactor(double Re, double f0) {
    double x = f0 == 0.0 ? 7.0 : 1.0 / std::sqrt(f0);
    for (int i = 0;; ++i) {
        const double next = 2.0 * std::log10(Re / x) - 0.8;
        const double change = std::fabs(next - x);
        x = next;
        if (change <= 1e-6 || i >= 20) break;
    }
    return 1.0 / (x * x);
}

// Colebrook: x + 2·log10(r/3.7 + 2.51·x/Re) = 0 with x = 1/sqrt(f); secant with a Newton start.
double ColebrookFactor(double Re, double r, double f0) {
    const double b = r / 3.7;
    const double c = 2.51 / Re;
    auto F = [&](double x) { return x + 2.0 * std::log10(b + c * x); };
    double x = 1.0 / std::sqrt(f0);
    double s = (b + c * x) / (b + c * (x + 0.868588963));  // 1/F'(x)
    double f_old = F(x);
    for (int i = 0;; ++i) {
        const double step = -s * f_old;
        x += step;
        const double f_new = F(x);
        double d = s * step * (f_new - f_old);
        if (std::fabs(d) < 1e-12) d = d >= 0.0 ? 1e-12 : -1e-12;
        s -= s * (d - step * step) / d;
        f_old = f_new;
        if (std::fabs(f_new) <= 1e-6 || i >= 20) break;
    }
    return 1.0 / (x * x);
}

// A usable start for the Colebrook iteration: the estimate when it is a friction factor,
// else the fully rough factor (or 0.02 for a smooth pipe, whose fully rough factor is 0).
double ColebrookStart(double r, double f0) {
    if (f0 > 0.0 && f0 <= 1.0) return f0;
    return r > 0.0 ? FullyRoughFactor(r) : 0.02;
}

}  // namespace

double PipeFrictionFactor(int& regime, bool turbulent_only, double Re, double D,
                          double roughness, double f0) {
    const double r = D > 0.0 ? roughness / D : 0.0;
    const double fallback = (f0 >= 0.0 && f0 <= 1.0) ? f0 : 0.02;
    if (turbulent_only) {
        if (Re > 10.0) {
            regime = 1;
            return ColebrookFactor(Re, r, ColebrookStart(r, f0));
        }
        regime = -1;
        return fallback;
    }
    if (Re < 2300.0) {
        if (Re > 0.0) {
            regime = 3;
            const double f = 64.0 / Re;
            return f > 1.0 ? 0.02 : f;
        }
        regime = -1;
        return fallback;
    }
    if (roughness == 0.0 || r == 0.0) {
        regime = 0;
        return SmoothPipeFactor(Re, f0 > 0.0 && f0 <= 1.0 ? f0 : 0.0);
    }
    if (!(f0 > 0.0 && f0 <= 1.0)) f0 = FullyRoughFactor(r);
    if (std::sqrt(f0) * Re * r > 200.0) {
        regime = 2;
        return FullyRoughFactor(r);
    }
    regime = 1;
    return ColebrookFactor(Re, r, f0);
}

// ---------------------------------------------------------------------------------------------
// Saturation line of water

namespace {

// IAPWS-IF97, region 4 (saturation line) coefficients.
constexpr double n1 = 0.11670521452767e4;
constexpr double n2 = -0.72421316598424e6;
constexpr double n3 = -0.17073846940092e2;
constexpr double n4 = 0.12020824702470e5;
constexpr double n5 = -0.32325550322333e7;
constexpr double n6 = 0.14915108613530e2;
constexpr double n7 = -0.48232657361591e4;
constexpr double n8 = 0.40511340542057e6;
constexpr double n9 = -0.23855557567849;
constexpr double n10 = 0.65017534844798e3;

constexpr double kT0 = 273.15;
constexpr double kIf97LowT = -113.0;       // °C
constexpr double kIf97LowP = 5.70999442794e-6;  // kPa
constexpr double kCriticalT = 373.946;     // °C
constexpr double kCriticalP = 22064.0;     // kPa

// Saturation pressure, kPa, from IF97 (eq. 30) and optionally its slope, kPa/K.
double If97Pressure(double t, double* slope) {
    if (t < kIf97LowT) {
        if (slope) *slope = 0.0;
        return kIf97LowP;
    }
    if (t > kCriticalT) {
        if (slope) *slope = 0.0;
        return kCriticalP;
    }
    const double T = t + kT0;
    const double dT = T - n10;
    const double th = T + n9 / dT;
    const double A = th * th + n1 * th + n2;
    const double B = n3 * th * th + n4 * th + n5;
    const double C = n6 * th * th + n7 * th + n8;
    const double root = std::sqrt(B * B - 4.0 * A * C);
    const double beta = 2.0 * C / (root - B);
    const double b2 = beta * beta;
    if (slope) {
        // Implicit derivative of A·beta² + B·beta + C = 0.
        const double dA = 2.0 * th + n1;
        const double dB = 2.0 * n3 * th + n4;
        const double dC = 2.0 * n6 * th + n7;
        const double dbeta_dth = -(dA * b2 + dB * beta + dC) / (2.0 * A * beta + B);
        const double dth_dT = 1.0 - n9 / (dT * dT);
        *slope = 4.0 * b2 * beta * dbeta_dth * dth_dT * 1000.0;
    }
    return b2 * b2 * 1000.0;
}

// Saturation temperature, °C, from IF97 (eq. 31), p in kPa.
double If97Temperature(double p) {
    const double beta = std::sqrt(std::sqrt(p * 0.001));
    const double E = beta * beta + n3 * beta + n6;
    const double F = n1 * beta * beta + n4 * beta + n7;
    const double G = n2 * beta * beta + n5 * beta + n8;
    const double D = 2.0 * G / (-F - std::sqrt(F * F - 4.0 * E * G));
    const double s = n10 + D;
    return 0.5 * (s - std::sqrt(s * s - 4.0 * (n9 + n10 * D))) - kT0;
}

// Hyland–Wexler over ice: ln p(Pa) = C1/T + C2 + C3·T + C4·T² + C5·T³ + C6·T⁴ + C7·ln T.
constexpr double C1 = -5674.5359;
constexpr double C2 = 6.3925247;
constexpr double C3 = -0.009677843;
constexpr double C4 = 6.2215701e-7;
constexpr double C5 = 2.0747825e-9;
constexpr double C6 = -9.484024e-13;
constexpr double C7 = 4.1635019;

double IceLogPressure(double T) {  // ln of Pa
    return C1 / T + C2 + T * (C3 + T * (C4 + T * (C5 + T * C6))) + C7 * std::log(T);
}
double IceLogSlope(double T) {  // d ln p / dT
    return -C1 / (T * T) + C3 + T * (2.0 * C4 + T * (3.0 * C5 + T * 4.0 * C6)) + C7 / T;
}

// The two ends of the step in the saturation line at 0 °C, kPa: the ice equation and IF97 at
// 0 °C (worked out on first use, so that static initialisers elsewhere may call the functions).
struct StepEnds {
    double ice_top = std::exp(IceLogPressure(kT0)) * 0.001;
    double water_bottom = If97Pressure(0.0, nullptr);
};
const StepEnds& Step0() {
    static const StepEnds ends;
    return ends;
}

double IceTemperature(double p) {
    const double L = std::log(p * 1000.0);
    // Start from a Magnus-type frost point, then Newton on ln p.
    const double m = std::log(p / 0.61115);
    double T = kT0 + 272.62 * m / (22.46 - m);
    if (!(T > 1.0 && T < kT0)) T = 200.0;
    for (int i = 0; i < 40; ++i) {
        const double step = (IceLogPressure(T) - L) / IceLogSlope(T);
        double next = T - step;
        if (!(next > 0.0)) next = 0.5 * T;
        if (next > kT0) next = 0.5 * (T + kT0);
        const bool done = std::fabs(next - T) <= 1e-13 * T;
        T = next;
        if (done) break;
    }
    return std::fmin(T - kT0, 0.0);
}

}  // namespace

double WaterSatPressure(double t) {
    if (t >= 0.0) return If97Pressure(t, nullptr);
    return std::exp(IceLogPressure(t + kT0)) * 0.001;
}

double WaterSatPressureSlope(double t) {
    if (t >= 0.0) {
        double slope = 0.0;
        If97Pressure(t, &slope);
        return slope;
    }
    const double T = t + kT0;
    return std::exp(IceLogPressure(T)) * 0.001 * IceLogSlope(T);
}

double WaterSatPressure(double t, double& slope) {
    if (t >= 0.0) return If97Pressure(t, &slope);
    const double T = t + kT0;
    const double p = std::exp(IceLogPressure(T)) * 0.001;
    slope = p * IceLogSlope(T);
    return p;
}

double WaterSatTemperature(double p) {
    if (std::isnan(p)) return p;
    if (p <= 0.0) return -kT0;
    if (p >= kCriticalP) return kCriticalT;
    const StepEnds& step = Step0();
    if (p >= step.water_bottom) return std::fmax(If97Temperature(p), 0.0);
    if (p >= step.ice_top) return 0.0;
    return IceTemperature(p);
}

double SatMoistureContent(double t, double P) {
    const double pws = kEnhancementFactor * WaterSatPressure(t);
    return kMolarMassRatio * pws / (P - pws);
}

double WaterVapourEnthalpy(double t) {
    if (t >= 0.0) return 2499.10964596 + t * (1.96172245152 + t * -0.00205657589432);
    return 2500.80085377 + t * (1.84281114093 + t * -0.000107145092391);
}

double WaterVapourEnthalpySlope(double t) {
    if (t >= 0.0) return 1.96172245152 + 2.0 * t * -0.00205657589432;
    return 1.84281114093 + 2.0 * t * -0.000107145092391;
}

double SatAirEnthalpy(double t, double P) {
    return 1.006 * t + SatMoistureContent(t, P) * WaterVapourEnthalpy(t);
}

double Poly2D(const double a[6], double u, double v) {
    return u * (a[0] + a[1] * u + v * (a[2] + a[3] * u + a[4] * v + a[5] * u * v));
}

// ---------------------------------------------------------------------------------------------
// Number lists of INI files

void ReadFloatList(const CustomIniFile& file, std::string_view section, std::string_view key,
                   double* values, int n) {
    // A fallback no INI line can hold tells a missing key from an empty one.
    static constexpr std::string_view kMissing = "\n<missing>\n";
    const std::string text = file.ReadString(section, key, kMissing);
    if (text == kMissing) return;
    std::vector<std::string> entries;
    size_t start = 0;
    for (;;) {
        const size_t comma = text.find(',', start);
        entries.push_back(Trim(std::string_view(text).substr(start, comma - start)));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    bool all_zero = true;
    for (const auto& e : entries) all_zero = all_zero && e == "0";
    if (all_zero) return;
    if (n < 0 || entries.size() < static_cast<size_t>(n))
        throw InputError(Format("List index out of bounds (%d): [%s] %s holds %d values, %d needed",
                                static_cast<int>(entries.size()), std::string(section),
                                std::string(key), static_cast<int>(entries.size()), n));
    std::vector<double> read(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        const auto v = ParseDouble(entries[static_cast<size_t>(i)]);
        if (!v)
            throw InputError(Format("'%s' is not a valid floating point value ([%s] %s)",
                                    entries[static_cast<size_t>(i)], std::string(section),
                                    std::string(key)));
        read[static_cast<size_t>(i)] = *v;
    }
    for (int i = 0; i < n; ++i) values[i] = read[static_cast<size_t>(i)];
}

}  // namespace ovrel
