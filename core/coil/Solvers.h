#pragma once
// Small numerical tools shared by the coil model, the refrigerant library and the moist-air
// library: a one-variable root finder, pipe friction, the saturation line of water and of
// saturated air, a two-variable polynomial and the reading of number lists from INI files.
// Temperatures are in °C and pressures in kPa unless a comment says otherwise.

#include <cstdint>
#include <span>
#include <string_view>

namespace ovrel {

class CustomIniFile;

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

// u·(a0 + a1·u + v·(a2 + a3·u + a4·v + a5·u·v)).
double Poly2D(const double a[6], double u, double v);

// Reads a comma list of numbers from one key. Nothing happens when the key is missing or when
// every entry is "0"; otherwise the first n entries are converted into values. An entry that
// is no number raises InputError; a list of fewer than n entries raises InputError too.
void ReadFloatList(const CustomIniFile& file, std::string_view section, std::string_view key,
                   double* values, int n);
inline void ReadFloatList(const CustomIniFile& file, std::string_view section,
                          std::string_view key, std::span<double> values) {
    ReadFloatList(file, section, key, values.data(), static_cast<int>(values.size()));
}

}  // namespace ovrel
