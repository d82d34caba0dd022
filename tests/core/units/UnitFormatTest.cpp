// Text output of selections: quantities, ranges and values.
#include <gtest/gtest.h>

#include "core/units/UnitFormat.h"

namespace ovrel {
namespace {

struct QuantityCase {
    const char* path;
    int selected;  // -1: the registered default
    bool fixed;
    double value;
    const char* pattern;
    const char* text;
};

TEST(UnitFormat, Quantities) {
    const QuantityCase cases[] = {
        {"place/barom_pressure", -1, true, 101.325, "Barometer\t%s\t%s", "Barometer\t101.325\tkPa"},
        {"place/barom_pressure", -1, false, 101.325, "Barometer\t%s\t%s", "Barometer\t101.325\tkPa"},
        {"ref/p", -1, true, 498257, "%s %s", "498.257 kPa"},
        {"air/dp", -1, false, 125, "%s %s", "125 Pa"},
        {"air/dp", -1, true, 125, "%s %s", "125 Pa"},
        {"air/t", 1, true, 20, "On\t%s\t%s", "On\t68.0\t°F"},
        {"air/dt", 1, true, 10, "%s%s", "18.0°F"},
        {"air/vol_flow", -1, false, 2.5, "Airflow\t%s\t%s", "Airflow\t2.50\tm³/s"},
        {"general/cond_rate", -1, true, 0.0123, "Cond Rate\t%s\t%s", "Cond Rate\t12.3\tg/s"},
        {"hex/duty", -1, false, 0.0004, "%s %s", "0.0004 kW"},
        {"air/rh", -1, true, 0.5, "%s%s", "50.0%"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        UnitRegistry registry;
        UnitSelection& s = registry.Get(c.path);
        if (c.selected >= 0) s.Selected = c.selected;
        EXPECT_EQ(FormatQuantity(c.pattern, s, c.fixed, c.value), c.text);
    }
}

TEST(UnitFormat, RangesTakeTheAutomaticFormatFromTheFirstValue) {
    UnitRegistry registry;
    UnitSelection& t = registry.Get("air/t");
    EXPECT_EQ(FormatRange("On Coil\t%s\t%s", t, false, 25, 17.2), "On Coil\t25.0/17.2\t°C");
    EXPECT_EQ(FormatRange("%s %s", t, false, 9.5, 12.25), "9.50/12.25 °C");
    EXPECT_EQ(FormatRange("%s %s", t, true, 25, 17.25), "25.0/17.2 °C");  // ties to even
    t.Selected = 1;
    EXPECT_EQ(FormatRangeValue(t, true, ",", true, 20, 10), "68.0/50.0,°F");
    EXPECT_EQ(FormatRangeValue(t, false, ",", true, 20, 10), "68.0/50.0");
}

TEST(UnitFormat, ValuesWithAndWithoutUnit) {
    UnitRegistry registry;
    UnitSelection& duty = registry.Get("hex/duty");
    EXPECT_EQ(FormatValue(duty, true, "\t", false, 20.5), "20.5\tkW");
    EXPECT_EQ(FormatValue(duty, false, "\t", false, 20.5), "20.5");
    EXPECT_EQ(FormatValue(duty, "\t", -3.25), "-3.25\tkW");
    duty.Selected = 2;
    EXPECT_EQ(FormatValue(duty, true, ",", true, 1), "3412,Btu/hr");
    // An index read unchecked from a file is shown with the nearest unit, never past the list.
    duty.Selected = 4;
    EXPECT_EQ(FormatValue(duty, true, " ", true, 1), "859.2 kcal/hr");
    duty.Selected = 99;
    EXPECT_EQ(FormatValue(duty, true, " ", true, 1), "0.284 TR");
}

TEST(UnitFormat, SelectionIsRefreshedBeforeEveryOutput) {
    UnitRegistry registry;
    UnitSelection& p = registry.Get("ref/p");
    EXPECT_EQ(FormatValue(p, true, " ", true, 100000), "100.000 kPa");
    p.Selected = 3;  // Bar
    EXPECT_EQ(FormatValue(p, true, " ", true, 100000), "1.00000 Bar");
    EXPECT_EQ(p.UnitName, "Bar");
    EXPECT_DOUBLE_EQ(p.Factor, 0.01 / 1000);
}

}  // namespace
}  // namespace ovrel
