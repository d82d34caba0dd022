#pragma once
// The design settings without their window: the engineer's preferred values for sizing a coil
// (aspect ratio, face velocity, rows, fin density, fouling) and the typical inlet air and fluid
// temperatures. They are kept in the program's settings (section "CoilSettingsForm") and
// applied to the coil every time a coil is handed over.

#include <span>
#include <string>
#include <string_view>

#include "core/units/Units.h"

namespace ovrel {
class Settings;
class TCoilDocument;
class TCoil;
}

namespace ovrel::ui {

inline constexpr std::string_view kDesignSettingsSection = "CoilSettingsForm";

struct DesignSettingsValues {
    double Aspect = 1.4;          // finned length / fin height
    double FaceVelocity = 2.5;    // m/s
    std::string AirOn = "24.0/16.0";  // "db/wb", degC
    double FluidIn = 5.5;         // degC
    double Rows = 4;
    double Fins = 10;             // fins per inch
    bool UseFouling = true;
    bool operator==(const DesignSettingsValues&) const = default;
};

// The number edits of the window: what the edit holds a typed value to, what the handler then
// clamps to (rounding first where `whole`), the settings key and the display format.
enum class DesignField { Aspect, FaceVelocity, FluidIn, Rows, Fins };
struct DesignFieldDef {
    DesignField Field;
    const char* Page;     // "Auto Size", "Typical"
    const char* Caption;
    const char* Key;      // settings value name
    TUnitsType Units;
    const char* Format;
    double EditLo, EditHi;    // the edit's range (NaN: none)
    double ClampLo, ClampHi;  // the handler's clamp
    bool Whole;               // rounded to a whole number (halves to even) before the clamp
};
std::span<const DesignFieldDef> DesignFields();
const DesignFieldDef& DesignFieldOf(DesignField field);

// The range a typed value of the field must lie in: the edit's range narrowed to the
// handler's clamp, so that no typed value is changed to a limit without a word (NaN, NaN
// when the field's edit has no range).
struct DesignFieldRange {
    double Lo, Hi;
};
DesignFieldRange TypedRangeOf(DesignField field);

// The value an edit of the field holds after it was left with `typed`: held to the edit's
// range, rounded where whole, clamped.
double DesignFieldValue(DesignField field, double typed);
// A stored value held to the edit's range and the clamp, not rounded (the edit shows it as it
// was stored until it is left).
double DesignFieldHeld(DesignField field, double value);

// The inlet air text after it was left: "db/wb", or a dry bulb alone at 45 % relative
// humidity, at the pressure pa (kPa), written back as "%0.1f/%0.1f". A text that does not
// read raises InputError.
std::string NormalisedAirOn(std::string_view text, double pa);

// The coil's defaults: aspect, face velocity, rows, fins and air-on of its design defaults,
// the fluid temperature and fouling as the coil has them now ("Restore Defaults").
DesignSettingsValues DesignDefaults(const TCoil& coil);

// Reads the section (each value defaulting to DesignDefaults of the coil).
DesignSettingsValues LoadDesignSettings(const Settings& settings, const TCoil& coil);
void SaveDesignSettings(Settings& settings, const DesignSettingsValues& values);
// Aspect, face velocity, rows, fins (rounded) and fouling into the coil; the temperatures are
// kept in the settings only. The document is marked edited only when a value changed.
void ApplyDesignSettings(TCoilDocument& doc, const DesignSettingsValues& values);

// The hand-over: read the settings and apply them to the document's coil (the opener of the
// fin and tube editor does this every time); returns what was applied.
DesignSettingsValues HandOverDesignSettings(const Settings& settings, TCoilDocument& doc);
// The window's close: write the values, then apply them.
void CloseDesignSettings(Settings& settings, TCoilDocument& doc, const DesignSettingsValues& values);

}  // namespace ovrel::ui
