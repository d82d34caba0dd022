#pragma once
// Locale-independent number formatting and reading.
//
// Format() takes the printf-style patterns used throughout the system ("%0.3f", "%0.6g",
// "%3.3d", "%S", "%4.0f", "%%" ...) and always writes "." as the decimal point, whatever
// the process locale. ParseDouble() reads "." only. Round() is to nearest, ties to even.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace ovrel {

// One argument of Format(): an integer, a floating-point number or a text.
class FormatArg {
public:
    template <class T>
        requires std::is_integral_v<T>
    FormatArg(T v) : value_(static_cast<long long>(v)) {}
    FormatArg(double v) : value_(v) {}
    FormatArg(float v) : value_(static_cast<double>(v)) {}
    FormatArg(std::string_view v) : value_(v) {}
    FormatArg(const std::string& v) : value_(std::string_view(v)) {}
    FormatArg(const char* v) : value_(std::string_view(v)) {}

    const std::variant<long long, double, std::string_view>& value() const { return value_; }

private:
    std::variant<long long, double, std::string_view> value_;
};

// Formats with a printf-style pattern. Conversions: d i u x X (integers), f e E g G (numbers),
// s S (texts), %% (a percent sign). Flags "-", "+", " ", "0", width and ".precision" as printf.
// An integer given for a number conversion is converted; a number given for an integer
// conversion, a missing argument or an unknown conversion raises ovrel::Error.
std::string FormatArgs(std::string_view pattern, std::span<const FormatArg> args);

template <class... Args>
std::string Format(std::string_view pattern, const Args&... args) {
    const FormatArg list[] = {FormatArg(args)..., FormatArg(0)};
    return FormatArgs(pattern, std::span<const FormatArg>(list, sizeof...(Args)));
}

// "%0.<digits>f" of a number.
std::string FormatFixed(double value, int digits);
// "%0.<digits>g" of a number.
std::string FormatGeneral(double value, int digits);
// The shortest text that reads back to exactly the same double ("nan", "inf", "-inf" for
// the special values). Used for files and JSON.
std::string FormatRoundTrip(double value);

// The same texts written into a caller's buffer [first, last), for rows of many numbers: no
// allocation. Each gives exactly the text of its counterpart (FormatRoundTrip, FormatFixed,
// FormatGeneral, Format("%d")) and returns the end of what it wrote, or nullptr (nothing
// written that counts) when the buffer is too small. kRoundTripChars always suffices for a
// round-trip text and an integer; a fixed text needs about 310 + digits for the largest
// numbers.
inline constexpr std::size_t kRoundTripChars = 32;
char* FormatRoundTripTo(char* first, char* last, double value);
char* FormatFixedTo(char* first, char* last, double value, int digits);
char* FormatGeneralTo(char* first, char* last, double value, int digits);
char* FormatIntegerTo(char* first, char* last, long long value);
// Appends FormatRoundTrip(value), or the whole number, to a text.
void AppendRoundTrip(std::string& out, double value);
void AppendInteger(std::string& out, long long value);

// Reads a whole text as a number: leading and trailing blanks are ignored, "." is the only
// decimal point, a leading "+" is allowed, exponents "e"/"E" are allowed. Returns nothing
// when the text is empty or anything else is left over. "nan" and "inf" are not accepted.
std::optional<double> ParseDouble(std::string_view text);
// Reads a whole text as a decimal integer (blanks around it ignored).
std::optional<long long> ParseInteger(std::string_view text);

// Round to nearest, ties to even (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
double RoundHalfEven(double value);
// Round() as an integer; raises ovrel::DataError when the value is not finite or out of range.
std::int64_t Round(double value);
// Drops the fraction; raises ovrel::DataError when the value is not finite or out of range.
std::int64_t Trunc(double value);

// Text helpers shared by the readers.
std::string_view TrimView(std::string_view text);
std::string Trim(std::string_view text);
bool EqualNoCase(std::string_view a, std::string_view b);
std::string ToUpper(std::string_view text);
std::string ToLower(std::string_view text);
// Escapes "&", "<", ">" and the double quote, for XML and HTML texts and attribute values.
std::string MarkupEscape(std::string_view text);
// Appends a Unicode code point to a text as UTF-8.
void AppendUtf8(std::string& out, std::uint32_t code_point);
// UTF-16 code units (two bytes each, without a byte order mark) as UTF-8; a broken surrogate
// becomes U+FFFD and an odd last byte is dropped.
std::string Utf16ToUtf8(std::string_view bytes, bool big_endian);

}  // namespace ovrel
