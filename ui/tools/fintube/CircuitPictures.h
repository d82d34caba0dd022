#pragma once
// The circuit pictures of the fin and tube editor: one side view of a circuit for every rows
// count and tubes-per-circuit count, "<rows>r<tubes>t.png" under "CoilCirc/Images/" of the
// data folders (in-line tube patterns under "CoilCirc/Images/In-line/"). The pictures are
// drawn when the program is built and installed with its data.

#include <string>

#include "io/Folders.h"

namespace ovrel::ui {

inline constexpr int kCircuitPictureMaxRows = 12;
inline constexpr int kCircuitPictureMaxTubes = 48;
inline constexpr const char* kCircuitPictureFolder = "CoilCirc/Images/";
inline constexpr const char* kInlinePictureFolder = "In-line/";

// "4r8t.png": rows and tubes per circuit, each rounded to a whole number.
std::string CircuitPictureName(double rows, double tubes_per_circuit);
// The data-relative name: "CoilCirc/Images/4r8t.png", or ".../In-line/4r8t.png".
std::string CircuitPictureRelative(double rows, double tubes_per_circuit, bool in_line);

// The picture's file: the user's copy, the installed one, then the build tree's; the
// staggered picture stands in for a missing in-line one. Empty when there is none.
std::string FindCircuitPicture(double rows, double tubes_per_circuit, bool in_line,
                               const TFolders& folders = Folders());

// The build tree's data folder the pictures are drawn into ("" in an installed program).
std::string BuildDataFolder();

}  // namespace ovrel::ui
