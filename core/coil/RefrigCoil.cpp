#include "core/coil/RefrigCoil.h"

#include <cmath>

#include "core/numerics/CheckedMath.h"
#include "core/numerics/Solvers.h"
#include "core/fluids/Fluid.h"
#include "core/fluids/RefrigLib.h"

namespace ovrel {

using checked::Div;

double TEvapRefrigState::GetTe() const {
    if (Fluid == nullptr) throw Error("the refrigerant state has no fluid attached");
    return Fluid->GetTemperature();
}

void TEvapRefrigState::SetTe(double te) {
    if (Fluid == nullptr) throw Error("the refrigerant state has no fluid attached");
    Fluid->SetTemperature(te);
}

void TEvapRefrigState::UpdateMassFlow(double Qt) {
    if (Fluid == nullptr) throw Error("the refrigerant state has no fluid attached");
    const TRefrigProperties& lib = Fluid->Properties();
    const double te = Fluid->GetTemperature();
    Fluid->dh = (lib.VapourEnthalpy(te, te + sh) - lib.LiquidEnthalpy(te)) * 0.001 * Fluid->dx;
    Fluid->m = std::fabs(Div(Qt, Fluid->dh, "refrigeration effect is zero"));
}

TRefrigCoil::TRefrigCoil(const std::string& maker, const std::string& model,
                         std::uint8_t coil_type, std::uint8_t tube_code)
    : TCoil(maker, model, coil_type, tube_code) {
    TypeName = "Refrigerant Coil";
    FluidDPLimit = 80;
}

TEvapRefrigState& TRefrigCoil::State() const {
    if (RefrigState == nullptr) throw Error("the coil has no refrigerant state");
    return *RefrigState;
}

TBoilingRefrig& TRefrigCoil::Refrig() const {
    TEvapRefrigState& s = State();
    if (s.Fluid == nullptr) throw Error("the coil has no refrigerant attached");
    return *s.Fluid;
}

double TRefrigCoil::FluidPressureDrop() {
    TEvapRefrigState& s = State();
    TBoilingRefrig& f = Refrig();
    const TubeSideGeometry& t = TubeSide;
    const double G = Div(s.RefRatio * f.m, t.CircuitFlowArea, "circuit flow area is zero");
    s.Vr = Div(G, f.ro, "refrigerant density is zero");
    const double Re = Div(t.ID * G, f.mu, "refrigerant viscosity is zero");
    int regime = 0;
    const double fr = PipeFrictionFactor(regime, false, Re, t.ID, kTubeRoughness, 0.02);
    return checked::Finite(0.0005 * s.Vr * s.Vr * s.FPhase * FluidDPFactor * f.ro * fr *
                               Div(t.EquivalentLength, t.ID, "tube inside diameter is zero"),
                           "refrigerant pressure drop");
}

double TRefrigCoil::SolveAt(double te, double tc) {
    State().SetTe(te);
    State().SetTc(tc);
    Solve();
    return Qt;
}

}  // namespace ovrel
