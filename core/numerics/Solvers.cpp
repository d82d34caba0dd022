#include "core/numerics/Solvers.h"

#include <cmath>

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

double ExplicitFrictionFactor(double Re, double roughness_ratio) {
    if (!(Re > 0.0)) return 0.0;
    if (Re < 2300.0) return 64.0 / Re;
    const double b = roughness_ratio / 3.7;
    const double l = std::log10(b + 5.74 / std::pow(Re, 0.9));
    const double f0 = 0.25 / (l * l);
    const double x = -2.0 * std::log10(b + 2.51 / (Re * std::sqrt(f0)));  // 1/sqrt(f)
    return 1.0 / (x * x);
}

double Poly2D(const double a[6], double u, double v) {
    return u * (a[0] + a[1] * u + v * (a[2] + a[3] * u + a[4] * v + a[5] * u * v));
}

}  // namespace ovrel
