// The root finder, pipe friction and the two-variable polynomial.

#include "core/numerics/Solvers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace ovrel {
namespace {

// ---- TRoot --------------------------------------------------------------------------------

double Square2(void*, double x) { return x * x - 2.0; }
double Flat(void*, double) { return 3.0; }
double Counted(void* ctx, double x) {
    ++*static_cast<int*>(ctx);
    return std::atan(x - 0.3);
}
// Changes only at the start's difference point, so the first secant step lands on a value
// equal to the start value.
double Stalling(void*, double x) { return x == 1.0 + 3.44e-4 ? 2.0 : 1.0; }
double NotANumber(void*, double x) { return x > 1.0 ? std::numeric_limits<double>::quiet_NaN() : x - 5.0; }

TEST(TRoot, DefaultsAndConvergence) {
    TRoot root(Square2, nullptr);
    EXPECT_EQ(root.MaxCount, 50);
    EXPECT_DOUBLE_EQ(root.Tolerance, 1e-6);
    const double x = root.Solve(1.0);
    EXPECT_EQ(root.Status, TRoot::kConverged);
    EXPECT_NEAR(x, std::sqrt(2.0), 1e-6);
    EXPECT_LE(std::fabs(root.FValue), 1e-6);
    EXPECT_GT(root.Count, 0);
}

TEST(TRoot, StartAtRootReturnsAtOnce) {
    TRoot root(Square2, nullptr);
    const double x0 = std::sqrt(2.0);
    EXPECT_EQ(root.Solve(x0), x0);
    EXPECT_EQ(root.Status, TRoot::kConverged);
    EXPECT_EQ(root.Count, 0);
}

TEST(TRoot, FlatFunctionHasZeroSlope) {
    TRoot root(Flat, nullptr);
    EXPECT_EQ(root.Solve(2.5), 2.5);
    EXPECT_EQ(root.Status, TRoot::kZeroSlope);
    EXPECT_EQ(root.FValue, 3.0);
}

TEST(TRoot, DifferenceStepAtZeroAndStall) {
    TRoot root(Stalling, nullptr);
    const double x = root.Solve(1.0);
    EXPECT_EQ(root.Status, TRoot::kStalled);
    EXPECT_DOUBLE_EQ(x, 1.0 - 3.44e-4);  // x keeps the step
    // At x0 = 0 the difference step is 3.44e-4.
    TRoot at_zero(Square2, nullptr);
    at_zero.SetLimits(0, 1e-6);
    at_zero.Solve(0.0);
    EXPECT_EQ(at_zero.Status, TRoot::kCountOut);
}

TEST(TRoot, IterationLimitIsBounded) {
    int calls = 0;
    TRoot root(Counted, &calls);
    root.SetLimits(3, 1e-300);
    root.Solve(5.0);
    EXPECT_EQ(root.Status, TRoot::kCountOut);
    EXPECT_EQ(root.Count, 4);
    EXPECT_EQ(calls, 2 + 4);  // two for the start, one per iteration
    // A function that turns to NaN stops at the limit too.
    TRoot nan_root(NotANumber, nullptr);
    nan_root.Solve(0.0);
    EXPECT_NE(nan_root.Status, TRoot::kConverged);
    EXPECT_LE(nan_root.Count, nan_root.MaxCount + 1);
}

// ---- Pipe flow ----------------------------------------------------------------------------

TEST(Pipe, ReynoldsAndGradient) {
    EXPECT_DOUBLE_EQ(ReynoldsNumber(2e-5, 0.01, 3.0, 1.2), 1.2 * 3.0 * 0.01 / 2e-5);
    EXPECT_DOUBLE_EQ(PipePressureGradient(0.02, 4.0, 0.03, 1000.0), 0.03 * 1000.0 * 16.0 / 0.04);
    EXPECT_EQ(PipePressureGradient(0.0, 4.0, 0.03, 1000.0), 0.0);
}

double Colebrook(double f, double Re, double r) {
    return 1.0 / std::sqrt(f) + 2.0 * std::log10(r / 3.7 + 2.51 / (Re * std::sqrt(f)));
}

TEST(Pipe, FrictionFactorBranches) {
    struct Case {
        bool turbulent_only;
        double Re, D, roughness, f0;
        int regime;
        double f;  // expected value, or NaN when checked against its equation below
    };
    const double kNaN = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {false, 2299.0, 0.01, 0.0, 0.0, 3, 64.0 / 2299.0},
        {false, 50.0, 0.01, 0.0, 0.0, 3, 0.02},       // 64/Re would be 1.28
        {false, 64.0, 0.01, 0.0, 0.0, 3, 1.0},
        {false, 0.0, 0.01, 0.0, 0.035, -1, 0.035},
        {false, -5.0, 0.01, 0.0, 7.0, -1, 0.02},
        {false, 2300.0, 0.01, 0.0, 0.0, 0, kNaN},     // smooth from here on
        {false, 1e5, 0.01, 0.0, 0.02, 0, kNaN},
        {false, 1e5, 0.01, 1e-6, 0.0, 1, kNaN},
        {false, 1e8, 0.01, 1e-4, 0.0, 2, 1.0 / std::pow(1.14 - 2.0 * std::log10(0.01), 2.0)},
        {true, 5.0, 0.01, 1e-6, 0.5, -1, 0.5},
        {true, 1e5, 0.01, 1e-6, 0.02, 1, kNaN},
        {true, 1e5, 0.01, 0.0, 0.0, 1, kNaN},         // no estimate, smooth pipe: still a factor
    };
    for (const auto& c : cases) {
        int regime = 99;
        const double f = PipeFrictionFactor(regime, c.turbulent_only, c.Re, c.D, c.roughness, c.f0);
        SCOPED_TRACE(testing::Message() << "Re " << c.Re << " roughness " << c.roughness);
        EXPECT_EQ(regime, c.regime);
        ASSERT_TRUE(std::isfinite(f));
        if (!std::isnan(c.f)) {
            EXPECT_DOUBLE_EQ(f, c.f);
        } else if (regime == 0) {
            const double x = 1.0 / std::sqrt(f);  // Prandtl–Kármán
            EXPECT_NEAR(x, 2.0 * std::log10(c.Re / x) - 0.8, 1e-5);
        } else {
            EXPECT_NEAR(Colebrook(f, c.Re, c.roughness / c.D), 0.0, 1e-5);
        }
    }
}

TEST(Poly2D, Value) {
    const double a[6] = {1, 2, 3, 4, 5, 6};
    const double u = 0.5, v = -2.0;
    EXPECT_DOUBLE_EQ(Poly2D(a, u, v), u * (1 + 2 * u + v * (3 + 4 * u + 5 * v + 6 * u * v)));
}

}  // namespace
}  // namespace ovrel
