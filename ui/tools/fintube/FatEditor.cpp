#include "ui/tools/fintube/FatEditor.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <exception>

#include "core/coil/CoilDocument.h"
#include "core/geometry/Serpentine.h"
#include "core/units/UnitSelections.h"
#include "io/Format.h"
#include "io/Settings.h"
#include "ui/tools/fintube/CircuitPictures.h"

namespace ovrel::ui {
namespace {

constexpr FatAutoSizeLink kAutoSizeLinks[] = {
    {FatAutoSize::Height, "Fin Height", "Auto Size Height"},
    {FatAutoSize::Length, "Finned Length", "Auto Size Length"},
    {FatAutoSize::Rows, "Rows Deep", "Auto Size Rows"},
    {FatAutoSize::FinSpacing, "Fin Density", "Auto Size Fin Spacing"},
    {FatAutoSize::FaceArea, "Auto Face Area", "Auto Size Height and Length"},
    {FatAutoSize::RowsAndFins, "Auto Rows & Fins", "Auto Size Rows and Fins"},
};

// The geometry holds the circuits to 1...1600.
double HeldCircuits(double circuits) { return std::clamp(circuits, 1.0, 1600.0); }

// Each link is the document's sizing of the same place.
static_assert(static_cast<int>(FatAutoSize::RowsAndFins) == static_cast<int>(CoilSizing::RowsAndFins) &&
              static_cast<int>(FatAutoSize::FaceArea) == static_cast<int>(CoilSizing::FaceArea) &&
              static_cast<int>(FatAutoSize::Height) == static_cast<int>(CoilSizing::Height));

// A local file as a URL for the summary view: "file://" and the path, bytes outside the
// unreserved set percent-encoded.
std::string FileUrl(const std::string& path) {
    std::string out = "file://";
    for (unsigned char c : path) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += Format("%%%.2X", c);
        }
    }
    return out;
}

}  // namespace

// clang-format off
constexpr FatEditDef kFatEdits[kFatEditCount] = {
    {FatEdit::DesignDuty, "DesignDutyEd", "Target Duty", utDutyPrim, "%0.3f", false,
     FatEditor::kMinDesignDuty, FatEditor::kMaxDesignDuty, "DesignDutyUnits", 0, "hex/duty"},
    {FatEdit::FinHeight, "FinHeightEd", "Fin Height", utLengthPrim, "%0.2f", false,
     kMinFinHeight, kMaxFinHeight, "FinHeightUnits", 3, "fat/height"},
    {FatEdit::FinnedLength, "FinnedLengthEd", "Finned Length", utLengthMeasure, "%0.1f", false,
     kMinFinnedLength, kMaxFinnedLength, "FinnedLengthUnits", 2, "fat/length"},
    {FatEdit::Rows, "RowsEd", "Rows Deep", utNone, "%0.1f", false, kMinRows, kMaxRows, "", 0, ""},
    {FatEdit::FinDensity, "FinDensityEd", "Fin Density", utFinDensity, "%0.4f", true,
     kMinFinDensity, kMaxFinDensity, "FinDensityUnits", 0, "fat/fin_spacing"},
    {FatEdit::FinPitch, "FinPitchEd", "Fin Pitch", utLengthSmall, "%0.4f", true,
     kMinFinPitch, kMaxFinPitch, "FinPitchUnits", 0, ""},
    {FatEdit::Circuits, "CircuitsEd", "Circuits", utNone, "%0.1f", false, kMinCircuits, kMaxCircuits, "", 0, ""},
};
// clang-format on

std::span<const FatEditDef> FatEdits() { return kFatEdits; }
const FatEditDef& FatEditOf(FatEdit edit) { return kFatEdits[static_cast<int>(edit)]; }

int FatEditUnit(const FatEditDef& edit, const UnitRegistry& units, const UnitSystemTable& table) {
    if (edit.Units == utNone) return 0;
    if (*edit.Selection != '\0') {
        const UnitSelection& s = units.Get(edit.Selection);
        return ClampUnitIndex(edit.Units, SessionUnit(s, table));
    }
    return ClampUnitIndex(edit.Units, table.Get(edit.Units));
}

int FatEditUnit(const FatEditDef& edit) { return FatEditUnit(edit, Units(), RegisteredUnitSystem()); }

FatUnitChoices LoadFatUnitChoices(const Settings& settings) {
    FatUnitChoices out{};
    size_t i = 0;
    for (const FatEditDef& e : kFatEdits) {
        if (*e.UnitKey == '\0') continue;
        const long long v = settings.ReadInteger(kFatFormName, e.UnitKey, e.DefaultUnit);
        out[i++] = ClampUnitIndex(e.Units, static_cast<int>(std::clamp<long long>(v, 0, 1000)));
    }
    return out;
}

void SaveFatUnitChoices(Settings& settings, const FatUnitChoices& units) {
    size_t i = 0;
    for (const FatEditDef& e : kFatEdits) {
        if (*e.UnitKey == '\0') continue;
        settings.WriteInteger(kFatFormName, e.UnitKey, units[i++]);
    }
}

const FatAutoSizeLink& AutoSizeLink(FatAutoSize link) {
    return kAutoSizeLinks[static_cast<int>(link)];
}

std::string SizingStatusText(std::uint8_t state, double reached_kw, double target_kw) {
    if (SizingTargetReached(state, reached_kw, target_kw)) return {};
    if (std::isfinite(reached_kw) && reached_kw < target_kw) {
        UnitSelection& duty = UnitSel("hex/duty");
        duty.Refresh();
        return Format("Duty not reached: %0.1f %s of %0.6g %s", duty.ToDisplay(reached_kw),
                      duty.UnitName, duty.ToDisplay(target_kw), duty.UnitName);
    }
    return "Auto size failed: " + std::string(CalcStateName(state));
}

// ---------------------------------------------------------------------------------------

void FatSavedState::Take(const TEvapCoil& coil) {
    record_ = coil.Geometry.ModelRecord();
    airflow_ = coil.InletAirflow;
    mass_flow_ = coil.AirMassflow;
}

bool FatSavedState::Matches(const TEvapCoil& coil) const {
    return coil.Geometry.ModelRecord() == record_ && coil.InletAirflow == airflow_ &&
           coil.AirMassflow == mass_flow_;
}

void FatSavedState::Restore(TCoilDocument& doc) const { doc.RestoreGeometry(record_, mass_flow_); }

// ---------------------------------------------------------------------------------------

FatEditor::FatEditor(TCoilDocument& doc) : doc_(doc) {}

const TEvapCoil& FatEditor::Coil() const { return doc_.Coil(); }

TModelRec FatEditor::ModelRecord() const { return Coil().Geometry.ModelRecord(); }

void FatEditor::SetDesignDuty(double kw) {
    if (std::isnan(kw)) return;
    design_duty_ = std::clamp(kw, kMinDesignDuty, kMaxDesignDuty);
}

void FatEditor::Activate() {
    saved_.Take(Coil());
    status_.clear();
    LoadControls();
    Refresh();
}

void FatEditor::Cancel() {
    status_.clear();
    // Nothing to take back: the document stays as it is (not modified, still solved).
    if (saved_.Matches(Coil())) {
        LoadControls();
        Refresh();
        return;
    }
    saved_.Restore(doc_);
    LoadControls();
    // The document was told by the restore; telling it the geometry changed once more would
    // work the airflow out again from the face velocity.
    if (notify_) notify_();
    Refresh();
}

void FatEditor::LoadControls() {
    const TFinAndTube& g = Coil().Geometry;
    controls_.TubeSize = g.ModelRecord().Model;
    controls_.FinHeight = g.fHeight();
    controls_.FinnedLength = g.fLength();
    controls_.Rows = g.Rows();
    controls_.FinDensity = g.fpi();
    controls_.FinPitch = FinPitchOfDensity(g.fpi());
    controls_.Circuits = g.Circ();
    controls_.TubeMaterial = g.Mt();
    controls_.FinMaterial = g.Mf();
    controls_.CasingMaterial = g.Mc();
    LoadSerpentine();
}

void FatEditor::LoadSerpentine() {
    const int serp = std::clamp<int>(Coil().Geometry.Serp(), 0, SerpentineTable::kLast);
    controls_.Serpentine = std::string(SerpentineTable::Text(serp));
}

AirflowRule FatEditor::Airflow() const {
    return keep_airflow_ ? AirflowRule::KeepVolume : AirflowRule::KeepVelocity;
}

void FatEditor::NotifyAndRefresh() {
    // The document told its observers in its operation.
    if (notify_) notify_();
    Refresh();
}

void FatEditor::Refresh() {
    // A sizing's status stands until the next change.
    status_.clear();
    picture_lines_.clear();
    summary_ = BuildFatSummary(doc_, ink_);
}

void FatEditor::RebuildSummary() {
    const std::string status = status_;
    Refresh();
    status_ = status;
}

std::string FatEditor::SummaryHtml() const {
    if (picture_lines_.empty()) return summary_.Html();
    std::string out;
    for (const std::string& line : picture_lines_) out += line + '\n';
    return out;
}

// ---- changes ----

void FatEditor::HeightChanged() {
    const double ratio = SerpentineTable::Value(std::clamp<int>(Coil().Geometry.Serp(), 0, SerpentineTable::kLast));
    const double hmin = 2 * Coil().Geometry.Sy();
    controls_.FinHeight = std::clamp(controls_.FinHeight, kMinFinHeight, kMaxFinHeight);
    if (controls_.FinHeight < hmin) controls_.FinHeight = hmin;
    doc_.SetHeight(controls_.FinHeight, Airflow());
    // The circuits follow the serpentine fraction of the new tube count.
    const TFinAndTube& g = Coil().Geometry;
    doc_.SetCircuits(HeldCircuits(ratio * (g.cb() == 1 ? g.Rows() : g.TubesHigh())));
    controls_.Circuits = Coil().Geometry.Circ();
    NotifyAndRefresh();
    LoadSerpentine();
}

void FatEditor::LengthChanged() {
    controls_.FinnedLength = std::clamp(controls_.FinnedLength, kMinFinnedLength, kMaxFinnedLength);
    doc_.SetLength(controls_.FinnedLength, Airflow());
    NotifyAndRefresh();
}

void FatEditor::ChangeFinHeight(double m) {
    if (std::isnan(m)) return;
    controls_.FinHeight = m;
    HeightChanged();
}

void FatEditor::ChangeFinnedLength(double m) {
    if (std::isnan(m)) return;
    controls_.FinnedLength = m;
    LengthChanged();
}

void FatEditor::ChangeRows(double rows) {
    if (std::isnan(rows)) return;
    controls_.Rows = std::clamp(rows, kMinRows, kMaxRows);
    doc_.SetRows(controls_.Rows);
    NotifyAndRefresh();
    LoadSerpentine();
}

void FatEditor::FinDensitySet(double fpi) {
    controls_.FinDensity = std::clamp(fpi, kMinFinDensity, kMaxFinDensity);
    doc_.SetFinsPerInch(controls_.FinDensity);
    controls_.FinPitch = FinPitchOfDensity(controls_.FinDensity);
    NotifyAndRefresh();
}

void FatEditor::ChangeFinDensity(double fpi) {
    if (std::isnan(fpi)) return;
    FinDensitySet(fpi);
}

void FatEditor::FinPitchSet(double mm) {
    controls_.FinDensity = std::clamp(FinDensityOfPitch(std::clamp(mm, kMinFinPitch, kMaxFinPitch)),
                                      kMinFinDensity, kMaxFinDensity);
    doc_.SetFinsPerInch(controls_.FinDensity);
    controls_.FinPitch = FinPitchOfDensity(Coil().GetFinsPerInch());
    NotifyAndRefresh();
}

void FatEditor::ChangeFinPitch(double mm) {
    if (std::isnan(mm)) return;
    FinPitchSet(mm);
}

void FatEditor::CircuitsChanged() {
    doc_.SetCircuits(HeldCircuits(controls_.Circuits));
    controls_.Circuits = Coil().GetCircuits();
    LoadSerpentine();
    NotifyAndRefresh();
}

void FatEditor::ChangeCircuits(double circuits) {
    if (std::isnan(circuits)) return;
    controls_.Circuits = std::clamp(circuits, kMinCircuits, kMaxCircuits);
    CircuitsChanged();
}

void FatEditor::RowsSpun() {
    doc_.SetRows(controls_.Rows);
    const TEvapCoil& coil = Coil();
    const double tubes = controls_.Rows * coil.GetTubesHigh();
    if (coil.GetCircuits() > 0 && tubes / coil.GetCircuits() < 1) {
        doc_.SetCircuits(HeldCircuits(tubes));
        controls_.Circuits = coil.GetCircuits();
    }
    NotifyAndRefresh();
    LoadSerpentine();
}

void FatEditor::Spin(FatSpinControl control, SpinDirection dir) {
    const TEvapCoil& coil = Coil();
    switch (control) {
        case FatSpinControl::FinHeight:
            if (auto h = SpinFinHeight(controls_.FinHeight, coil.Geometry.Sy(), dir)) controls_.FinHeight = *h;
            HeightChanged();
            break;
        case FatSpinControl::FinnedLength:
            if (auto l = SpinFinnedLength(controls_.FinnedLength, dir)) controls_.FinnedLength = *l;
            LengthChanged();
            break;
        case FatSpinControl::Rows:
            if (auto n = SpinRows(controls_.Rows, dir)) controls_.Rows = *n;
            RowsSpun();
            break;
        case FatSpinControl::FinDensity:
            if (auto n = SpinFinDensity(controls_.FinDensity, dir)) controls_.FinDensity = *n;
            FinDensitySet(controls_.FinDensity);
            break;
        case FatSpinControl::FinPitch: {
            const auto p = SpinFinPitch(controls_.FinPitch, dir);
            FinPitchSet(p ? *p : controls_.FinPitch);
            break;
        }
        case FatSpinControl::Circuits:
            if (auto c = SpinCircuits(coil.GetRows(), coil.GetTubesHigh(), controls_.Circuits, dir))
                controls_.Circuits = *c;
            CircuitsChanged();
            break;
    }
}

void FatEditor::ChangeMaterial(FatMaterialList list, std::uint8_t index) {
    if (index >= kMaterialCount) return;
    switch (list) {
        case FatMaterialList::Tube:
            doc_.SetTubeMaterial(index);
            controls_.TubeMaterial = index;
            break;
        case FatMaterialList::Fin:
            doc_.SetFinMaterial(index);
            controls_.FinMaterial = index;
            break;
        case FatMaterialList::Casing:
            // The casing weighs but does not take part in the heat transfer.
            doc_.SetCasingMaterial(index);
            controls_.CasingMaterial = index;
            break;
    }
    NotifyAndRefresh();
}

void FatEditor::AutoSize(FatAutoSize link) {
    const double airflow = keep_airflow_ ? Coil().InletAirflow : 0;
    std::uint8_t state = csDataError;
    try {
        state = doc_.Size(static_cast<CoilSizing>(link), airflow, design_duty_);
    } catch (const std::exception&) {
        state = csDataError;
    }
    sizing_state_ = state;
    LoadControls();
    // The airflow follows the sized face at the face velocity.
    doc_.GeometryChanged();
    NotifyAndRefresh();
    // A sizing that did not end 0 is never shown as a success.
    const bool solved = summary_.State == csNone;
    status_ = SizingStatusText(state != csNone ? state : summary_.State, solved ? summary_.TotalDuty : NAN,
                               design_duty_);
}

void TakeMakerModel(TCoilDocument& doc, const TModelRec& record) {
    // The record with its fin height snapped, taken in one operation.
    TModelRec rec = record;
    const double s = 2 * rec.Sy;
    if (s > 0) {
        double h = RoundHalfEven(rec.fHeight / s) * s;
        if (h < s) h = s;
        rec.fHeight = h;
    }
    doc.SetModelRecord(rec);
}

void FatEditor::TakeMakerRecord(const TModelRec& record) {
    TakeMakerModel(doc_, record);
    const TFinAndTube& g = Coil().Geometry;
    controls_.FinHeight = g.fHeight();
    controls_.TubeSize = g.ModelRecord().Model;
    controls_.TubeMaterial = g.Mt();
    controls_.FinMaterial = g.Mf();
    controls_.CasingMaterial = g.Mc();
    // The document was told; the opener is told and the summary rebuilt.
    if (notify_) notify_();
    Refresh();
    LoadSerpentine();
}

void FatEditor::AfterSettings() {
    doc_.SetCircuits(HeldCircuits(controls_.Circuits));
    LoadSerpentine();
}

bool FatEditor::ShowCircuitPicture() {
    const TFinAndTube& g = Coil().Geometry;
    const double tpc = g.Circ() == 0 ? 0 : g.TubeCount() / g.Circ();
    const bool in_line = g.ModelRecord().tp == 1;
    // The user's own picture file when there is one, else the drawn picture.
    const std::string file = FindCircuitPicture(g.Rows(), tpc, in_line);
    const std::string url = file.empty() ? DrawnCircuitPictureUrl(g.Rows(), tpc, in_line) : FileUrl(file);
    if (url.empty()) return false;
    picture_lines_ = CircuitPictureLines(url);
    return true;
}

}  // namespace ovrel::ui
