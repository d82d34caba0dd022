#pragma once
// The circuit pictures of the fin and tube editor, drawn when asked: for a rows count and a
// tubes-per-circuit count a side view of one circuit, in the staggered or the in-line tube
// pattern. Air crosses the rows from left to right; the refrigerant enters at the leaving air
// side (green arrow), winds through the tubes of the circuit row by row (return bends at the
// near end solid, at the far end dashed) and leaves at the entering air side (red arrow). Tubes
// of the neighbouring circuits are drawn as grey rings. Plain C++: each pixel is the mean of
// 3 x 3 samples, so a picture is the same on every machine and in every build.

#include <vector>

namespace ovrel::ui {

inline constexpr int kCircuitPictureWidth = 240;         // pixels
inline constexpr int kCircuitPictureHeightPixels = 220;  // pixels

// The picture as rows of 8-bit RGB triples, top row first (width x height x 3 bytes); rows and
// tubes from 1 up.
std::vector<unsigned char> DrawCircuitPicture(int rows, int tubes, bool in_line);

}  // namespace ovrel::ui
