#include "io/Format.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include "io/Error.h"

namespace ovrel {

namespace {

struct Conversion {
    bool left = false;
    bool plus = false;
    bool space = false;
    bool zero = false;
    int width = 0;
    int precision = -1;
    char conv = 0;
};

std::string ToCharsFloat(double v, std::chars_format f, int precision) {
    char buf[400];  // enough for "%0.60f" of 1e308
    auto res = std::to_chars(buf, buf + sizeof buf, v, f, precision);
    if (res.ec != std::errc()) throw Error("number too long to format");
    return std::string(buf, res.ptr);
}

std::string SpecialText(double v, bool upper) {
    if (std::isnan(v)) return upper ? "NAN" : "nan";
    return v < 0 ? (upper ? "-INF" : "-inf") : (upper ? "INF" : "inf");
}

// Body of a number conversion without sign handling of the flags.
std::string FloatBody(double v, const Conversion& s) {
    const bool upper = s.conv == 'E' || s.conv == 'G';
    if (!std::isfinite(v)) return SpecialText(v, upper);
    if (v == 0) v = 0;  // negative zero (a typed "-0", a product with 0) shows as 0
    int p = s.precision < 0 ? 6 : s.precision;
    if (p > 60) p = 60;
    std::string out;
    switch (s.conv) {
        case 'f':
        case 'F': out = ToCharsFloat(v, std::chars_format::fixed, p); break;
        case 'e':
        case 'E': out = ToCharsFloat(v, std::chars_format::scientific, p); break;
        default:  // g G
            out = ToCharsFloat(v, std::chars_format::general, p == 0 ? 1 : p);
            break;
    }
    if (upper)
        for (char& c : out)
            if (c == 'e') c = 'E';
    return out;
}

std::string IntBody(long long v, const Conversion& s) {
    const bool hex = s.conv == 'x' || s.conv == 'X';
    unsigned long long mag = v < 0 ? 0ULL - static_cast<unsigned long long>(v)
                                   : static_cast<unsigned long long>(v);
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, mag, hex ? 16 : 10);
    std::string digits(buf, res.ptr);
    if (s.conv == 'X')
        for (char& c : digits)
            if (c >= 'a' && c <= 'f') c = static_cast<char>(c - 'a' + 'A');
    if (s.precision >= 0 && static_cast<int>(digits.size()) < s.precision)
        digits.insert(0, static_cast<size_t>(s.precision) - digits.size(), '0');
    if (s.precision == 0 && v == 0) digits.clear();
    return (v < 0 ? "-" : "") + digits;
}

void Pad(std::string& out, std::string body, const Conversion& s, bool numeric, bool zero_ok) {
    if (numeric && !body.empty() && body[0] != '-') {
        if (s.plus)
            body.insert(0, 1, '+');
        else if (s.space)
            body.insert(0, 1, ' ');
    }
    const int len = static_cast<int>(body.size());
    if (len >= s.width) {
        out += body;
        return;
    }
    const size_t fill = static_cast<size_t>(s.width - len);
    if (s.left) {
        out += body;
        out.append(fill, ' ');
    } else if (s.zero && numeric && zero_ok) {
        size_t sign = (!body.empty() && (body[0] == '-' || body[0] == '+' || body[0] == ' ')) ? 1 : 0;
        out += body.substr(0, sign);
        out.append(fill, '0');
        out += body.substr(sign);
    } else {
        out.append(fill, ' ');
        out += body;
    }
}

[[noreturn]] void Fail(std::string_view pattern, const char* why) {
    throw Error(std::string("format \"") + std::string(pattern) + "\": " + why);
}

}  // namespace

std::string FormatArgs(std::string_view pattern, std::span<const FormatArg> args) {
    std::string out;
    out.reserve(pattern.size() + 16);
    size_t next_arg = 0;
    for (size_t i = 0; i < pattern.size(); ++i) {
        char c = pattern[i];
        if (c != '%') {
            out += c;
            continue;
        }
        if (++i >= pattern.size()) Fail(pattern, "ends with %");
        if (pattern[i] == '%') {
            out += '%';
            continue;
        }
        Conversion s;
        for (; i < pattern.size(); ++i) {
            char f = pattern[i];
            if (f == '-') s.left = true;
            else if (f == '+') s.plus = true;
            else if (f == ' ') s.space = true;
            else if (f == '0') s.zero = true;
            else if (f == '#') continue;
            else break;
        }
        while (i < pattern.size() && pattern[i] >= '0' && pattern[i] <= '9')
            s.width = s.width * 10 + (pattern[i++] - '0');
        if (i < pattern.size() && pattern[i] == '.') {
            ++i;
            s.precision = 0;
            while (i < pattern.size() && pattern[i] >= '0' && pattern[i] <= '9')
                s.precision = s.precision * 10 + (pattern[i++] - '0');
        }
        if (s.width > 1000 || s.precision > 1000) Fail(pattern, "width too large");
        if (i >= pattern.size()) Fail(pattern, "incomplete conversion");
        s.conv = pattern[i];
        if (next_arg >= args.size()) Fail(pattern, "missing argument");
        const auto& arg = args[next_arg++].value();
        switch (s.conv) {
            case 'd':
            case 'i':
            case 'u':
            case 'x':
            case 'X': {
                const long long* v = std::get_if<long long>(&arg);
                if (!v) Fail(pattern, "integer conversion of a non-integer");
                Pad(out, IntBody(*v, s), s, true, s.precision < 0);
                break;
            }
            case 'f':
            case 'F':
            case 'e':
            case 'E':
            case 'g':
            case 'G': {
                double v;
                if (const double* d = std::get_if<double>(&arg))
                    v = *d;
                else if (const long long* n = std::get_if<long long>(&arg))
                    v = static_cast<double>(*n);
                else
                    Fail(pattern, "number conversion of a text");
                Pad(out, FloatBody(v, s), s, true, std::isfinite(v));
                break;
            }
            case 's':
            case 'S': {
                const std::string_view* t = std::get_if<std::string_view>(&arg);
                if (!t) Fail(pattern, "text conversion of a number");
                std::string_view body = *t;
                if (s.precision >= 0 && body.size() > static_cast<size_t>(s.precision))
                    body = body.substr(0, static_cast<size_t>(s.precision));
                Pad(out, std::string(body), s, false, false);
                break;
            }
            default: Fail(pattern, "unknown conversion");
        }
    }
    return out;
}

std::string FormatFixed(double value, int digits) {
    Conversion s;
    s.conv = 'f';
    s.precision = digits;
    return FloatBody(value, s);
}

std::string FormatGeneral(double value, int digits) {
    Conversion s;
    s.conv = 'g';
    s.precision = digits;
    return FloatBody(value, s);
}

std::string FormatRoundTrip(double value) {
    if (!std::isfinite(value)) return SpecialText(value, false);
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, res.ptr);
}

namespace {

char* CopyTo(char* first, char* last, std::string_view text) {
    if (static_cast<size_t>(last - first) < text.size()) return nullptr;
    for (char c : text) *first++ = c;
    return first;
}

char* FloatTo(char* first, char* last, double v, std::chars_format f, int precision) {
    if (!std::isfinite(v)) return CopyTo(first, last, SpecialText(v, false));
    if (v == 0) v = 0;  // as FloatBody: negative zero shows as 0
    if (precision < 0) precision = 6;
    if (precision > 60) precision = 60;
    const auto res = std::to_chars(first, last, v, f, precision);
    return res.ec == std::errc() ? res.ptr : nullptr;
}

}  // namespace

char* FormatRoundTripTo(char* first, char* last, double value) {
    if (!std::isfinite(value)) return CopyTo(first, last, SpecialText(value, false));
    const auto res = std::to_chars(first, last, value);
    return res.ec == std::errc() ? res.ptr : nullptr;
}

char* FormatFixedTo(char* first, char* last, double value, int digits) {
    return FloatTo(first, last, value, std::chars_format::fixed, digits);
}

char* FormatGeneralTo(char* first, char* last, double value, int digits) {
    return FloatTo(first, last, value, std::chars_format::general, digits == 0 ? 1 : digits);
}

char* FormatIntegerTo(char* first, char* last, long long value) {
    const auto res = std::to_chars(first, last, value);
    return res.ec == std::errc() ? res.ptr : nullptr;
}

void AppendRoundTrip(std::string& out, double value) {
    char buf[kRoundTripChars];
    out.append(buf, FormatRoundTripTo(buf, buf + sizeof buf, value));
}

void AppendInteger(std::string& out, long long value) {
    char buf[kRoundTripChars];
    out.append(buf, FormatIntegerTo(buf, buf + sizeof buf, value));
}

std::string_view TrimView(std::string_view text) {
    const char* ws = " \t\r\n\v\f";
    size_t b = text.find_first_not_of(ws);
    if (b == std::string_view::npos) return {};
    size_t e = text.find_last_not_of(ws);
    return text.substr(b, e - b + 1);
}

std::string Trim(std::string_view text) { return std::string(TrimView(text)); }

std::optional<double> ParseDouble(std::string_view text) {
    std::string_view t = TrimView(text);
    if (!t.empty() && t[0] == '+') {
        t.remove_prefix(1);
        if (!t.empty() && (t[0] == '-' || t[0] == '+')) return std::nullopt;
    }
    if (t.empty()) return std::nullopt;
    // from_chars accepts "nan"/"inf"; a number typed by a person or stored in a file never is.
    for (char c : t)
        if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E'))
            return std::nullopt;
    double v = 0;
    auto res = std::from_chars(t.data(), t.data() + t.size(), v, std::chars_format::general);
    if (res.ec == std::errc::result_out_of_range) {
        // Underflow reads as zero, overflow is refused.
        bool tiny = false;
        size_t e = t.find_first_of("eE");
        if (e != std::string_view::npos && e + 1 < t.size() && t[e + 1] == '-') tiny = true;
        if (!tiny) return std::nullopt;
        return (t[0] == '-') ? -0.0 : 0.0;
    }
    if (res.ec != std::errc() || res.ptr != t.data() + t.size()) return std::nullopt;
    return v;
}

std::optional<long long> ParseInteger(std::string_view text) {
    std::string_view t = TrimView(text);
    if (!t.empty() && t[0] == '+') t.remove_prefix(1);
    if (t.empty() || t[0] == '+') return std::nullopt;
    long long v = 0;
    auto res = std::from_chars(t.data(), t.data() + t.size(), v, 10);
    if (res.ec != std::errc() || res.ptr != t.data() + t.size()) return std::nullopt;
    return v;
}

double RoundHalfEven(double value) {
    if (!std::isfinite(value)) return value;
    double r = std::round(value);  // ties away from zero
    if (std::fabs(value - std::trunc(value)) == 0.5) r = 2.0 * std::round(value / 2.0);
    return r;
}

namespace {
std::int64_t ToInt64(double v, const char* what) {
    if (!std::isfinite(v) || v >= 9.2233720368547758e18 || v < -9.2233720368547758e18)
        throw DataError(std::string(what) + " of a value out of range");
    return static_cast<std::int64_t>(v);
}
}  // namespace

std::int64_t Round(double value) { return ToInt64(RoundHalfEven(value), "Round"); }
std::int64_t Trunc(double value) { return ToInt64(std::trunc(value), "Trunc"); }

void AppendUtf8(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::string Utf16ToUtf8(std::string_view bytes, bool big_endian) {
    std::string out;
    out.reserve(bytes.size());
    auto unit = [&](size_t i) -> std::uint32_t {
        auto a = static_cast<unsigned char>(bytes[i]), b = static_cast<unsigned char>(bytes[i + 1]);
        return big_endian ? (std::uint32_t(a) << 8 | b) : (std::uint32_t(b) << 8 | a);
    };
    size_t n = bytes.size() / 2 * 2;
    for (size_t i = 0; i < n; i += 2) {
        std::uint32_t u = unit(i);
        if (u >= 0xD800 && u <= 0xDBFF && i + 2 < n) {
            std::uint32_t v = unit(i + 2);
            if (v >= 0xDC00 && v <= 0xDFFF) {
                AppendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (v - 0xDC00));
                i += 2;
                continue;
            }
        }
        if (u >= 0xD800 && u <= 0xDFFF) u = 0xFFFD;
        AppendUtf8(out, u);
    }
    return out;
}

bool EqualNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
        if (x >= 'a' && x <= 'z') x = static_cast<unsigned char>(x - 32);
        if (y >= 'a' && y <= 'z') y = static_cast<unsigned char>(y - 32);
        if (x != y) return false;
    }
    return true;
}

std::string ToUpper(std::string_view text) {
    std::string s(text);
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    return s;
}

std::string ToLower(std::string_view text) {
    std::string s(text);
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    return s;
}

std::string MarkupEscape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

}  // namespace ovrel
