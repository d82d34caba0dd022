#pragma once
// The live summary of the fin and tube editor: the geometry's figures and the coil's
// performance as a small HTML document (a bulleted list with inline colours), worked out
// after every change. The circuit picture takes the summary's place until the next change.

#include <cstdint>
#include <string>
#include <vector>

#include "ui/tools/fintube/SummaryColours.h"

namespace ovrel {
class TEvapCoil;
class TCoilDocument;
}

namespace ovrel::ui {

// Limits of the tinted figures.
inline constexpr double kFaceVelocityBlack = 2.4;    // m/s and below: black
inline constexpr double kFaceVelocityWarning = 3.1;  // m/s and above: orange-red
inline constexpr double kDryCoilShr = 0.999;         // a sensible heat ratio from here is dry
// What the summary shows for a ratio whose divisor is 0.
inline constexpr double kNoRatio = 1.7e308;
// The picture's height in the summary, pixels.
inline constexpr int kCircuitPictureHeight = 220;

struct FatSummary {
    std::vector<std::string> Lines;  // the HTML document, one element per line
    std::string Caption;             // the editor's window caption
    std::uint8_t State = 0;          // the solve's CalcState
    bool Failed = false;             // a calculation raised: "coil not solved..." ends it
    double TotalDuty = 0;            // kW, of the solve
    std::string Html() const;        // the lines joined by line breaks
};

// Solves a copy of the document's coil (the document's results and marks stay as they are) and
// writes the summary: face area, L/H, outside area, dry weight, tubes high,
// tubes per circuit, unlinked tubes, connection ends, face velocity, air and refrigerant
// pressure drops; when the solve converged, also total and sensible duty and the sensible heat
// ratio (or "dry coil surface..." for a dry coil).
// `ink` is the colour of figures in range: black, or the palette's text colour of a dark theme.
FatSummary BuildFatSummary(const TCoilDocument& doc, Rgb ink = kSummaryBlack);
// The caption: maker + ": " + the maker's designation, or the coil's own designation for a
// maker without a designation style.
std::string FatCaption(TEvapCoil& coil);
// The document that shows a circuit picture in the summary's place (src = the file's URL).
std::vector<std::string> CircuitPictureLines(const std::string& file_url);

}  // namespace ovrel::ui
