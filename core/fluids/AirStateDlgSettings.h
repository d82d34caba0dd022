#pragma once
// The settings of a moist air state dialog in the program's settings, section = the dialog's
// name (e.g. "OnCoilDlg"): the window's position and size, its three column widths and the
// unit choice of every row.

#include <array>
#include <string_view>

#include "core/fluids/PsyPoint.h"
#include "io/Settings.h"
#include "io/WindowPosition.h"

namespace ovrel {

struct TAirStateDlgSettings {
    static constexpr int kRows = 13;  // unit choices by row (0 ... 12)
    static constexpr int kPressureRow = 2;
    static constexpr int kMaxPressureUnit = 4;

    int FormLeft = kPositionNotSet;
    int FormTop = kPositionNotSet;
    int FormWidth = 216;
    int FormHeight = 295;
    std::array<int, 3> ColWidths{85, 70, 52};
    // All 0 but the moisture content (g/kg) and the relative humidity (%).
    std::array<int, kRows> Units{0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0};
    // The rows whose unit the user picked (it differed from the session's when the window
    // closed); the others show the session's unit.
    std::array<bool, kRows> Picked{};
};

// Reads "FormLeft", "FormTop", "FormWidth", "FormHeight", "ColWidths0" ... "ColWidths2" and
// "Row1" ... "Row12" and "Row1Picked" ... "Row12Picked" with the given values as defaults. Then a position between -98 and -1
// becomes 0, a left beyond the screen width - 100 becomes the screen width - 200 (the top
// likewise with the height), and a pressure unit choice above 4 becomes 0.
TAirStateDlgSettings ReadAirStateDlgSettings(const Settings& program, std::string_view section,
                                             ScreenSize screen,
                                             const TAirStateDlgSettings& defaults = {});
void WriteAirStateDlgSettings(Settings& program, std::string_view section,
                              const TAirStateDlgSettings& values);

}  // namespace ovrel
