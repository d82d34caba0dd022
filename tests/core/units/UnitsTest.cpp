// The unit tables, checked entry by entry against the published figures, and the conversions.
#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "core/units/Units.h"
#include "io/Error.h"
#include "tests/ErrorText.h"

namespace ovrel {
namespace {

struct ExpectedUnit {
    std::string name;
    std::string format;
    double factor;
};
struct ExpectedType {
    int ordinal;
    TUnitsType type;
    std::string caption;
    int metric;
    int imperial;
    std::vector<ExpectedUnit> units;
};

// type, caption, metric, imperial, units: name, format, factor
const std::vector<ExpectedType> kExpected = {
    {0, utNone, "None", 0, 0, {{"", "%0.1f", 1}}},
    {1, utAirFlowPrim, "Air Flow - Primary", 0, 4, {{"m³/s", "%0.3f", 1}, {"m³/min", "%0.2f", 60}, {"m³/hr", "%0.0f", 3600}, {"l/s", "%0.0f", 1000}, {"cfm", "%0.2f", 2118.8800032893155}}},
    {2, utAirFlowSec, "Air Flow - Secondary", 3, 4, {{"m³/s", "%0.3f", 1}, {"m³/min", "%0.2f", 60}, {"m³/hr", "%0.0f", 3600}, {"l/s", "%0.0f", 1000}, {"cfm", "%0.2f", 2118.8800032893155}}},
    {3, utAirFlowSmall, "Air Flow - Small", 0, 2, {{"l/s", "%0.1f", 1}, {"m³/min", "%0.2f", 0.06}, {"cfm", "%0.3f", 2.1188800032893154}}},
    {4, utAirFlowRate, "Air Flow Rate", 3, 4, {{"m³/s/m²", "%0.3f", 1}, {"m³/min/m²", "%0.2f", 60}, {"m³/hr/m²", "%0.0f", 3600}, {"l/s/m²", "%0.0f", 1000}, {"cfm/ft²", "%0.2f", 196.8503937007874}}},
    {5, utAirPressDrop, "Air Pressure Drop", 1, 5, {{"kPa", "%0.3f", 1}, {"Pa", "%0.0f", 1000}, {"Psi", "%0.4f", 0.1450376807894691}, {"Bar", "%0.5f", 0.01}, {"Atm", "%0.5f", 0.00986923}, {"InchWg", "%0.4f", 4.014630759755623}, {"InchHg", "%0.4f", 1 / 3.38639}, {"mHead", "%0.4f", 0.10197162129779283}}},
    {6, utAltitude, "Altitude", 0, 1, {{"m", "%0.1f", 1}, {"ft", "%0.1f", 3.2808398950131235}}},
    {7, utAngularSpeed, "Angular Speed", 0, 0, {{"rpm", "%0.0f", 1}, {"Rad/s", "%0.3f", 0.10471975511965978}, {"Rev/s", "%0.0f", 0.016666666666666666}}},
    {8, utArea, "Area", 0, 4, {{"m²", "%0.1f", 1}, {"cm²", "%0.1f", 10000}, {"mm²", "%0.0f", 1000000}, {"inch²", "%0.2f", 1550.0031000062}, {"ft²", "%0.1f", 10.763910416709722}}},
    {9, utCondensateRate, "Condensate Rate", 0, 3, {{"g/s", "%0.1f", 1}, {"kg/s", "%0.4f", 0.001}, {"kg/min", "%0.3f", 0.06}, {"lb/hr", "%0.3f", 7.9366414386555925}}},  // 3.6 kg/h per g/s in lb
    {10, utConductance, "Conductance", 0, 2, {{"kW/°C", "%0.3f", 1}, {"W/°C", "%0.0f", 1000}, {"MBH/°F", "%0.3f", 1.8956339758268757}, {"Btu/h°F", "%0.0f", 1895.6339758268755}}},
    {11, utConductivity, "Conductivity", 1, 3, {{"kW/m·K", "%0.6g", 1}, {"W/m·K", "%0.6g", 1000}, {"mW/m·K", "%0.6g", 1000000}, {"Btu/hr·ft°F", "%0.6g", 577.7}}},
    {12, utDensity, "Density", 0, 2, {{"kg/m³", "%0.5g", 1}, {"mg/L", "%0.1g", 1000}, {"lb/ft³", "%0.4g", 0.06242796057614461}}},
    {13, utDiameter, "Diameter", 1, 2, {{"m", "%0.3f", 1}, {"mm", "%0.0f", 1000}, {"inch", "%0.2f", 39.37007874015748}, {"1/8\"", "%0.0f", 314.96062992125985}, {"ft", "%0.3f", 3.2808398950131235}}},
    {14, utDutyPrim, "Duty - Primary", 0, 2, {{"kW", "%0.3f", 1}, {"W", "%0.0f", 1000}, {"Btu/hr", "%0.0f", 3412.141156488376}, {"MBh", "%0.3f", 3.412141156488376}, {"kcal/hr", "%0.1f", 859.184}, {"TR", "%0.3f", 1 / (12000 / 3412.141156488376)}}},
    {15, utDutySec, "Duty - Secondary", 1, 2, {{"kW", "%0.3f", 1}, {"W", "%0.0f", 1000}, {"Btu/hr", "%0.0f", 3412.141156488376}, {"MBh", "%0.3f", 3.412141156488376}, {"kcal/hr", "%0.1f", 859.184}, {"TR", "%0.3f", 1 / (12000 / 3412.141156488376)}}},
    {16, utDutyRate, "Duty Rate", 0, 2, {{"W/m²", "%0.1f", 1}, {"kW/m²", "%0.3f", 0.001}, {"Btu/hr·ft²", "%0.1f", 0.31699828634688587}, {"MBh/ft²", "%0.3f", 0.31699828634688587}, {"kcal/hr·ft²", "%0.1f", 0.07982080551936}}},
    {17, utEnergy, "Energy", 2, 4, {{"kJ", "%0.3f", 1}, {"J", "%0.0f", 1000}, {"kW-hr", "%0.5g", 0.0002777777777777778}, {"W-hr", "%0.5g", 0.2777777777777778}, {"Btu", "%0.5g", 0.9478169879134378}}},
    {18, utEnergyPerVol, "Energy Per Volume", 0, 2, {{"kW/cms", "%0.3f", 1}, {"kJ/m³", "%0.3f", 1}, {"Btu/ft³", "%0.3f", 0.026839188244036336}}},
    {19, utEnthalpy, "Enthalpy", 0, 1, {{"kJ/kg", "%0.1f", 1}, {"Btu/lb", "%0.1f", 0.4299226139294927}}},
    {20, utFinDensity, "Fin Density", 2, 0, {{"fpi", "%0.4f", 1}, {"fin/mm", "%0.5f", 0.03937007874015748}, {"fins/m", "%0.3f", 39.37007874015748}, {"fins/ft", "%0.3f", 12}}},
    {21, utHeatOfRespir, "Heat of Respiration", 0, 2, {{"kJ/kg/day", "%0.2f", 1}, {"mW/kg", "%0.4f", 11.574074074074074}, {"Btu/lb/day", "%0.2f", 0.4299226139294927}}},
    {22, utHeatTransCoeff, "Heat Transfer Coefficient", 0, 1, {{"W/m²°C", "%0.5g", 1}, {"Btu/hr·ft²°F", "%0.5g", 0.17611835153222966}}},
    {23, utHumidity, "Humidity", 1, 2, {{"kg/kg", "%0.4f", 1}, {"g/kg", "%0.2f", 1000}, {"gr/lb", "%0.1f", 7000}}},
    {24, utLengthBig, "Length - Big", 0, 1, {{"m", "%0.2f", 1}, {"ft", "%0.1f", 3.2808398950131235}}},
    {25, utLengthMeasure, "Length - Measurement", 2, 3, {{"m", "%0.3f", 1}, {"cm", "%0.2f", 100}, {"mm", "%0.1f", 1000}, {"inch", "%0.2f", 39.37007874015748}, {"ft", "%0.3f", 3.2808398950131235}}},
    {26, utLengthPrim, "Length - Primary", 0, 4, {{"m", "%0.3f", 1}, {"cm", "%0.2f", 100}, {"mm", "%0.1f", 1000}, {"inch", "%0.2f", 39.37007874015748}, {"ft", "%0.3f", 3.2808398950131235}}},
    {27, utLengthSec, "Length - Secondary", 2, 3, {{"m", "%0.3f", 1}, {"cm", "%0.2f", 100}, {"mm", "%0.1f", 1000}, {"inch", "%0.2f", 39.37007874015748}, {"ft", "%0.3f", 3.2808398950131235}}},
    {28, utLengthSmall, "Length - Small", 0, 2, {{"mm", "%0.4f", 1}, {"um", "%0.1f", 1000}, {"Thou\"", "%0.3f", 39.37007874015748}}},
    {29, utMass, "Mass", 0, 2, {{"kg", "%0.0f", 1}, {"ton SI", "%0.3f", 0.001}, {"lb", "%0.1f", 2.2046226218487757}}},
    {30, utMassSmall, "Mass - Small", 0, 1, {{"g", "%0.1f", 1}, {"oz", "%0.3f", 0.035273961949580414}}},
    {31, utMassFlow, "MassFlow", 0, 3, {{"kg/s", "%0.4f", 1}, {"g/s", "%0.1f", 1000}, {"kg/hr", "%0.2f", 3600}, {"lb/s", "%0.5f", 2.2046226218487757}, {"lb/min", "%0.3f", 132.27735731092656}, {"lb/hr", "%0.1f", 7936.6414386555925}}},
    {32, utMassFlowGas, "MassFlow - Refrig./Steam", 2, 5, {{"kg/s", "%0.4f", 1}, {"g/s", "%0.1f", 1000}, {"kg/hr", "%0.2f", 3600}, {"lb/s", "%0.5f", 2.2046226218487757}, {"lb/min", "%0.3f", 132.27735731092656}, {"lb/hr", "%0.1f", 7936.6414386555925}}},
    {33, utMassFlux, "MassFlux", 0, 3, {{"kg/m²s", "%0.3f", 1}, {"g/m²s", "%0.0f", 1000}, {"kg/m²hr", "%0.1f", 3600}, {"lb/ft²s", "%0.4f", 0.20481614362252168}, {"lb/ft²min", "%0.2f", 12.288968617351301}, {"lb/ft²hr", "%0.0f", 737.3381170410781}}},
    {34, utMetRate, "Metabolic Rate", 0, 1, {{"W/P", "%0.1f", 1}, {"Btu/hr/P", "%0.0f", 3.412141156488376}}},
    {35, utPeopleDensity, "People Density", 0, 1, {{"m²/P", "%0.1f", 1}, {"ft²/P", "%0.2f", 10.763910416709722}}},
    {36, utPower, "Power", 0, 2, {{"kW", "%0.3f", 1}, {"W", "%0.0f", 1000}, {"HP", "%0.2f", 1.341021858656296}}},
    {37, utPressure, "Pressure - Absolute or Gauge", 0, 2, {{"kPa", "%0.3f", 1}, {"Pa", "%0.0f", 1000}, {"Psi", "%0.4f", 0.1450376807894691}, {"Bar", "%0.5f", 0.01}, {"Atm", "%0.5f", 0.00986923}, {"InchWg", "%0.4f", 4.014630759755623}, {"InchHg", "%0.4f", 1 / 3.38639}, {"mHead", "%0.4f", 0.10197162129779283}}},
    {38, utPressureBar, "Pressure - Barometric", 0, 4, {{"kPa", "%0.3f", 1}, {"Psi", "%0.4f", 0.1450376807894691}, {"Bar", "%0.5f", 0.01}, {"Atm", "%0.5f", 0.00986923}, {"InchHg", "%0.4f", 1 / 3.38639}, {"mHead", "%0.4f", 0.10197162129779283}}},
    {39, utPressureSteam, "Pressure - Steam", 3, 2, {{"kPa", "%0.3f", 1}, {"Pa", "%0.0f", 1000}, {"Psi", "%0.4f", 0.1450376807894691}, {"Bar", "%0.5f", 0.01}, {"Atm", "%0.5f", 0.00986923}, {"InchWg", "%0.4f", 4.014630759755623}, {"InchHg", "%0.4f", 1 / 3.38639}, {"mHead", "%0.4f", 0.10197162129779283}}},
    {40, utPressureRateGas, "Pressure Rate - Gas", 0, 2, {{"Pa/m", "%0.2f", 1}, {"kPa/m", "%0.5f", 0.001}, {"iwg/100'", "%0.4f", 0.12236594555735139}, {"Psi/ft", "%0.6f", 4.4207485104630184e-05}}},
    {41, utPressureRateLiquid, "Pressure Rate - Liquid", 1, 3, {{"Pa/m", "%0.2f", 1}, {"kPa/m", "%0.5f", 0.001}, {"iwg/100'", "%0.4f", 0.12236594555735139}, {"Psi/ft", "%0.6f", 4.4207485104630184e-05}}},
    {42, utProportion, "Proportion", 0, 0, {{"", "%0.3f", 1}, {"%", "%0.1f", 100}, {"ratio", "%0.3f", 1}}},
    {43, utRate, "Rate", 0, 1, {{"/sec", "%0.4f", 1}, {"/min", "%0.2f", 60}, {"/hr", "%0.0f", 3600}}},
    {44, utSpecificHeat, "Specific Heat", 0, 1, {{"kJ/kg·K", "%0.4g", 1}, {"Btu/lb°F", "%0.4g", 0.23883448770002388}}},
    {45, utSpecificVol, "Specific Volume", 0, 1, {{"m³/kg", "%0.3f", 1}, {"ft³/lb", "%0.3f", 16.018463373960138}}},
    {46, utTemperature, "Temperature", 0, 1, {{"°C", "%0.1f", 1}, {"°F", "%0.1f", 1.8}, {"K", "%0.2f", 1}}},
    {47, utTemperatureChange, "Temperature Change", 0, 1, {{"°C", "%0.1f", 1}, {"°F", "%0.1f", 1.8}, {"K", "%0.2f", 1}}},
    {48, utThermalCapacity, "Thermal Capacity", 0, 1, {{"W-hr/m²°C", "%0.1f", 1}, {"Btu/ft²°F", "%0.1f", 0.5705969154243945}}},
    {49, utThermalResist, "Thermal Resistance", 0, 1, {{"m²°C/W", "%0.4f", 1}, {"ft²·hr·°F/Btu", "%0.3f", 5.678264134306047}}},
    {50, utTime, "Time", 0, 1, {{"sec", "%0.0f", 1}, {"min", "%0.2f", 0.016666666666666666}, {"hr", "%0.4f", 0.0002777777777777778}}},
    {51, utVelocity, "Velocity", 0, 1, {{"m/s", "%0.2f", 1}, {"fpm", "%0.1f", 196.8503937007874}}},
    {52, utViscosity, "Viscosity", 0, 4, {{"kg/m·s", "%0.6g", 1}, {"N·s/m²", "%0.6g", 1}, {"µPa·s", "%0.6g", 1000000}, {"cP", "%0.6g", 1000}, {"lbm/ft·s", "%0.6g", 0.0671955}, {"lbf·s/ft²", "%0.6g", 0.020885}, {"lbf·hr/ft²", "%0.6g", 5.8014e-06}}},
    {53, utVolume, "Volume", 0, 3, {{"m³", "%0.4f", 1}, {"litre", "%0.2f", 1000}, {"cc", "%0.0f", 1000000}, {"ft³", "%0.4f", 35.32}, {"inch³", "%0.1f", 61023}}},
    {54, utVolumeFluid, "Fluid Volume", 0, 3, {{"kl", "%0.3f", 1}, {"litre", "%0.5g", 1000}, {"IP Gal", "%0.5g", 220}, {"US Gal", "%0.5g", 264.1720523581484}}},
    {55, utWaterFlow, "Water Flow", 0, 5, {{"l/s", "%0.3f", 1}, {"l/min", "%0.2f", 60}, {"dm³/hr", "%0.2f", 3600}, {"m³/hr", "%0.2f", 3.6}, {"m³/s", "%0.4f", 0.001}, {"usgpm", "%0.1f", 15.850323141488905}}},
    {56, utWaterPressDrop, "Water Pressure Drop", 0, 2, {{"kPa", "%0.3f", 1}, {"Pa", "%0.0f", 1000}, {"Psi", "%0.4f", 0.1450376807894691}, {"Bar", "%0.5f", 0.01}, {"Atm", "%0.5f", 0.00986923}, {"InchWg", "%0.4f", 4.014630759755623}, {"InchHg", "%0.4f", 1 / 3.38639}, {"mHead", "%0.4f", 0.10197162129779283}}},
};

TEST(UnitTables, EveryTypeMatchesItsPublishedRow) {
    ASSERT_EQ(UnitTypeTable().size(), kExpected.size());
    ASSERT_EQ(kExpected.size(), static_cast<std::size_t>(kUnitTypeCount));
    for (const auto& row : kExpected) {
        SCOPED_TRACE(row.caption);
        EXPECT_EQ(static_cast<int>(row.type), row.ordinal);
        const UnitTypeDef& def = UnitTypeInfo(row.type);
        EXPECT_EQ(def.type, row.type);
        EXPECT_EQ(def.caption, row.caption);
        EXPECT_EQ(MetricUnit(row.type), row.metric);
        EXPECT_EQ(ImperialUnit(row.type), row.imperial);
        ASSERT_EQ(def.units.size(), row.units.size());
        for (std::size_t i = 0; i < row.units.size(); ++i) {
            SCOPED_TRACE(row.units[i].name);
            EXPECT_EQ(def.units[i].name, row.units[i].name);
            EXPECT_EQ(def.units[i].format, row.units[i].format);
            EXPECT_EQ(def.units[i].factor, row.units[i].factor);  // exact: same decimal text
        }
    }
}

TEST(UnitTables, TonsOfRefrigerationForDuty) {
    for (TUnitsType type : {utDutyPrim, utDutySec}) {
        const int tr = FindUnit(type, "TR");
        ASSERT_EQ(tr, 5);  // after the units that settings name by their index
        const UnitConversion c = GetUnitConversion(type, tr, 0);
        EXPECT_NEAR(c.factor * 3.516853, 1.0, 1e-6);  // 1 TR = 3.516853 kW
        const UnitConversion btu = GetUnitConversion(type, FindUnit(type, "Btu/hr"), tr);
        EXPECT_NEAR(btu.factor, 12000, 1e-9);  // = 12 000 Btu/hr
    }
}

TEST(UnitTables, ShownNamesAsEngineersWriteThem) {
    struct Case {
        TUnitsType type;
        const char* stored;
        const char* shown;
    };
    const Case cases[] = {
        {utAirPressDrop, "InchWg", "in. w.g."}, {utPressureBar, "InchHg", "inHg"},
        {utPressure, "Psi", "psi"},             {utPressure, "Bar", "bar"},
        {utPressure, "Atm", "atm"},             {utPressureRateGas, "iwg/100'", "in. w.g./100 ft"},
        {utLengthSmall, "um", "\u00B5m"},       {utVolumeFluid, "US Gal", "US gal"},
        // Names engineers already write stay as they are.
        {utTemperature, "°F", "°F"},            {utDutyPrim, "Btu/hr", "Btu/hr"},
        {utDutyPrim, "TR", "TR"},               {utAirFlowPrim, "cfm", "cfm"},
    };
    for (const Case& c : cases) {
        const int index = FindUnit(c.type, c.stored);
        ASSERT_GE(index, 0) << c.stored;
        EXPECT_EQ(UnitName(c.type, index), c.stored);  // the stored name is kept
        EXPECT_EQ(UnitDisplayName(c.type, index), c.shown);
        EXPECT_EQ(UnitDisplayNames(c.type)[static_cast<std::size_t>(index)], c.shown);
    }
    // Every shown name is unique within its list, so a pick list reads unambiguously.
    for (const UnitTypeDef& def : UnitTypeTable()) {
        std::vector<std::string> names = UnitDisplayNames(def.type);
        std::sort(names.begin(), names.end());
        EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end()) << def.caption;
    }
}

TEST(UnitTables, OnlyTemperatureCarriesOffsets) {
    for (const auto& def : UnitTypeTable()) {
        for (std::size_t i = 0; i < def.units.size(); ++i) {
            const double offset = def.units[i].offset;
            if (def.type == utTemperature) {
                const double expected[] = {0, 32, 273.15};
                EXPECT_EQ(offset, expected[i]);
            } else {
                EXPECT_EQ(offset, 0) << def.caption;
            }
        }
    }
}

TEST(UnitTables, CaptionLookupAndUnknownOrdinal) {
    bool found = false;
    EXPECT_EQ(UnitTypeByCaption("pressure - barometric", &found), utPressureBar);
    EXPECT_TRUE(found);
    EXPECT_EQ(UnitTypeByCaption("Furlongs", &found), utNone);
    EXPECT_FALSE(found);
    EXPECT_EQ(test::ErrorText<InputError>([&] { UnitTypeInfo(static_cast<TUnitsType>(57)); }), "unknown unit type 57");
    EXPECT_EQ(test::ErrorText<InputError>([&] { UnitTypeInfo(static_cast<TUnitsType>(-1)); }), "unknown unit type -1");
    EXPECT_EQ(FindUnit(utTemperature, "°F"), 1);
    EXPECT_EQ(FindUnit(utAirPressDrop, "pa"), 1);
    EXPECT_EQ(FindUnit(utAirPressDrop, "furlong"), -1);
}

struct ConversionCase {
    TUnitsType type;
    int selected;
    int base;
    double factor;
    double offset;
    const char* name;
    const char* format;
    double base_value;
    double shown;
};

TEST(UnitConversion, FactorsOffsetsNamesAndFormats) {
    const ConversionCase cases[] = {
        {utTemperature, 1, 0, 1.8, 32, "°F", "%0.1f", 20, 68},
        {utTemperature, 2, 0, 1, 273.15, "K", "%0.2f", 0, 273.15},
        {utTemperatureChange, 1, 0, 1.8, 0, "°F", "%0.1f", 10, 18},
        {utPressure, 0, 1, 0.001, 0, "kPa", "%0.3f", 498257, 498.257},
        {utAirPressDrop, 1, 1, 1, 0, "Pa", "%0.0f", 125, 125},
        {utMassFlowGas, 2, 0, 3600, 0, "kg/hr", "%0.2f", 0.01, 36},
        {utLengthMeasure, 3, 0, 39.37007874015748, 0, "inch", "%0.2f", 0.0254, 1},
        {utProportion, 0, 1, 0.01, 0, "", "%0.3f", 50, 0.5},
        {utCondensateRate, 0, 1, 1000, 0, "g/s", "%0.1f", 0.002, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(UnitTypeCaption(c.type)) + " " + c.name);
        const UnitConversion conv = GetUnitConversion(c.type, c.selected, c.base);
        EXPECT_DOUBLE_EQ(conv.factor, c.factor);
        EXPECT_EQ(conv.offset, c.offset);
        EXPECT_EQ(conv.unit_name, c.name);
        EXPECT_EQ(conv.format, c.format);
        const double shown = ToDisplay(conv.offset, conv.factor, c.base_value);
        EXPECT_NEAR(shown, c.shown, 1e-9 * (1 + std::abs(c.shown)));
        EXPECT_NEAR(ToBase(conv.offset, conv.factor, shown), c.base_value,
                    1e-12 * (1 + std::abs(c.base_value)));
    }
}

TEST(UnitConversion, NoneKeepsCallersFactorAndOffset) {
    UnitConversion conv{"%0.5f", 7.0, 3.0, "abc"};
    GetUnitConversion(utNone, 4, 2, conv);
    EXPECT_EQ(conv.format, "%0.1f");
    EXPECT_EQ(conv.unit_name, "");
    EXPECT_EQ(conv.factor, 3.0);
    EXPECT_EQ(conv.offset, 7.0);
}

TEST(UnitConversion, IndexesOutsideTheListTakeTheNearestEnd) {
    // An index read unchecked from a file must never reach past the list.
    const UnitConversion high = GetUnitConversion(utTemperature, 7, 0);
    EXPECT_EQ(high.unit_name, "K");
    const UnitConversion low = GetUnitConversion(utTemperature, -3, 0);
    EXPECT_EQ(low.unit_name, "°C");
}

TEST(UnitConversion, ClampUnitIndex) {
    EXPECT_EQ(ClampUnitIndex(utTemperature, 7), 2);
    EXPECT_EQ(ClampUnitIndex(utTemperature, -1), 0);
    EXPECT_EQ(ClampUnitIndex(utTemperature, 1), 1);
    EXPECT_EQ(ClampUnitIndex(utNone, 9), 9);
    EXPECT_EQ(ClampUnitIndex(utNone, -4), -4);
}

struct AutoFormatCase {
    TUnitsType type;
    int extra;
    double value;
    const char* format;
};

TEST(UnitAutoFormat, PublishedExamplesAndEdges) {
    const AutoFormatCase cases[] = {
        {utLengthPrim, 0, 150, "%0.0f"},     {utLengthPrim, 0, 12.3, "%0.1f"},
        {utLengthPrim, 0, 1.5, "%0.2f"},     {utLengthPrim, 0, 0.5, "%0.3f"},
        {utLengthPrim, 0, 0.05, "%0.4f"},    {utLengthPrim, 0, 0.005, "%0.5f"},
        {utLengthPrim, 0, 0.0005, "%0.3g"},  {utLengthPrim, 0, 2e9, "%0.0g"},
        {utPressureBar, 0, 150, "%0.3f"},    {utLengthPrim, 0, 5.5, "%0.2f"},
        {utLengthPrim, 0, -12.3, "%0.1f"},   {utLengthPrim, 0, 0, "%0.0f"},
        {utLengthPrim, 0, 1e-10, "%0.0f"},   {utLengthPrim, 0, 0.001, "%0.3g"},
        {utLengthPrim, 2, 1.5, "%0.4f"},     {utLengthPrim, -5, 1.5, "%0.0f"},
        {utPressureBar, 1, 150, "%0.1f"},    {utLengthPrim, 0, 1e300, "%0.0g"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(AutoFormat(c.type, c.extra, c.value), c.format);
    }
}

TEST(UnitAutoFormat, NonFiniteValuesGiveAFormatNotACrash) {
    EXPECT_FALSE(AutoFormat(utLengthPrim, 0, std::numeric_limits<double>::quiet_NaN()).empty());
    EXPECT_EQ(AutoFormat(utLengthPrim, 0, std::numeric_limits<double>::infinity()), "%0.0g");
}

TEST(UnitSystem, ChosenUnitFollowsTheRegisteredTable) {
    SetUnitSystemTable(nullptr);
    EXPECT_EQ(ChosenUnit(utAirPressDrop), 0);
    UnitSystemTable table;
    EXPECT_EQ(table.Get(utAirPressDrop), 1);  // metric: Pa
    SetUnitSystemTable(&table);
    EXPECT_EQ(ChosenUnit(utAirPressDrop), 1);
    table.Set(utProportion, 1);
    table.SetImperial();
    EXPECT_EQ(ChosenUnit(utTemperature), 1);
    EXPECT_EQ(ChosenUnit(utAirPressDrop), 5);
    EXPECT_EQ(ChosenUnit(utProportion), 1);  // kept
    table.SetMetric();
    EXPECT_EQ(ChosenUnit(utTemperature), 0);
    EXPECT_EQ(ChosenUnit(utProportion), 1);
    table.Set(utTemperature, 7);  // taken as it stands
    EXPECT_EQ(ChosenUnit(utTemperature), 7);
    SetUnitSystemTable(nullptr);
    EXPECT_EQ(ChosenUnit(utTemperature), 0);
}

TEST(UnitSystem, RegisteredUnitSystemIsACopyOfTheTableElseMetric) {
    SetUnitSystemTable(nullptr);
    // Metric units, not ChosenUnit's index 0.
    EXPECT_EQ(RegisteredUnitSystem().entries(), UnitSystemTable().entries());
    EXPECT_EQ(RegisteredUnitSystem().Get(utAirPressDrop), 1);
    UnitSystemTable table;
    table.SetImperial();
    SetUnitSystemTable(&table);
    const UnitSystemTable copy = RegisteredUnitSystem();
    EXPECT_EQ(copy.entries(), table.entries());
    table.SetMetric();  // the copy keeps what the table held
    EXPECT_EQ(copy.Get(utAirPressDrop), 5);
    SetUnitSystemTable(nullptr);
    EXPECT_EQ(RegisteredUnitSystem().Get(utAirPressDrop), 1);
}

}  // namespace
}  // namespace ovrel
