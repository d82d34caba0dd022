#pragma once
// The ranges of a coil's working conditions, as the main window's rows hold them (the air
// mass flow, the sections and the leaving air, which no row enters, within what the program
// can work out). The readers of data files refuse a document whose conditions lie outside.

#include <limits>
#include <string>
#include <string_view>

#include "core/geometry/GeometryLimits.h"

namespace ovrel::condition_limits {

inline constexpr InputRange kBarometer{"barometric pressure", 70, 120, "kPa"};
inline constexpr InputRange kAirOnTemperature{"entering air temperature", -30, 45, "degC"};
inline constexpr InputRange kAirOffTemperature{"leaving air temperature", -60, 99, "degC"};
// The largest face a designation gives (25 m by 50 m) at the highest face velocity.
inline constexpr InputRange kAirMassflow{"air mass flow", 0, 50000, "kg/s", true};
inline constexpr InputRange kEvaporating{"evaporating temperature", -40, 15, "degC"};
inline constexpr InputRange kCondensing{"condensing temperature", -40, 100, "degC"};
inline constexpr InputRange kTemperatureDifference{"superheat or subcooling", 0, 100, "K"};
inline constexpr InputRange kSections{"sections", 1, 1000, ""};
// The two-phase multiplier of the refrigerant pressure drop (10 for a refrigerant coil, 25 for
// an evaporator) and the refrigerant circulation ratio (1 for dry expansion, above for an
// overfed coil): no coil has a multiplier of 0 or less, or evaporates more than it is fed.
inline constexpr InputRange kTwoPhaseMultiplier{"two-phase pressure drop multiplier", 0, 1000, "",
                                                true};
inline constexpr InputRange kCirculationRatio{"refrigerant circulation ratio", 1, 100, ""};
inline constexpr InputRange kInletQuality{"inlet quality", 0, 1, ""};
// A wet bulb may stand this far above its dry bulb (rounding) before the state is refused.
inline constexpr double kWetBulbAboveDryBulb = 0.1;  // K

// The moist-air tools' inputs: the pressure of a moist-air state, the standard atmosphere's
// altitudes of the barometer's pressures (70...120 kPa), and the properties given as a pair
// that have a range of their own. Temperatures are checked by the state's validation.
inline constexpr double kUnbounded = std::numeric_limits<double>::infinity();
inline constexpr InputRange kMoistAirPressure{"barometric pressure", 60, 130, "kPa"};
inline constexpr InputRange kAltitude{"altitude", -1401.35, 3063.8, "m"};
inline constexpr InputRange kRelativeHumidity{"relative humidity", 0, 1, ""};
inline constexpr InputRange kMoistureContent{"moisture content", 0, kUnbounded, "kg/kg"};
inline constexpr InputRange kVapourPressure{"vapour pressure", 0, kUnbounded, "kPa"};
inline constexpr InputRange kSaturationPressure{"saturation pressure", 0, kUnbounded, "kPa", true};
inline constexpr InputRange kDensity{"density", 0, kUnbounded, "kg/m3", true};

}  // namespace ovrel::condition_limits

namespace ovrel {

// The range of a moist-air property given as one of an input pair, by its field name ("rh");
// nullptr for a property without one (temperatures, enthalpy).
const InputRange* MoistAirInputRange(std::string_view field);
// Why the pair of values the pair code names is no moist-air input: a value outside its
// range, or a wet bulb or dew point above the dry bulb, a dew point above the wet bulb. Empty for a sound pair or an unknown code.
std::string MoistAirPairProblem(int code, double x, double y);

}  // namespace ovrel
