#include "core/fluids/WaterSaturation.h"

#include <cmath>

namespace ovrel {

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

}  // namespace ovrel
