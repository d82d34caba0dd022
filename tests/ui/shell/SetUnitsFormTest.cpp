#include "ui/shell/SetUnitsForm.h"

#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include "core/units/UnitSelections.h"
#include "ui/grid/EntryGrid.h"

namespace ovrel::ui {
namespace {

// A settings key of the test's own, so that tests running side by side never share a file.
Settings TestSettings() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    Settings s(std::string("Software\\Pellucor\\") + info->name() + "\\");
    s.EraseSection(kUnitSystemSection);
    return s;
}

int RowOf(const TSetUnitsForm& form, TUnitsType type) {
    for (int row = 1; row < form.Grid()->RowCount(); ++row) {
        if (form.RowType(row) == type) return row;
    }
    return -1;
}

TEST(SetUnitsForm, RowsSettingsAndChosenUnit) {
    Settings settings = TestSettings();
    settings.WriteInteger(kUnitSystemSection, "Temperature", 7);
    settings.WriteInteger(kUnitSystemSection, "Velocity", 1);
    {
        TSetUnitsForm form(nullptr, settings);
        EXPECT_EQ(form.Grid()->RowCount(), 56);  // header + 55 types
        EXPECT_EQ(RowOf(form, utNone), -1);
        EXPECT_EQ(RowOf(form, utEnergyPerVol), -1);
        EXPECT_EQ(form.Grid()->Cell(0, 0), "Property");
        EXPECT_EQ(form.Grid()->Cell(1, 0), "Units");
        // Taken without a range check; the grid shows it clamped.
        EXPECT_EQ(form.Table().Get(utTemperature), 7);
        EXPECT_EQ(form.Grid()->Cell(1, RowOf(form, utTemperature)), "K");
        EXPECT_EQ(ChosenUnit(utVelocity), 1);
        EXPECT_EQ(ChosenUnit(utAirFlowSec), 3);  // its metric unit (l/s)
        form.Table().Set(utPressure, 2);
    }
    EXPECT_EQ(ChosenUnit(utVelocity), 0);  // no window: 0 for every type
    EXPECT_EQ(settings.ReadInteger(kUnitSystemSection, "Pressure - Absolute or Gauge", -1), 2);
    EXPECT_EQ(settings.ReadInteger(kUnitSystemSection, "None", -1), 0);
    EXPECT_TRUE(settings.ValueExists(kUnitSystemSection, "ColWidth 1"));
}

TEST(SetUnitsForm, MetricImperialAcceptCancelAndStatus) {
    TSetUnitsForm form(nullptr, TestSettings());
    form.Table().Set(utProportion, 1);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));

    // Imperial keeps the proportion's choice (Alt+I, as the button).
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    QTest::keyClick(&form, Qt::Key_I, Qt::AltModifier);
    EXPECT_EQ(form.Table().Get(utTemperature), 1);
    EXPECT_EQ(form.Table().Get(utProportion), 1);
    EXPECT_EQ(form.Grid()->Cell(1, RowOf(form, utTemperature)), "°F");

    // Selecting a row, and changing its unit, shows the conversion.
    TEntryGrid* grid = form.Grid();
    const int pressure = RowOf(form, utPressure);
    grid->setFocus();
    ASSERT_TRUE(grid->SetCurrentCell(1, pressure));
    // The names as engineers write them (stored as "Psi" and "Bar").
    EXPECT_EQ(form.StatusText(), "From kPa to psi  X 0.1450");
    QTest::keyClick(grid, Qt::Key_Right);  // psi -> bar
    EXPECT_EQ(form.StatusText(), "From kPa to bar  X 0.01000");
    EXPECT_EQ(form.Table().Get(utPressure), 2);  // the table changes only on Accept

    // Cancel puts back the table of when the window was opened.
    QTest::mouseClick(form.findChild<QToolButton*>("CancelBtn"), Qt::LeftButton);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.Table().Get(utTemperature), 0);

    form.show();
    ASSERT_TRUE(grid->SetCurrentCell(1, RowOf(form, utTemperature)));
    QTest::keyClick(grid, Qt::Key_Right);
    EXPECT_EQ(form.StatusText(), "From °C to °F  X 1.8 + 32");
    QTest::mouseClick(form.findChild<QToolButton*>("AcceptBtn"), Qt::LeftButton);
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(form.Table().Get(utTemperature), 1);
    EXPECT_EQ(ChosenUnit(utTemperature), 1);
}

}  // namespace
}  // namespace ovrel::ui
