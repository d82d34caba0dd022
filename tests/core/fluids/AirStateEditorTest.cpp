#include "core/fluids/AirStateEditor.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "core/fluids/PsyPointFile.h"
#include "io/Error.h"
#include "tests/io/TempDir.h"

namespace ovrel {
namespace {

using test::TempDir;

// Rows typed one after the other from the start (inputs dry and wet bulb), what the recency
// list and the pair become, and which rows are highlighted.
struct PairCase {
    std::vector<int> typed;
    const char* recency;
    int code;
    int input_a;
    int input_b;
};

TEST(AirStateEditor, TypedRowsPickTheNewestValidPair) {
    const PairCase cases[] = {
        {{}, "tb", kDbWb, kRowDryBulb, kRowWetBulb},
        {{kRowRelHumidity}, "ftb", kDbRh, kRowRelHumidity, kRowDryBulb},
        {{kRowEnthalpy, kRowMoisture}, "whtb", kHaWa, kRowMoisture, kRowEnthalpy},
        // (w,d) fixes no state: the next pair of the list, (w,t), does.
        {{kRowDewPoint, kRowMoisture}, "wdtb", kDbWa, kRowMoisture, kRowDryBulb},
        {{kRowDensity}, "rtb", kDbRo, kRowDensity, kRowDryBulb},
        // A property typed again moves to the front instead of being listed twice.
        {{kRowWetBulb, kRowEnthalpy, kRowWetBulb}, "bht", kWbHa, kRowWetBulb, kRowEnthalpy},
        // The pressure is no input: the pair stays.
        {{kRowRelHumidity, kRowPressure}, "ftb", kDbRh, kRowRelHumidity, kRowDryBulb},
    };
    for (const PairCase& c : cases) {
        TPsyPoint point = DefaultPsyPoint();
        AirStateEditor ed(point);
        ed.Activate();
        for (int row : c.typed) ed.EditRow(row, AirStateEditor::RowValue(point.State, row));
        SCOPED_TRACE(c.recency);
        EXPECT_EQ(ed.Combin().Recency(), c.recency);
        EXPECT_EQ(ed.Combin().Code(), c.code);
        EXPECT_EQ(ed.Status(), kStatusReady);
        for (int row = kRowPressure; row <= kRowSpecificHeat; ++row)
            EXPECT_EQ(ed.IsInput(row), row == c.input_a || row == c.input_b) << row;
    }
}

TEST(AirStateEditor, EditsComputeTheStateFromTheTwoInputs) {
    TPsyPoint point = DefaultPsyPoint();
    AirStateEditor ed(point);
    int changes = 0;
    ed.OnEditAirconItem = [&](const TPsyPoint&) { ++changes; };
    ed.Activate();

    // Relative humidity 60 % with the dry bulb of 25 °C.
    ed.EditRow(kRowRelHumidity, 0.6);
    const MoistAirState want = SetState(kStandardPressure, 25.0, 0.6, kDbRh);
    EXPECT_DOUBLE_EQ(point.State.db, 25.0);
    EXPECT_DOUBLE_EQ(point.State.rh, 0.6);
    EXPECT_NEAR(point.State.wb, want.wb, 1e-9);
    EXPECT_EQ(changes, 1);

    // The pressure alone: the same inputs at the new pressure.
    ed.EditRow(kRowPressure, 90.0);
    const MoistAirState at90 = SetState(90.0, 25.0, 0.6, kDbRh);
    EXPECT_DOUBLE_EQ(point.State.pa, 90.0);
    EXPECT_NEAR(point.State.wa, at90.wa, 1e-12);
    EXPECT_EQ(ed.Combin().Code(), kDbRh);

    // The specific heat is never an input.
    const MoistAirState before = point.State;
    ed.EditRow(kRowSpecificHeat, 5.0);
    EXPECT_EQ(std::memcmp(&before, &point.State, sizeof before), 0);
}

TEST(AirStateEditor, AnInvalidStateShowsItsTextAndLeavingPutsTheLastValidOneBack) {
    TPsyPoint point = DefaultPsyPoint();
    const MoistAirState start = point.State;
    AirStateEditor ed(point);
    int changes = 0;
    ed.OnEditAirconItem = [&](const TPsyPoint&) { ++changes; };
    ed.Activate();

    // States the library makes but that fail the checks give the check's text.
    const std::pair<int, double> failing[] = {{kRowDryBulb, 120.0}, {kRowWetBulb, 40.0}};
    const char* texts[] = {"Dry bulb too high...", "Wet Bulb > Dry Bulb °C..."};
    for (int i = 0; i < 2; ++i) {
        ed.EditRow(failing[i].first, failing[i].second);
        EXPECT_EQ(ed.Status(), texts[i]);
        ed.Leave();
        EXPECT_EQ(std::memcmp(&start, &point.State, sizeof start), 0);
    }

    // No air at 25 °C is that dense: the library makes no state.
    changes = 0;
    ed.EditRow(kRowDensity, 5.0);
    EXPECT_EQ(ed.Status(), kInvalidAirState);
    EXPECT_DOUBLE_EQ(point.State.ro, 5.0);  // the value stays as typed
    EXPECT_EQ(ed.Accept(), DialogResult::Cancel);
    EXPECT_EQ(ed.Save("unused.psx"), std::string(kCantSaveInvalid));
    EXPECT_EQ(ed.Status(), kCantSaveInvalid);
    EXPECT_EQ(changes, 0);

    ed.Leave();
    EXPECT_EQ(ed.Status(), kStatusReady);
    EXPECT_EQ(std::memcmp(&start, &point.State, sizeof start), 0);
    EXPECT_EQ(ed.Accept(), DialogResult::Ok);
    EXPECT_EQ(changes, 1);
}

TEST(AirStateEditor, AnInvalidStateShowsOnlyItsInputs) {
    TPsyPoint point = DefaultPsyPoint();
    AirStateEditor ed(point);
    ed.Activate();
    for (int r = kRowName; r <= kRowSpecificHeat; ++r) EXPECT_TRUE(ed.ShowsValue(r)) << r;
    // Wet bulb above the dry bulb: only the name, the pressure and the two inputs stand; the
    // other figures would be those of the last valid state.
    ed.EditRow(kRowWetBulb, 40.0);
    ASSERT_FALSE(ed.IsReady());
    for (int r = kRowName; r <= kRowSpecificHeat; ++r) {
        const bool shown = r == kRowName || r == kRowPressure || r == kRowDryBulb || r == kRowWetBulb;
        EXPECT_EQ(ed.ShowsValue(r), shown) << r;
    }
    ed.Leave();
    EXPECT_TRUE(ed.ShowsValue(kRowEnthalpy));
}

TEST(AirStateTexts, TheTemperatureLimitsAreThoseOfAValidState) {
    // The dry and wet bulb rows take what the library's check of a state passes, no more.
    for (const int row : {kRowDryBulb, kRowWetBulb}) {
        const AirStateRowInfo* r = AirStateRowOf(row);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->low, kAirStateTMin);
        EXPECT_EQ(r->high, kAirStateTMax);
    }
    EXPECT_EQ(AirStateRowSpec(kRowDryBulb), "Dry Bulb;%0.1f; °C;;-60;99");
    EXPECT_EQ(AirStateRowOf(kRowDewPoint)->high, kAirStateTMax);
    MoistAirState s = SetState(101.325, kAirStateTMax, 0.2, kDbRh);
    EXPECT_EQ(ValidateAirState(s), "");
    s = SetState(101.325, kAirStateTMax + 0.1, 0.2, kDbRh);
    EXPECT_EQ(ValidateAirState(s), "Dry bulb too high...");
    s = SetState(101.325, kAirStateTMin, kAirStateTMin, kDbWb);
    EXPECT_EQ(ValidateAirState(s), "");
    s = SetState(101.325, kAirStateTMin - 0.1, kAirStateTMin - 0.1, kDbWb);
    EXPECT_EQ(ValidateAirState(s), "Dry bulb too low...");
}

TEST(AirStateEditor, PasteReadsDryAndWetBulbAndMakesThemTheInputs) {
    TPsyPoint point = DefaultPsyPoint();
    AirStateEditor ed(point);
    ed.Activate();
    ed.EditRow(kRowEnthalpy, 60.0);
    ed.EditRow(kRowMoisture, 0.012);
    ASSERT_EQ(ed.Combin().Code(), kHaWa);

    EXPECT_FALSE(ed.Paste("24/17"));
    EXPECT_DOUBLE_EQ(point.State.db, 24.0);
    EXPECT_DOUBLE_EQ(point.State.wb, 17.0);
    EXPECT_EQ(ed.Combin().Code(), kDbWb);
    EXPECT_EQ(ed.Combin().Recency().substr(0, 2), "bt");
    EXPECT_TRUE(ed.IsInput(kRowDryBulb) && ed.IsInput(kRowWetBulb));
    EXPECT_EQ(ed.CopyText(), "24.000/17.000");

    // A paste after a failed edit is kept when the window is left.
    ed.EditRow(kRowWetBulb, 50.0);
    EXPECT_FALSE(ed.Paste("22/15"));
    ed.Leave();
    EXPECT_DOUBLE_EQ(point.State.db, 22.0);

    const MoistAirState before = point.State;
    const auto error = ed.Paste("warm");
    ASSERT_TRUE(error);
    EXPECT_NE(error->find("warm"), std::string::npos);
    EXPECT_EQ(std::memcmp(&before, &point.State, sizeof before), 0);
}

TEST(PsxFile, RoundTripsOneRecordAndRefusesEverythingElse) {
    TempDir dir;
    TPsyPoint point = DefaultPsyPoint();
    point.State.ma = 1.25;
    AirStateEditor ed(point);
    ed.Activate();
    ed.EditRow(kRowRelHumidity, 0.4);
    const std::string file = dir / "site.psx";
    ASSERT_FALSE(ed.Save(file));
    const std::string bytes = TempDir::Read(file);
    ASSERT_EQ(bytes.size(), kAirStateRecordSize);
    // Little-endian doubles in record order: the pressure first.
    double pa = 0;
    std::memcpy(&pa, bytes.data(), sizeof pa);
    EXPECT_EQ(pa, kStandardPressure);
    MoistAirState saved = point.State;
    saved.ma = 0;  // the mass flow stays the one of the state it is read into

    TPsyPoint other = DefaultPsyPoint();
    AirStateEditor ed2(other);
    EXPECT_FALSE(ed2.Open(file));
    EXPECT_EQ(std::memcmp(&saved, &other.State, sizeof saved), 0);

    MoistAirState hot = saved;
    hot.db = 120;
    MoistAirState nan_pressure = saved;
    nan_pressure.pa = std::numeric_limits<double>::quiet_NaN();
    MoistAirState wet = saved;
    wet.wb = saved.db + 5;
    const std::string refused[] = {
        "",
        bytes.substr(0, kAirStateRecordSize - 1),
        bytes + bytes,
        EncodeAirStateRecord(hot),
        EncodeAirStateRecord(nan_pressure),
        EncodeAirStateRecord(wet),
    };
    for (const std::string& content : refused) {
        const std::string bad = dir / "bad.psx";
        TempDir::Write(bad, content);
        const MoistAirState before = other.State;
        EXPECT_EQ(ed2.Open(bad), "Error reading file " + bad) << content.size();
        EXPECT_EQ(std::memcmp(&before, &other.State, sizeof before), 0);
    }
    EXPECT_EQ(ed2.Open(dir / "missing.psx"), "Error reading file " + (dir / "missing.psx"));
}

TEST(AirStateTexts, RowSpecsCommaTableAndXml) {
    EXPECT_EQ(AirStateRowSpec(0), "Property;Value;Units");
    EXPECT_EQ(AirStateRowSpec(kRowName), "Name;%S");
    EXPECT_EQ(AirStateRowSpec(kRowPressure), "Pressure;%0.3f; kPa;;60;130");
    EXPECT_EQ(AirStateRowSpec(kRowEnthalpy), "Enthalpy;%0.1f; kJ/kg;;-60.35;3867.599");
    EXPECT_EQ(AirStateRowSpec(kRowSpecificHeat), "Specific Heat;%0.1f; kJ/kg·K;;0;0");
    ASSERT_EQ(AirStateRows().size(), 11u);

    EXPECT_EQ(CommaTable({{"Property", "Value", "Units"},
                          {"Dry Bulb", "24.0", "°C"},
                          {"Name", "a,b \"c\"", ""}}),
              "Property,Value,Units\r\n\"Dry Bulb\",24.0,°C\r\nName,\"a,b \"\"c\"\"\",\r\n");

    std::vector<std::string> units, values;
    for (const AirStateRowInfo& r : AirStateRows()) {
        units.push_back(r.row == kRowPressure ? "kPa" : "u<" + std::to_string(r.row));
        values.push_back(r.row == kRowPressure ? "101.325" : "1&" + std::to_string(r.row));
    }
    const std::string xml = AirStateXml("Lab \"A\" & <B>", units, values);
    EXPECT_TRUE(
        xml.starts_with("<?xml version=\"1.0\"?>\r\n"
                        "<?xml-stylesheet type=\"text/xsl\" href=\"airstate.xsl\"?>\r\n"
                        "<airstate>\r\n"));
    EXPECT_NE(xml.find("\r\n    <item code=\"pa\" caption=\"Pressure\" units=\"kPa\">101.325"
                       "</item>\r\n"),
              std::string::npos);
    EXPECT_TRUE(xml.ends_with("  </properties>\r\n</airstate>\r\n"));

    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(xml.c_str())) << xml;
    const pugi::xml_node props = doc.child("airstate").child("properties");
    EXPECT_STREQ(props.attribute("name").value(), "Lab \"A\" & <B>");
    int items = 0;
    for (pugi::xml_node item : props.children("item")) {
        const AirStateRowInfo& r = AirStateRows()[items++];
        EXPECT_STREQ(item.attribute("code").value(), r.code);
        EXPECT_EQ(item.attribute("units").value(), units[r.row - kRowPressure]);
        EXPECT_EQ(item.text().get(), values[r.row - kRowPressure]);
    }
    EXPECT_EQ(items, 11);
}

TEST(AirStateValues, TemperatureTextIsKeptAndReadAgainAtANewPressure) {
    TPsyPoint point = DefaultPsyPoint();
    EXPECT_EQ(point.Name, "Node1");
    EXPECT_EQ(point.ItemName, "Moist Air");
    TAirStateValues values(point);
    EXPECT_EQ(values.Temperature(), "25.0/17.0");

    values.SetTemperature("30");  // wet bulb at 50 % relative humidity
    EXPECT_DOUBLE_EQ(point.State.db, 30.0);
    EXPECT_NEAR(point.State.rh, 0.5, 1e-9);
    values.SetPressure(90.0);
    EXPECT_DOUBLE_EQ(point.State.pa, 90.0);
    EXPECT_NEAR(point.State.rh, 0.5, 1e-9);

    values.SetTemperature("hot");
    EXPECT_EQ(values.Temperature(), "24.0/17.0");
    EXPECT_DOUBLE_EQ(point.State.pa, 90.0);
}

TEST(AirStateValues, AnItemOpensWhereItWasElseWhereTheDialogsItemWasElseAtTheMouse) {
    TAirconItem dialog;
    dialog.Left = 40;
    struct Case {
        int left, top, want_left, want_top;
    };
    const Case cases[] = {
        {10, 20, 10, 20}, {-99, 20, 40, 20}, {-99, -99, 40, 7}, {-98, -98, -98, -98}};
    for (const Case& c : cases) {
        TAirconItem item;
        item.Left = c.left;
        item.Top = c.top;
        PlaceItem(item, dialog, 5, 7);
        EXPECT_EQ(item.Left, c.want_left) << c.left;
        EXPECT_EQ(item.Top, c.want_top) << c.top;
    }
}

}  // namespace
}  // namespace ovrel
