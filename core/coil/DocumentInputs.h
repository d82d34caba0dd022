#pragma once
// The inputs of the coil document, one row each: the name scripts use (command-line option and
// batch column), the caption of the main window's row, the unit selection that shows the value,
// the range in base units, the default and the display format. Every default and help text of
// an input is written here once, and every range here or, for the conditions a data file holds
// too, in ConditionLimits.h; the document, the main window's rows and the command line read
// them from this table.

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "core/coil/ConditionLimits.h"
#include "core/geometry/GeometryLimits.h"

namespace ovrel {

// The inputs, in the order of the table.
enum class DocInput : std::uint8_t {
    Model,
    Maker,
    Barometer,
    AirOn,
    AirVolume,
    FaceVelocity,
    Refrigerant,
    EvapTemp,
    Superheat,
    CondensingTemp,
    Subcooling,
    DutyFactor,
    HoFactor,
    HiFactor,
    AirDPFactor,
    FluidDPFactor,
    DesignDuty,
    CalcMode,
};
inline constexpr std::size_t kDocInputCount = static_cast<std::size_t>(DocInput::CalcMode) + 1;

enum class InputKind : std::uint8_t {
    Text,     // a text (designation, maker name)
    Number,   // one number in base units
    AirPair,  // "db/wb" in degC, each number within the range
    Choice,   // an index into a list (refrigerant names, calculation modes)
};

inline constexpr double kNoLimit = std::numeric_limits<double>::infinity();
inline constexpr double kNoDefault = std::numeric_limits<double>::quiet_NaN();

struct InputDef {
    DocInput Id;
    InputKind Kind;
    const char* Name;         // option and batch column ("air-on"); "" when scripts do not set it
    const char* Key;          // the value's name in JSON output and settings ("Barometer")
    int Row;                  // row of the main window, 0 when it has none
    const char* Caption;      // the row's caption
    const char* RowUnits;     // the row's unit text ("kPa", "°C")
    const char* RowStyle;     // the row's style ("PE": with property editor, "NPE": without)
    const char* Selection;    // unit selection of the shown value ("air/vol_flow"), "" none
    InputRange Range;         // allowed values in base units, with the base unit in plain
                              // text ("m3/s", "degC") and the name messages give the value
    double Default;           // numeric default, kNoDefault when the input has none
    const char* DefaultText;  // text default ("25/17", "R22"), "" when numeric or none
    const char* Format;       // display format ("%0.3f")
    const char* Help;         // one line for help texts
};

// clang-format off
inline constexpr std::array<InputDef, kDocInputCount> kDocInputs = {{
    {DocInput::Model, InputKind::Text, "model", "Model", 1, "Coil Model", "", "PE", "",
     {"coil designation", -kNoLimit, kNoLimit, "", false},
     kNoDefault, "544 920 4r 12f 7c", "%s", "coil designation"},
    {DocInput::Maker, InputKind::Text, "maker", "Maker", 0, "", "", "", "",
     {"coil maker", -kNoLimit, kNoLimit, "", false},
     kNoDefault, "Typical", "%s", "coil maker"},
    {DocInput::Barometer, InputKind::Number, "barometer", "Barometer", 2, "Barometer", "kPa",
     "PE", "place/barom_pressure",
     {"barometric pressure", condition_limits::kBarometer.low, condition_limits::kBarometer.high,
      "kPa", false},
     101.325, "", "%0.3f", "barometric pressure, kPa"},
    {DocInput::AirOn, InputKind::AirPair, "air-on", "AirOn", 3, "On Coil", "°C", "PE", "air/t",
     {"entering air dry bulb/wet bulb", condition_limits::kAirOnTemperature.low,
      condition_limits::kAirOnTemperature.high, "degC", false},
     kNoDefault, "25/17", "%0.1f/%0.1f", "entering air dry bulb/wet bulb, degC"},
    {DocInput::AirVolume, InputKind::Number, "volume", "InletAirflow", 4, "Air Volume", "m³/s",
     "NPE", "air/vol_flow",
     {"air volume flow", 0.1, 20, "m3/s", false},
     kNoDefault, "", "%0.3f", "air volume flow, m3/s, instead of the face velocity"},
    {DocInput::FaceVelocity, InputKind::Number, "velocity", "AirFaceVelocity", 5, "Air Velocity",
     "m/s", "NPE", "air/v",
     {"face velocity", 0.5, 10, "m/s", false},
     2.5, "", "%0.3f", "face velocity, m/s"},
    {DocInput::Refrigerant, InputKind::Choice, "refrigerant", "RNumber", 6, "Refrigerant", "", "",
     "",
     {"refrigerant", -kNoLimit, kNoLimit, "", false},
     kNoDefault, "R22", "%s", "refrigerant"},
    {DocInput::EvapTemp, InputKind::Number, "evap", "te", 7, "Evaporating", "°C", "NPE", "ref/t",
     {"evaporating temperature", condition_limits::kEvaporating.low,
      condition_limits::kEvaporating.high, "degC", false},
     6.0, "", "%0.1f", "evaporating temperature, degC"},
    {DocInput::Superheat, InputKind::Number, "superheat", "sh", 0, "", "", "", "ref/dt",
     {"superheat", condition_limits::kTemperatureDifference.low,
      condition_limits::kTemperatureDifference.high, "K", false},
     7.5, "", "%0.1f", "superheat, K"},
    {DocInput::CondensingTemp, InputKind::Number, "condensing", "tc", 0, "", "", "", "ref/t",
     {"condensing temperature", condition_limits::kCondensing.low,
      condition_limits::kCondensing.high, "degC", false},
     45, "", "%0.1f", "condensing temperature, degC"},
    {DocInput::Subcooling, InputKind::Number, "subcooling", "sc", 0, "", "", "", "ref/dt",
     {"liquid subcooling", condition_limits::kTemperatureDifference.low,
      condition_limits::kTemperatureDifference.high, "K", false},
     5, "", "%0.1f", "liquid subcooling, K"},
    {DocInput::DutyFactor, InputKind::Number, "", "DutyFactor", 0, "", "", "", "",
     {"duty correction factor", 0, kNoLimit, "", true},
     1, "", "%0.3g", "duty correction factor"},
    {DocInput::HoFactor, InputKind::Number, "", "hoFactor", 0, "", "", "", "",
     {"air-side coefficient factor", 0, kNoLimit, "", true},
     1, "", "%0.3g", "air-side coefficient factor"},
    {DocInput::HiFactor, InputKind::Number, "", "hiFactor", 0, "", "", "", "",
     {"refrigerant-side coefficient factor", 0, kNoLimit, "", true},
     1, "", "%0.3g", "refrigerant-side coefficient factor"},
    {DocInput::AirDPFactor, InputKind::Number, "", "AirDPFactor", 0, "", "", "", "",
     {"air pressure drop factor", 0, kNoLimit, "", true},
     1, "", "%0.3g", "air pressure drop factor"},
    {DocInput::FluidDPFactor, InputKind::Number, "", "FluidDPFactor", 0, "", "", "", "",
     {"refrigerant pressure drop factor", 0, kNoLimit, "", true},
     1, "", "%0.3g", "refrigerant pressure drop factor"},
    {DocInput::DesignDuty, InputKind::Number, "duty", "DesignDuty", 8, "Design Duty", "kW", "PE",
     "hex/duty",
     {"design duty", 0.1, 500, "kW", false},
     20.0, "", "%0.1f", "design duty, kW"},
    {DocInput::CalcMode, InputKind::Choice, "", "CalcMode", 9, "Calculate", "", "", "",
     {"calculation mode", 0, 1, "", false},
     0, "", "%d", "calculation mode"},
}};
// clang-format on

// The names of the calculation modes, by mode.
inline constexpr std::array<const char*, 2> kCalcModeNames = {"Cooling Duty", "Coil Size"};

constexpr const InputDef& Input(DocInput id) {
    return kDocInputs[static_cast<std::size_t>(id)];
}

// The five correction factors, in the order the command line gives them (Q, ho, hi, airdp,
// fluiddp).
inline constexpr std::array<DocInput, 5> kFactorInputs = {DocInput::DutyFactor, DocInput::HoFactor,
                                                          DocInput::HiFactor, DocInput::AirDPFactor,
                                                          DocInput::FluidDPFactor};

// The input of that script name, or nullptr.
const InputDef* FindInput(std::string_view name);
// True when v lies in the input's range.
bool InRange(const InputDef& input, double v);
// "70...120 kPa", "above 0", "0...100 K": the range as help and messages show it.
std::string RangeText(const InputDef& input);
// An entering-air text "db/wb" or a dry bulb alone, checked against the AirOn range.
enum class AirPairCheck { Ok, NotNumbers, OutOfRange };
AirPairCheck CheckAirPair(std::string_view text);
// Why a value is refused: "130 is outside 70...120 kPa", "0 is not above 0"; the value as
// the user wrote it.
std::string RangeProblem(const InputDef& input, std::string_view value_text);
// The default as help shows it ("101.325", "25/17"), "" when the input has none.
std::string DefaultText(const InputDef& input);
// The main window's row specification ("Barometer; %0.3f; kPa; PE; 70; 120"); the choice rows
// take their items (refrigerant names, calculation modes) as given.
std::string RowSpecification(const InputDef& input, std::string_view items = {});

}  // namespace ovrel
