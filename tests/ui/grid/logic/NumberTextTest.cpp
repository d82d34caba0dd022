#include "ui/grid/logic/NumberText.h"

#include <gtest/gtest.h>

#include "ui/grid/logic/Fields.h"
#include "ui/grid/logic/GridLayout.h"

namespace ovrel::ui {
namespace {

TEST(NumberText, CleaningTypedText) {
    struct Case {
        const char* typed;
        const char* cleaned;
    };
    const Case cases[] = {
        {"--5", "-5"},       {"1.2.3", "1.23"},   {"e5", "1E5"},      {"1 000", "1000"},
        {"", "0"},           {"-", "0"},          {"5-3", "53"},      {"2e-3e4", "2E-34"},
        {"1e2.5", "1E25"},   {"1e500", "1E50"},   {"1e-500", "1E-5"}, {"24 / -17", "24/-17"},
        {"/", "0/0"},        {"3E--2", "3E-2"},
    };
    for (const auto& c : cases) EXPECT_EQ(CleanNumericText(c.typed), c.cleaned) << c.typed;
    EXPECT_EQ(ReadCleanNumber("--5"), -5.0);
    EXPECT_EQ(ReadCleanNumber(""), 0.0);
    EXPECT_FALSE(ReadCleanNumber("abc"));
}

TEST(NumberText, AutomaticFormatAndFormatTypes) {
    struct Case {
        const char* format;
        TFormatType type;
        double value;
        const char* shown;
    };
    const Case cases[] = {
        {"%0.1f", ft_Auto, 0.00123, "0.00123"},
        {"%0.1f", ft_Auto, 5.25, "5.250"},
        {"%0.1f", ft_Auto, 123.456, "123.46"},
        {"%0.1f", ft_Auto, 123456, "123456"},
        {"%0.1f", ft_Auto, 0, "0.000"},
        {"%0.1f", ft_Auto, -5.25, "-5.250"},
        {"%0.1f", ft_AutoOverride, 123.45, "123.5"},
        {"%0.1f", ft_AutoOverride, 0.01234, "0.0123"},
        {"%0.1f", ft_AutoOverride, -12.5, "-12.50"},
        {"%0.3f", ft_Fixed, 1.23456, "1.235"},
        {"%0.3f", ft_Manual, 2.5, "2.500"},
        {"%d", ft_Fixed, 2.5, "2"},  // ties to even
        {"%3.3d", ft_Auto, 7.4, "007"},
    };
    for (const auto& c : cases) {
        NumberRules rules{c.format, c.type, 5, DecimalsOf(c.format)};
        EXPECT_EQ(FormatDisplayNumber(rules, c.value).value_or("<none>"), c.shown)
            << c.format << " " << c.value;
    }
    EXPECT_FALSE(FormatDisplayNumber({"%S"}, 1.0));
    EXPECT_EQ(AutoDecimals(1e-15, 5), 3);
}

TEST(NumberText, HoldingToLimitsAllowsHalfAPercent) {
    struct Case {
        double value, lo, hi, result;
        bool held;
    };
    const Case cases[] = {
        {25, 0.1, 20, 20, true},         {20.09, 0.1, 20, 20.09, false},
        {0.0996, 0.1, 20, 0.0996, false}, {0.09, 0.1, 20, 0.1, true},
        {1e9, 0, 0, 1e9, false},          {-7, 5, 5.000001, -7, false},
        {-1, 0, 10, 0, true},             {11, -10, 0, 0, true},
        {-10.04, -10, 0, -10.04, false},
    };
    for (const auto& c : cases) {
        const HeldNumber h = HoldToLimits(c.value, c.lo, c.hi);
        EXPECT_DOUBLE_EQ(h.value, c.result) << c.value;
        EXPECT_EQ(h.held, c.held) << c.value;
    }
}

TEST(NumberText, ATypedNumberOutsideItsLimitsIsRefusedNamingTheLimit) {
    struct Case {
        const char* typed;
        const char* format;
        double lo, hi;
        const char* unit;
        const char* refusal;  // "" when the text is taken
    };
    const Case cases[] = {
        {"99", "%0.1f", -30, 15, "°C", "15 °C is the upper limit"},
        {"-31", "%0.1f", -30, 15, "°C", "-30 °C is the lower limit"},
        {"15", "%0.1f", -30, 15, "°C", ""},
        {"-30", "%0.1f", -30, 15, "°C", ""},
        {"15.05", "%0.1f", -30, 15, "°C", "15 °C is the upper limit"},  // no 0.5 % slack
        {"59", "%0.1f", 32 + 1.8 * -30, 32 + 1.8 * 15, "°F", ""},       // the limit converted
        {"60", "%0.1f", 32 + 1.8 * -30, 32 + 1.8 * 15, "°F", "59 °F is the upper limit"},
        {"130", "%0.3f", 70, 120, "kPa", "120 kPa is the upper limit"},
        {"40", "%0.3f", 20.6712, 35.4357, "inHg", "35.4357 inHg is the upper limit"},
        {"0", "%0.1f", 0.0001, 1420.31, "g/kg", "0.0001 g/kg is the lower limit"},
        {"50/20", "%0.1f/%0.1f", -30, 45, "°C", "45 °C is the upper limit"},
        {"24/-40", "%0.1f/%0.1f", -30, 45, "°C", "-30 °C is the lower limit"},
        {"24/17", "%0.1f/%0.1f", -30, 45, "°C", ""},
        {"30", "%d", 1, 12, "", "12 is the upper limit"},
        {"1e9", "%0.4g", 0, 0, "", ""},      // no limits
        {"abc", "%0.1f", -30, 15, "°C", ""},  // not a number: left to the reader
        {"200", "%S", -30, 15, "", ""},       // a text row
    };
    for (const auto& c : cases) {
        const auto refusal = LimitRefusal(c.typed, ClassOfFormat(c.format), c.lo, c.hi, c.unit);
        EXPECT_EQ(refusal.value_or(""), c.refusal) << c.typed << " " << c.format;
    }
    EXPECT_EQ(SideOfLimits(5, 0, 0), LimitSide::Within);
    EXPECT_EQ(SideOfLimits(15 + 1e-12, -30, 15), LimitSide::Within);
    EXPECT_EQ(SideOfLimits(15.001, -30, 15), LimitSide::AboveHigh);
    EXPECT_EQ(SideOfLimits(-30.001, -30, 15), LimitSide::BelowLow);
}

TEST(NumberText, TypingFilterFollowsTheFormatClass) {
    struct Case {
        const char* format;
        const char* accepted;
        const char* refused;
    };
    const Case cases[] = {
        {"%0.1f/%0.1f", "0123456789-./", "eE a"},
        {"%d", "0123456789-", ".eE/"},
        {"%0.1f", "0123456789-.", "eE/x"},
        {"%0.4g", "0123456789-.eE", "/x"},
        {"%s", "abc/.-eE", ""},
    };
    for (const auto& c : cases) {
        const FormatClass fc = ClassOfFormat(c.format);
        for (const char* p = c.accepted; *p; ++p) EXPECT_TRUE(AcceptsTypedChar(fc, *p)) << c.format << *p;
        for (const char* p = c.refused; *p; ++p) EXPECT_FALSE(AcceptsTypedChar(fc, *p)) << c.format << *p;
    }
}

TEST(NumberText, SpinStepsToTheNextMultiple) {
    struct Case {
        double from;
        bool up;
        double step, lo, hi;
        std::optional<double> to;
    };
    const Case cases[] = {
        {2.3, true, 1, -10, 10, 3.0},   {3.0, true, 1, -10, 10, 4.0},
        {-2.3, false, 1, -10, 10, -3.0}, {-2.3, true, 1, -10, 10, -2.0},
        {2.3, false, 1, -10, 10, 2.0},   {10, true, 1, -10, 10, std::nullopt},
        {-10, false, 1, -10, 10, std::nullopt}, {9.5, true, 1, -10, 10, 10.0},
        {0.26, true, 0.25, 0, 1, 0.5},   {0.0, false, 0.5, -1, 1, -0.5},
    };
    for (const auto& c : cases) {
        TNumField f;
        f.Format = "%0.1f";
        f.Step = c.step;
        f.RangeLo = c.lo;
        f.RangeHi = c.hi;
        const auto to = SpinStep(f, c.from, c.up);
        ASSERT_EQ(to.has_value(), c.to.has_value()) << c.from;
        if (to) {
            EXPECT_NEAR(*to, *c.to, 1e-12) << c.from << (c.up ? " up" : " down");
        }
    }
    TNumField custom;
    custom.RangeHi = 100;
    custom.OnSpinUp = [](double v) { return v * 2; };
    EXPECT_EQ(SpinStep(custom, 60, true), 100.0);  // still held to the limit
}

TEST(GridLayout, PopupSizesAndUnitStatus) {
    const int widths2[] = {30, 40};
    EXPECT_EQ(PickListSize(2, 16, 60, 1, widths2, 1.0).height, 48);
    EXPECT_EQ(PickListSize(10, 16, 60, 1, widths2, 1.0).height, 96);
    EXPECT_EQ(PickListSize(2, 16, 60, 1, widths2, 1.0).width, 61);
    const int wide[] = {100, 250};
    EXPECT_EQ(PickListSize(2, 16, 60, 1, wide, 1.0).width, 108);  // 258 is not below 200

    const auto chooser = UnitsChooserSize(3, 16, 20, 1.0);
    EXPECT_EQ(chooser.height, 56);  // 3.5 items
    EXPECT_EQ(chooser.width, 60);

    EXPECT_EQ(UnitStatusText(utTemperature, 1), "From °C to °F  X 1.8 + 32");
    EXPECT_EQ(UnitStatusText(utPressure, 2), "From kPa to psi  X 0.1450");
    EXPECT_EQ(UnitStatusText(utAirPressDrop, 5), "From kPa to in. w.g.  X 4.0146");
}

}  // namespace
}  // namespace ovrel::ui
