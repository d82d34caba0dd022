// Validation of moist-air states and the "db/wb" air texts.

#include <cmath>
#include <string>

#include "core/fluids/Psychro.h"
#include "io/Error.h"
#include "io/Format.h"

namespace ovrel {

void SetPsyStatus(int status);  // Psychro.cpp

std::string ValidateAirState(const MoistAirState& s) {
    if (s.db > kAirStateTMax) return "Dry bulb too high...";
    if (s.wb > kAirStateTMax) return "Wet bulb too high...";
    if (s.db < kAirStateTMin) return "Dry bulb too low...";
    if (s.wb < kAirStateTMin) return "Wet bulb too low...";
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

void Note(std::string& changes, const std::string& change) {
    if (!changes.empty()) changes += "; ";
    changes += change;
}

double ReadNumber(std::string_view text) {
    const auto v = ParseDouble(text);
    if (!v) throw InputError(Format("'%s' is not a valid floating point value", Trim(text)));
    return *v;
}

// db clamped into -60...99; a change is told in `changes` when it is given.
double ClampDryBulb(double db, std::string* changes) {
    const double c = std::fmin(std::fmax(db, kAirStateTMin), kAirStateTMax);
    if (c != db && changes)
        Note(*changes, Format(db > c ? "the dry bulb %0.6g degC is above %0.6g degC"
                                     : "the dry bulb %0.6g degC is below %0.6g degC",
                              db, c));
    return c;
}

MoistAirState ReadText(std::string_view text, double pa, bool design, std::string* changes) {
    const size_t slash = text.find('/');
    if (slash == std::string_view::npos) {
        const double db = ReadNumber(text);
        if (design) return SetState(pa, db, 0.45, kDbRh);
        const double c = ClampDryBulb(db, changes);
        const double wb = WetBulb(pa, c, 0.5, kDbRh);
        return SetState(pa, c, wb, kDbWb);
    }
    const double db = ClampDryBulb(ReadNumber(text.substr(0, slash)), changes);
    double wb = ReadNumber(text.substr(slash + 1));
    if (wb > db) {
        if (changes)
            Note(*changes, Format("the wet bulb %0.6g degC is above the dry bulb %0.6g degC", wb, db));
        wb = db;
    }
    const double low = WetBulb(pa, db, 0.01, kDbRh);
    if (wb < low) {
        if (changes)
            Note(*changes, Format("the wet bulb %0.6g degC is below %0.3f degC, the wet bulb of "
                                  "1 %% relative humidity",
                                  wb, low));
        wb = low;
    }
    return SetState(pa, db, wb, kDbWb);
}

}  // namespace

MoistAirState ReadAirText(std::string_view text, double pa) {
    try {
        return ReadText(text, pa, false, nullptr);
    } catch (...) {
        SetPsyStatus(kPsyBadInput);
        throw;
    }
}

MoistAirState ReadDesignAirText(std::string_view text, double pa) {
    try {
        return ReadText(text, pa, true, nullptr);
    } catch (...) {
        SetPsyStatus(kPsyBadInput);
        throw;
    }
}

AirTextReading ReadAirTextWithChanges(std::string_view text, double pa) {
    AirTextReading reading;
    try {
        reading.state = ReadText(text, pa, false, &reading.changes);
    } catch (...) {
        SetPsyStatus(kPsyBadInput);
        throw;
    }
    return reading;
}

std::string AirTextChanges(std::string_view text, double pa) {
    std::string changes;
    try {
        ReadText(text, pa, false, &changes);
    } catch (const InputError&) {
        return {};
    }
    return changes;
}

std::string AirText(const MoistAirState& state, std::string_view number_format) {
    return Format(number_format, state.db) + "/" + Format(number_format, state.wb);
}

}  // namespace ovrel
