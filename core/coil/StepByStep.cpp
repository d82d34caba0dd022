#include "core/coil/StepByStep.h"

#include "io/Error.h"
#include "io/Format.h"

namespace ovrel {

std::string DutyLabelText(double duty) { return Format("Duty %0.3g kW", duty); }

std::string SeriesEndsText(const std::vector<double>& series) {
    if (series.empty()) return {};
    return Format("%0.1f - %0.1f \u00B0C", series.front(), series.back());
}

std::string StepByStepResult::DutyLabel() const { return DutyLabelText(Duty); }

std::string StepByStepResult::FluidLabel() const {
    return Table.size() > ssFluid ? SeriesEndsText(Table[ssFluid]) : std::string();
}

std::string StepByStepResult::AirLabel() const {
    return Table.size() > ssAir ? SeriesEndsText(Table[ssAir]) : std::string();
}

StepByStepResult SimulateStepByStep(TCoilDocument& doc) {
    if (!doc.Solved()) doc.Solve();
    if (!doc.Solved())
        throw DataError("the coil could not be solved, so it cannot be simulated section by section");
    StepByStepResult result;
    TEvapCoil& coil = doc.Coil();
    coil.SimulateSections(result.Duty);
    result.Table = coil.SectionTable;
    return result;
}

}  // namespace ovrel
