// The saturation line of water and of saturated air.

#include "core/fluids/WaterSaturation.h"

#include <gtest/gtest.h>

#include <cmath>

namespace ovrel {
namespace {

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

}  // namespace
}  // namespace ovrel
