#pragma once
// The tints of the fin and tube editor's summary: figures in range are black, figures at or
// beyond their limit orange-red, and those between are mixed in hue, saturation and lightness.

#include <cstdint>
#include <string>

namespace ovrel::ui {

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

inline constexpr Rgb kSummaryBlack{0, 0, 0};
inline constexpr Rgb kSummaryWarning{255, 69, 0};     // orange-red
inline constexpr Rgb kSummaryIndianRed{205, 92, 92};  // opposite side connections

// Hue, saturation and lightness, each 0...1 (grey has hue and saturation 0).
struct Hsl {
    double h = 0, s = 0, l = 0;
};
Hsl ToHsl(Rgb c);
// Each channel rounded to the nearest of 0...255 (halves to even).
Rgb ToRgb(Hsl c);

// The colour of x on the ramp from lo (black, or the ink given: a dark theme's text colour) to
// hi (the warning colour); lo may lie above hi (a ramp that warns as the value falls). A NaN
// value, or lo equal to hi, gives the ink.
Rgb RampColour(double x, double lo, double hi, Rgb ink = kSummaryBlack);
// "#RRGGBB", upper-case hexadecimal.
std::string ColourText(Rgb c);

}  // namespace ovrel::ui
