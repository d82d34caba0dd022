#pragma once
// The ranges of a coil's working conditions, as the main window's rows hold them (the air
// mass flow, the sections and the leaving air, which no row enters, within what the program
// can work out). The readers of data files refuse a document whose conditions lie outside.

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
inline constexpr InputRange kInletQuality{"inlet quality", 0, 1, ""};
// A wet bulb may stand this far above its dry bulb (rounding) before the state is refused.
inline constexpr double kWetBulbAboveDryBulb = 0.1;  // K

}  // namespace ovrel::condition_limits
