#include "core/coil/StepByStep.h"

#include "core/units/UnitFormat.h"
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

namespace {

std::string ShownValue(UnitSelection& selection, double base_value) {
    return FormatValue(selection, false, "", false, base_value) + " " + ShownUnitName(selection);
}

std::string EndsText(const std::vector<double>& series, UnitSelection& temperature) {
    if (series.empty()) return {};
    temperature.Refresh();
    return Format("%0.1f - %0.1f ", temperature.ToDisplay(series.front()),
                  temperature.ToDisplay(series.back())) +
           ShownUnitName(temperature);
}

}  // namespace

StepByStepTexts StepByStepLabels(const StepByStepResult& result, UnitSelection& duty,
                                 UnitSelection& temperature) {
    StepByStepTexts t;
    t.RatedDuty = "Rated duty Qt " + ShownValue(duty, result.RatedDuty);
    t.SectionTotal = "Section total " + ShownValue(duty, result.Duty);
    t.DutyNote =
        "Rated duty Qt: the total duty of the coil's rating, as in the report. "
        "Section total: the sum of the duties of the 100 sections of this march through the "
        "coil, a simpler model than the rating, so the two differ.";
    if (result.Table.size() > ssFluid) t.Fluid = EndsText(result.Table[ssFluid], temperature);
    if (result.Table.size() > ssAir) t.Air = EndsText(result.Table[ssAir], temperature);
    t.XAxis = "Section (refrigerant inlet to air inlet)";
    t.YAxis = "Temperature, " + ShownUnitName(temperature);
    return t;
}

std::vector<std::vector<double>> DisplayTable(const StepByStepResult& result, UnitSelection& temperature) {
    temperature.Refresh();
    std::vector<std::vector<double>> out = result.Table;
    for (auto& series : out)
        for (double& v : series) v = temperature.ToDisplay(v);
    return out;
}

StepByStepResult SimulateStepByStep(TCoilDocument& doc) {
    if (!doc.Solved()) doc.Solve();
    if (!doc.Solved())
        throw DataError("the coil could not be solved, so it cannot be simulated section by section");
    StepByStepResult result;
    result.Duty = doc.SimulateSections();
    const TEvapCoil& coil = doc.Coil();
    result.RatedDuty = coil.Qt;
    result.Table = coil.SectionTable;
    return result;
}

}  // namespace ovrel
