#pragma once
// The Coil Maker window's list without the window: one row per tube model of a maker, the row
// that matches a model record, and the "Current:" line.

#include <array>
#include <string>
#include <vector>

#include "core/geometry/CoilMakers.h"
#include "core/geometry/ModelRec.h"

namespace ovrel::ui {

struct MakerColumn {
    const char* Caption;
    int Width;  // in average character widths
};
inline constexpr int kMakerColumnCount = 12;
// "Model", "ID,mm", "OD,mm", "Sx,mm", "Sy,mm", "tFin,mm", "Tube pattern", "Mtube", "Mfin",
// "AFin", "ATube", "CB".
const std::array<MakerColumn, kMakerColumnCount>& MakerColumns();

// The row texts of one model: its text form split into the twelve columns.
std::vector<std::string> MakerRowTexts(const MakerModel& model);

// The row that matches the record: among the models with the record's diameters and pitches
// (to 0.001 mm), fin thickness (to 0.0001 mm), pattern and circuit basis, the one with the best
// score (name 3, fin and tube factors 2 each, tube and fin materials 1 each; a full score is
// taken at once, a later row wins a tie). -1 when no model qualifies.
int MatchMakerRow(const TMnfRecVec& models, const TModelRec& record);

// "Default, 1/2 inch, 12.5222, 13.3350, 33.00, 38.10, 0.1524, Staggered, Cu, Al, 1.000, 1.000, 0"
std::string CurrentTubeText(const TModelRec& record);

}  // namespace ovrel::ui
