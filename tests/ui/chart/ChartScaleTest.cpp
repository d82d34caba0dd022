#include "ui/chart/ChartScale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace ovrel::ui {
namespace {

TEST(ChartScale, NiceStepsFollowTheTableThenMultiplesOf500) {
    struct {
        double raw, step;
    } cases[] = {{0.00005, 0.0001}, {0.00011, 0.0001}, {0.000111, 0.0002}, {0.0011, 0.001},
                 {0.0012, 0.002},   {0.094, 0.1},      {0.11, 0.1},         {0.12, 0.2},
                 {0.6, 1},          {1.1, 1},          {2.2, 5},            {12, 20},
                 {20, 20},          {20.2, 25},        {30, 50},            {120, 150},
                 {260, 300},        {400, 500},        {500.1, 500},        {600, 1000},
                 {1200, 1500},      {1500, 1500}};
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(NiceStep(c.raw), c.step) << c.raw;
}

TEST(ChartScale, LinearTicksOfTheRequestedCount) {
    struct {
        double min, max;
        int ticks;
        double step;
        int count;
    } cases[] = {
        {0, 100, 6, 20, 5},      // 20 -> 20, trunc(102 / 20) = 5
        {0, 0.47, 6, 0.1, 4},    // 0.094 -> 0.1, trunc(0.4794 / 0.1) = 4
        {0, 6000, 6, 1500, 4},   // 1200 -> 1500
        {1, 100, 6, 20, 5},      // 19.8 -> 20, trunc(100.98 / 20) = 5
        {-10, 10, 0, 20, 1},     // fewer than 2 ticks count as 2: 20 / 1 -> 20
        {5, 35, 7, 5, 6},
    };
    for (const auto& c : cases) {
        const LinearTicks t = LinearTickLayout(c.min, c.max, c.ticks);
        EXPECT_DOUBLE_EQ(t.Step, c.step) << c.min << " " << c.max;
        EXPECT_EQ(t.Count, c.count) << c.min << " " << c.max;
    }
    EXPECT_EQ(ClampTicks(0), 2);
    EXPECT_EQ(ClampTicks(1), 2);
    EXPECT_EQ(ClampTicks(7), 7);
    // A zero or broken span gives a single tick, not an endless loop.
    EXPECT_EQ(LinearTickLayout(3, 3, 6).Count, 0);
    EXPECT_EQ(LinearTickLayout(0, std::numeric_limits<double>::infinity(), 6).Count, 0);
}

TEST(ChartScale, TickLabelsAreCompact) {
    struct {
        double v;
        const char* format;
        const char* label;
    } cases[] = {
        {80, "%0.0f", "80"},      {75, "%0.0f", "75"},       {74.5, "%0.1f", "74.5"},
        {12.5, "%0.1f", "12.5"},  {12, "%0.1f", "12"},       {1, "%0.1f", "1"},
        {0.25, "%0.2f", "0.25"},  {0.05, "%0.3f", "0.05"},   {0.005, "%0.4f", "0.005"},
        {0.01, "%0.4f", "0.01"},  {0, "%0.0f", "0"},         {-0.5, "%0.4f", "-0.5"},
        {-2.5, "%0.1f", "-2.5"},  {-100, "%0.0f", "-100"},   {9999, "%0.0f", "9999"},
        {12000, "%4.2g", "1.2E4"}, {10000, "%4.2g", "1E4"},  {250000, "%4.2g", "2.5E5"},
    };
    for (const auto& c : cases) {
        EXPECT_STREQ(TickLabelFormat(c.v), c.format) << c.v;
        EXPECT_EQ(TickLabel(c.v), c.label) << c.v;
    }
    // A given format (the read-out's) replaces the automatic one; zeros still go.
    EXPECT_EQ(TickLabel(12.0, "%0.1f"), "12");
    EXPECT_EQ(TickLabel(0.000012, "%0.2g"), "1.2E-5");
}

TEST(ChartScale, LogTicksDoubleAndTakePowersOfTen) {
    const auto ticks = LogTickLayout(1, 100);
    std::vector<double> majors, minors;
    for (const auto& t : ticks) (t.Major ? majors : minors).push_back(t.Value);
    EXPECT_EQ(majors, (std::vector<double>{1, 10, 100}));
    EXPECT_EQ(minors, (std::vector<double>{1.5, 2, 3, 4, 6, 8, 15, 20, 30, 40, 60, 80}));
    // A maximum that is no tick becomes a major one.
    const auto to50 = LogTickLayout(1, 50);
    EXPECT_TRUE(to50.back().Major);
    EXPECT_DOUBLE_EQ(to50.back().Value, 50);
    // No doubling fits: the quarter and the half of the range are added as minor ticks and the
    // maximum is a major one.
    const auto narrow = LogTickLayout(1, 1.5);
    ASSERT_EQ(narrow.size(), 4u);
    EXPECT_NEAR(narrow[1].Value, std::pow(1.5, 0.25), 1e-12);
    EXPECT_NEAR(narrow[2].Value, std::pow(1.5, 0.5), 1e-12);
    EXPECT_FALSE(narrow[1].Major);
    EXPECT_TRUE(narrow[3].Major);
    EXPECT_TRUE(LogTickLayout(0, 10).empty());
    EXPECT_DOUBLE_EQ(LogTransform(100), 2);
    EXPECT_DOUBLE_EQ(LogTransform(0), -2);
    EXPECT_DOUBLE_EQ(LogTransform(-5), -2);
}

TEST(ChartScale, RangesOfEqualEndsAndOfSeries) {
    EXPECT_EQ(WidenEqualRange(20, 20), (AxisRange{10, 30}));
    EXPECT_EQ(WidenEqualRange(0, 0), (AxisRange{0, 1}));
    EXPECT_EQ(WidenEqualRange(-20, -20), (AxisRange{-30, -10}));
    EXPECT_EQ(WidenEqualRange(1, 5), (AxisRange{1, 5}));
    const std::vector<std::vector<double>> flat = {{12, 12, 12}};
    EXPECT_EQ(SeriesRange(flat), (AxisRange{6, 18}));
    const std::vector<std::vector<double>> two = {{0, 10}, {20, std::nan("")}};
    const AxisRange r = SeriesRange(two);
    EXPECT_DOUBLE_EQ(r.Min, -1);
    EXPECT_DOUBLE_EQ(r.Max, 21);
    EXPECT_EQ(SeriesRange({}), (AxisRange{0, 1}));
}

}  // namespace
}  // namespace ovrel::ui
