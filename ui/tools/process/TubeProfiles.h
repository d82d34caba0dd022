#pragma once
// "Tube Profiles...": after a detailed rating, the tubes of one circuit along the refrigerant's
// path in the data chart window: the refrigerant and air temperatures, or the refrigerant's
// quality and the surface's wet fraction, tube by tube; the circuit and the profile picked
// above the chart.

#include <QString>

#include <array>
#include <string>
#include <vector>

#include "core/coil/detailed/DetailedEvaporator.h"

class QWidget;

namespace ovrel {
class TCoilDocument;
struct UnitSelection;
}  // namespace ovrel

namespace ovrel::ui {

class TDataChart;

inline constexpr const char* kTubeProfilesCaption = "Tube Profiles";

enum class TubeProfileKind { Temperatures = 0, QualityAndWetness = 1 };
inline constexpr std::array<const char*, 2> kTubeProfileNames = {"Temperatures",
                                                                  "Quality and wet fraction"};

// One profile of one circuit: a series per quantity with one value per tube, index 1 the tube
// the refrigerant enters (index 0 repeats it: the chart counts from 0), in display units.
struct TubeProfile {
    std::vector<std::vector<double>> Series;
    std::vector<std::string> Captions;  // one per series
    std::string YAxis;                  // "Temperature, °C", "Quality and wet fraction, %"
    std::string XAxis;                  // "Tube of circuit 2 (refrigerant inlet to outlet)"
    std::string Fluid;                  // the refrigerant's temperatures or qualities, first - last
    std::string Air;                    // the air's temperatures or the wet fractions
    std::string Duty;                   // "Circuit duty 3.12 kW"
    int Tubes = 0;
};

// The circuits of the rating's tube table (0 when it has none).
int TubeCircuits(const detailed::DetailedResult& result);
// The profile of `circuit` (1 ... TubeCircuits); temperatures in the selection's unit, duties
// in the duty selection's; quality and wet fraction in %. No tubes: a profile of none.
TubeProfile TubeProfileOf(const detailed::DetailedResult& result, int circuit, TubeProfileKind kind,
                          UnitSelection& temperature, UnitSelection& duty);

// Fills the chart with the profile.
void ShowTubeProfile(TDataChart& chart, const TubeProfile& profile);

// Why the document has no tube profiles to show ("" when it has): the method is Standard, or
// the detailed rating failed (its message).
QString NoTubeProfilesText(const TCoilDocument& doc);

// "Tube Profiles...": solves the document when it is not solved and shows the profiles in the
// parent's tube profile window (made on first use), modally; a document without profiles is
// said in a message box, returns false then.
bool ShowTubeProfiles(QWidget* parent, TCoilDocument& doc);
// The same without the modal wait: the shown window (for scripts and tests), or nullptr after
// the message.
TDataChart* OpenTubeProfiles(QWidget* parent, TCoilDocument& doc);

}  // namespace ovrel::ui
