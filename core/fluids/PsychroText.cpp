// Validation of moist-air states and the "db/wb" air texts.

#include <cmath>
#include <string>

#include "core/fluids/Psychro.h"
#include "io/Error.h"
#include "io/Format.h"

namespace ovrel {

void SetPsyStatus(int status);  // Psychro.cpp

std::string ValidateAirState(const MoistAirState& s) {
    if (s.db > 99) return "Dry bulb too high...";
    if (s.wb > 99) return "Wet bulb too high...";
    if (s.db < -60) return "Dry bulb too low...";
    if (s.wb < -60) return "Wet bulb too low...";
    if (s.wb - s.db > 0.1) return "Wet Bulb > Dry Bulb °C...";
    if (s.rh < -0.01) return "Low Relative Humidity...";
    if (s.rh > 1.01) return "High Relative Humidity...";
    if (s.wa < -0.00001) return "Absolute Humidity < 0 g/kg...";
    if (PsyStatus() != 0) return "Bad data...";
    // A value that is no number passes none of the tests above; it is bad data too.
    if (!std::isfinite(s.db) || !std::isfinite(s.wb) || !std::isfinite(s.rh) ||
        !std::isfinite(s.wa))
        return "Bad data...";
    return "";
}

namespace {

double ReadNumber(std::string_view text) {
    const auto v = ParseDouble(text);
    if (!v) throw InputError(Format("'%s' is not a valid floating point value", Trim(text)));
    return *v;
}

double ClampDryBulb(double db) { return std::fmin(std::fmax(db, -60.0), 99.0); }

MoistAirState ReadText(std::string_view text, double pa, bool design) {
    const size_t slash = text.find('/');
    if (slash == std::string_view::npos) {
        const double db = ReadNumber(text);
        if (design) return SetState(pa, db, 0.45, kDbRh);
        const double c = ClampDryBulb(db);
        const double wb = WetBulb(pa, c, 0.5, kDbRh);
        return SetState(pa, c, wb, kDbWb);
    }
    const double db = ClampDryBulb(ReadNumber(text.substr(0, slash)));
    double wb = ReadNumber(text.substr(slash + 1));
    if (wb > db) wb = db;
    const double low = WetBulb(pa, db, 0.01, kDbRh);
    if (wb < low) wb = low;
    return SetState(pa, db, wb, kDbWb);
}

}  // namespace

MoistAirState ReadAirText(std::string_view text, double pa) {
    try {
        return ReadText(text, pa, false);
    } catch (...) {
        SetPsyStatus(kPsyBadInput);
        throw;
    }
}

MoistAirState ReadDesignAirText(std::string_view text, double pa) {
    try {
        return ReadText(text, pa, true);
    } catch (...) {
        SetPsyStatus(kPsyBadInput);
        throw;
    }
}

std::string AirText(const MoistAirState& state, std::string_view number_format) {
    return Format(number_format, state.db) + "/" + Format(number_format, state.wb);
}

}  // namespace ovrel
