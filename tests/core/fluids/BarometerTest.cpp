#include "core/fluids/Barometer.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/fluids/Psychro.h"
#include "io/Format.h"
#include "tests/io/TempDir.h"

namespace ovrel {
namespace {

using test::TempDir;

TEST(Barometer, EditsConvertBetweenPressureAndAltitude) {
    struct Case {
        bool altitude_edit;
        double typed;
        double pressure;
        double altitude;
        const char* status;
    };
    const Case cases[] = {
        {true, 0.0, 101.325, 0.0, "Altitude modified by user"},
        {true, 1650.0, AtmPressure(1650.0), 1650.0, "Altitude modified by user"},
        {false, 95.0, 95.0, Altitude(95.0), "Pressure modified by user"},
        // Held to the edits' ranges before the conversion.
        {true, 5000.0, AtmPressure(3063.8), 3063.8, "Altitude modified by user"},
        {true, -2000.0, AtmPressure(-1401.35), -1401.35, "Altitude modified by user"},
        {false, 150.0, 120.0, Altitude(120.0), "Pressure modified by user"},
        {false, 10.0, 70.0, Altitude(70.0), "Pressure modified by user"},
    };
    for (const Case& c : cases) {
        TBarometer b;
        b.Activate();
        EXPECT_EQ(b.Status(), "Ready...");
        if (c.altitude_edit)
            b.EditAltitude(c.typed);
        else
            b.EditPressure(c.typed);
        EXPECT_DOUBLE_EQ(b.Pressure(), c.pressure) << c.typed;
        EXPECT_DOUBLE_EQ(b.Altitude(), c.altitude) << c.typed;
        EXPECT_EQ(b.Status(), c.status);
    }
    // The pressure and altitude read back into each other.
    TBarometer b;
    b.SetPressure(95.0);
    const double z = b.Altitude();
    b.SetAltitude(z);
    EXPECT_NEAR(b.Pressure(), 95.0, 1e-9);
    EXPECT_EQ(Format("%0.3f", b.Pressure()), "95.000");
}

TEST(Barometer, APickedPlaceSetsTheAltitudeAndTellsItsDesignTemperatures) {
    TBarometer b;
    TLocationRecord place;
    place.place = "Denver Intl AP";
    place.altitude = 1650.0f;
    place.cool_db = 32.5f;
    place.cool_wb = 23.1f;
    b.PickPlace("Denver Intl AP, CO", place);
    EXPECT_EQ(b.LastLocation(), "Denver Intl AP, CO");
    EXPECT_DOUBLE_EQ(b.Altitude(), 1650.0);
    EXPECT_DOUBLE_EQ(b.Pressure(), AtmPressure(1650.0));
    EXPECT_EQ(b.Status(), "Denver Intl AP, CO: 32.5/23.1 °C");

    TLocationRecord unknown;
    unknown.cool_db = 30.0f;
    b.PickPlace("Somewhere, XX", unknown);
    EXPECT_EQ(b.LastLocation(), "Somewhere, XX");
    EXPECT_DOUBLE_EQ(b.Altitude(), 1650.0);
    EXPECT_EQ(b.Status(), "Somewhere, XX: altitude not known");
    unknown.altitude = 10.0f;
    b.PickPlace("Somewhere, XX", unknown);
    EXPECT_EQ(b.Status(), "Somewhere, XX: 30.0/n/a °C");
}

TEST(Barometer, OpensAtTheMouseWithinTheScreen) {
    constexpr ScreenSize screen{1280, 800};
    struct Case {
        int x, y, left, top;
    };
    const Case cases[] = {{100, 50, 100, 50},
                          {1200, 50, 980, 50},
                          {100, 700, 100, 600},
                          {980, 600, 980, 600},
                          {1279, 799, 980, 600}};
    for (const Case& c : cases) {
        const WindowPlacement w = PlaceAtMouse(c.x, c.y, 300, 200, screen);
        EXPECT_EQ(w.Left, c.left) << c.x;
        EXPECT_EQ(w.Top, c.top) << c.y;
    }
}

TEST(Barometer, SettingsLiveInTheSharedKey) {
    TempDir dir;
    TFolders folders;
    folders.SettingsFolder = dir / "settings/";
    Settings shared(std::string(kSharedKey), folders);
    const BarometerSettings defaults = ReadBarometerSettings(shared);
    EXPECT_EQ(defaults.pressure, 101.325);
    EXPECT_EQ(defaults.altitude, 0.0);
    EXPECT_EQ(defaults.last_location, "");

    const BarometerSettings saved{2, 1, "Denver Intl AP, CO", 83.456, 1650.0};
    WriteBarometerSettings(shared, saved);
    const std::string ini = TempDir::Read(shared.FileName());
    EXPECT_NE(ini.find("[Barometer]"), std::string::npos);
    EXPECT_NE(ini.find("Pressure units=2"), std::string::npos);
    EXPECT_NE(ini.find("LastLocation=Denver Intl AP, CO"), std::string::npos);
    const BarometerSettings back =
        ReadBarometerSettings(Settings(std::string(kSharedKey), folders));
    EXPECT_EQ(back.pressure_units, 2);
    EXPECT_EQ(back.altitude_units, 1);
    EXPECT_EQ(back.last_location, saved.last_location);
    EXPECT_EQ(back.pressure, 83.456);
    EXPECT_EQ(back.altitude, 1650.0);
}

}  // namespace
}  // namespace ovrel
