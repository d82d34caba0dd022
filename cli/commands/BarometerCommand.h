#pragma once
// barometer as a typed call: the barometric pressure of a site from its altitude, or the
// altitude from a pressure, in the standard atmosphere.

#include <optional>
#include <string>

#include "cli/commands/ResultWriter.h"

namespace ovrel::cli {

struct BarometerRequest {
    std::optional<double> altitude;  // m
    std::optional<double> pressure;  // kPa
};

struct BarometerResult {
    double pa, altitude;
    bool held;  // the value given was held to the calculator's range
};
// "the altitude is held to ... m" (or the pressure's), the warning of a held result.
std::string HeldWarning(const BarometerRequest& request);
// Exactly one of altitude and pressure is given (InputError otherwise).
BarometerResult Barometer(const BarometerRequest& request);
void WriteBarometerResult(ResultWriter& w, const BarometerResult& r);

}  // namespace ovrel::cli
