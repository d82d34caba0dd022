#include "ui/tools/calibrator/Calibration.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <exception>
#include <filesystem>

#include "core/coil/CoilDocument.h"
#include "io/AtomicFile.h"
#include "io/Error.h"
#include "io/Format.h"

namespace ovrel::ui {
namespace {

constexpr double kCoefficientStep = 1.0001;
constexpr double kPressureDropStep = 1.001;
constexpr double kNoRatio = 1.7e308;

// clang-format off
constexpr std::array<CalibrationRow, kFactorCount> kRows = {{
    {"Q Factor", DocInput::DutyFactor, kCoefficientStep, "Total Duty", "%0.3f", "hex/duty", "kW"},
    {"ho Factor", DocInput::HoFactor, kCoefficientStep, "Sensible Duty", "%0.3f", "hex/duty", "kW"},
    {"hi Factor", DocInput::HiFactor, kCoefficientStep, "Sensible Heat Ratio", "%0.4g", "", ""},
    // The air pressure drop factor ("ADP" is the apparatus dew point in the reports).
    {"Air dP Factor", DocInput::AirDPFactor, kPressureDropStep, "Air Pressure Drop", "%0.1f", "air/dp", "Pa"},
    {"Fluid DP Factor", DocInput::FluidDPFactor, kPressureDropStep, "Fluid Pressure Drop", "%0.1f", "ref/dp", "kPa"},
}};
// clang-format on

bool ValidRow(int row) { return row >= 0 && row < kFactorCount; }

}  // namespace

const std::array<CalibrationRow, kFactorCount>& CalibrationRows() { return kRows; }

double StepFactor(int row, double factor, bool up) {
    const double step = kRows.at(static_cast<std::size_t>(row)).Step;
    return up ? factor * step : factor / step;
}

std::string ResultCaptionText(int row, UnitRegistry& units) {
    const CalibrationRow& r = kRows.at(static_cast<std::size_t>(row));
    if (*r.Selection == '\0') return r.ResultCaption;
    return std::string(r.ResultCaption) + ", " + ShownUnitName(units.Get(r.Selection));
}

std::array<std::string, kFactorCount> CalibrationResults::Texts(UnitRegistry& units) const {
    const double values[kFactorCount] = {TotalDuty, SensibleDuty, Shr, AirDP, FluidDP};
    std::array<std::string, kFactorCount> out;
    for (int i = 0; i < kFactorCount; ++i) {
        const CalibrationRow& r = kRows[i];
        if (*r.Selection == '\0' || !std::isfinite(values[i])) {
            out[i] = Format(r.ResultFormat, values[i]);
            continue;
        }
        UnitSelection& sel = units.Get(r.Selection);
        sel.Refresh();
        const std::string& format = sel.UnitName == r.Unit ? std::string(r.ResultFormat) : sel.Format;
        out[i] = Format(format, sel.ToDisplay(values[i]));
    }
    return out;
}

std::string CalibrationFile(const TFolders& folders) {
    return UserDataFile(folders.ProgramName + ".cal", folders);
}

std::string CalibrationBytes(const CalibrationFactors& factors) {
    std::string bytes(kFactorCount * sizeof(double), '\0');
    for (int i = 0; i < kFactorCount; ++i) {
        std::uint64_t bits = std::bit_cast<std::uint64_t>(factors[i]);
        for (int b = 0; b < 8; ++b) bytes[i * 8 + b] = static_cast<char>((bits >> (8 * b)) & 0xFF);
    }
    return bytes;
}

bool WriteCalibrationFile(const std::string& path, const CalibrationFactors& factors) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path file(path);
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
    // The replacement takes over the old file's permissions: the read-only mark of the last
    // write is taken off first, and put on again once the new content is in place.
    if (fs::exists(file, ec)) {
        fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write,
                        fs::perm_options::add, ec);
        if (ec) return false;
    }
    try {
        WriteFileAtomically(path, CalibrationBytes(factors));
    } catch (const Error&) {
        return false;
    }
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read,
                    fs::perm_options::replace, ec);
    return !ec;
}

// ---------------------------------------------------------------------------------------

Calibrator::Calibrator(TCoilDocument& doc, std::string file) : doc_(doc), file_(std::move(file)) {}

CalibrationFactors Calibrator::DocumentFactors() const {
    CalibrationFactors f{};
    for (int i = 0; i < kFactorCount; ++i) f[i] = doc_.Factor(kRows[i].Factor);
    return f;
}

void Calibrator::Activate() {
    status_ = doc_.Coil().GetModel();
    factors_ = DocumentFactors();
    opened_ = factors_;
    opened_solved_ = doc_.Solved();
    ApplyAndShow();
}

void Calibrator::Cancel() {
    factors_ = opened_;
    ApplyAndShow();
    // The factors on trial left the document not solved: a document that was solved is solved
    // again with its own factors, so its results and report come back.
    if (!opened_solved_ || doc_.Solved()) return;
    try {
        const TCoilDocument::UnmarkedEdits on_trial(doc_);
        doc_.Solve();
    } catch (const std::exception& e) {
        problem_ = e.what();
    }
}

void Calibrator::Step(int row, bool up) {
    if (!ValidRow(row)) return;
    factors_[row] = StepFactor(row, factors_[row], up);
    ApplyAndShow();
}

void Calibrator::SetFactor(int row, double value) {
    if (!ValidRow(row)) return;
    factors_[row] = value;
    Update();
}

void Calibrator::Update() {
    // Only factors the coil takes (finite, above 0) go into the file; a file that cannot be
    // written is no reason to stop.
    const bool valid = std::all_of(factors_.begin(), factors_.end(),
                                   [](double f) { return std::isfinite(f) && f > 0; });
    if (valid) WriteCalibrationFile(file_, factors_);
    ApplyAndShow();
}

void Calibrator::Reset() {
    factors_.fill(1.0);
    ApplyAndShow();
}

void Calibrator::ApplyAndShow() {
    problem_.clear();
    // Only factors that differ from the coil's are an edit. The window's edits are on trial:
    // they leave the document's modified mark alone (Accept marks it, Cancel takes them back).
    if (factors_ != DocumentFactors()) {
        try {
            const TCoilDocument::UnmarkedEdits on_trial(doc_);
            doc_.SetFactors(factors_);
        } catch (const InputError& e) {
            // A factor that is not above 0 is refused: the edits take the coil's factors back.
            problem_ = e.what();
            factors_ = DocumentFactors();
        }
    }
    try {
        // A solve of a copy: the document's results and solved mark stay as they are. Its
        // state is not looked at: the figures show how far it got.
        const TCoilDocument::WorkingCopy trial = doc_.TrialSolve();
        TEvapCoil& coil = trial.Coil();
        results_.TotalDuty = coil.Qt;
        results_.SensibleDuty = coil.Qs;
        results_.Shr = coil.Qt != 0 ? coil.Qs / coil.Qt : (coil.Qs < 0 ? -kNoRatio : kNoRatio);
        results_.AirDP = coil.AirDP();
        results_.FluidDP = coil.FluidPressureDrop();
    } catch (const std::exception& e) {
        problem_ = e.what();
    }
}

}  // namespace ovrel::ui
