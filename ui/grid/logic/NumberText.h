#pragma once
// The number rules shared by the entry grid's rows and the formatted edit: format classes,
// cleaning of typed numeric text, the automatic format, formatting by format type, holding a
// typed number to its limits and the typing filter. Plain C++, no window types.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace ovrel::ui {

// How a real value is formatted.
enum TFormatType : std::uint8_t {
    ft_Auto = 0,          // the automatic format
    ft_Fixed = 1,         // the row's format
    ft_AutoOverride = 2,  // automatic for small values, the row's format for large ones
    ft_Manual = 3,        // the row's format, never replaced by the unit's format
};

// A format text classified by the characters it contains (case ignored). A format can be of
// several classes ("%0.1f/%0.1f" is pair and real); each user picks its own order.
struct FormatClass {
    bool pair = false;     // contains "/"
    bool integer = false;  // contains "d"
    bool real = false;     // contains "f" or "g"
    bool general = false;  // contains "g": an exponent may be typed
    bool text = false;     // contains "s"
};
FormatClass ClassOfFormat(std::string_view format);

// The digit that follows the first "." of a format; 0 when there is none or it is no digit.
int DecimalsOf(std::string_view format);
// The part of a pair format before its first "/" (the whole format when it has none).
std::string_view FirstHalf(std::string_view format);

// A value of a row or an edit: a double, an integer, a boolean or a text.
using GridValue = std::variant<double, long long, bool, std::string>;
// The value's text ("True"/"False" for booleans, the shortest exact text for doubles).
std::string ValueText(const GridValue& value);
// The value as a number (a text is read as a number); nothing when it is not one.
std::optional<double> ValueNumber(const GridValue& value);

// Cleans typed numeric text before it is read: blanks removed, an empty text read as "0",
// stray minus signs, second points and second exponents dropped, "e5" read as "1E5". A text
// with "/" is cleaned half by half.
std::string CleanNumericText(std::string_view text);
// Cleans and reads one number; nothing when the cleaned text is still not a number.
std::optional<double> ReadCleanNumber(std::string_view text);

// The number of decimals of the automatic format of a value with `sig_digs` significant
// digits: below 10 two more than the place of the first non-zero decimal, else the
// significant digits left after the whole part. At most 12.
int AutoDecimals(double value, int sig_digs);
std::string AutoNumberFormat(double value, int sig_digs);

// The formatting state of a number: the format, its type, its significant digits, the
// decimals of its format and the unit conversion (display = offset + factor * base).
struct NumberRules {
    std::string_view format;
    TFormatType format_type = ft_Fixed;
    int sig_digs = 5;
    int decimals = 0;
    double factor = 1.0;
    double offset = 0.0;
};

// A display value written by the rules: an integer-class format rounds it; a real-class
// format by the format type. Nothing when the format is of neither class or fails.
std::optional<std::string> FormatDisplayNumber(const NumberRules& rules, double display);
// The same for a value given in base units.
std::optional<std::string> FormatBaseNumber(const NumberRules& rules, double base);
// The pair text "a/b" of two display values with a pair format (one value: the first half).
std::optional<std::string> FormatDisplayPair(std::string_view format, double a,
                                             std::optional<double> b);

// The value of a numeric text in base units: the text cleaned, read, converted to base;
// an integer-class format gives an integer. A text that cannot be read stays the text.
GridValue NumberValueOfText(const NumberRules& rules, std::string_view text);
// The base-unit pair of a pair text: "a/b" formatted with the pair format, a single number
// with "%0.04g"; an empty text is "0.0/0.0". A text that cannot be read stays the text.
GridValue PairValueOfText(const NumberRules& rules, std::string_view text);
// The display text of a base-unit value; nothing when it cannot be made.
std::optional<std::string> NumberTextOfValue(const NumberRules& rules, const GridValue& value);
// The display text of a base-unit pair given as "a/b" (or one number).
std::optional<std::string> PairTextOfValue(const NumberRules& rules, const GridValue& value);

// Holds a typed number to display limits lo...hi. No limits when both are 0 or they are
// equal within 1e-5; a number up to 0.5 % outside a non-zero limit stands as typed.
struct HeldNumber {
    double value = 0.0;
    bool held = false;  // the number was replaced by a limit
};
HeldNumber HoldToLimits(double value, double lo, double hi);

// The side of the display limits lo...hi on which a typed number lies. No limits when both
// are 0 or they are equal within 1e-5 (as for HoldToLimits); a number counts as on a limit
// when it misses it only by the rounding of a unit conversion (a billionth of the limit).
enum class LimitSide { Within, BelowLow, AboveHigh };
LimitSide SideOfLimits(double value, double lo, double hi);
// Why a typed text is not taken: "15 °C is the upper limit", "-30 °C is the lower limit" -
// the limit it passes, in display units with up to six significant digits, and the unit name
// when there is one. Each number of a pair is checked, the first one outside names its limit.
// Nothing when the numbers lie within the limits, or when the text does not read as numbers.
std::optional<std::string> LimitRefusal(std::string_view typed, const FormatClass& format_class,
                                        double lo, double hi, std::string_view unit_name);

// Whether a typed character fits the format's class (pair, integer, real, text in that order).
bool AcceptsTypedChar(const FormatClass& format_class, char32_t ch);

}  // namespace ovrel::ui
