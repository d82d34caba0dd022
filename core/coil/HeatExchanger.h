#pragma once
// The base of the coil model: what every heat exchanger has (duty, effectiveness and NTU,
// heat transfer coefficients and areas, correction factors, solve status).
//
// Units: kW, kPa, Pa (air pressure drop), degC, kg/s, m3/s, m, m2, kJ/kg, kg/kg. Heat transfer
// coefficients are kW/(m2.K).

#include <cstdint>
#include <string>
#include <vector>

#include "core/coil/CalcState.h"

namespace ovrel {

class TFluid;

// e = f(Ntu, Cr).
using TEffectivenessFunc = double (*)(double Ntu, double Cr);

// The standard effectiveness: Cr = 0 one fluid at constant temperature, Cr = 1 balanced
// counterflow, otherwise counterflow; an overflow gives Ntu/(Ntu + 0.5).
double StandardEffectiveness(double Ntu, double Cr);

class TCustomHeatExchanger {
public:
    static constexpr int kSectionRows = 4;
    static constexpr int kSectionColumns = 100;

    explicit TCustomHeatExchanger(const std::string& model);
    virtual ~TCustomHeatExchanger() = default;
    TCustomHeatExchanger& operator=(const TCustomHeatExchanger&) = delete;

    // Fields, in the order of the model.
    // The designation text; GetModel writes it again from the geometry, also on a const coil.
    mutable std::string Model;
    double AirNtu = 0;              // ho.Ao/(ma.cpa); the bypass factor is exp(-AirNtu)
    double DutyFactor = 1;          // multiplies the effectiveness
    double hoFactor = 1;            // multiplies the air-side coefficient
    double hiFactor = 1;            // multiplies the refrigerant-side coefficient
    double FluidDPFactor = 1;       // multiplies the refrigerant pressure drop
    double AirDPFactor = 1;         // multiplies the air pressure drop
    double DesignFluidIn = 0;       // design entering fluid temperature, degC
    double FoulingResistance = 0;   // added to 1/Uo, m2.K/kW; set by each solve
    double Ntu = 0;                 // transfer units of the last solve
    double Cr = 0;                  // capacity ratio (the evaporator passes 0)
    double e = 0;                   // effectiveness of the last solve
    TEffectivenessFunc EffectivenessFunc = StandardEffectiveness;
    double ho = 0;                  // air-side coefficient, kW/(m2.K)
    double hi = 0;                  // refrigerant-side coefficient, kW/(m2.K)
    double Uo = 0;                  // overall coefficient on the outside area
    double Ui = 0;                  // inside coefficient including the tube wall
    double Ao = 0;                  // outside area, m2
    double Ai = 0;                  // inside area, m2
    double AreaRatio = 0;           // Ao/Ai
    double ResistanceRatio = 0;     // ho.Ao/(Ui.Ai)
    double Vi = 0;                  // internal volume, m3
    double TubeConductivity = 0.384;  // tube wall, kW/(m.K)
    double WallThickness = 0.003;   // tube wall, m
    double Qt = 0;                  // total duty, kW
    double Qs = 0;                  // sensible duty, kW
    double Qmax = 0;                // largest possible duty of the last solve, kW
    std::uint8_t CalcState = csNone;
    bool ModelValid = false;        // the designation last given was accepted
    TFluid* Fluid = nullptr;        // the refrigerant, not owned
    double FluidDPLimit = 50;       // refrigerant pressure drop warning limit, kPa
    std::vector<std::vector<double>> SectionTable;  // 4 x 100 after the section simulation
    std::string TypeName = "Heat Exchanger";
    bool UseFouling = true;         // include the fouling resistance
    double LowTempFactor = 1;       // multiplies the effectiveness below 0 degC

    // Virtual operations, in order. The persistence pair of operations (stream, XML) and the
    // report operations (text report, diagnostics, data text) belong between FluidPressureDrop
    // /PipeConnection and Solve and after SimulateSections; they are added by the reporting
    // and file layers.
    virtual std::string GetModel() const { return Model; }
    virtual void SetModel(const std::string& text) { Model = text; }
    virtual double FluidPressureDrop() { return 0; }  // kPa
    virtual int PipeConnection() { return -1; }       // mm, or -1
    virtual std::uint8_t Solve() = 0;
    virtual double SolveAt(double te, double tc) = 0;  // returns Qt
    virtual void SimulateSections(double& total) = 0;

    // Non-virtual operations.
    void SetFactors(double duty_factor, double hi_factor, double ho_factor);
    double GetFluidDPFactor() const { return FluidDPFactor; }
    void SetFluidDPFactor(double f) { FluidDPFactor = f; }
    // The fluid's temperature (it refreshes its properties) and LowTempFactor: 1 at or above
    // 0 degC, 1 + 0.15.te/40 below.
    void SetEvapTemp(double te);
    // Gives SectionTable 4 rows of 100 zeros.
    void ClearSectionTable();

protected:
    // For the copy of a whole coil (TEvapCoil): every field, the owner's links included,
    // which the copy's owner then attaches anew.
    TCustomHeatExchanger(const TCustomHeatExchanger&) = default;
};

}  // namespace ovrel
