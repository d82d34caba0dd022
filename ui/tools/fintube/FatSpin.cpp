#include "ui/tools/fintube/FatSpin.h"

#include <algorithm>
#include <cmath>

#include "io/Format.h"

namespace ovrel::ui {
namespace {

// Values worked out from others (a pitch from a density, a tube count from rows) carry
// rounding noise; a value this close to a whole number counts as that number.
constexpr double kWholeTolerance = 1e-9;

bool IsWhole(double v) { return std::fabs(v - std::round(v)) <= kWholeTolerance * std::max(1.0, std::fabs(v)); }
double Snapped(double v) { return IsWhole(v) ? std::round(v) : v; }

std::optional<double> Within(double v, double lo, double hi) {
    if (!(v >= lo && v <= hi)) return std::nullopt;
    return v;
}

}  // namespace

std::optional<double> SpinFinHeight(double height, double sy, SpinDirection dir) {
    const double s = 2 * sy;
    if (!(s > 0)) return std::nullopt;
    const double k = Snapped(height / s) + (dir == SpinDirection::Up ? 1 : -1);
    return Within(RoundHalfEven(k) * s, kMinFinHeight, kMaxFinHeight);
}

std::optional<double> SpinFinnedLength(double length, SpinDirection dir) {
    const double k = Snapped(length / kFinnedLengthStep) + (dir == SpinDirection::Up ? 1 : -1);
    return Within(RoundHalfEven(k) * kFinnedLengthStep, kMinFinnedLength, kMaxFinnedLength);
}

std::optional<double> SpinRows(double rows, SpinDirection dir) {
    const double n = RoundHalfEven(rows);
    const bool odd = std::fmod(n, 2) != 0;
    double next;
    if (dir == SpinDirection::Up) {
        next = (n < 6 || odd) ? n + 1 : n + 2;
    } else {
        next = (n < 8 || odd) ? n - 1 : n - 2;
    }
    return Within(next, kMinRows, kMaxRows);
}

std::optional<double> SpinFinDensity(double fpi, SpinDirection dir) {
    const double n = RoundHalfEven(fpi);
    const bool odd = std::fmod(n, 2) != 0;
    const double step = odd ? 1 : 2;
    return Within(dir == SpinDirection::Up ? n + step : n - step, kMinFinDensity, kMaxFinDensity);
}

std::optional<double> SpinFinPitch(double pitch_mm, SpinDirection dir) {
    const double p = Snapped(pitch_mm);
    if (dir == SpinDirection::Up) {
        if (p >= kMaxFinPitch) return std::nullopt;
        return std::trunc(p + 1);
    }
    if (p <= kMinFinPitch + 1) return std::nullopt;
    return IsWhole(p) ? p - 1 : std::trunc(p);
}

std::optional<double> SpinCircuits(double rows, int tubes_high, double circuits,
                                   SpinDirection dir) {
    const double tubes = Snapped(rows * tubes_high);
    if (!(tubes >= 1) || !(circuits > 0)) return std::nullopt;
    auto divides = [&](double k) { return IsWhole(tubes / k); };
    if (dir == SpinDirection::Up) {
        double k = RoundHalfEven(tubes / circuits);
        // k = 1 always divides a whole tube count; a fractional count stops there too.
        do {
            k = std::max(k - 1, 1.0);
        } while (k > 1 && !divides(k));
        return Snapped(tubes / k);
    }
    double k = std::trunc(tubes / circuits);
    while (true) {
        k += 1;
        if (k > tubes) return std::nullopt;
        if (divides(k)) return Snapped(tubes / k);
    }
}

double FinPitchOfDensity(double fpi) { return kMmPerInch / fpi; }
double FinDensityOfPitch(double pitch_mm) { return kMmPerInch / pitch_mm; }

}  // namespace ovrel::ui
