// The table of the document's inputs: the main window's rows built from it, its ranges and
// the script names.

#include "core/coil/DocumentInputs.h"

#include "core/fluids/Psychro.h"

#include <gtest/gtest.h>

#include <cmath>

namespace ovrel::test {
namespace {

TEST(DocumentInputs, MainWindowRows) {
    const struct {
        DocInput input;
        const char* spec;
        const char* selection;
    } rows[] = {
        {DocInput::Model, "Coil Model; %s; ; PE", ""},
        {DocInput::Barometer, "Barometer; %0.3f; kPa; PE; 70; 120", "place/barom_pressure"},
        {DocInput::AirOn, "On Coil; %0.1f/%0.1f; °C; PE; -30; 45", "air/t"},
        {DocInput::AirVolume, "Air Volume; %0.3f; m³/s; NPE; 0.1; 20", "air/vol_flow"},
        {DocInput::FaceVelocity, "Air Velocity; %0.3f; m/s; NPE; 0.5; 10", "air/v"},
        {DocInput::Refrigerant, "Refrigerant; enum; ; R22", ""},
        {DocInput::EvapTemp, "Evaporating; %0.1f; °C; NPE; -40; 15", "ref/t"},
        {DocInput::DesignDuty, "Design Duty; %0.1f; kW; PE; 0.1; 500", "hex/duty"},
        {DocInput::CalcMode, "Calculate; enum; ; Cooling Duty; Coil Size", ""},
    };
    int row = 0;
    for (const auto& r : rows) {
        const InputDef& d = Input(r.input);
        EXPECT_EQ(d.Row, ++row) << d.Key;
        EXPECT_EQ(RowSpecification(d), r.spec);
        EXPECT_STREQ(d.Selection, r.selection) << d.Key;
    }
    // Every other input has no row.
    int with_row = 0;
    for (const InputDef& d : kDocInputs) with_row += d.Row != 0;
    EXPECT_EQ(with_row, row);
    EXPECT_EQ(RowSpecification(Input(DocInput::Refrigerant), "R22; R134a"),
              "Refrigerant; enum; ; R22; R134a");
}

TEST(DocumentInputs, RangesAndTexts) {
    const struct {
        DocInput input;
        double value;
        bool in_range;
    } cases[] = {
        {DocInput::Barometer, 70, true},       {DocInput::Barometer, 120, true},
        {DocInput::Barometer, 69.999, false},  {DocInput::Barometer, NAN, false},
        {DocInput::DutyFactor, 0, false},      {DocInput::DutyFactor, 1e-9, true},
        {DocInput::DutyFactor, INFINITY, false}, {DocInput::Subcooling, -0.1, false},
        {DocInput::CondensingTemp, 100, true},  {DocInput::CondensingTemp, 100.5, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(InRange(Input(c.input), c.value), c.in_range)
            << Input(c.input).Key << " " << c.value;
    EXPECT_EQ(RangeText(Input(DocInput::Barometer)), "70...120 kPa");
    EXPECT_EQ(RangeText(Input(DocInput::HoFactor)), "above 0");
    EXPECT_EQ(DefaultText(Input(DocInput::EvapTemp)), "6");
    EXPECT_EQ(DefaultText(Input(DocInput::AirOn)), "25/17");
    EXPECT_EQ(DefaultText(Input(DocInput::AirVolume)), "");
}

TEST(DocumentInputs, AirPairs) {
    const struct {
        const char* text;
        AirPairCheck check;
    } cases[] = {
        {"25/17", AirPairCheck::Ok},           {"45", AirPairCheck::Ok},
        {"-30/-31", AirPairCheck::OutOfRange}, {"46/20", AirPairCheck::OutOfRange},
        {"warm", AirPairCheck::NotNumbers},    {"25/", AirPairCheck::NotNumbers},
    };
    for (const auto& c : cases) EXPECT_EQ(CheckAirPair(c.text), c.check) << c.text;
}

TEST(DocumentInputs, ScriptNames) {
    for (const InputDef& d : kDocInputs) {
        if (*d.Name) {
            EXPECT_EQ(FindInput(d.Name), &d);
        }
    }
    EXPECT_EQ(FindInput("air-on")->Id, DocInput::AirOn);
    EXPECT_EQ(FindInput(""), nullptr);
    EXPECT_EQ(FindInput("Barometer"), nullptr);  // names are exact
}

// The moist-air tools' inputs: each value of a pair within its range, a wet bulb not above
// its dry bulb; temperatures and enthalpies are left to the state's validation.
TEST(MoistAirInputs, PairProblems) {
    const struct {
        int code;
        double x, y;
        const char* problem;
    } cases[] = {
        {kDbWb, 24, 17, ""},
        {kDbWb, 24, 24, ""},
        {kDbWb, 24, 24.5, "the wet bulb 24.5 degC is above the dry bulb 24 degC"},
        {kDbRh, 25, 1.5, "relative humidity 1.5 is outside 0...1"},
        {kDbRh, 25, -0.1, "relative humidity -0.1 is outside 0...1"},
        {kDbRh, 200, 0.5, ""},
        {kWaRh, -0.001, 0.5, "moisture content -0.001 is below 0 kg/kg"},
        {kDbWa, 25, 0, ""},
        {kRhPv, 0.5, -1, "vapour pressure -1 is below 0 kPa"},
        {kWbPs, 20, 0, "saturation pressure 0 is not above 0 kPa"},
        {kDbRo, 20, NAN, "density nan must be above 0 kg/m3"},
        {kWaRh, NAN, 0.5, "moisture content nan must be at least 0 kg/kg"},
        {kDbTd, 25, 25, ""},
        {kDbTd, 25, 30, "the dew point 30 degC is above the dry bulb 25 degC"},
        {kWbTd, 18, 18.5, "the dew point 18.5 degC is above the wet bulb 18 degC"},
        {6, 1, 2, ""},  // no pair: the caller names the code
    };
    for (const auto& c : cases)
        EXPECT_EQ(MoistAirPairProblem(c.code, c.x, c.y), c.problem) << c.code << " " << c.x;
    EXPECT_EQ(condition_limits::kMoistureContent.Text(), "at least 0 kg/kg");
    EXPECT_EQ(MoistAirInputRange("db"), nullptr);
}

}  // namespace
}  // namespace ovrel::test
