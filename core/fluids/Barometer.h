#pragma once
// What the pressure and altitude calculator does, without its window: the barometric pressure
// of a site from its altitude and back (the standard atmosphere of the psychrometric library),
// the status texts, the place picked from the world locations database, and its settings in
// the shared key, section "Barometer".

#include <string>
#include <string_view>

#include "io/LocationDb.h"
#include "io/Settings.h"
#include "io/WindowPosition.h"

namespace ovrel {

// The ranges the calculator's two edits hold their values to.
inline constexpr double kBaroPressureLow = 70.0;      // kPa
inline constexpr double kBaroPressureHigh = 120.0;    // kPa
inline constexpr double kBaroAltitudeLow = -1401.35;  // m
inline constexpr double kBaroAltitudeHigh = 3063.8;   // m

inline constexpr std::string_view kBarometerSection = "Barometer";
inline constexpr std::string_view kBarometerCaption = "Barometer";
inline constexpr std::string_view kStatusPressureModified = "Pressure modified by user";
inline constexpr std::string_view kStatusAltitudeModified = "Altitude modified by user";

// The calculator's values in the shared settings.
struct BarometerSettings {
    long long pressure_units = 0;  // display unit index of the pressure edit
    long long altitude_units = 0;  // display unit index of the altitude edit
    std::string last_location;     // "place, region" of the place last picked
    double pressure = 101.325;     // kPa
    double altitude = 0.0;         // m
};
BarometerSettings ReadBarometerSettings(const Settings& shared);
void WriteBarometerSettings(Settings& shared, const BarometerSettings& values);

// Where the calculator opens: its top left corner at the mouse, moved left or up so that it
// ends at the screen's right or bottom edge when it would reach beyond it.
WindowPlacement PlaceAtMouse(int mouse_x, int mouse_y, int width, int height, ScreenSize screen);

class TBarometer {
public:
    TBarometer();

    double Pressure() const { return pressure_; }
    double Altitude() const { return altitude_; }
    const std::string& Status() const { return status_; }
    const std::string& LastLocation() const { return last_location_; }
    void SetLastLocation(std::string_view text) { last_location_ = std::string(text); }

    // Pressure p (kPa, held to 70...120): the altitude follows. Returns whether p had to be
    // held to the range.
    bool SetPressure(double p);
    // Altitude z (m, held to -1401.35...3063.8): the pressure follows.
    bool SetAltitude(double z);
    // The window is activated: "Ready...".
    void Activate();
    // The engineer changed an edit and left it.
    void EditPressure(double p);
    void EditAltitude(double z);
    // A place was picked in the location window: the last location becomes its location
    // text, the altitude the place's, and the status shows "%s: %0.1f/%0.1f °C" with the
    // place and its cooling design dry and wet bulb. A place whose altitude is not known
    // changes no value and says so.
    void PickPlace(std::string_view location_text, const TLocationRecord& place);

private:
    double pressure_;
    double altitude_ = 0.0;
    std::string status_;
    std::string last_location_;
};

}  // namespace ovrel
