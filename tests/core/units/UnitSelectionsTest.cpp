// The registered selections, their order and defaults, and the unit choices.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/units/UnitSelections.h"
#include "io/Error.h"
#include "tests/ErrorText.h"

namespace ovrel {
namespace {

struct ExpectedSelection {
    std::string section;
    std::string key;
    TUnitsType type;
    int selected;
    std::string selected_name;
    int base;
    std::string base_name;
};

// section, key, type, default selected (its name), base (its name)
const std::vector<ExpectedSelection> kExpected = {
    {"fat", "height", utLengthMeasure, 3, "inch", 0, "m"},
    {"fat", "length", utLengthMeasure, 2, "mm", 0, "m"},
    {"fat", "depth", utLengthMeasure, 2, "mm", 0, "m"},
    {"fat", "fin_spacing", utFinDensity, 0, "fpi", 0, "fpi"},
    {"fat", "tube_diameter", utLengthMeasure, 2, "mm", 0, "m"},
    {"fat", "tube_pitch", utLengthMeasure, 2, "mm", 0, "m"},
    {"fat", "fin_thickness", utLengthMeasure, 2, "mm", 0, "m"},
    {"place", "barom_pressure", utPressureBar, 0, "kPa", 0, "kPa"},
    {"place", "altitude", utAltitude, 0, "m", 0, "m"},
    {"place", "ambient", utTemperature, 0, "°C", 0, "°C"},
    {"air", "mass_flow", utMassFlow, 0, "kg/s", 0, "kg/s"},
    {"air", "vol_flow", utAirFlowPrim, 0, "m³/s", 0, "m³/s"},
    {"air", "t", utTemperature, 0, "°C", 0, "°C"},
    {"air", "h", utEnthalpy, 0, "kJ/kg", 0, "kJ/kg"},
    {"air", "w", utHumidity, 1, "g/kg", 0, "kg/kg"},
    {"air", "cp", utSpecificHeat, 0, "kJ/kg·K", 0, "kJ/kg·K"},
    {"air", "k", utConductivity, 0, "kW/m·K", 0, "kW/m·K"},
    {"air", "rh", utProportion, 1, "%", 0, ""},
    {"air", "rho", utDensity, 0, "kg/m³", 0, "kg/m³"},
    {"air", "v", utVelocity, 0, "m/s", 0, "m/s"},
    {"air", "dp", utAirPressDrop, 1, "Pa", 1, "Pa"},
    {"air", "dt", utTemperatureChange, 0, "°C", 0, "°C"},
    {"air", "mc", utConductance, 0, "kW/°C", 0, "kW/°C"},
    {"ref", "t", utTemperature, 0, "°C", 0, "°C"},
    {"ref", "p", utPressure, 0, "kPa", 1, "Pa"},
    {"ref", "mass_flow", utMassFlowGas, 2, "kg/hr", 0, "kg/s"},
    {"ref", "mass_flux", utMassFlux, 0, "kg/m²s", 0, "kg/m²s"},
    {"ref", "rho", utDensity, 0, "kg/m³", 0, "kg/m³"},
    {"ref", "h", utEnthalpy, 0, "kJ/kg", 0, "kJ/kg"},
    {"ref", "dp_rate", utPressureRateLiquid, 1, "kPa/m", 1, "kPa/m"},
    {"ref", "dp", utPressure, 0, "kPa", 0, "kPa"},
    {"ref", "v", utVelocity, 0, "m/s", 0, "m/s"},
    {"ref", "dt", utTemperatureChange, 0, "°C", 0, "°C"},
    {"liquid", "dp", utWaterPressDrop, 0, "kPa", 0, "kPa"},
    {"liquid", "t", utTemperature, 0, "°C", 0, "°C"},
    {"liquid", "dt", utTemperatureChange, 0, "°C", 0, "°C"},
    {"liquid", "vol_flow", utWaterFlow, 0, "l/s", 0, "l/s"},
    {"liquid", "mass_flow", utMassFlow, 0, "kg/s", 0, "kg/s"},
    {"liquid", "v", utVelocity, 0, "m/s", 0, "m/s"},
    {"liquid", "rho", utDensity, 0, "kg/m³", 0, "kg/m³"},
    {"liquid", "mc", utConductance, 0, "kW/°C", 0, "kW/°C"},
    {"steam", "t", utTemperature, 0, "°C", 0, "°C"},
    {"steam", "p", utPressureSteam, 3, "Bar", 3, "Bar"},
    {"steam", "mass_flow", utMassFlowGas, 2, "kg/hr", 0, "kg/s"},
    {"steam", "dp", utPressure, 0, "kPa", 0, "kPa"},
    {"sat", "length", utLengthPrim, 0, "m", 0, "m"},
    {"sat", "diam", utLengthSec, 2, "mm", 0, "m"},
    {"wcc", "mass_flow", utMassFlowGas, 2, "kg/hr", 0, "kg/s"},
    {"wcc", "t", utTemperature, 0, "°C", 0, "°C"},
    {"wcc", "dt", utTemperatureChange, 0, "°C", 0, "°C"},
    {"chiller", "mass_flow", utMassFlowGas, 2, "kg/hr", 0, "kg/s"},
    {"chiller", "t", utTemperature, 0, "°C", 0, "°C"},
    {"chiller", "dt", utTemperatureChange, 0, "°C", 0, "°C"},
    {"plate", "height", utLengthPrim, 0, "m", 0, "m"},
    {"plate", "width", utLengthPrim, 0, "m", 0, "m"},
    {"plate", "spacing", utLengthPrim, 0, "m", 0, "m"},
    {"barepipe", "length", utLengthPrim, 0, "m", 0, "m"},
    {"barepipe", "diam", utLengthPrim, 0, "m", 0, "m"},
    {"hex", "duty", utDutyPrim, 0, "kW", 0, "kW"},
    {"hex", "duty_per_volflow", utEnergyPerVol, 0, "kW/cms", 0, "kW/cms"},
    {"hex", "energy", utEnergy, 0, "kJ", 0, "kJ"},
    {"hex", "power", utPower, 0, "kW", 0, "kW"},
    {"hex", "mass", utMass, 0, "kg", 0, "kg"},
    {"hex", "vol", utVolume, 1, "litre", 0, "m³"},
    {"hex", "area", utArea, 0, "m²", 0, "m²"},
    {"hex", "dt", utTemperatureChange, 0, "°C", 0, "°C"},
    {"hex", "u_value", utHeatTransCoeff, 0, "W/m²°C", 0, "W/m²°C"},
    {"hex", "pipe_conn", utLengthMeasure, 2, "mm", 2, "mm"},
    {"general", "duty_rate", utDutyRate, 0, "W/m²", 0, "W/m²"},
    {"general", "time", utTime, 0, "sec", 0, "sec"},
    {"general", "fraction", utProportion, 0, "", 1, "%"},
    {"general", "proportion", utProportion, 0, "", 1, "%"},
    {"general", "respiration", utHeatOfRespir, 0, "kJ/kg/day", 0, "kJ/kg/day"},
    {"general", "cond_rate", utCondensateRate, 0, "g/s", 1, "kg/s"},
    {"general", "ice_rate", utVelocity, 0, "m/s", 0, "m/s"},
};

TEST(UnitRegistry, HoldsTheSelectionsInRegistrationOrder) {
    const UnitRegistry registry;
    ASSERT_EQ(registry.size(), 75u);
    ASSERT_EQ(kExpected.size(), 75u);
    for (std::size_t i = 0; i < kExpected.size(); ++i) {
        const auto& want = kExpected[i];
        const UnitSelection& s = registry[i];
        SCOPED_TRACE(want.section + "/" + want.key);
        EXPECT_EQ(s.Section, want.section);
        EXPECT_EQ(s.Key, want.key);
        EXPECT_EQ(s.Type, want.type);
        EXPECT_EQ(s.Selected, want.selected);
        EXPECT_EQ(s.Base, want.base);
        EXPECT_EQ(UnitName(s.Type, s.Selected), want.selected_name);
        EXPECT_EQ(UnitName(s.Type, s.Base), want.base_name);
        // Registration refreshes the conversion.
        const UnitConversion conv = GetUnitConversion(s.Type, s.Selected, s.Base);
        EXPECT_EQ(s.UnitName, conv.unit_name);
        EXPECT_EQ(s.Format, conv.format);
        EXPECT_EQ(s.Factor, conv.factor);
    }
}

TEST(UnitRegistry, FindsByPathAndRejectsUnknownNames) {
    UnitRegistry registry;
    EXPECT_EQ(registry.Get("air/vol_flow").Type, utAirFlowPrim);
    EXPECT_EQ(registry.Get("REF/P").Base, 1);
    EXPECT_EQ(registry.Find("ref", "nothing"), nullptr);
    EXPECT_EQ(test::ErrorText<InputError>([&] { registry.Get("air"); }),
              "unknown unit selection \"air\"");
    EXPECT_EQ(test::ErrorText<InputError>([&] { registry.Get("air/nothing"); }),
              "unknown unit selection \"air/nothing\"");
    EXPECT_EQ(&UnitSel("hex/duty"), &Units().Get("hex/duty"));
}

TEST(UnitRegistry, MetricImperialAndDefaults) {
    UnitRegistry registry;
    registry.SetImperial();
    EXPECT_EQ(registry.Get("air/t").UnitName, "°F");
    EXPECT_EQ(registry.Get("air/dp").UnitName, "InchWg");
    EXPECT_EQ(registry.Get("air/rh").UnitName, "%");  // proportions keep their unit
    registry.SetMetric();
    EXPECT_EQ(registry.Get("air/t").UnitName, "°C");
    EXPECT_EQ(registry.Get("fat/height").UnitName, "mm");
    registry.ResetDefaults();
    EXPECT_EQ(registry.Get("fat/height").UnitName, "inch");
}

TEST(UnitChoices, CoilAndEvaporatorWindowsTakeTheirOwnSelections) {
    UnitSystemTable table;
    table.SetImperial();
    SetUnitSystemTable(&table);
    UnitRegistry coil;
    LoadUnitChoices(coil, UnitChoiceScope::CoilWindow);
    EXPECT_EQ(coil.Get("air/dp").Selected, ImperialUnit(utAirPressDrop));
    EXPECT_EQ(coil.Get("fat/length").Selected, ImperialUnit(utLengthMeasure));
    EXPECT_EQ(coil.Get("ref/dt").Selected, 1);
    EXPECT_EQ(coil.Get("ref/p").Selected, 0);  // not a coil-window choice
    EXPECT_EQ(coil.Get("air/t").Selected, 0);  // has a grid row: untouched

    UnitRegistry evaporator;
    LoadUnitChoices(evaporator, UnitChoiceScope::EvaporatorWindow);
    EXPECT_EQ(evaporator.Get("ref/p").Selected, ImperialUnit(utPressure));
    EXPECT_EQ(evaporator.Get("ref/p").UnitName, "Psi");
    EXPECT_EQ(evaporator.Get("hex/pipe_conn").Selected, ImperialUnit(utLengthMeasure));
    EXPECT_EQ(evaporator.Get("ref/mass_flow").UnitName, "lb/hr");

    SetUnitSystemTable(nullptr);  // no unit system: every choice is 0
    LoadUnitChoices(evaporator, UnitChoiceScope::EvaporatorWindow);
    EXPECT_EQ(evaporator.Get("air/dp").Selected, 0);
    EXPECT_EQ(evaporator.Get("air/dp").UnitName, "kPa");
}

TEST(RefrigUnitKeys, ReadAndWrittenInOrder) {
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"UnitsRefrigTemp", "ref/t"},         {"UnitsRefrigTempDiff", "ref/dt"},
        {"UnitsRefrigPress", "ref/p"},        {"UnitsRefrigDensity", "ref/rho"},
        {"UnitsRefrigEnthalpy", "ref/h"},     {"UnitsRefrigMassflow", "ref/mass_flow"},
        {"UnitsRefrigdPRate", "ref/dp_rate"}, {"UnitsRefrigPipeConn", "hex/pipe_conn"},
        {"UnitsRefrigPressDrop", "ref/dp"}};
    ASSERT_EQ(RefrigUnitKeys().size(), expected.size());
    UnitRegistry registry;
    std::map<std::string, long long> store = {{"UnitsRefrigTemp", 1}, {"UnitsRefrigPress", 2}};
    std::vector<std::string> order;
    ReadRefrigUnitChoices(registry, [&](std::string_view name, long long fallback) {
        order.emplace_back(name);
        auto it = store.find(std::string(name));
        return it == store.end() ? fallback : it->second;
    });
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(order[i], expected[i].first);
        EXPECT_EQ(RefrigUnitKeys()[i].selection, expected[i].second);
    }
    EXPECT_EQ(registry.Get("ref/t").UnitName, "°F");
    EXPECT_EQ(registry.Get("ref/p").UnitName, "Psi");
    EXPECT_EQ(registry.Get("ref/mass_flow").Selected, 2);  // missing: kept

    std::vector<std::pair<std::string, long long>> written;
    WriteRefrigUnitChoices(registry, [&](std::string_view name, long long value) {
        written.emplace_back(std::string(name), value);
    });
    ASSERT_EQ(written.size(), expected.size());
    EXPECT_EQ(written[0], (std::pair<std::string, long long>{"UnitsRefrigTemp", 1}));
    EXPECT_EQ(written[7], (std::pair<std::string, long long>{"UnitsRefrigPipeConn", 2}));
}

}  // namespace
}  // namespace ovrel

namespace ovrel {
namespace {

UnitSystemTable Session(bool imperial) {
    UnitSystemTable table;
    if (imperial) table.SetImperial();
    return table;
}

// Which unit each window's quantities take in a Metric and an Imperial session, when the user
// has picked none one by one. The windows name the selections they show.
TEST(SessionUnits, EveryWindowFollowsTheUnitSystem) {
    struct Case {
        const char* window;
        const char* selection;
        bool imperial;
        const char* unit;
    };
    const Case cases[] = {
        // The registered default is inch: a Metric session shows millimetres.
        {"Fin and tube editor", "fat/height", false, "mm"},
        {"Fin and tube editor", "fat/height", true, "inch"},
        {"Fin and tube editor", "fat/fin_spacing", true, "fpi"},
        {"Fin and tube editor", "hex/duty", true, "Btu/hr"},
        {"Calibrator", "hex/duty", false, "kW"},
        {"Calibrator", "hex/duty", true, "Btu/hr"},
        {"Calibrator", "air/dp", false, "Pa"},
        {"Calibrator", "air/dp", true, "InchWg"},
        {"Calibrator", "ref/dp", true, "Psi"},
        {"Pressure calculator", "place/barom_pressure", false, "kPa"},
        {"Pressure calculator", "place/barom_pressure", true, "InchHg"},
        {"Pressure calculator", "place/altitude", true, "ft"},
        {"Coil Makers", "fat/tube_diameter", false, "mm"},
        {"Coil Makers", "fat/tube_diameter", true, "inch"},
        {"Coil Makers", "fat/tube_pitch", true, "inch"},
        {"Coil Makers", "fat/fin_thickness", true, "inch"},
        {"Diagnostics", "hex/area", true, "ft²"},
        {"Diagnostics", "hex/vol", true, "ft³"},
        // Registered in litres, a metric unit other than the type's: kept in Metric.
        {"Diagnostics", "hex/vol", false, "litre"},
        {"Diagnostics", "hex/u_value", true, "Btu/hr·ft²°F"},
        {"Diagnostics", "ref/mass_flux", true, "lb/ft²s"},
        {"Diagnostics", "ref/v", true, "fpm"},
        {"Data chart", "air/t", false, "°C"},
        {"Data chart", "air/t", true, "°F"},
        {"Report", "general/cond_rate", false, "g/s"},
        {"Report", "general/cond_rate", true, "lb/hr"},
        {"Report", "air/rh", true, "%"},  // a proportion keeps its unit
    };
    for (const Case& c : cases) {
        UnitRegistry registry;
        ApplyUnitSystem(registry, Session(c.imperial));
        EXPECT_EQ(registry.Get(c.selection).UnitName, c.unit)
            << c.window << " " << c.selection << (c.imperial ? " Imperial" : " Metric");
    }
}

TEST(SessionUnits, APickedUnitStaysUntilTheNextMetricOrImperialCommand) {
    UnitRegistry registry;
    UnitSelection& t = registry.Get("air/t");
    PickUnit(t, 2);  // K, picked on an edit's label
    EXPECT_TRUE(t.Picked);
    EXPECT_EQ(SessionUnit(t, Session(true)), 2);
    ApplyUnitSystem(registry, Session(true));
    EXPECT_EQ(t.UnitName, "K");
    EXPECT_EQ(registry.Get("ref/t").UnitName, "°F");  // its neighbours follow
    // The coil windows' choices keep it too.
    LoadUnitChoices(registry, UnitChoiceScope::EvaporatorWindow);
    UnitSelection& duty = registry.Get("hex/duty");
    PickUnit(duty, 5);  // TR
    LoadUnitChoices(registry, UnitChoiceScope::EvaporatorWindow);
    EXPECT_EQ(duty.UnitName, "TR");
    ClearPickedUnits(registry);
    ApplyUnitSystem(registry, Session(false));
    EXPECT_EQ(t.UnitName, "°C");
    EXPECT_EQ(duty.UnitName, "kW");
    // An index outside the list is taken as its nearest end.
    PickUnit(t, 9);
    EXPECT_EQ(t.Selected, 2);
    registry.ResetDefaults();
    EXPECT_FALSE(t.Picked);
}

TEST(SessionUnits, ShownNamesAreTheEngineersNames) {
    UnitRegistry registry;
    ApplyUnitSystem(registry, Session(true));
    EXPECT_EQ(ShownUnitName(registry.Get("air/dp")), "in. w.g.");
    EXPECT_EQ(registry.Get("air/dp").UnitName, "InchWg");  // the stored name stays
    EXPECT_EQ(ShownUnitName(registry.Get("place/barom_pressure")), "inHg");
    EXPECT_EQ(ShownUnitName(registry.Get("air/t")), "°F");
}

}  // namespace
}  // namespace ovrel
