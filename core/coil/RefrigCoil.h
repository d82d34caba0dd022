#pragma once
// The refrigerant side of a DX coil: the refrigerant state (superheat, subcooling,
// circulation ratio, condensing temperature), the refrigerant pressure drop and the solve at
// given evaporating and condensing temperatures.

#include <cstdint>
#include <string>

#include "core/coil/Coil.h"

namespace ovrel {

class TBoilingRefrig;

// Roughness of drawn copper tube, m (coil tubes and suction line).
inline constexpr double kTubeRoughness = 1.5e-6;

class TRefrigState {
public:
    TRefrigState() = default;
    virtual ~TRefrigState() = default;
    TRefrigState& operator=(const TRefrigState&) = delete;

    TBoilingRefrig* Fluid = nullptr;  // the coil's refrigerant, not owned
    double Vr = 0;          // refrigerant velocity in the tubes, m/s
    double FPhase = 10;     // two-phase multiplier of the pressure drop
    double RefRatio = 1;    // circulation ratio; above 1 the coil is overfed
    double sh = 7.5;        // superheat, K
    double sc = 5;          // subcooling, K
    double Ie = 0.7;        // kept with the state, not used by the calculation

    // Virtual operations, in order; the XML pair follows UpdateMassFlow (file layer).
    virtual double GetTc() const = 0;
    virtual double GetTe() const = 0;
    virtual void SetTc(double tc) = 0;
    virtual void SetTe(double te) = 0;
    virtual void UpdateMassFlow(double Qt) = 0;

protected:
    // For the copy of a coil's state (the fluid link is the copy owner's to set).
    TRefrigState(const TRefrigState&) = default;
};

class TEvapRefrigState : public TRefrigState {
public:
    double tc = 45;                         // condensing temperature, degC
    TBoilingRefrig* BoilingFluid = nullptr;  // the same object as Fluid

    double GetTc() const override { return tc; }
    double GetTe() const override;  // the fluid's temperature
    void SetTc(double t) override { tc = t; }
    void SetTe(double te) override;  // the fluid refreshes its properties
    // The fluid's dh := (Hv(te, te + sh) - Hl(te)) x 0.001 x dx, kJ/kg; its m := |Qt/dh|.
    void UpdateMassFlow(double Qt) override;

    void SetFluid(TBoilingRefrig* fluid) { Fluid = BoilingFluid = fluid; }
};

class TRefrigCoil : public TCoil {
public:
    TRefrigCoil(const std::string& maker, const std::string& model, std::uint8_t coil_type,
                std::uint8_t tube_code);

    TEvapRefrigState* RefrigState = nullptr;  // set by the derived coil, which owns it

    // kPa; also sets RefrigState->Vr.
    double FluidPressureDrop() override;
    double SolveAt(double te, double tc) override;
    int PipeConnection() override { return -1; }

protected:
    TEvapRefrigState& State() const;
    TBoilingRefrig& Refrig() const;
};

}  // namespace ovrel
