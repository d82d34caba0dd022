// ovrel-cli barometer: the barometric pressure of a site from its altitude and back, as the
// pressure and altitude calculator works it out.

#include <cstdio>
#include <string>

#include "cli/CommandLine.h"
#include "cli/Commands.h"
#include "cli/Json.h"
#include "cli/commands/BarometerCommand.h"
#include "core/fluids/Barometer.h"
#include "io/Format.h"

namespace ovrel::cli {

namespace {

const OptionDef kOptions[] = {
    {"altitude", 1, "M", "the pressure at the altitude of a site, m"},
    {"pressure", 1, "KPA", "the altitude of a site with that barometric pressure, kPa"},
    kJsonOption,
    kHelpOption,
};

const char* const kDescription =
    "The barometric pressure of a site from its altitude, or the altitude from a pressure, in "
    "the standard atmosphere, as the calculator of the desktop program gives them: the value "
    "given is held to -1401.35...3063.8 m or 70...120 kPa (stderr says so), the pressure is "
    "shown with 3 decimals (kPa) and the altitude with 1 (m).";

}  // namespace

std::string HeldWarning(const BarometerRequest& request) {
    return request.altitude
               ? Format("the altitude is held to %s...%s m", FormatRoundTrip(kBaroAltitudeLow),
                        FormatRoundTrip(kBaroAltitudeHigh))
               : Format("the pressure is held to %s...%s kPa", FormatRoundTrip(kBaroPressureLow),
                        FormatRoundTrip(kBaroPressureHigh));
}

BarometerResult Barometer(const BarometerRequest& request) {
    if (request.altitude.has_value() == request.pressure.has_value())
        throw UsageError("give exactly one of --altitude and --pressure");
    TBarometer b;
    const bool held = request.altitude ? b.SetAltitude(*request.altitude) : b.SetPressure(*request.pressure);
    return {b.Pressure(), b.Altitude(), held};
}

void WriteBarometerResult(ResultWriter& w, const BarometerResult& r) {
    w.BeginObject().Field("pa", r.pa).Field("altitude", r.altitude).Field("held", r.held).EndObject();
}

int RunBarometer(const Args& args) {
    CommandLine cl(args, kOptions);
    if (cl.Has("help")) {
        Print(HelpText("barometer", "--altitude M | --pressure KPA [--json]", kDescription,
                       kOptions));
        return 0;
    }
    if (cl.Has("altitude") == cl.Has("pressure"))
        throw UsageError("give exactly one of --altitude and --pressure");
    BarometerRequest request;
    if (cl.Has("altitude")) request.altitude = cl.Number("altitude");
    if (cl.Has("pressure")) request.pressure = cl.Number("pressure");
    const BarometerResult r = Barometer(request);
    if (r.held) std::fprintf(stderr, "ovrel-cli barometer: %s\n", HeldWarning(request).c_str());
    if (cl.Has("json")) {
        JsonWriter w;
        WriteBarometerResult(w, r);
        Print(w.str());
    } else {
        Print(Format("pressure %0.3f kPa\naltitude %0.1f m\n", r.pa, r.altitude));
    }
    return 0;
}

}  // namespace ovrel::cli
