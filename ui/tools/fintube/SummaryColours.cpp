#include "ui/tools/fintube/SummaryColours.h"

#include <algorithm>
#include <cmath>

#include "io/Format.h"

namespace ovrel::ui {
namespace {

double HueChannel(double p, double q, double t) {
    if (t < 0) t += 1;
    if (t > 1) t -= 1;
    if (t < 1.0 / 6) return p + (q - p) * 6 * t;
    if (t < 1.0 / 2) return q;
    if (t < 2.0 / 3) return p + (q - p) * (2.0 / 3 - t) * 6;
    return p;
}

std::uint8_t Channel(double unit) {
    // The mix of two colours often lands on a half exactly; the noise of the arithmetic must
    // not decide which way it rounds.
    const double v = std::round(unit * 255 * 1e6) / 1e6;
    return static_cast<std::uint8_t>(std::clamp(RoundHalfEven(v), 0.0, 255.0));
}

}  // namespace

Hsl ToHsl(Rgb c) {
    const double r = c.r / 255.0, g = c.g / 255.0, b = c.b / 255.0;
    const double hi = std::max({r, g, b}), lo = std::min({r, g, b});
    Hsl out;
    out.l = (hi + lo) / 2;
    if (hi == lo) return out;
    const double d = hi - lo;
    out.s = out.l > 0.5 ? d / (2 - hi - lo) : d / (hi + lo);
    if (hi == r) {
        out.h = (g - b) / d + (g < b ? 6 : 0);
    } else if (hi == g) {
        out.h = (b - r) / d + 2;
    } else {
        out.h = (r - g) / d + 4;
    }
    out.h /= 6;
    return out;
}

Rgb ToRgb(Hsl c) {
    if (c.s == 0) {
        const std::uint8_t v = Channel(c.l);
        return {v, v, v};
    }
    const double q = c.l < 0.5 ? c.l * (1 + c.s) : c.l + c.s - c.l * c.s;
    const double p = 2 * c.l - q;
    return {Channel(HueChannel(p, q, c.h + 1.0 / 3)), Channel(HueChannel(p, q, c.h)),
            Channel(HueChannel(p, q, c.h - 1.0 / 3))};
}

Rgb RampColour(double x, double lo, double hi, Rgb ink) {
    if (std::isnan(x) || lo == hi) return ink;
    const double t = std::clamp((x - lo) / (hi - lo), 0.0, 1.0);
    const Hsl a = ToHsl(ink), b = ToHsl(kSummaryWarning);
    return ToRgb({(1 - t) * a.h + t * b.h, (1 - t) * a.s + t * b.s, (1 - t) * a.l + t * b.l});
}

std::string ColourText(Rgb c) { return Format("#%.2X%.2X%.2X", c.r, c.g, c.b); }

}  // namespace ovrel::ui
