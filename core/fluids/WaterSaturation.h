#pragma once
// The saturation line of water and of saturated moist air, shared by the moist-air library and
// the coil model. Temperatures in °C, pressures in kPa.

namespace ovrel {

// Saturation pressure of water, kPa: IAPWS-IF97 region 4 at and above 0 °C, the
// Hyland–Wexler equation over ice below 0 °C.
double WaterSatPressure(double t);
// Its derivative d(WaterSatPressure)/dt, kPa/K (on the branch that t selects).
double WaterSatPressureSlope(double t);
// Both at once: returns WaterSatPressure(t) and sets slope.
double WaterSatPressure(double t, double& slope);
// The temperature, °C, at which WaterSatPressure equals p (kPa). The saturation line has a
// small step at 0 °C (the ice equation ends at 0.61114 kPa, IF97 starts at 0.61121 kPa);
// a pressure inside that step gives 0 °C. p <= 0 gives -273.15 °C.
double WaterSatTemperature(double p);

// Enhancement factor of water vapour in air and the ratio of the molar masses of water and
// dry air used by the saturation line of moist air.
inline constexpr double kEnhancementFactor = 1.0044;
inline constexpr double kMolarMassRatio = 0.6219779385109358;

// Moisture content of saturated air, kg/kg of dry air, at t (°C) and P (kPa).
double SatMoistureContent(double t, double P);
// Enthalpy of water vapour, kJ/kg (zero for liquid water at 0 °C).
double WaterVapourEnthalpy(double t);
// Its derivative, kJ/(kg·K).
double WaterVapourEnthalpySlope(double t);
// Enthalpy of saturated air, kJ/kg of dry air: 1.006·t + Ws(t, P)·hg(t).
double SatAirEnthalpy(double t, double P);

}  // namespace ovrel
