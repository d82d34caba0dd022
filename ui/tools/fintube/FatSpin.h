#pragma once
// The spin arithmetic of the fin and tube editor: where one click of a spin button moves a
// value. Each step returns the new value, or nothing when the step would leave the value's
// range (the edit then keeps its value; the follow-up change still runs).

#include <optional>

namespace ovrel::ui {

enum class SpinDirection { Up, Down };

// Ranges of the editor's values (base units; the fin pitch in mm).
inline constexpr double kMinFinHeight = 0.0127, kMaxFinHeight = 9.144;      // m
inline constexpr double kMinFinnedLength = 0.1, kMaxFinnedLength = 10;      // m
inline constexpr double kFinnedLengthStep = 0.1;                            // m
inline constexpr double kMinRows = 1, kMaxRows = 20;
inline constexpr double kMinFinDensity = 0.0001, kMaxFinDensity = 30;       // fins per inch
inline constexpr double kMinFinPitch = 0.1, kMaxFinPitch = 40;              // mm
inline constexpr double kMinCircuits = 1, kMaxCircuits = 1440;
inline constexpr double kMmPerInch = 25.4;

// The fin height moves in whole steps of two tube pitches: round(h / s +- 1) x s, s = 2 x sy.
std::optional<double> SpinFinHeight(double height, double sy, SpinDirection dir);
// The finned length moves in whole steps of 0.1 m.
std::optional<double> SpinFinnedLength(double length, SpinDirection dir);
// Rows: one at a time up to 6, then in even steps (1, 2, ... 6, 8, 10, ... 20) both ways; an
// odd count above 6 goes to the next even count.
std::optional<double> SpinRows(double rows, SpinDirection dir);
// Fin density: to the next even number of fins per inch above or below.
std::optional<double> SpinFinDensity(double fpi, SpinDirection dir);
// Fin pitch in mm: to the next whole millimetre above or below; nothing at or above 40 mm
// going up, nor at or below 1.1 mm going down.
std::optional<double> SpinFinPitch(double pitch_mm, SpinDirection dir);
// Circuits: to the next count that divides the tube count rows x tubes high evenly; up gives
// more circuits (fewer tubes per circuit), down fewer. Nothing when no such count exists.
std::optional<double> SpinCircuits(double rows, int tubes_high, double circuits,
                                   SpinDirection dir);

// The fin pitch in mm of a fin density, and back (one value seen two ways).
double FinPitchOfDensity(double fpi);
double FinDensityOfPitch(double pitch_mm);

}  // namespace ovrel::ui
