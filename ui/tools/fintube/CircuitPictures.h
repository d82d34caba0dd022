#pragma once
// The circuit pictures of the fin and tube editor: one side view of a circuit for every rows
// count and tubes-per-circuit count, "<rows>r<tubes>t.png" under "CoilCirc/Images/" of the
// data folders (in-line tube patterns under "CoilCirc/Images/In-line/") when the user keeps
// such a file; else the picture is drawn when asked (ui/tools/CircuitDrawing.h) and kept for
// the rest of the run. None is installed.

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

// The picture's file: the user's copy, then one in the shared data folder; the staggered
// picture stands in for a missing in-line one. Empty when there is none.
std::string FindCircuitPicture(double rows, double tubes_per_circuit, bool in_line,
                               const TFolders& folders = Folders());

// The picture as a PNG file's bytes, drawn (each one once a run; safe from any thread). Empty
// outside 1...kCircuitPictureMaxRows rows and 1...kCircuitPictureMaxTubes tubes.
const std::string& DrawnCircuitPng(double rows, double tubes_per_circuit, bool in_line);

// The drawn picture as an address the summary view shows ("data:image/png;base64,..."); empty
// where DrawnCircuitPng is.
std::string DrawnCircuitPictureUrl(double rows, double tubes_per_circuit, bool in_line);

}  // namespace ovrel::ui
