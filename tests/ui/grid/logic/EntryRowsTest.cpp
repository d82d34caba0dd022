#include "ui/grid/logic/EntryRows.h"

#include <gtest/gtest.h>

namespace ovrel::ui {
namespace {

// The rows of a coil window, one of each kind.
const std::vector<std::string> kLines = {
    "Property; Value; Units",
    "Barometer; %0.3f; kPa; PE; 70; 120",
    "On Coil; %0.1f/%0.1f; °C; PE; -30; 45",
    "Air Volume; %0.3f; m³/s; NPE; 0.1; 20",
    "Refrigerant; enum; ; R22",
    "Calculate; enum; ; Cooling Duty; Coil Size",
    "Coil Model; %s; ; PE",
    "Rows; %d; ; Spin; 1; 12",
    "Defrost; check",
    "Broken; %0.1f; ; ; 1",
};
enum Row { kBarometer = 1, kOnCoil, kAirVolume, kRefrigerant, kCalculate, kModel, kRows, kDefrost,
           kBroken };

class EntryRowsTest : public ::testing::Test {
protected:
    void SetUp() override { rows.SetLines(kLines); }
    RecordingNotifier notes;
    EntryRows rows{&notes};
};

TEST_F(EntryRowsTest, LoadingBuildsOneFieldPerLine) {
    ASSERT_EQ(rows.RowCount(), 10);
    EXPECT_EQ(rows.Cell(0, 0), "Property");
    EXPECT_EQ(rows.Cell(2, 0), "Units");
    struct Case {
        int row;
        FieldKind kind;
        int style;
        const char* text;
    };
    const Case cases[] = {
        {kBarometer, FieldKind::Number, fsPropEditor, "0.000"},
        {kOnCoil, FieldKind::Pair, fsPropEditor, "0.0/0.0"},
        {kAirVolume, FieldKind::Number, fsPlain, "0.000"},
        {kRefrigerant, FieldKind::Enum, fsPickList, "R22"},
        {kCalculate, FieldKind::Enum, fsPickList, "Cooling Duty"},
        {kModel, FieldKind::Plain, fsPropEditor, ""},
        {kRows, FieldKind::Number, fsSpin, "0"},
        {kDefrost, FieldKind::Check, fsCheck, ""},
        {kBroken, FieldKind::Plain, fsPlain, ""},
    };
    for (const auto& c : cases) {
        ASSERT_NE(rows.Field(c.row), nullptr) << c.row;
        EXPECT_EQ(rows.Field(c.row)->Kind(), c.kind) << c.row;
        EXPECT_EQ(rows.Field(c.row)->Style, c.style) << c.row;
        EXPECT_EQ(rows.Cell(1, c.row), c.text) << c.row;
    }
    EXPECT_EQ(rows.EnumItems(kRefrigerant), std::vector<std::string>{"R22"});
    EXPECT_EQ(rows.Cell(2, kAirVolume), "m³/s");
    EXPECT_DOUBLE_EQ(rows.RangeHi(kAirVolume), 20);
    // The broken line becomes a text row and tells which caption it was; the rest load.
    EXPECT_EQ(rows.Field(kBroken)->Format, "%S");
    EXPECT_EQ(notes.messages, std::vector<std::string>{"Error initialising Broken"});

    rows.SetLines({});
    EXPECT_EQ(rows.RowCount(), 2);
    EXPECT_EQ(rows.Field(1), nullptr);
}

TEST_F(EntryRowsTest, ValuesPassInBaseUnits) {
    rows.SetValue(1, kAirVolume, 2.5);
    EXPECT_EQ(rows.Cell(1, kAirVolume), "2.500");
    EXPECT_EQ(std::get<double>(rows.GetValue(1, kAirVolume)), 2.5);

    rows.SetValue(1, kRows, 4.6);
    EXPECT_EQ(rows.Cell(1, kRows), "5");
    EXPECT_EQ(std::get<long long>(rows.GetValue(1, kRows)), 5);

    rows.SetValue(1, kCalculate, 1LL);
    EXPECT_EQ(rows.Cell(1, kCalculate), "Coil Size");
    EXPECT_EQ(std::get<long long>(rows.GetValue(1, kCalculate)), 1);
    rows.SetValue(1, kCalculate, 5LL);  // outside the list
    EXPECT_EQ(rows.Cell(1, kCalculate), "");
    EXPECT_EQ(std::get<long long>(rows.GetValue(1, kCalculate)), -1);

    rows.SetValue(1, kDefrost, true);
    EXPECT_EQ(rows.Cell(1, kDefrost), "[x]");
    EXPECT_TRUE(std::get<bool>(rows.GetValue(1, kDefrost)));
    rows.SetCell(1, kDefrost, "[X]");
    EXPECT_TRUE(std::get<bool>(rows.GetValue(1, kDefrost)));

    rows.SetValue(1, kModel, std::string("544 x 720 4r 12f  (14c)"));
    EXPECT_EQ(std::get<std::string>(rows.GetValue(1, kModel)), "544 x 720 4r 12f  (14c)");

    // Typed text is cleaned before it is read; unreadable text comes back as the text.
    rows.SetCell(1, kAirVolume, "1 000");
    EXPECT_EQ(std::get<double>(rows.GetValue(1, kAirVolume)), 1000);
    rows.SetCell(1, kAirVolume, "");
    EXPECT_EQ(std::get<double>(rows.GetValue(1, kAirVolume)), 0);
    rows.SetCell(1, kAirVolume, "abc");
    EXPECT_EQ(std::get<std::string>(rows.GetValue(1, kAirVolume)), "abc");
    EXPECT_FALSE(rows.SetValue(1, kAirVolume, std::string("abc")));
    EXPECT_EQ(rows.Cell(1, kAirVolume), "");

    // Other columns take the value's text.
    rows.SetValue(2, kAirVolume, std::string("cfm"));
    EXPECT_EQ(std::get<std::string>(rows.GetValue(2, kAirVolume)), "cfm");
}

TEST_F(EntryRowsTest, UnitsChangeTheShownNumberNotTheValue) {
    rows.SetRowUnits(kOnCoil, utTemperature, 0, 1, ft_Fixed, 1, 0);
    rows.SetValue(1, kOnCoil, std::string("24/17"));
    EXPECT_EQ(rows.Cell(1, kOnCoil), "75.2/62.6");
    EXPECT_EQ(rows.Cell(2, kOnCoil), "°F");
    EXPECT_EQ(std::get<std::string>(rows.GetValue(1, kOnCoil)), "24.000000/17.000000");
    rows.SetCell(1, kOnCoil, "75.2");  // a single number
    EXPECT_EQ(std::get<std::string>(rows.GetValue(1, kOnCoil)), "24");
    // A typed pair keeps what was typed: not rounded to the row's format in base units.
    rows.SetCell(1, kOnCoil, "80/67");
    EXPECT_EQ(std::get<std::string>(rows.GetValue(1, kOnCoil)), "26.666667/19.444444");
    EXPECT_EQ(rows.Cell(1, kOnCoil), "80/67");

    rows.SetRowUnits(kAirVolume, utAirFlowPrim, 0, 1, ft_Fixed, 0, 0);
    rows.SetValue(1, kAirVolume, 1.25);
    rows.SetRowUnitsValue(kAirVolume, 3);  // l/s
    EXPECT_EQ(rows.Cell(1, kAirVolume), "1250");
    EXPECT_EQ(rows.Cell(2, kAirVolume), "l/s");
    EXPECT_DOUBLE_EQ(std::get<double>(rows.GetValue(1, kAirVolume)), 1.25);
    EXPECT_DOUBLE_EQ(rows.RangeHi(kAirVolume), 20000);
    EXPECT_EQ(rows.RowUnitsValue(kAirVolume), 3);
    EXPECT_TRUE(rows.RowHasUnits(kAirVolume));
    EXPECT_FALSE(rows.RowHasUnits(kBarometer));
    rows.SetRowUnitsValue(kAirVolume, 9);  // clamped to the last unit
    EXPECT_EQ(rows.RowUnitsValue(kAirVolume), 4);

    // A row without a unit type can carry its own linear conversion.
    rows.SetRowUnits(kBarometer, utNone, 0, 1000, ft_Fixed, 0, 0);
    rows.SetValue(1, kBarometer, 101.325);
    EXPECT_EQ(rows.Cell(1, kBarometer), "101325.000");

    // The unit system's choice for every row with units.
    UnitSystemTable table;
    table.SetImperial();
    SetUnitSystemTable(&table);
    rows.ApplyUnitSystem();
    SetUnitSystemTable(nullptr);
    EXPECT_EQ(rows.Cell(2, kAirVolume), "cfm");
    EXPECT_DOUBLE_EQ(std::get<double>(rows.GetValue(1, kAirVolume)), 1.25);
    EXPECT_TRUE(notes.messages.size() == 1);  // only the broken line of the fixture
}

TEST(EntryRows, TwoColumnGridsPutTheUnitIntoTheCaption) {
    EntryRows rows;
    rows.SetColCount(2);
    rows.SetLines({"Property; Value", "Length, m; %0.3f; ; ; 0; 100", "Depth; %0.3f; ; ; 0; 1"});
    rows.SetRowUnits(1, utLengthMeasure, 0, 1, ft_Fixed, 2, 0);
    rows.SetRowUnits(2, utLengthMeasure, 0, 1, ft_Fixed, 2, 0);
    EXPECT_EQ(rows.Cell(0, 1), "Length,mm");
    EXPECT_EQ(rows.Cell(0, 2), "Depth");
}

TEST_F(EntryRowsTest, OperationsOnRowsOfTheWrongKindReport) {
    notes.messages.clear();
    rows.SetRowUnits(kRefrigerant, utTemperature, 0, 1, ft_Fixed, 0, 0);
    rows.SetRowSigDigs(kModel, 3);
    rows.SetEnumItems(kAirVolume, {"a"});
    rows.SetRowEnabled(42, false);
    rows.SetPropertyEditor(0, {});
    rows.SetRowUnitsValue(kDefrost, 1);
    (void)rows.RangeLo(99);
    EXPECT_EQ(notes.messages,
              (std::vector<std::string>{"Error setting units, row 4",
                                        "Error setting significant digits, row 6",
                                        "Error setting enum strings, row 3",
                                        "Error setting enabled row 42",
                                        "Error setting property editor, row 0",
                                        "Error setting units value, row 8",
                                        "Error getting range lo, row 99"}));
    // Reads of a row that is not numeric give 0 without a message.
    notes.messages.clear();
    EXPECT_EQ(rows.RangeHi(kRefrigerant), 0);
    EXPECT_EQ(rows.RowUnitsType(kRefrigerant), utNone);
    EXPECT_TRUE(rows.RowEnabled(99));
    EXPECT_TRUE(notes.messages.empty());
    EXPECT_EQ(rows.Field(kAirVolume)->Style, fsPlain);  // unchanged

    rows.SetRowEnabled(kAirVolume, false);
    EXPECT_FALSE(rows.RowEnabled(kAirVolume));
}

// A pick list given a property editor stays a pick list (its editor is a second button); any
// other row becomes a property-editor row.
TEST_F(EntryRowsTest, APickListKeepsItsListWithAPropertyEditor) {
    rows.SetPropertyEditor(kRefrigerant, [](GridValue&) { return mrOk; });
    rows.SetPropertyEditor(kAirVolume, [](GridValue&) { return mrOk; });
    EXPECT_EQ(rows.Field(kRefrigerant)->Style, fsPickList);
    EXPECT_TRUE(rows.Field(kRefrigerant)->OnEdit);
    EXPECT_EQ(rows.Field(kAirVolume)->Style, fsPropEditor);
}

}  // namespace
}  // namespace ovrel::ui
