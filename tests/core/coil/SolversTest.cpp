#include "core/coil/Solvers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "io/Error.h"
#include "io/IniFile.h"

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

// ---- Saturation line --------------------------------------------------------------------------

TEST(WaterSat, If97VerificationValues) {
    // IAPWS-IF97 region 4 verification table (T in K, p in MPa).
    EXPECT_NEAR(WaterSatPressure(300.0 - 273.15), 3.53658941, 1e-7);
    EXPECT_NEAR(WaterSatPressure(500.0 - 273.15) / 2638.89776, 1.0, 1e-8);
    EXPECT_NEAR(WaterSatPressure(600.0 - 273.15) / 12344.3146, 1.0, 1e-8);
    EXPECT_NEAR(WaterSatTemperature(100.0) + 273.15, 372.755919, 1e-6);
    EXPECT_NEAR(WaterSatTemperature(1000.0) + 273.15, 453.035632, 1e-6);
    EXPECT_NEAR(WaterSatTemperature(10000.0) + 273.15, 584.149488, 1e-6);
    EXPECT_EQ(WaterSatPressure(400.0), 22064.0);
}

TEST(WaterSat, BranchesMeetAtZero) {
    // 0 °C uses IF97, -0.1 °C the ice equation.
    const double ice = std::exp(-5674.5359 / 273.05 + 6.3925247 - 0.009677843 * 273.05 +
                                6.2215701e-7 * std::pow(273.05, 2) + 2.0747825e-9 * std::pow(273.05, 3) -
                                9.484024e-13 * std::pow(273.05, 4) + 4.1635019 * std::log(273.05)) *
                       0.001;
    EXPECT_NEAR(WaterSatPressure(-0.1) / ice, 1.0, 1e-13);
    EXPECT_NEAR(WaterSatPressure(0.0), 0.611213, 1e-6);
    EXPECT_LT(WaterSatPressure(-1e-9), WaterSatPressure(0.0));
    // A pressure in the small step between the branches has the dew point 0 °C.
    EXPECT_EQ(WaterSatTemperature(0.61118), 0.0);
    EXPECT_EQ(WaterSatTemperature(0.0), -273.15);
    EXPECT_TRUE(std::isnan(WaterSatTemperature(std::nan(""))));
}

TEST(WaterSat, TemperatureInvertsPressureAndSlopeIsTheDerivative) {
    for (double t = -100.0; t <= 370.0; t += 2.3) {
        const double p = WaterSatPressure(t);
        EXPECT_NEAR(WaterSatTemperature(p), t, 1e-9 * (1.0 + std::fabs(t))) << t;
        const double h = 1e-5;
        const double numeric = (WaterSatPressure(t + h) - WaterSatPressure(t - h)) / (2 * h);
        EXPECT_NEAR(WaterSatPressureSlope(t) / numeric, 1.0, 1e-6) << t;
    }
}

TEST(SaturatedAir, MoistureContentAndEnthalpy) {
    const double P = 101.325;
    for (double t : {-40.0, -0.1, 0.0, 20.0, 60.0}) {
        const double pws = 1.0044 * WaterSatPressure(t);
        EXPECT_DOUBLE_EQ(SatMoistureContent(t, P), 0.6219779385109358 * pws / (P - pws));
        EXPECT_DOUBLE_EQ(SatAirEnthalpy(t, P),
                         1.006 * t + SatMoistureContent(t, P) * WaterVapourEnthalpy(t));
    }
    EXPECT_DOUBLE_EQ(WaterVapourEnthalpy(0.0), 2499.10964596);
    EXPECT_DOUBLE_EQ(WaterVapourEnthalpy(10.0), 2499.10964596 + 19.6172245152 - 0.205657589432);
    EXPECT_DOUBLE_EQ(WaterVapourEnthalpy(-10.0), 2500.80085377 - 18.4281114093 - 0.0107145092391);
}

TEST(Poly2D, Value) {
    const double a[6] = {1, 2, 3, 4, 5, 6};
    const double u = 0.5, v = -2.0;
    EXPECT_DOUBLE_EQ(Poly2D(a, u, v), u * (1 + 2 * u + v * (3 + 4 * u + 5 * v + 6 * u * v)));
}

// ---- ReadFloatList --------------------------------------------------------------------------

TEST(ReadFloatList, ReadsKeepsAndRaises) {
    auto ini = TMemIniFile::FromText(
        "[R22]\nCp=1.5, 2.25 ,-3e-2,junk\nZeros=0,0, 0\nBad=1,x,3\nShort=1,2\nEmpty=\n");
    double v[3] = {9, 9, 9};
    ReadFloatList(*ini, "R22", "Cp", v, 3);  // entries beyond n are not read
    EXPECT_EQ(v[0], 1.5);
    EXPECT_EQ(v[1], 2.25);
    EXPECT_EQ(v[2], -0.03);

    double keep[3] = {7, 8, 9};
    ReadFloatList(*ini, "R22", "Missing", keep, 3);
    ReadFloatList(*ini, "R22", "Zeros", keep, 3);
    EXPECT_EQ(keep[0], 7);
    EXPECT_EQ(keep[2], 9);

    EXPECT_THROW(ReadFloatList(*ini, "R22", "Bad", keep, 3), InputError);
    EXPECT_THROW(ReadFloatList(*ini, "R22", "Short", keep, 3), InputError);
    EXPECT_THROW(ReadFloatList(*ini, "R22", "Empty", keep, 1), InputError);
    EXPECT_EQ(keep[0], 7);  // a failed read changes nothing
    EXPECT_EQ(keep[1], 8);
}

}  // namespace
}  // namespace ovrel
