#pragma once
// Moist air state files (".psx"): exactly one MoistAirState record of 120 bytes, the fifteen
// fields as little-endian doubles in the order of the record, nothing else.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "core/fluids/Psychro.h"
#include "io/Folders.h"

namespace ovrel {

inline constexpr size_t kAirStateRecordSize = 120;
inline constexpr std::string_view kPsxExtension = "psx";
inline constexpr std::string_view kPsxFilter = "Moist Air State (*.psx)|*.psx";

// Where the Open and Save dialogs of ".psx" files start: the user's data folder, or the
// nearest folder above it while no save has made it.
inline std::string PsxFolder(const TFolders& folders = Folders()) {
    return NearestExistingFolder(folders.DataFolder);
}

// The record's 120 bytes.
std::string EncodeAirStateRecord(const MoistAirState& state);
// The record read from exactly 120 bytes; nothing for any other length.
std::optional<MoistAirState> DecodeAirStateRecord(std::string_view bytes);

// The validation text of a stored state, empty when it is sound: every shown field a number,
// a pressure above 0 at which its dry and wet bulb make a state, and ValidateAirState's checks.
std::string CheckAirState(const MoistAirState& state);

// Reads a ".psx" file. The file must hold exactly one record whose state passes
// CheckAirState. Anything else raises FileError "Error reading file " + path.
MoistAirState ReadPsxFile(const std::string& path);
// Writes the state as a ".psx" file, replacing it atomically; raises FileError on failure.
void WritePsxFile(const std::string& path, const MoistAirState& state);

}  // namespace ovrel
