#pragma once
// The coil calibrator without its window: the five correction factors of the coil, nudged up
// and down in small geometric steps, applied to the document's coil at once; the coil is solved
// again and the results shown beside the factors. The factors are also written to the
// calibration file: five little-endian doubles (40 bytes) in the order of the rows.

#include <array>
#include <cstdint>
#include <string>

#include "core/coil/DocumentInputs.h"
#include "core/units/UnitSelections.h"
#include "io/Folders.h"

namespace ovrel {
class TCoilDocument;
}

namespace ovrel::ui {

inline constexpr int kFactorCount = 5;
using CalibrationFactors = std::array<double, kFactorCount>;

// One row of the window: the factor's edit, its document input, the up-down step factor and
// the result box beside it.
struct CalibrationRow {
    const char* Caption;        // "Q Factor"
    DocInput Factor;            // the document input it sets
    double Step;                // the up arrow multiplies by it, the down arrow divides
    const char* ResultCaption;  // "Total Duty"; the shown caption adds the unit
    const char* ResultFormat;   // "%0.3f", the format in the result's own unit
    const char* Selection;      // "hex/duty": the result's unit in a session; "" for a ratio
    const char* Unit;           // "kW": the unit the result is held in
};
const std::array<CalibrationRow, kFactorCount>& CalibrationRows();
inline constexpr const char* kFactorFormat = "%0.4f";

// The factor after one click of its up-down.
double StepFactor(int row, double factor, bool up);

// A result box's caption: "Total Duty, Btu/hr" with the unit of the row's selection as it is
// shown (the ratio has none).
std::string ResultCaptionText(int row, UnitRegistry& units = Units());

// The results in their units: kW, kW, the ratio, Pa, kPa.
struct CalibrationResults {
    double TotalDuty = 0, SensibleDuty = 0, Shr = 0, AirDP = 0, FluidDP = 0;
    // The five texts in the display units of the rows' selections: in a row's own unit in the
    // row's format, in another unit in that unit's format.
    std::array<std::string, kFactorCount> Texts(UnitRegistry& units = Units()) const;
};

// The calibration file in the user's data folder: "<program>.cal".
std::string CalibrationFile(const TFolders& folders = Folders());
// Writes the five factors atomically and makes the file read-only (for everyone); a file left
// read-only by an earlier write is replaced all the same. Returns false on any failure; the
// calibrator ignores it.
bool WriteCalibrationFile(const std::string& path, const CalibrationFactors& factors);
// The file's 40 bytes of the factors.
std::string CalibrationBytes(const CalibrationFactors& factors);

class Calibrator {
public:
    explicit Calibrator(TCoilDocument& doc, std::string file = CalibrationFile());

    // The edits take the coil's factors; then apply and show. The status line shows the
    // coil's designation.
    void Activate();
    // One click of a row's up-down: the edit's factor steps, then apply and show.
    void Step(int row, bool up);
    // A factor edit left with a value, or "Update": the file is written, then apply and show.
    void SetFactor(int row, double value);
    void Update();
    // All five edits to 1.0000, then apply and show; the file is not written.
    void Reset();
    // The window's Cancel: the factors the coil had at Activate come back, then apply and
    // show. The document is marked modified by none of the calibrator's edits (the opener
    // marks it when the user accepts), so after Cancel it is as it was; a document that was
    // solved at Activate is solved again (the tried factors had left it not solved).
    void Cancel();

    const CalibrationFactors& Factors() const { return factors_; }
    const CalibrationResults& Results() const { return results_; }
    const std::string& StatusText() const { return status_; }
    // The last factor the document refused (not above 0), "" when none was.
    const std::string& Problem() const { return problem_; }
    const std::string& File() const { return file_; }

private:
    // The factors go to the coil when they differ from its own; then the coil is solved and
    // the results kept.
    void ApplyAndShow();
    CalibrationFactors DocumentFactors() const;

    TCoilDocument& doc_;
    std::string file_;
    CalibrationFactors factors_{1, 1, 1, 1, 1};
    CalibrationFactors opened_{1, 1, 1, 1, 1};  // the coil's factors at Activate
    bool opened_solved_ = false;                 // the document was solved at Activate
    CalibrationResults results_;
    std::string status_;
    std::string problem_;
};

}  // namespace ovrel::ui
