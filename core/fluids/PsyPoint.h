#pragma once
// Air-conditioning items: a named item with a window position, and the moist air state item
// that the moist air state tool edits.

#include <string>
#include <string_view>

#include "core/fluids/Psychro.h"

namespace ovrel {

// A window position that has not been set yet.
inline constexpr int kPositionNotSet = -99;
// Positions below this are taken as not set.
inline constexpr int kPositionSetFrom = -98;

struct TAirconItem {
    std::string Name;      // component name: prefix and number, e.g. "Node1"
    std::string ItemName;  // the name the engineer gives it (row 1 of its window)
    int Number = 0;
    int Left = kPositionNotSet;
    int Top = kPositionNotSet;
};

struct TPsyPoint : TAirconItem {
    MoistAirState State;
};

// Where an item's window opens: the item's own position; a coordinate not set takes the one of
// the dialog's own item, and one still not set the mouse position's.
void PlaceItem(TAirconItem& item, const TAirconItem& dialog_item, int mouse_x, int mouse_y);

// What the moist air state dialog starts from.
inline constexpr std::string_view kDefaultAirText = "25/17";
inline constexpr std::string_view kFallbackAirText = "24/17";
inline constexpr double kStandardPressure = 101.325;  // kPa

// The dialog's own item: "Node1", named "Moist Air", at 25/17 and 101.325 kPa.
TPsyPoint DefaultPsyPoint();

// The dialog's temperature and pressure: the "db/wb" text is kept and read again whenever
// the pressure changes.
class TAirStateValues {
public:
    explicit TAirStateValues(TPsyPoint& point) : point_(point) {}

    // The state's dry and wet bulb as "%0.1f/%0.1f".
    std::string Temperature() const;
    // Keeps the text and reads it at the state's pressure; a text that does not read gives
    // the state of "24/17" instead.
    void SetTemperature(std::string_view text);
    double Pressure() const { return point_.State.pa; }
    // Reads the kept temperature text again at the new pressure.
    void SetPressure(double pa);

private:
    TPsyPoint& point_;
    std::string temperature_ = std::string(kDefaultAirText);
};

}  // namespace ovrel
