#include "core/coil/detailed/SatLine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "core/fluids/WaterSaturation.h"

namespace ovrel::detailed {
namespace {

TEST(DetailedSatLine, FollowsTheSaturationLineOfMoistAir) {
    for (double P : {101.325, 84.0}) {
        SatLine line;
        line.Reset(P);
        double worst = 0;
        for (double t = -10; t <= 70; t += 0.0371) {
            const double exact = SatMoistureContent(t, P);
            worst = std::max(worst, std::fabs(line.Ws(t) / exact - 1));
            EXPECT_NEAR(line.Hs(t), SatAirEnthalpy(t, P), 1e-9 * std::fabs(SatAirEnthalpy(t, P)) + 1e-12);
        }
        EXPECT_LT(worst, 1e-10) << P;
        // On the nodes, and below 0 degC, the line itself.
        EXPECT_EQ(line.Ws(12.5), SatMoistureContent(12.5, P));
        EXPECT_EQ(line.Ws(-3), SatMoistureContent(-3, P));
    }
}

}  // namespace
}  // namespace ovrel::detailed
