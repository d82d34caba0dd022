#include "core/fluids/Barometer.h"

#include <algorithm>
#include <cmath>

#include "core/fluids/Psychro.h"
#include "io/Format.h"

namespace ovrel {

namespace {

constexpr const char* kPressureUnitsKey = "Pressure units";
constexpr const char* kAltitudeUnitsKey = "Altitude units";
constexpr const char* kLastLocationKey = "LastLocation";
constexpr const char* kPressureKey = "Pressure";
constexpr const char* kAltitudeKey = "Altitude";
constexpr std::string_view kStatusReadyText = "Ready...";

// Holds a value to a range; true when it had to.
bool Hold(double& v, double low, double high) {
    const double held = std::clamp(v, low, high);
    const bool changed = held != v;
    v = held;
    return changed;
}

}  // namespace

BarometerSettings ReadBarometerSettings(const Settings& shared) {
    BarometerSettings s;
    s.pressure_units = shared.ReadInteger(kBarometerSection, kPressureUnitsKey, s.pressure_units);
    s.altitude_units = shared.ReadInteger(kBarometerSection, kAltitudeUnitsKey, s.altitude_units);
    s.last_location = shared.ReadString(kBarometerSection, kLastLocationKey, "");
    s.pressure = shared.ReadFloat(kBarometerSection, kPressureKey, s.pressure);
    s.altitude = shared.ReadFloat(kBarometerSection, kAltitudeKey, s.altitude);
    return s;
}

void WriteBarometerSettings(Settings& shared, const BarometerSettings& v) {
    shared.WriteInteger(kBarometerSection, kPressureUnitsKey, v.pressure_units);
    shared.WriteInteger(kBarometerSection, kAltitudeUnitsKey, v.altitude_units);
    shared.WriteString(kBarometerSection, kLastLocationKey, v.last_location);
    shared.WriteFloat(kBarometerSection, kPressureKey, v.pressure);
    shared.WriteFloat(kBarometerSection, kAltitudeKey, v.altitude);
}

WindowPlacement PlaceAtMouse(int mouse_x, int mouse_y, int width, int height, ScreenSize screen) {
    WindowPlacement w;
    w.Width = width;
    w.Height = height;
    w.Left = mouse_x + width > screen.Width ? screen.Width - width : mouse_x;
    w.Top = mouse_y + height > screen.Height ? screen.Height - height : mouse_y;
    return w;
}

TBarometer::TBarometer() : pressure_(AtmPressure(0.0)) {}

bool TBarometer::SetPressure(double p) {
    if (std::isnan(p)) return false;
    const bool held = Hold(p, kBaroPressureLow, kBaroPressureHigh);
    pressure_ = p;
    altitude_ = ovrel::Altitude(p);
    return held;
}

bool TBarometer::SetAltitude(double z) {
    if (std::isnan(z)) return false;
    const bool held = Hold(z, kBaroAltitudeLow, kBaroAltitudeHigh);
    altitude_ = z;
    pressure_ = AtmPressure(z);
    return held;
}

void TBarometer::Activate() {
    status_ = kStatusReadyText;
}

void TBarometer::EditPressure(double p) {
    SetPressure(p);
    status_ = kStatusPressureModified;
}

void TBarometer::EditAltitude(double z) {
    SetAltitude(z);
    status_ = kStatusAltitudeModified;
}

void TBarometer::PickPlace(std::string_view location_text, const TLocationRecord& place) {
    last_location_ = std::string(location_text);
    if (std::isnan(place.altitude)) {
        status_ = Format("%s: altitude not known", location_text);
        return;
    }
    SetAltitude(place.altitude);
    status_ = Format("%s: %s/%s °C", location_text, FormatOrNa("%0.1f", place.cool_db),
                     FormatOrNa("%0.1f", place.cool_wb));
}

}  // namespace ovrel
