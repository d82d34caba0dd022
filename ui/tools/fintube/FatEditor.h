#pragma once
// The fin and tube editor without its window: it shapes the document's coil (fin height,
// finned length, rows, fin density or pitch, circuits, materials, the maker's tube model),
// applies every change at once, tells the document and the opener, and rebuilds the summary.
// The window shows Controls(), Summary() and StatusText() after every call.

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "core/coil/CoilDocument.h"
#include "core/geometry/ModelRec.h"
#include "core/units/UnitSelections.h"
#include "core/units/Units.h"
#include "ui/tools/fintube/FatSpin.h"
#include "ui/tools/fintube/FatSummary.h"

namespace ovrel {
class Settings;
class TCoilDocument;
class TEvapCoil;
}

namespace ovrel::ui {

inline constexpr const char* kFatFormName = "FatForm";

// The editor's number edits: caption, unit type, format (fixed: the display unit's format when
// there is a unit type; manual: always this one), range in base units (the fin pitch in mm),
// and for the unit-bearing edits the settings key of the display unit and its default.
enum class FatEdit { DesignDuty, FinHeight, FinnedLength, Rows, FinDensity, FinPitch, Circuits };
struct FatEditDef {
    FatEdit Edit;
    const char* Control;  // "FinHeightEd"
    const char* Caption;  // "Fin Height"
    TUnitsType Units;
    const char* Format;
    bool ManualFormat;
    double Lo, Hi;
    const char* UnitKey;  // "FinHeightUnits", "" when the edit has no unit choice
    int DefaultUnit;
    // The unit selection whose unit the edit shows ("fat/height"); "" when the edit takes the
    // unit system's unit of its type.
    const char* Selection;
};
inline constexpr int kFatEditCount = 7;
inline constexpr int kFatSignificantDigits = 5;
std::span<const FatEditDef> FatEdits();
const FatEditDef& FatEditOf(FatEdit edit);

// The display unit an edit shows in a session: its selection's session unit (the unit the
// user picked for it, or the unit system's), else the unit system's unit of its type.
int FatEditUnit(const FatEditDef& edit, const UnitRegistry& units, const UnitSystemTable& table);
// The same with the program's registry and unit system (metric without one).
int FatEditUnit(const FatEditDef& edit);

// The display units of the five unit-bearing edits (in the order of FatEdits, those with a
// key), written on every close (for other programs that read them; the editor shows the
// session's units, FatEditUnit).
using FatUnitChoices = std::array<int, 5>;
FatUnitChoices LoadFatUnitChoices(const Settings& settings);
void SaveFatUnitChoices(Settings& settings, const FatUnitChoices& units);

// What the editor's edits and lists show (base units; the fin pitch in mm).
struct FatControls {
    std::string TubeSize;     // the record's model name
    double FinHeight = 0;     // m
    double FinnedLength = 0;  // m
    double Rows = 0;
    double FinDensity = 0;    // fins per inch
    double FinPitch = 0;      // mm
    double Circuits = 0;
    std::string Serpentine;   // "1/2"
    std::uint8_t TubeMaterial = kCopper;
    std::uint8_t FinMaterial = kAluminium;
    std::uint8_t CasingMaterial = kGalvanisedIron;
};

// The geometry and airflow of the coil when the editor was opened; Cancel puts them back.
// The air mass flow is kept, so the volume flow and face velocity come back bit for bit.
class FatSavedState {
public:
    void Take(const TEvapCoil& coil);
    void Restore(TCoilDocument& doc) const;
    // Whether the coil still has the saved geometry and airflow.
    bool Matches(const TEvapCoil& coil) const;
    const TModelRec& Record() const { return record_; }
    double Airflow() const { return airflow_; }

private:
    TModelRec record_;
    double airflow_ = 0;
    double mass_flow_ = 0;
};

enum class FatSpinControl { FinHeight, FinnedLength, Rows, FinDensity, FinPitch, Circuits };

// The auto-size links, each one sizing operation of the coil.
enum class FatAutoSize { Height, Length, Rows, FinSpacing, FaceArea, RowsAndFins };
struct FatAutoSizeLink {
    FatAutoSize Link;
    const char* Caption;
    const char* Hint;
};
// Caption and hint of each link, in the order of FatAutoSize.
const FatAutoSizeLink& AutoSizeLink(FatAutoSize link);

enum class FatMaterialList { Tube, Fin, Casing };

// The status line after a sizing that ended in `state` (the rating's state when the sizing
// ended 0): "" when it reached the target (SizingTargetReached); "Duty not reached: 87.3 kW of
// 100 kW" when the sized coil falls short of it; else "Auto size failed: " + the state's name.
std::string SizingStatusText(std::uint8_t state, double reached_kw, double target_kw);

// The coil takes a maker's tube model record whole (the coil maker window's choice), its fin
// height snapped to whole steps of two tube pitches (one step at least); the document is told,
// keeping the face velocity, so the airflow follows the face area.
void TakeMakerModel(TCoilDocument& doc, const TModelRec& record);

class FatEditor {
public:
    // The range of the target duty, kW.
    static constexpr double kMinDesignDuty = 0.01, kMaxDesignDuty = 100000;

    explicit FatEditor(TCoilDocument& doc);

    // Called after every accepted change, after the document was told; may be empty.
    void SetChangeNotification(std::function<void()> notify) { notify_ = std::move(notify); }
    void SetKeepAirflow(bool keep) { keep_airflow_ = keep; }
    bool KeepAirflow() const { return keep_airflow_; }
    void SetDesignDuty(double kw);
    // The colour of the summary's figures in range (the view's text colour in a dark theme).
    void SetInk(Rgb ink) { ink_ = ink; }
    // Writes the summary again (a new ink, say); the sizing status stays.
    void RebuildSummary();
    double DesignDuty() const { return design_duty_; }

    // Saves the geometry and airflow, loads the controls and refreshes the summary.
    void Activate();
    // Cancel: the saved geometry and airflow come back; the document is told. With nothing
    // changed the document is left alone (its modified and solved marks stay).
    void Cancel();
    const FatSavedState& Saved() const { return saved_; }

    // An edit left with a value (base units; the pitch in mm).
    void ChangeFinHeight(double m);
    void ChangeFinnedLength(double m);
    void ChangeRows(double rows);
    void ChangeFinDensity(double fpi);
    void ChangeFinPitch(double mm);
    void ChangeCircuits(double circuits);
    // One click of a spin button; a step out of range keeps the value but the change runs.
    void Spin(FatSpinControl control, SpinDirection dir);
    void ChangeMaterial(FatMaterialList list, std::uint8_t index);
    // Sizes the coil for the target duty (holding the present airflow when it is kept); the
    // state is kept for StatusText().
    void AutoSize(FatAutoSize link);
    // The coil maker window closed with OK: the geometry takes its record; the fin height is
    // snapped to whole steps of two tube pitches.
    void TakeMakerRecord(const TModelRec& record);
    // After the design settings window: the circuits are set again from the circuits edit.
    void AfterSettings();
    // Shows the circuit picture of the present rows and tubes per circuit in the summary's
    // place; false (and the summary as it was) when there is no picture.
    bool ShowCircuitPicture();

    const FatControls& Controls() const { return controls_; }
    const FatSummary& Summary() const { return summary_; }
    // The summary as the view shows it (the circuit picture while one is shown).
    std::string SummaryHtml() const;
    // The status of the last sizing, until the next change.
    const std::string& StatusText() const { return status_; }
    std::uint8_t SizingState() const { return sizing_state_; }
    // The record handed to the coil maker window.
    TModelRec ModelRecord() const;

    TCoilDocument& Document() { return doc_; }

private:
    const TEvapCoil& Coil() const;
    void LoadControls();
    void LoadSerpentine();
    // The document's airflow rule of the "keep airflow" choice.
    AirflowRule Airflow() const;
    // Tells the document and the opener, then rebuilds the summary.
    void NotifyAndRefresh();
    void Refresh();
    void HeightChanged();
    void LengthChanged();
    void RowsSpun();
    void FinDensitySet(double fpi);
    void FinPitchSet(double mm);
    void CircuitsChanged();

    TCoilDocument& doc_;
    FatSavedState saved_;
    FatControls controls_;
    FatSummary summary_;
    std::vector<std::string> picture_lines_;
    std::function<void()> notify_;
    bool keep_airflow_ = false;
    Rgb ink_ = kSummaryBlack;
    double design_duty_ = 20;
    std::string status_;
    std::uint8_t sizing_state_ = 0;
};

}  // namespace ovrel::ui
