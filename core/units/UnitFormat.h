#pragma once
// Text output of a displayed quantity in its selection's unit. Each call first refreshes the
// selection from the unit tables and converts the base value for display; unless the
// fixed-format flag is set, the selection's Format is replaced by AutoFormat of the value.

#include <string>
#include <string_view>

#include "core/units/UnitSelections.h"

namespace ovrel {

// The formatted display value, then the pattern filled with that text and the unit name,
// e.g. FormatQuantity("Barometer\t%s\t%s", sel, true, 101.325) -> "Barometer\t101.325\tkPa".
std::string FormatQuantity(std::string_view pattern, UnitSelection& selection, bool fixed_format,
                           double value);
// As FormatQuantity for a pair a/b; the automatic format is chosen from a.
std::string FormatRange(std::string_view pattern, UnitSelection& selection, bool fixed_format,
                        double a, double b);
// The formatted display value, followed by separator and unit name when with_unit is set.
std::string FormatValue(UnitSelection& selection, bool with_unit, std::string_view separator,
                        bool fixed_format, double value);
// The pair a/b, followed by separator and unit name when with_unit is set.
std::string FormatRangeValue(UnitSelection& selection, bool with_unit, std::string_view separator,
                             bool fixed_format, double a, double b);

// The same with the automatic format (the form the reports use most).
inline std::string FormatQuantity(std::string_view pattern, UnitSelection& selection, double value) {
    return FormatQuantity(pattern, selection, false, value);
}
inline std::string FormatRange(std::string_view pattern, UnitSelection& selection, double a, double b) {
    return FormatRange(pattern, selection, false, a, b);
}
inline std::string FormatValue(UnitSelection& selection, std::string_view separator, double value) {
    return FormatValue(selection, true, separator, false, value);
}

}  // namespace ovrel
