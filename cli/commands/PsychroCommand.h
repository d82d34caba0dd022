#pragma once
// psychro --pair as a typed call: the moist-air state from the two values a pair code names.

#include <string>

#include "cli/commands/ResultWriter.h"
#include "core/fluids/Psychro.h"

namespace ovrel::cli {

struct PsychroRequest {
    long long pair = 0;  // the pair code (0: db, wb; see psychro --help)
    double x = 0, y = 0;  // the two values, in the units of the pair
    double pa = 101.325;  // barometric pressure, kPa (60...130)
};

struct PsychroResult {
    MoistAirState state;
    std::string validation;  // why the state does not pass its validation; "" when it does
    int status = 0;          // the library's status (0: worked out)
};

// The barometric pressure within its range (InputError "bad value for '--pa': ..." otherwise).
void CheckPsychroPressure(double pa);
// A code that names no pair, values the pair cannot take or a pressure out of range raise
// InputError; a state that the library cannot work out raises Error. A state that does not
// pass its validation is a result with the validation said.
PsychroResult Psychro(const PsychroRequest& request);
// psychro --air: the state of an air text "db/wb" (or a dry bulb alone: 50 % rh).
struct PsychroAirRequest {
    std::string text;
    double pa = 101.325;  // barometric pressure, kPa (60...130)
};
struct PsychroAirResult {
    PsychroResult result;
    std::string air_text;  // the state as an air text ("%0.1f")
    std::string changes;   // what the lenient reading of the text changed; "" when nothing
};
// A pressure out of range or a text that is no air text raise InputError ("--air: ..."); a
// state that the library cannot work out raises Error. A state that does not pass its
// validation is a result with the validation said.
PsychroAirResult PsychroAir(const PsychroAirRequest& request);

// psychro --altitude / --pressure-altitude: the standard atmosphere, from one of the two.
struct PsychroAltitudeRequest {
    bool from_altitude = true;  // `value` is an altitude, m (else a pressure, kPa)
    double value = 0;
};
struct PsychroAltitudeResult {
    double altitude, pa;
};
// A value out of its range raises InputError naming --altitude or --pressure-altitude; a
// value that the atmosphere has no answer for raises Error.
PsychroAltitudeResult PsychroAltitude(const PsychroAltitudeRequest& request);
void WritePsychroAltitudeResult(ResultWriter& w, const PsychroAltitudeResult& r);

// The --json object; `air_text` is the state as an air text when it was read from one.
void WritePsychroResult(ResultWriter& w, const PsychroResult& r, const std::string& air_text = "");

}  // namespace ovrel::cli
