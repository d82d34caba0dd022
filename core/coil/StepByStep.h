#pragma once
// The step-by-step simulation of a coil document: the section-by-section march through the
// solved coil, its four temperature profiles and the texts shown beside their chart.

#include <array>
#include <string>
#include <vector>

#include "core/coil/CoilDocument.h"
#include "core/units/UnitSelections.h"

namespace ovrel {

// The profiles, in the order of the coil's section table.
enum TSectionSeries : int { ssFluid = 0, ssAir = 1, ssSurface = 2, ssDewPoint = 3, kSectionSeries = 4 };
inline constexpr std::array<const char*, kSectionSeries> kSectionSeriesCaptions = {
    "Fluid", "Air", "Surface", "Dew Point"};

struct StepByStepResult {
    // Four series of one value a section, from the refrigerant inlet (where the air leaves) to
    // the face where the air enters: refrigerant, air dry bulb, coil surface and air dew point
    // temperatures, °C.
    std::vector<std::vector<double>> Table;
    double Duty = 0;       // total duty of the march (the sum of its sections), kW
    double RatedDuty = 0;  // the coil's rated total duty Qt, kW

    std::string DutyLabel() const;   // "Duty %0.3g kW"
    std::string FluidLabel() const;  // first and last refrigerant temperature
    std::string AirLabel() const;    // first and last air dry bulb
};

// "Duty %0.3g kW": three significant digits.
std::string DutyLabelText(double duty);
// "%0.1f - %0.1f °C" of a series' first and last value; empty for an empty series.
std::string SeriesEndsText(const std::vector<double>& series);

// What the window shows, in the session's units.
struct StepByStepTexts {
    std::string RatedDuty;     // "Rated duty Qt 20.3 kW"
    std::string SectionTotal;  // "Section total 22.3 kW"
    std::string DutyNote;      // what the two duties are, and why they differ
    std::string Fluid;         // "6.0 - 14.0 °C"
    std::string Air;
    std::string XAxis;         // "Section (refrigerant inlet to air inlet)"
    std::string YAxis;         // "Temperature, °C"
};
// The texts with the duties in the duty selection's unit and the temperatures in the
// temperature selection's, unit names as windows show them.
StepByStepTexts StepByStepLabels(const StepByStepResult& result, UnitSelection& duty,
                                 UnitSelection& temperature);
// The four series converted to the temperature selection's display unit.
std::vector<std::vector<double>> DisplayTable(const StepByStepResult& result, UnitSelection& temperature);

// Solves the document when it is not solved, then runs the coil's section simulation. Raises
// ovrel::DataError when the coil cannot be solved (the solve ends with a non-zero state) or
// its values cannot be worked out.
StepByStepResult SimulateStepByStep(TCoilDocument& doc);

}  // namespace ovrel
