#pragma once
// The ranges of the geometry's values: the widest the program works with. The readers of data
// files and the command line refuse a value outside them, so that no impossible coil (a
// thousand-metre fin, 1e20 rows, a tube wider than its pitch) is ever rated.

#include <string>
#include <string_view>

namespace ovrel {

struct TModelRec;

// A closed range low...high, or with `above_low` the half-open one above low up to high.
// Values that are not finite are outside every range.
struct InputRange {
    std::string_view name;  // as a message names the value, "rows"
    double low;
    double high;
    std::string_view unit;  // "m", or empty
    bool above_low = false;

    bool Contains(double value) const;
    // "1...100", "above 0 and at most 100 m", "at least 0 kg/kg" (no upper limit).
    std::string Text() const;
    // Empty when the value is within the range, else "rows 1e+20 is outside 1...100",
    // "tube pitch 0 must be above 0 and at most 1 m" or "area factor -1 is not above 0".
    std::string Outside(double value) const;
    // The words between a value and Text() in a message: "is outside" before a closed range
    // "low...high", "must be" before the others ("above 0 and at most 1 m").
    std::string_view ProblemWords() const;
};

namespace geometry_limits {
inline constexpr InputRange kHeight{"finned height", 0, 100, "m", true};
inline constexpr InputRange kLength{"finned length", 0, 100, "m", true};
inline constexpr InputRange kRows{"rows", 1, 100, ""};
inline constexpr InputRange kFinsPerInch{"fin density", 0, 100, "fins per inch", true};
inline constexpr InputRange kCircuits{"circuits", 1, 1600, ""};
inline constexpr InputRange kRowPitch{"row pitch", 0, 1, "m", true};
inline constexpr InputRange kTubePitch{"tube pitch", 0, 1, "m", true};
inline constexpr InputRange kInsideDiameter{"tube inside diameter", 0, 0.2, "m", true};
inline constexpr InputRange kOutsideDiameter{"tube outside diameter", 0, 0.2, "m", true};
inline constexpr InputRange kFinThickness{"fin thickness", 0, 0.01, "m", true};
inline constexpr InputRange kAreaFactor{"area factor", 0, 10, "", true};
inline constexpr InputRange kCasingThickness{"casing thickness", 0, 0.1, "m"};
}  // namespace geometry_limits

// Why a model record cannot be a coil: the first value outside its range, or an inside
// diameter not below the outside diameter, a tube pitch not above the outside diameter or a
// fin not thinner than the fin pitch. Empty for a sound record.
std::string ModelRecordProblem(const TModelRec& rec);

}  // namespace ovrel
