#include "ui/chart/ChartScale.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "io/Format.h"

namespace ovrel::ui {

namespace {

struct NiceEntry {
    double step;
    double threshold;
};
// Each step serves every raw step up to its threshold.
constexpr std::array<NiceEntry, 25> kNiceSteps = {{
    {0.0001, 0.00011}, {0.0002, 0.00021}, {0.0005, 0.00051}, {0.001, 0.0011}, {0.002, 0.0021},
    {0.005, 0.0051},   {0.01, 0.011},     {0.02, 0.021},     {0.05, 0.051},   {0.1, 0.11},
    {0.2, 0.21},       {0.5, 0.51},       {1, 1.1},          {2, 2.1},        {5, 5.1},
    {10, 10.1},        {20, 20.1},        {25, 25.1},        {50, 50.1},      {100, 100.1},
    {150, 150.1},      {200, 200.1},      {250, 250.1},      {300, 300.1},    {500, 500.1},
}};
constexpr double kLargeStep = 500;
constexpr double kTickSlack = 1.02;    // the last tick may lie 2 % past the maximum
constexpr double kLogPastMax = 0.001;  // doubling stops this far past the maximum
constexpr int kLowestPower = -3;
constexpr int kHighestPower = 7;
constexpr double kLabelSwitchLarge = 9999;
constexpr double kWholeLabels = 75;
constexpr double kLogOfNothing = 0.01;
constexpr double kSeriesMargin = 0.05;

bool SameValue(double a, double b) { return std::fabs(a - b) <= 1e-9 * std::max(std::fabs(a), std::fabs(b)); }

}  // namespace

int ClampTicks(int ticks) { return std::max(ticks, 2); }

double NiceStep(double s) {
    for (const auto& e : kNiceSteps)
        if (e.threshold >= s) return e.step;
    return std::ceil(s / kLargeStep) * kLargeStep;
}

LinearTicks LinearTickLayout(double min, double max, int ticks) {
    LinearTicks t;
    t.Step = NiceStep((max - min) / (ClampTicks(ticks) - 1));
    const double n = std::trunc((max - min) * kTickSlack / t.Step);
    t.Count = std::isfinite(n) ? static_cast<int>(std::clamp(n, 0.0, 10000.0)) : 0;
    return t;
}

std::vector<LogTick> LogTickLayout(double min, double max) {
    std::vector<LogTick> ticks;
    if (!(min > 0) || !(max > min) || !std::isfinite(max)) return ticks;
    ticks.push_back({min, true});
    double last_power = 0;  // none yet
    double v = min;
    for (int guard = 0; guard < 200; ++guard) {
        double next = 2 * v;
        bool major = false;
        for (int k = kLowestPower; k <= kHighestPower; ++k) {
            const double p = std::pow(10.0, k);
            if (p > v && p <= next && (last_power == 0 || p > last_power)) {
                next = p;
                major = true;
                last_power = p;
                break;
            }
        }
        if (next > max + kLogPastMax) break;
        if (!major) ticks.push_back({(v + next) / 2, false});
        ticks.push_back({next, major});
        v = next;
    }
    const bool any_minor = std::any_of(ticks.begin(), ticks.end(), [](const LogTick& t) { return !t.Major; });
    if (!any_minor) {
        const double lmin = std::log10(min), lspan = std::log10(max) - lmin;
        ticks.push_back({std::pow(10.0, lmin + lspan / 4), false});
        ticks.push_back({std::pow(10.0, lmin + lspan / 2), false});
    }
    const bool max_is_tick =
        std::any_of(ticks.begin(), ticks.end(), [&](const LogTick& t) { return SameValue(t.Value, max); });
    if (!max_is_tick) ticks.push_back({max, true});
    std::sort(ticks.begin(), ticks.end(), [](const LogTick& a, const LogTick& b) { return a.Value < b.Value; });
    return ticks;
}

const char* TickLabelFormat(double v) {
    if (v > kLabelSwitchLarge) return "%4.2g";
    const double a = std::trunc(std::fabs(v));
    if (a >= kWholeLabels || v == 0) return "%0.0f";
    if (a >= 1) return "%0.1f";
    if (v > 0.1) return "%0.2f";
    if (v <= 0.01) return "%0.4f";
    return "%0.3f";
}

std::string TickLabel(double v, const std::string& format) {
    std::string text = Format(format.empty() ? std::string_view(TickLabelFormat(v)) : std::string_view(format), v);
    std::string exponent;
    if (size_t e = text.find_first_of("eE"); e != std::string::npos) {
        // "e+04" -> "E4", "e-05" -> "E-5"
        std::string_view rest = std::string_view(text).substr(e + 1);
        const bool negative = !rest.empty() && rest.front() == '-';
        if (!rest.empty() && (rest.front() == '-' || rest.front() == '+')) rest.remove_prefix(1);
        while (rest.size() > 1 && rest.front() == '0') rest.remove_prefix(1);
        exponent = std::string("E") + (negative ? "-" : "") + std::string(rest);
        text.resize(e);
    }
    if (text.find('.') != std::string::npos) {
        while (!text.empty() && text.back() == '0') text.pop_back();
        if (!text.empty() && text.back() == '.') text.pop_back();
    }
    if (text == "-0") text = "0";
    return text + exponent;
}

AxisRange WidenEqualRange(double a, double b) {
    if (a != b) return {a, b};
    if (a == 0) return {0, 1};
    return {std::min(0.5 * a, 1.5 * a), std::max(0.5 * a, 1.5 * a)};
}

AxisRange SeriesRange(std::span<const std::vector<double>> series) {
    double lo = std::numeric_limits<double>::infinity();
    double hi = -lo;
    for (const auto& s : series)
        for (double v : s)
            if (std::isfinite(v)) {
                lo = std::min(lo, v);
                hi = std::max(hi, v);
            }
    if (lo > hi) return {0, 1};
    const double margin = kSeriesMargin * (hi - lo);
    return WidenEqualRange(lo - margin, hi + margin);
}

double LogTransform(double v) {
    const double l = v > 0 ? std::log10(v) : std::log10(kLogOfNothing);
    return std::isfinite(l) ? l : std::log10(kLogOfNothing);
}

}  // namespace ovrel::ui
