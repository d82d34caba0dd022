#pragma once
// The Coil Maker window's list without the window: one row per tube model of a maker, the row
// that matches a model record, and the "Current:" line.

#include <array>
#include <string>
#include <vector>

#include "core/geometry/CoilMakers.h"
#include "core/geometry/ModelRec.h"
#include "core/units/UnitSelections.h"

namespace ovrel::ui {

struct MakerColumn {
    const char* Caption;    // the shown caption adds the unit: "ID,mm"
    int Width;              // in average character widths
    const char* Selection;  // a length's unit selection ("fat/tube_diameter"); "" for others
};
inline constexpr int kMakerColumnCount = 12;
// "Model", "ID", "OD", "Sx", "Sy", "tFin", "Tube pattern", "Mtube", "Mfin", "AFin", "ATube",
// "CB".
const std::array<MakerColumn, kMakerColumnCount>& MakerColumns();
// A column's caption with the unit of its selection as windows show it: "ID,mm", "ID,inch".
std::string MakerColumnCaption(int column, UnitRegistry& units = Units());

// The row texts of one model: its text form split into the twelve columns; the five lengths
// in the units of their selections (in mm as the text form has them, in another unit to four
// decimals).
std::vector<std::string> MakerRowTexts(const MakerModel& model, UnitRegistry& units = Units());

// The row that matches the record: among the models with the record's diameters and pitches
// (to 0.001 mm), fin thickness (to 0.0001 mm), pattern and circuit basis, the one with the best
// score (name 3, fin and tube factors 2 each, tube and fin materials 1 each; a full score is
// taken at once, a later row wins a tie). -1 when no model qualifies.
int MatchMakerRow(const TMnfRecVec& models, const TModelRec& record);

// "Default, 1/2 inch, 12.5222, 13.3350, 33.00, 38.10, 0.1524, Staggered, Cu, Al, 1.000, 1.000, 0"
std::string CurrentTubeText(const TModelRec& record);

}  // namespace ovrel::ui
