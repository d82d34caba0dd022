#include "ui/tools/coilmaker/CoilMakerRows.h"

#include <cmath>

#include "io/Format.h"

namespace ovrel::ui {
namespace {

constexpr double kMm = 1000;
constexpr double kLengthTolerance = 0.001;  // mm
constexpr double kFinTolerance = 0.0001;    // mm
constexpr double kFactorTolerance = 1e-6;
constexpr int kFullScore = 9;

// clang-format off
constexpr std::array<MakerColumn, kMakerColumnCount> kColumns = {{
    {"Model", 16, ""}, {"ID", 8, "fat/tube_diameter"}, {"OD", 8, "fat/tube_diameter"},
    {"Sx", 8, "fat/tube_pitch"}, {"Sy", 8, "fat/tube_pitch"}, {"tFin", 8, "fat/fin_thickness"},
    {"Tube pattern", 11, ""}, {"Mtube", 5, ""}, {"Mfin", 5, ""}, {"AFin", 5, ""}, {"ATube", 5, ""},
    {"CB", 5, ""},
}};
// clang-format on

bool Near(double a, double b, double tolerance) { return std::fabs(a - b) <= tolerance; }

}  // namespace

const std::array<MakerColumn, kMakerColumnCount>& MakerColumns() { return kColumns; }

std::string MakerColumnCaption(int column, UnitRegistry& units) {
    const MakerColumn& c = kColumns.at(static_cast<std::size_t>(column));
    if (*c.Selection == '\0') return c.Caption;
    return std::string(c.Caption) + "," + ShownUnitName(units.Get(c.Selection));
}

std::vector<std::string> MakerRowTexts(const MakerModel& model, UnitRegistry& units) {
    // The columns are the items of the text form; a model name may hold commas itself, so the
    // eleven columns after it are taken from the end.
    const std::string text = FormatMakerModel(model);
    std::vector<std::string> out(kMakerColumnCount);
    size_t end = text.size();
    for (int column = kMakerColumnCount - 1; column > 0; --column) {
        const size_t comma = end == 0 ? std::string::npos : text.rfind(',', end - 1);
        if (comma == std::string::npos) break;
        out[column] = Trim(text.substr(comma + 1, end - comma - 1));
        end = comma;
    }
    out[0] = Trim(text.substr(0, end));
    // The lengths (held in m) in their display units; millimetres keep the text form's digits.
    const double lengths[] = {model.ID, model.OD, model.Sx, model.Sy, model.FinThickness};
    for (int column = 1; column <= 5; ++column) {
        UnitSelection& sel = units.Get(kColumns[column].Selection);
        sel.Refresh();
        if (sel.UnitName != "mm") out[column] = Format("%0.4f", sel.ToDisplay(lengths[column - 1]));
    }
    return out;
}

int MatchMakerRow(const TMnfRecVec& models, const TModelRec& r) {
    int best = -1, best_score = -1;
    for (size_t i = 0; i < models.size(); ++i) {
        const MakerModel& m = models[i];
        if (!Near(m.ID * kMm, r.ID * kMm, kLengthTolerance) ||
            !Near(m.OD * kMm, r.OD * kMm, kLengthTolerance) ||
            !Near(m.Sx * kMm, r.Sx * kMm, kLengthTolerance) ||
            !Near(m.Sy * kMm, r.Sy * kMm, kLengthTolerance) ||
            !Near(m.FinThickness * kMm, r.tf * kMm, kFinTolerance) || m.Pattern != r.tp ||
            m.Basis != r.cb)
            continue;
        int score = 0;
        if (EqualNoCase(m.Name, r.Model)) score += 3;
        if (Near(m.FinFactor, r.fc, kFactorTolerance)) score += 2;
        if (Near(m.TubeFactor, r.ft, kFactorTolerance)) score += 2;
        if (EqualNoCase(m.TubeMaterial, MaterialCode(r.Mt))) score += 1;
        if (EqualNoCase(m.FinMaterial, MaterialCode(r.Mf))) score += 1;
        if (score == kFullScore) return static_cast<int>(i);
        if (score >= best_score) {
            best = static_cast<int>(i);
            best_score = score;
        }
    }
    return best;
}

std::string CurrentTubeText(const TModelRec& r) {
    return Format("%s, %s, %0.4f, %0.4f, %0.2f, %0.2f, %0.4f, %s, %s, %s, %0.3f, %0.3f, %d", r.Mnf,
                  r.Model, r.ID * kMm, r.OD * kMm, r.Sx * kMm, r.Sy * kMm, r.tf * kMm,
                  TubePatternName(r.tp), MaterialCode(r.Mt), MaterialCode(r.Mf), r.fc, r.ft, r.cb);
}

}  // namespace ovrel::ui
