#include "core/coil/HeatExchanger.h"

#include <cmath>
#include <string>

#include "core/fluids/Fluid.h"
#include "core/numerics/CheckedMath.h"

namespace ovrel {

double StandardEffectiveness(double Ntu, double Cr) {
    if (Cr == 0) return 1 - std::exp(-Ntu);
    if (Cr == 1) return Ntu / (1 + Ntu);
    // Counterflow; an overflow of the exponential falls back to Ntu/(Ntu + 0.5).
    const double E = std::exp(-Ntu * (1 - Cr));
    double eff;
    if (std::fabs(Cr * E - 1) < 1e-9)
        eff = Ntu / (1 + Ntu);
    else
        eff = (1 - E) / (1 - Cr * E);
    if (!std::isfinite(E) || !std::isfinite(eff)) eff = Ntu / (Ntu + 0.5);
    return eff;
}

TCustomHeatExchanger::TCustomHeatExchanger(const std::string& model) : Model(model) {}

void TCustomHeatExchanger::SetFactors(double duty_factor, double hi_factor, double ho_factor) {
    DutyFactor = duty_factor;
    hiFactor = hi_factor;
    hoFactor = ho_factor;
}

void TCustomHeatExchanger::SetEvapTemp(double te) {
    if (Fluid == nullptr) throw Error("the heat exchanger has no fluid attached");
    Fluid->SetTemperature(te);
    LowTempFactor = te >= 0 ? 1.0 : 1 + 0.15 * te / 40;
}

void TCustomHeatExchanger::ClearSectionTable() {
    SectionTable.assign(kSectionRows, std::vector<double>(kSectionColumns, 0.0));
}

}  // namespace ovrel
