#pragma once
// The step-by-step simulation of a coil document: the section-by-section march through the
// solved coil, its four temperature profiles and the texts shown beside their chart.

#include <array>
#include <string>
#include <vector>

#include "core/coil/CoilDocument.h"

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
    double Duty = 0;  // total duty of the march, kW

    std::string DutyLabel() const;   // "Duty %0.3g kW"
    std::string FluidLabel() const;  // first and last refrigerant temperature
    std::string AirLabel() const;    // first and last air dry bulb
};

// "Duty %0.3g kW": three significant digits.
std::string DutyLabelText(double duty);
// "%0.1f - %0.1f °C" of a series' first and last value; empty for an empty series.
std::string SeriesEndsText(const std::vector<double>& series);

// Solves the document when it is not solved, then runs the coil's section simulation. Raises
// ovrel::DataError when the coil cannot be solved (the solve ends with a non-zero state) or
// its values cannot be worked out.
StepByStepResult SimulateStepByStep(TCoilDocument& doc);

}  // namespace ovrel
