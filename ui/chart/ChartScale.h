#pragma once
// The chart control's scale rules as plain functions: round tick steps, linear and logarithmic
// ticks, compact tick labels and the widening of ranges.

#include <span>
#include <string>
#include <vector>

namespace ovrel::ui {

// A requested number of ticks: values below 2 become 2.
int ClampTicks(int ticks);

// The first round step of the table whose threshold is at or above s; above 500.1 the next
// multiple of 500 at or above s.
double NiceStep(double s);

// Ticks of a linear axis: the values min + i * Step for i = 0 ... Count.
struct LinearTicks {
    double Step = 1;
    int Count = 0;
};
// Step = NiceStep((max - min) / (ticks - 1)), Count = trunc((max - min) * 1.02 / Step).
LinearTicks LinearTickLayout(double min, double max, int ticks);

// Ticks of a logarithmic axis, in data units.
struct LogTick {
    double Value = 0;
    bool Major = false;
};
// From min doubling step by step until past max by more than 0.001, a power of ten taking the
// place of the doubled value whenever it lies between; the minimum and the powers of ten are
// major, the rest minor with the midpoints before them. Without any minor tick, the points at
// 1/4 and 1/2 of the (logarithmic) range are added as minor ticks; a maximum that is no tick
// becomes a major one. Ordered by value.
std::vector<LogTick> LogTickLayout(double min, double max);

// The printf format of a tick label: "%4.2g" above 9999; else by the whole part a of |v|:
// "%0.0f" when a >= 75 or v = 0, "%0.1f" when a >= 1, "%0.2f" when v > 0.1, "%0.4f" when
// v <= 0.01, "%0.3f" otherwise.
const char* TickLabelFormat(double v);
// The label: formatted with TickLabelFormat (or `format` when given), trailing zeros after the
// decimal point removed (the point too when nothing is left), and an exponent written without
// its "+" and leading zeros ("1.2e+04" -> "1.2E4").
std::string TickLabel(double v, const std::string& format = {});

// An axis range; one whose two ends are equal is widened to 0.5 v ... 1.5 v (v != 0), or
// 0 ... 1 (v = 0).
struct AxisRange {
    double Min = 0;
    double Max = 1;
    bool operator==(const AxisRange&) const = default;
};
AxisRange WidenEqualRange(double a, double b);
// From the lowest to the highest value of all the series, widened on both sides by 5 % of the
// span, then widened as WidenEqualRange. Non-finite values are skipped; no values give 0 ... 1.
AxisRange SeriesRange(std::span<const std::vector<double>> series);

// The transform of a logarithmic axis: log10 of v; a value <= 0 (or one whose logarithm is
// not finite) is taken as 0.01.
double LogTransform(double v);

}  // namespace ovrel::ui
