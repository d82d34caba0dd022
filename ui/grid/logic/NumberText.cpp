#include "ui/grid/logic/NumberText.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "core/units/Units.h"
#include "io/Error.h"
#include "io/Format.h"

namespace ovrel::ui {
namespace {

constexpr double kLimitEpsilon = 1e-5;
constexpr double kLimitTolerance = 0.005;  // a typed number may lie 0.5 % outside a limit
constexpr double kConversionSlack = 1e-9;  // of a limit: the rounding of a unit conversion
constexpr std::string_view kLimitNumberFormat = "%0.6g";
constexpr int kMaxAutoDecimals = 12;
constexpr int kMaxExponent = 300;
constexpr std::string_view kSingleOfPairFormat = "%0.04g";
// A pair typed in other units than the base ones is held to this many decimals in base units:
// rounding it to the row's format there would move what the user typed (80/67 degF would
// become 80.1/66.9 degF).
constexpr std::string_view kConvertedPairFormat = "%0.6f/%0.6f";

bool HasNoCase(std::string_view text, char lower) {
    return std::any_of(text.begin(), text.end(), [lower](char c) {
        return c == lower || c == static_cast<char>(lower - 'a' + 'A');
    });
}

// One half of a numeric text (no "/"), blanks already removed.
std::string CleanHalf(std::string s) {
    if (s.empty()) return "0";
    // Every "e" becomes "E"; only the first "E" stays.
    std::string t;
    bool seen_e = false;
    for (char c : s) {
        if (c == 'e' || c == 'E') {
            if (seen_e) continue;
            seen_e = true;
            t += 'E';
        } else {
            t += c;
        }
    }
    // From the second character on only a minus directly after "E" stays.
    s.clear();
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (t[i] == '-' && i > 0 && !(s.size() > 0 && s.back() == 'E')) continue;
        s += t[i];
    }
    if (s == "-") return "0";
    // Only the first point stays.
    t.clear();
    bool seen_point = false;
    for (char c : s) {
        if (c == '.') {
            if (seen_point) continue;
            seen_point = true;
        }
        t += c;
    }
    if (!t.empty() && t.front() == 'E') t.insert(t.begin(), '1');
    const auto e = t.find('E');
    if (e != std::string::npos) {
        std::string exponent;
        for (char c : t.substr(e + 1)) {
            if (c != '.') exponent += c;
        }
        const long long size = std::llabs(std::atoll(exponent.c_str()));
        if (size > kMaxExponent) exponent = exponent.substr(0, 2);
        t = t.substr(0, e + 1) + exponent;
    }
    return t;
}

std::optional<std::string> TryFormat(std::string_view format, const FormatArg& a) {
    try {
        const FormatArg list[] = {a};
        return FormatArgs(format, list);
    } catch (const Error&) {
        return std::nullopt;
    }
}

// Two numbers for a pair, or a single one when the text has no "/".
struct PairNumbers {
    double a = 0.0;
    std::optional<double> b;
};
std::optional<PairNumbers> ReadPair(std::string_view text) {
    const auto slash = text.find('/');
    if (slash == std::string_view::npos) {
        const auto a = ReadCleanNumber(text);
        if (!a) return std::nullopt;
        return PairNumbers{*a, std::nullopt};
    }
    const auto a = ReadCleanNumber(text.substr(0, slash));
    const auto b = ReadCleanNumber(text.substr(slash + 1));
    if (!a || !b) return std::nullopt;
    return PairNumbers{*a, *b};
}

}  // namespace

FormatClass ClassOfFormat(std::string_view format) {
    FormatClass c;
    c.pair = format.find('/') != std::string_view::npos;
    c.integer = HasNoCase(format, 'd');
    c.general = HasNoCase(format, 'g');
    c.real = HasNoCase(format, 'f') || c.general;
    c.text = HasNoCase(format, 's');
    return c;
}

int DecimalsOf(std::string_view format) {
    const auto dot = format.find('.');
    if (dot == std::string_view::npos || dot + 1 >= format.size()) return 0;
    const char c = format[dot + 1];
    return c >= '0' && c <= '9' ? c - '0' : 0;
}

std::string_view FirstHalf(std::string_view format) {
    return format.substr(0, format.find('/'));
}

std::string ValueText(const GridValue& value) {
    struct Visitor {
        std::string operator()(double v) const { return FormatRoundTrip(v); }
        std::string operator()(long long v) const { return std::to_string(v); }
        std::string operator()(bool v) const { return v ? "True" : "False"; }
        std::string operator()(const std::string& v) const { return v; }
    };
    return std::visit(Visitor{}, value);
}

std::optional<double> ValueNumber(const GridValue& value) {
    struct Visitor {
        std::optional<double> operator()(double v) const { return v; }
        std::optional<double> operator()(long long v) const { return static_cast<double>(v); }
        std::optional<double> operator()(bool v) const { return v ? 1.0 : 0.0; }
        std::optional<double> operator()(const std::string& v) const { return ParseDouble(v); }
    };
    return std::visit(Visitor{}, value);
}

std::string CleanNumericText(std::string_view text) {
    std::string s;
    for (char c : text) {
        if (c != ' ' && c != '\t') s += c;
    }
    const auto slash = s.find('/');
    if (slash != std::string::npos) {
        return CleanHalf(s.substr(0, slash)) + "/" + CleanHalf(s.substr(slash + 1));
    }
    return CleanHalf(s);
}

std::optional<double> ReadCleanNumber(std::string_view text) {
    const auto v = ParseDouble(CleanNumericText(text));
    if (!v || !std::isfinite(*v)) return std::nullopt;
    return v;
}

int AutoDecimals(double value, int sig_digs) {
    const std::string s = FormatFixed(value, kMaxAutoDecimals);
    const auto dot = s.find('.');
    const int k = static_cast<int>(dot == std::string::npos ? s.size() : dot);
    if (k == 1 && dot != std::string::npos) {
        for (int place = 1; place <= kMaxAutoDecimals && dot + place < s.size(); ++place) {
            if (s[dot + place] != '0') return std::min(2 + place, kMaxAutoDecimals);
        }
        return 3;
    }
    return std::min(k >= sig_digs ? 0 : sig_digs - k, kMaxAutoDecimals);
}

std::string AutoNumberFormat(double value, int sig_digs) {
    return Format("%%0.%df", AutoDecimals(value, sig_digs));
}

std::optional<std::string> FormatDisplayNumber(const NumberRules& rules, double display) {
    const FormatClass c = ClassOfFormat(rules.format);
    if (!std::isfinite(display)) return std::nullopt;
    if (c.integer) {
        try {
            return TryFormat(rules.format, static_cast<long long>(Round(display)));
        } catch (const Error&) {
            return std::nullopt;
        }
    }
    if (!c.real) return std::nullopt;
    switch (rules.format_type) {
    case ft_Auto: return TryFormat(AutoNumberFormat(display, rules.sig_digs), display);
    case ft_AutoOverride:
        if (std::pow(10.0, 2 - rules.decimals) > display) {
            return TryFormat(AutoNumberFormat(display, rules.sig_digs), display);
        }
        return TryFormat(rules.format, display);
    case ft_Fixed:
    case ft_Manual: return TryFormat(rules.format, display);
    }
    return std::nullopt;
}

std::optional<std::string> FormatBaseNumber(const NumberRules& rules, double base) {
    return FormatDisplayNumber(rules, ToDisplay(rules.offset, rules.factor, base));
}

std::optional<std::string> FormatDisplayPair(std::string_view format, double a,
                                             std::optional<double> b) {
    const bool integer = ClassOfFormat(format).integer;
    try {
        const auto arg = [integer](double v) -> FormatArg {
            if (integer) return static_cast<long long>(Round(v));
            return v;
        };
        if (!b) {
            const FormatArg list[] = {arg(a)};
            return FormatArgs(FirstHalf(format), list);
        }
        const FormatArg list[] = {arg(a), arg(*b)};
        return FormatArgs(format, list);
    } catch (const Error&) {
        return std::nullopt;
    }
}

GridValue NumberValueOfText(const NumberRules& rules, std::string_view text) {
    const auto display = ReadCleanNumber(text);
    if (!display) return std::string(text);
    const double base = ToBase(rules.offset, rules.factor, *display);
    if (ClassOfFormat(rules.format).integer) {
        try {
            return static_cast<long long>(Round(base));
        } catch (const Error&) {
            return std::string(text);
        }
    }
    return base;
}

GridValue PairValueOfText(const NumberRules& rules, std::string_view text) {
    const std::string_view shown = text.empty() ? std::string_view("0.0/0.0") : text;
    const auto numbers = ReadPair(shown);
    if (!numbers) return std::string(text);
    const double a = ToBase(rules.offset, rules.factor, numbers->a);
    if (!numbers->b) {
        if (auto s = TryFormat(kSingleOfPairFormat, a)) return *s;
        return std::string(text);
    }
    const double b = ToBase(rules.offset, rules.factor, *numbers->b);
    const bool converted = rules.factor != 1 || rules.offset != 0;
    if (auto s = FormatDisplayPair(converted ? kConvertedPairFormat : rules.format, a, b)) return *s;
    return std::string(text);
}

std::optional<std::string> NumberTextOfValue(const NumberRules& rules, const GridValue& value) {
    const auto base = ValueNumber(value);
    if (!base) return std::nullopt;
    return FormatBaseNumber(rules, *base);
}

std::optional<std::string> PairTextOfValue(const NumberRules& rules, const GridValue& value) {
    const auto numbers = ReadPair(ValueText(value));
    if (!numbers) return std::nullopt;
    const double a = ToDisplay(rules.offset, rules.factor, numbers->a);
    std::optional<double> b;
    if (numbers->b) b = ToDisplay(rules.offset, rules.factor, *numbers->b);
    return FormatDisplayPair(rules.format, a, b);
}

HeldNumber HoldToLimits(double value, double lo, double hi) {
    if (std::fabs(lo - hi) < kLimitEpsilon || (lo == 0 && hi == 0)) return {value, false};
    if (value < lo) {
        if (lo != 0 && std::fabs((lo - value) / lo) <= kLimitTolerance) return {value, false};
        return {lo, true};
    }
    if (value > hi) {
        if (hi != 0 && std::fabs((value - hi) / hi) <= kLimitTolerance) return {value, false};
        return {hi, true};
    }
    return {value, false};
}

LimitSide SideOfLimits(double value, double lo, double hi) {
    if (std::fabs(lo - hi) < kLimitEpsilon || (lo == 0 && hi == 0)) return LimitSide::Within;
    const auto slack = [](double limit) { return kConversionSlack * std::fmax(1.0, std::fabs(limit)); };
    if (value < lo - slack(lo)) return LimitSide::BelowLow;
    if (value > hi + slack(hi)) return LimitSide::AboveHigh;
    return LimitSide::Within;
}

std::optional<std::string> LimitRefusal(std::string_view typed, const FormatClass& format_class,
                                        double lo, double hi, std::string_view unit_name) {
    if (format_class.text || !(format_class.pair || format_class.integer || format_class.real)) {
        return std::nullopt;
    }
    std::vector<double> numbers;
    if (format_class.pair) {
        const auto pair = ReadPair(typed);
        if (!pair) return std::nullopt;
        numbers.push_back(pair->a);
        if (pair->b) numbers.push_back(*pair->b);
    } else {
        const auto v = ReadCleanNumber(typed);
        if (!v) return std::nullopt;
        numbers.push_back(*v);
    }
    for (const double v : numbers) {
        const LimitSide side = SideOfLimits(v, lo, hi);
        if (side == LimitSide::Within) continue;
        const bool high = side == LimitSide::AboveHigh;
        std::string text = Format(kLimitNumberFormat, high ? hi : lo);
        if (text == "-0") text = "0";
        if (!unit_name.empty()) text.append(" ").append(unit_name);
        return text + (high ? " is the upper limit" : " is the lower limit");
    }
    return std::nullopt;
}

bool AcceptsTypedChar(const FormatClass& c, char32_t ch) {
    const bool digit = ch >= U'0' && ch <= U'9';
    if (c.pair) return digit || ch == U'-' || ch == U'.' || ch == U'/';
    if (c.integer) return digit || ch == U'-';
    if (c.real) return digit || ch == U'-' || ch == U'.' || (c.general && (ch == U'e' || ch == U'E'));
    return true;
}

}  // namespace ovrel::ui
