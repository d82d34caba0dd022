#include "ui/tools/designsettings/DesignSettings.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/coil/CoilDocument.h"
#include "core/fluids/Psychro.h"
#include "io/Error.h"
#include "io/Format.h"
#include "io/Settings.h"

namespace ovrel::ui {
namespace {

constexpr double kNone = std::numeric_limits<double>::quiet_NaN();

// clang-format off
constexpr DesignFieldDef kFields[] = {
    {DesignField::Aspect, "Auto Size", "Aspect Ratio", "DesignAspect", utNone, "%0.1f", 0.2, 5, 0.5, 5, false},
    {DesignField::FaceVelocity, "Auto Size", "Face Velocity", "DesignVf", utVelocity, "%0.2f", 0.2, 5, 1, 5, false},
    {DesignField::FluidIn, "Typical", "Inlet Fluid Temp", "DesignFluidIn", utTemperature, "%0.1f", kNone, kNone, -60, 250, true},
    {DesignField::Rows, "Typical", "Rows Deep", "DesignRows", utNone, "%0.1f", 3, 6, 1, 6, true},
    {DesignField::Fins, "Typical", "Fin Density", "DesignFins", utFinDensity, "%0.4f", 8, 12, 8, 12, true},
};
// clang-format on

constexpr const char* kAirOnKey = "DesignAirOn";
constexpr const char* kFoulingKey = "UseFouling";

}  // namespace

std::span<const DesignFieldDef> DesignFields() { return kFields; }

const DesignFieldDef& DesignFieldOf(DesignField field) { return kFields[static_cast<int>(field)]; }

DesignFieldRange TypedRangeOf(DesignField field) {
    const DesignFieldDef& def = DesignFieldOf(field);
    if (std::isnan(def.EditLo)) return {kNone, kNone};
    return {std::max(def.EditLo, def.ClampLo), std::min(def.EditHi, def.ClampHi)};
}

double DesignFieldValue(DesignField field, double typed) {
    const DesignFieldDef& def = DesignFieldOf(field);
    double v = typed;
    if (!std::isnan(def.EditLo)) v = std::clamp(v, def.EditLo, def.EditHi);
    if (def.Whole) v = RoundHalfEven(v);
    return std::clamp(v, def.ClampLo, def.ClampHi);
}

double DesignFieldHeld(DesignField field, double value) {
    const DesignFieldDef& def = DesignFieldOf(field);
    double v = value;
    if (!std::isnan(def.EditLo)) v = std::clamp(v, def.EditLo, def.EditHi);
    return std::clamp(v, def.ClampLo, def.ClampHi);
}

std::string NormalisedAirOn(std::string_view text, double pa) {
    const MoistAirState air = ReadDesignAirText(text, pa);
    if (!std::isfinite(air.db) || !std::isfinite(air.wb))
        throw InputError("Inlet air: the text \"" + std::string(text) + "\" gives no air state");
    return AirText(air, "%0.1f");
}

DesignSettingsValues DesignDefaults(const TCoil& coil) {
    DesignSettingsValues v;
    v.Aspect = coil.DefaultDesignAspect;
    v.FaceVelocity = coil.DefaultDesignVf;
    v.Rows = coil.DefaultDesignRows;
    v.Fins = coil.DefaultDesignFins;
    v.AirOn = coil.DefaultAirOnText;
    v.FluidIn = coil.DesignFluidIn;
    v.UseFouling = coil.UseFouling;
    return v;
}

DesignSettingsValues LoadDesignSettings(const Settings& settings, const TCoil& coil) {
    const DesignSettingsValues d = DesignDefaults(coil);
    const std::string_view s = kDesignSettingsSection;
    DesignSettingsValues v;
    auto number = [&](DesignField field, double fallback) {
        const double read = settings.ReadFloat(s, DesignFieldOf(field).Key, fallback);
        return DesignFieldHeld(field, std::isfinite(read) ? read : fallback);
    };
    v.Aspect = number(DesignField::Aspect, d.Aspect);
    v.FaceVelocity = number(DesignField::FaceVelocity, d.FaceVelocity);
    v.Rows = number(DesignField::Rows, d.Rows);
    v.Fins = number(DesignField::Fins, d.Fins);
    v.FluidIn = number(DesignField::FluidIn, d.FluidIn);
    v.AirOn = settings.ReadString(s, kAirOnKey, d.AirOn);
    v.UseFouling = settings.ReadBool(s, kFoulingKey, d.UseFouling);
    return v;
}

void SaveDesignSettings(Settings& settings, const DesignSettingsValues& v) {
    const std::string_view s = kDesignSettingsSection;
    settings.WriteFloat(s, DesignFieldOf(DesignField::Aspect).Key, v.Aspect);
    settings.WriteFloat(s, DesignFieldOf(DesignField::FaceVelocity).Key, v.FaceVelocity);
    settings.WriteFloat(s, DesignFieldOf(DesignField::Rows).Key, v.Rows);
    settings.WriteFloat(s, DesignFieldOf(DesignField::Fins).Key, v.Fins);
    settings.WriteFloat(s, DesignFieldOf(DesignField::FluidIn).Key, v.FluidIn);
    settings.WriteString(s, kAirOnKey, v.AirOn);
    settings.WriteBool(s, kFoulingKey, v.UseFouling);
}

void ApplyDesignSettings(TCoilDocument& doc, const DesignSettingsValues& v) {
    // Values that change nothing leave the document as it was (the document's operation).
    doc.SetDesignValues({v.Aspect, v.FaceVelocity, v.Rows,
                         static_cast<std::int32_t>(Round(v.Fins)), v.UseFouling});
}

DesignSettingsValues HandOverDesignSettings(const Settings& settings, TCoilDocument& doc) {
    DesignSettingsValues v = LoadDesignSettings(settings, doc.Coil());
    ApplyDesignSettings(doc, v);
    return v;
}

void CloseDesignSettings(Settings& settings, TCoilDocument& doc, const DesignSettingsValues& values) {
    SaveDesignSettings(settings, values);
    ApplyDesignSettings(doc, values);
}

}  // namespace ovrel::ui
