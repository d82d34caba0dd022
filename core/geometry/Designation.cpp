#include "core/geometry/Designation.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include "core/geometry/ModelRec.h"
#include "io/Format.h"

namespace ovrel {

namespace {

// Separators of a designation: blank, brackets, "-", "/", "x", "X", the lower-case unit
// letters "r", "f", "c" and every control character.
constexpr bool IsSeparator(char ch) {
    const auto c = static_cast<unsigned char>(ch);
    if (c < 0x20 || c == 0x7F) return true;
    switch (c) {
        case ' ':
        case '(':
        case ')':
        case '-':
        case '/':
        case 'x':
        case 'X':
        case 'r':
        case 'f':
        case 'c':
            return true;
        default:
            return false;
    }
}

constexpr bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Whether a "-" after this character is a minus sign: after a blank, a control character, an
// opening bracket, a "/", an "x" or another "-"; after a digit, a ")" or a value's letter
// ("r", "f", "c") it is a hyphen between values.
constexpr bool MinusSignBefore(char ch) {
    const auto c = static_cast<unsigned char>(ch);
    return c <= 0x20 || c == 0x7F || ch == '(' || ch == '/' || ch == 'x' || ch == 'X' || ch == '-';
}

// Scans one number at `pos`: an optional "+", digits, optionally "." and digits, optionally
// an exponent "e"/"E" with optional sign and digits. Returns false when no number starts
// at `pos`; otherwise `pos` ends after the number.
bool ScanNumber(std::string_view text, size_t& pos) {
    size_t p = pos;
    const size_t n = text.size();
    if (p < n && text[p] == '+') ++p;
    if (p >= n || !IsDigit(text[p])) return false;
    while (p < n && IsDigit(text[p])) ++p;
    if (p + 1 < n && text[p] == '.' && IsDigit(text[p + 1])) {
        p += 2;
        while (p < n && IsDigit(text[p])) ++p;
    }
    if (p < n && (text[p] == 'e' || text[p] == 'E')) {
        size_t q = p + 1;
        if (q < n && (text[q] == '+' || text[q] == '-')) ++q;
        if (q < n && IsDigit(text[q])) {
            while (q < n && IsDigit(text[q])) ++q;
            p = q;
        }
    }
    pos = p;
    return true;
}

// The value of a scanned number. One too large for a double reads as infinity and one too
// small as zero, so that it fails its range test instead of being taken.
double NumberValue(std::string_view number) {
    if (!number.empty() && number.front() == '+') number.remove_prefix(1);
    double value = 0;
    const auto res = std::from_chars(number.data(), number.data() + number.size(), value);
    if (res.ec == std::errc()) return value;
    // Out of range: decide between overflow and underflow by the decimal magnitude.
    size_t p = 0;
    while (p < number.size() && number[p] == '0') ++p;
    long magnitude = 0;
    while (p < number.size() && IsDigit(number[p])) ++p, ++magnitude;
    const size_t e = number.find_first_of("eE");
    if (e != std::string_view::npos) {
        long exponent = 0;
        auto r = std::from_chars(number.data() + e + 1 + (number[e + 1] == '+' ? 1 : 0),
                                 number.data() + number.size(), exponent);
        // Any exponent beyond a double's range decides alone (and cannot overflow the sum).
        constexpr long kBeyond = 100000;
        if (r.ec != std::errc()) exponent = number[e + 1] == '-' ? -kBeyond : kBeyond;
        exponent = std::clamp(exponent, -kBeyond, kBeyond);
        magnitude += exponent;
    }
    return magnitude > 0 ? std::numeric_limits<double>::infinity() : 0.0;
}

// Writes "%0.<digits>g" of `v` (at most 40 characters). A value whose shortest round-trip
// form has at most `digits` significant digits and whose exponent lies in -4..digits-1 is
// written in fixed notation from that shortest form, which gives the same text as rounding
// to `digits` digits (the two differ by far less than half a unit of the last digit) at a
// fraction of the cost; anything else goes through the general format of FormatGeneral.
char* WriteGeneral(char* out, char* end, double v, int digits) {
    if (v == 0) v = 0;  // negative zero is written as 0, as by the general format
    // Quickest of all: a value with at most three decimals that reads back exactly from
    // them, such as 533.4 or 740, is written from its scaled integer.
    constexpr double kScale[4] = {1, 10, 100, 1000};
    for (int d = 0; d < 4 && std::fabs(v) < 1e12; ++d) {
        const double m = v * kScale[d];
        if (m != std::trunc(m) || m / kScale[d] != v) continue;
        char digitsBuf[24];
        const auto magnitude = static_cast<long long>(std::fabs(m));
        int decimals = d;
        int n =
            static_cast<int>(std::to_chars(digitsBuf, digitsBuf + 24, magnitude).ptr - digitsBuf);
        while (decimals > 0 && n > 1 && digitsBuf[n - 1] == '0') --n, --decimals;
        if (magnitude == 0 || n > digits) break;
        if (std::signbit(v)) *out++ = '-';
        if (n <= decimals) {  // below 1: "0.0..." then the digits
            *out++ = '0';
            *out++ = '.';
            for (int i = n; i < decimals; ++i) *out++ = '0';
            return std::copy(digitsBuf, digitsBuf + n, out);
        }
        out = std::copy(digitsBuf, digitsBuf + (n - decimals), out);
        if (decimals > 0) {
            *out++ = '.';
            out = std::copy(digitsBuf + (n - decimals), digitsBuf + n, out);
        }
        return out;
    }
    if (std::isfinite(v)) {
        char sci[40];
        const char* stop =
            std::to_chars(sci, sci + sizeof sci, v, std::chars_format::scientific).ptr;
        const char* p = sci;
        const bool negative = *p == '-';
        if (negative) ++p;
        char mantissa[24];
        int k = 0;
        mantissa[k++] = *p++;
        if (*p == '.')
            for (++p; p < stop && *p != 'e' && k < 24; ++p) mantissa[k++] = *p;
        int exponent = 0;
        if (p < stop && *p == 'e') {
            ++p;
            const bool minus = *p == '-';
            if (*p == '-' || *p == '+') ++p;
            std::from_chars(p, stop, exponent);
            if (minus) exponent = -exponent;
        }
        if (k <= digits && exponent >= -4 && exponent < digits) {
            if (negative) *out++ = '-';
            if (exponent >= 0) {
                for (int i = 0; i <= exponent; ++i) *out++ = i < k ? mantissa[i] : '0';
                if (k > exponent + 1) {
                    *out++ = '.';
                    for (int i = exponent + 1; i < k; ++i) *out++ = mantissa[i];
                }
            } else {
                *out++ = '0';
                *out++ = '.';
                for (int i = 0; i < -exponent - 1; ++i) *out++ = '0';
                for (int i = 0; i < k; ++i) *out++ = mantissa[i];
            }
            return out;
        }
    }
    const std::string text = FormatGeneral(v, digits);
    const size_t n = std::min(text.size(), static_cast<size_t>(end - out));
    return std::copy(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(n), out);
}

struct RangeTest {
    double CoilSize::*field;
    double scale;
    double low;
    double high;
    int code;
};

// In the order of the text: height and length in mm, then rows, fins per inch, circuits.
constexpr RangeTest kRanges[5] = {
    {&CoilSize::Height, 0.001, 0.00625, 25, kDesignationHeight},
    {&CoilSize::Length, 0.001, 0.1, 50, kDesignationLength},
    {&CoilSize::Rows, 1, 1, 20, kDesignationRows},
    {&CoilSize::FinsPerInch, 1, 0, 30, kDesignationFinsPerInch},
    {&CoilSize::Circuits, 1, 1, 1600, kDesignationCircuits},
};

}  // namespace

void ParseDesignation(std::string_view text, CoilSize& size, int& code) {
    const CoilSize incoming = size;
    code = kDesignationOk;
    size_t pos = 0;
    for (const RangeTest& r : kRanges) {
        while (pos < text.size() && IsSeparator(text[pos])) ++pos;
        const size_t start = pos;
        // Every value of a designation is positive: a "-" directly before a number is a minus
        // sign, not the hyphen between two values ("544-720"), unless it follows a number or
        // its letter ("4r-12f").
        if (pos > 0 && text[pos - 1] == '-' && pos < text.size() && IsDigit(text[pos]) &&
            (pos == 1 || MinusSignBefore(text[pos - 2]))) {
            size = incoming;
            code = kDesignationUnreadable;
            return;
        }
        // A number must end at a separator or the end of the text; anything else makes the
        // whole run up to the next separator one token that is not a number.
        if (pos >= text.size() || !ScanNumber(text, pos) ||
            (pos < text.size() && !IsSeparator(text[pos]))) {
            size = incoming;
            code = kDesignationUnreadable;
            return;
        }
        const double value = NumberValue(text.substr(start, pos - start)) * r.scale;
        size.*r.field = value;
        if (!(value >= r.low && value <= r.high)) code = r.code;
    }
}

std::string_view DesignationErrorText(int code) {
    switch (code) {
        case kDesignationOk:
            return "read and all values in range";
        case kDesignationUnreadable:
            return "text unreadable (fewer than five numbers, a number with a minus sign, or a token that "
                   "is not a number)";
        case kDesignationFinsPerInch:
            return "fins per inch outside 0..30";
        case kDesignationHeight:
            return "height outside 6.25 mm..25 m";
        case kDesignationLength:
            return "length outside 0.1..50 m";
        case kDesignationRows:
            return "rows outside 1..20";
        case kDesignationCircuits:
            return "circuits outside 1..1600";
        default:
            return {};
    }
}

std::string FormatDesignation(const CoilSize& s) {
    // "%0.6g x %0.6g  %0.4gr  %0.6gf  %0.4gc", written straight into one buffer: every
    // recalculation writes it, so it is kept cheap.
    struct Part {
        double value;
        int digits;
        std::string_view after;
    };
    const Part parts[5] = {{s.Height * 1000, 6, " x "},
                           {s.Length * 1000, 6, "  "},
                           {s.Rows, 4, "r  "},
                           {s.FinsPerInch, 6, "f  "},
                           {s.Circuits, 4, "c"}};
    char buf[5 * 48];
    char* out = buf;
    for (const Part& p : parts) {
        out = WriteGeneral(out, buf + sizeof buf, p.value, p.digits);
        out = std::copy(p.after.begin(), p.after.end(), out);
    }
    return std::string(buf, out);
}

DesignationStyle DesignationStyleOf(std::string_view maker) {
    struct Entry {
        std::string_view name;
        DesignationStyle style;
    };
    static constexpr Entry kStyles[] = {
        {"Dorvane", DesignationStyle::Dorvane}, {"ZQ", DesignationStyle::ZQ},
        {"PLM", DesignationStyle::PLM},         {"Saltmere", DesignationStyle::Saltmere},
        {"QVR", DesignationStyle::QVR},
    };
    for (const Entry& e : kStyles)
        if (EqualNoCase(e.name, maker)) return e.style;
    return DesignationStyle::None;
}

std::string MakerDesignation(const TModelRec& rec) {
    const DesignationStyle style = DesignationStyleOf(rec.Mnf);
    if (style == DesignationStyle::None) return {};
    const double tubesHigh = rec.fHeight / rec.Sy;  // not rounded: the layout rounds it
    const double finPitchMm = 25.4 / rec.fpi;
    const double heightInches = rec.fHeight * 1000 / 25.4;
    const int tubeNumber = rec.Tube < 100 ? rec.Tube : rec.Tube - 100;
    switch (style) {
        case DesignationStyle::Dorvane: {
            // Tube outside diameter in tenths of a millimetre.
            const double tenths = rec.Tube < 100 ? rec.Tube * 254.0 / 8.0 : (rec.Tube - 100) * 10.0;
            const auto tubeSize = static_cast<long long>(RoundHalfEven(tenths));
            return Format("%s  %3.3d%2.0f / %0.0f / %2.1f / %2.2f / %4.0f %s/%s (%0.4g)",
                          DorvaneCoilTypeName(rec.Code), tubeSize, rec.Sx * 1000, tubesHigh,
                          rec.Rows, rec.fpi, rec.fLength * 1000, MaterialCode(rec.Mf),
                          MaterialCode(rec.Mc), rec.Circ);
        }
        case DesignationStyle::ZQ:
            return Format("%d %s %0.0f x %0.0f x %0.1fr x %0.2ff - %0.4gc (%s/%s/%s)", tubeNumber,
                          ZqCoilTypeName(rec.Code), heightInches, rec.fLength * 1000, rec.Rows,
                          rec.fpi, rec.Circ, MaterialCode(rec.Mt), MaterialCode(rec.Mf),
                          MaterialCode(rec.Mc));
        case DesignationStyle::PLM:
            return Format("%0.0f - %0.0f - %0.1f / %0.4g - %0.0fc", tubesHigh, rec.fLength * 100,
                          rec.Rows, finPitchMm, rec.Circ);
        case DesignationStyle::Saltmere:
            return Format("SLT%d  %0.0f\" x %0.0fmm x %0.1fr x %0.2ff - %0.4gc", tubeNumber,
                          heightInches, rec.fLength * 1000, rec.Rows, rec.fpi, rec.Circ);
        case DesignationStyle::QVR:
            return Format("%0.0fT %0.1fNR %0.0fA %0.0fP %0.0fNC", tubesHigh, rec.Rows,
                          rec.fLength * 1000, finPitchMm, rec.Circ);
        case DesignationStyle::None:
            break;
    }
    return {};
}

}  // namespace ovrel
