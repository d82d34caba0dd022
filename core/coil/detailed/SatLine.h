#pragma once
// The saturation line of moist air at one barometer as the detailed evaporator reads it
// thousands of times a rating: the moisture content of saturated air from a table of Hermite
// cubics (value and slope at every eighth of a kelvin from 0 to 60 degC, each node worked out
// when first needed), within 1e-10 relative of SatMoistureContent; outside the table, and
// below 0 degC where the line steps from water to ice, SatMoistureContent itself.

#include <array>
#include <cstddef>

#include "core/fluids/WaterSaturation.h"

namespace ovrel::detailed {

class SatLine {
public:
    static constexpr double kStep = 0.125;  // K
    static constexpr int kNodes = 481;      // 0 ... 60 degC

    // Forgets the nodes; P is the barometer, kPa.
    void Reset(double P) {
        P_ = P;
        known_.fill(false);
    }
    // kg/kg of dry air at t degC.
    double Ws(double t) {
        const double u = t * (1 / kStep);
        if (!(u >= 0 && u < kNodes - 1)) return SatMoistureContent(t, P_);
        const int i = static_cast<int>(u);
        const double f = u - i;
        Node(i);
        Node(i + 1);
        const std::size_t a = static_cast<std::size_t>(i), b = a + 1;
        const double f2 = f * f, f3 = f2 * f;
        return (2 * f3 - 3 * f2 + 1) * w_[a] + (f3 - 2 * f2 + f) * d_[a] +
               (3 * f2 - 2 * f3) * w_[b] + (f3 - f2) * d_[b];
    }
    // The enthalpy of saturated air, kJ/kg of dry air (as SatAirEnthalpy).
    double Hs(double t) { return 1.006 * t + Ws(t) * WaterVapourEnthalpy(t); }

private:
    void Node(int i) {
        const std::size_t k = static_cast<std::size_t>(i);
        if (known_[k]) return;
        double slope = 0;
        const double pws = kEnhancementFactor * WaterSatPressure(i * kStep, slope);
        slope *= kEnhancementFactor;
        w_[k] = kMolarMassRatio * pws / (P_ - pws);
        d_[k] = kMolarMassRatio * P_ * slope / ((P_ - pws) * (P_ - pws)) * kStep;
        known_[k] = true;
    }
    double P_ = 0;
    std::array<double, kNodes> w_{}, d_{};
    std::array<bool, kNodes> known_{};
};

}  // namespace ovrel::detailed
