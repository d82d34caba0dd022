#pragma once
// Small numerical tools below the fluids, the geometry and the coil model: a one-variable root
// finder, pipe friction and a two-variable polynomial.

#include <cstdint>

namespace ovrel {

// Root finder: a secant iteration started with a forward-difference derivative. It never
// raises for lack of convergence; the caller reads Status. Exceptions raised by Func pass
// through.
class TRoot {
public:
    using Function = double (*)(void* context, double x);

    // Status codes.
    static constexpr std::uint8_t kIterating = 0;
    static constexpr std::uint8_t kConverged = 4;     // |f| <= Tolerance
    static constexpr std::uint8_t kCountOut = 8;      // iteration limit reached
    static constexpr std::uint8_t kZeroSlope = 11;    // derivative at the start exactly zero
    static constexpr std::uint8_t kStalled = 14;      // change of f over a step below 1e-20

    TRoot(Function func, void* context) : Func(func), Context(context) {}

    void SetLimits(int max_count, double tolerance) {
        MaxCount = max_count;
        Tolerance = tolerance;
    }

    // Solves Func(Context, x) = 0 from x0 and returns the last iterate, whatever the status.
    double Solve(double x0);

    Function Func;
    void* Context;
    double FValue = 0.0;       // last function value computed
    double Tolerance = 1e-6;   // stop when |f| <= Tolerance
    double Step = 0.0;         // the last difference step, then the last solve step
    int MaxCount = 50;         // iteration limit
    int Count = 0;             // iterations done
    std::uint8_t Status = kIterating;
};

// Reynolds number rho·V·D/mu (any consistent units).
double ReynoldsNumber(double mu, double D, double V, double rho);

// Frictional pressure gradient f·rho·V²/(2·D); exactly 0 when D = 0. Pa/m with SI inputs.
double PipePressureGradient(double D, double V, double f, double rho);

// Darcy friction factor of a pipe. regime: 3 laminar, 0 smooth, 1 Colebrook (transition),
// 2 fully rough, -1 no flow (the estimate or 0.02 is returned). f0 is an estimate or 0.
double PipeFrictionFactor(int& regime, bool turbulent_only, double Re, double D,
                          double roughness, double f0);

// Darcy friction factor without iteration, for estimates: 64/Re below Re 2300; above, the
// Swamee–Jain factor corrected once by the Colebrook equation (within 1 % of
// PipeFrictionFactor for copper tube). roughness_ratio is roughness/D. Re <= 0 gives 0.
double ExplicitFrictionFactor(double Re, double roughness_ratio);

// u·(a0 + a1·u + v·(a2 + a3·u + a4·v + a5·u·v)).
double Poly2D(const double a[6], double u, double v);

}  // namespace ovrel
