#include "core/units/Units.h"

#include <algorithm>
#include <cmath>

#include "io/Error.h"
#include "io/Format.h"

namespace ovrel {

namespace {

// ---- The unit lists: name, display format, factor (per first unit), offset ----
// Lists shared by several types are written once.

constexpr UnitDef kNoneUnits[] = {{"", "%0.1f", 1}};

constexpr UnitDef kAirFlowUnits[] = {
    {"m³/s", "%0.3f", 1},      {"m³/min", "%0.2f", 60},
    {"m³/hr", "%0.0f", 3600},  {"l/s", "%0.0f", 1000},
    {"cfm", "%0.2f", 2118.8800032893155}};
constexpr UnitDef kAirFlowSmallUnits[] = {
    {"l/s", "%0.1f", 1}, {"m³/min", "%0.2f", 0.06}, {"cfm", "%0.3f", 2.1188800032893154}};
constexpr UnitDef kAirFlowRateUnits[] = {
    {"m³/s/m²", "%0.3f", 1},     {"m³/min/m²", "%0.2f", 60}, {"m³/hr/m²", "%0.0f", 3600},
    {"l/s/m²", "%0.0f", 1000},   {"cfm/ft²", "%0.2f", 196.8503937007874}};
// 1 inHg = 3.38639 kPa (mercury at 0 degC): the standard atmosphere shows as 29.92 inHg.
constexpr double kKpaPerInchHg = 3.38639;
constexpr UnitDef kPressureUnits[] = {
    {"kPa", "%0.3f", 1},
    {"Pa", "%0.0f", 1000},
    {"Psi", "%0.4f", 0.1450376807894691},
    {"Bar", "%0.5f", 0.01},
    {"Atm", "%0.5f", 0.00986923},
    {"InchWg", "%0.4f", 4.014630759755623},
    {"InchHg", "%0.4f", 1 / kKpaPerInchHg},
    {"mHead", "%0.4f", 0.10197162129779283}};
constexpr UnitDef kPressureBarUnits[] = {
    {"kPa", "%0.3f", 1},     {"Psi", "%0.4f", 0.1450376807894691},
    {"Bar", "%0.5f", 0.01},  {"Atm", "%0.5f", 0.00986923},
    {"InchHg", "%0.4f", 1 / kKpaPerInchHg}, {"mHead", "%0.4f", 0.10197162129779283}};
constexpr UnitDef kAltitudeUnits[] = {{"m", "%0.1f", 1}, {"ft", "%0.1f", 3.2808398950131235}};
constexpr UnitDef kAngularSpeedUnits[] = {
    {"rpm", "%0.0f", 1}, {"Rad/s", "%0.3f", 0.10471975511965978},
    {"Rev/s", "%0.0f", 0.016666666666666666}};
constexpr UnitDef kAreaUnits[] = {
    {"m²", "%0.1f", 1},       {"cm²", "%0.1f", 10000},
    {"mm²", "%0.0f", 1000000}, {"inch²", "%0.2f", 1550.0031000062},
    {"ft²", "%0.1f", 10.763910416709722}};
constexpr UnitDef kCondensateRateUnits[] = {
    {"g/s", "%0.1f", 1}, {"kg/s", "%0.4f", 0.001}, {"kg/min", "%0.3f", 0.06},
    {"lb/hr", "%0.3f", 7.9366414386555925}};
constexpr UnitDef kConductanceUnits[] = {
    {"kW/°C", "%0.3f", 1}, {"W/°C", "%0.0f", 1000}, {"MBH/°F", "%0.3f", 1.8956339758268757},
    {"Btu/h°F", "%0.0f", 1895.6339758268755}};
constexpr UnitDef kConductivityUnits[] = {
    {"kW/m·K", "%0.6g", 1}, {"W/m·K", "%0.6g", 1000}, {"mW/m·K", "%0.6g", 1000000},
    {"Btu/hr·ft°F", "%0.6g", 577.7}};
constexpr UnitDef kDensityUnits[] = {
    {"kg/m³", "%0.5g", 1}, {"mg/L", "%0.1g", 1000}, {"lb/ft³", "%0.4g", 0.06242796057614461}};
constexpr UnitDef kDiameterUnits[] = {
    {"m", "%0.3f", 1},
    {"mm", "%0.0f", 1000},
    {"inch", "%0.2f", 39.37007874015748},
    {"1/8\"", "%0.0f", 314.96062992125985},
    {"ft", "%0.3f", 3.2808398950131235}};
// 1 ton of refrigeration = 12 000 Btu/hr = 3.516853 kW. It comes last, so that the unit
// indexes kept in settings and units files keep naming the units they named.
constexpr double kKwPerTonRefrigeration = 12000 / 3412.141156488376;
constexpr UnitDef kDutyUnits[] = {
    {"kW", "%0.3f", 1},       {"W", "%0.0f", 1000},
    {"Btu/hr", "%0.0f", 3412.141156488376}, {"MBh", "%0.3f", 3.412141156488376},
    {"kcal/hr", "%0.1f", 859.184}, {"TR", "%0.3f", 1 / kKwPerTonRefrigeration}};
constexpr UnitDef kDutyRateUnits[] = {
    {"W/m²", "%0.1f", 1},
    {"kW/m²", "%0.3f", 0.001},
    {"Btu/hr·ft²", "%0.1f", 0.31699828634688587},
    {"MBh/ft²", "%0.3f", 0.31699828634688587},
    {"kcal/hr·ft²", "%0.1f", 0.07982080551936}};
constexpr UnitDef kEnergyUnits[] = {
    {"kJ", "%0.3f", 1},
    {"J", "%0.0f", 1000},
    {"kW-hr", "%0.5g", 0.0002777777777777778},
    {"W-hr", "%0.5g", 0.2777777777777778},
    {"Btu", "%0.5g", 0.9478169879134378}};
constexpr UnitDef kEnergyPerVolUnits[] = {
    {"kW/cms", "%0.3f", 1}, {"kJ/m³", "%0.3f", 1}, {"Btu/ft³", "%0.3f", 0.026839188244036336}};
constexpr UnitDef kEnthalpyUnits[] = {
    {"kJ/kg", "%0.1f", 1}, {"Btu/lb", "%0.1f", 0.4299226139294927}};
constexpr UnitDef kFinDensityUnits[] = {
    {"fpi", "%0.4f", 1}, {"fin/mm", "%0.5f", 0.03937007874015748},
    {"fins/m", "%0.3f", 39.37007874015748}, {"fins/ft", "%0.3f", 12}};
constexpr UnitDef kHeatOfRespirUnits[] = {
    {"kJ/kg/day", "%0.2f", 1}, {"mW/kg", "%0.4f", 11.574074074074074},
    {"Btu/lb/day", "%0.2f", 0.4299226139294927}};
constexpr UnitDef kHeatTransCoeffUnits[] = {
    {"W/m²°C", "%0.5g", 1}, {"Btu/hr·ft²°F", "%0.5g", 0.17611835153222966}};
constexpr UnitDef kHumidityUnits[] = {
    {"kg/kg", "%0.4f", 1}, {"g/kg", "%0.2f", 1000}, {"gr/lb", "%0.1f", 7000}};
constexpr UnitDef kLengthBigUnits[] = {{"m", "%0.2f", 1}, {"ft", "%0.1f", 3.2808398950131235}};
constexpr UnitDef kLengthUnits[] = {
    {"m", "%0.3f", 1},   {"cm", "%0.2f", 100}, {"mm", "%0.1f", 1000},
    {"inch", "%0.2f", 39.37007874015748}, {"ft", "%0.3f", 3.2808398950131235}};
constexpr UnitDef kLengthSmallUnits[] = {
    {"mm", "%0.4f", 1}, {"um", "%0.1f", 1000}, {"Thou\"", "%0.3f", 39.37007874015748}};
constexpr UnitDef kMassUnits[] = {
    {"kg", "%0.0f", 1}, {"ton SI", "%0.3f", 0.001}, {"lb", "%0.1f", 2.2046226218487757}};
constexpr UnitDef kMassSmallUnits[] = {{"g", "%0.1f", 1}, {"oz", "%0.3f", 0.035273961949580414}};
constexpr UnitDef kMassFlowUnits[] = {
    {"kg/s", "%0.4f", 1},
    {"g/s", "%0.1f", 1000},
    {"kg/hr", "%0.2f", 3600},
    {"lb/s", "%0.5f", 2.2046226218487757},
    {"lb/min", "%0.3f", 132.27735731092656},
    {"lb/hr", "%0.1f", 7936.6414386555925}};
constexpr UnitDef kMassFluxUnits[] = {
    {"kg/m²s", "%0.3f", 1},
    {"g/m²s", "%0.0f", 1000},
    {"kg/m²hr", "%0.1f", 3600},
    {"lb/ft²s", "%0.4f", 0.20481614362252168},
    {"lb/ft²min", "%0.2f", 12.288968617351301},
    {"lb/ft²hr", "%0.0f", 737.3381170410781}};
constexpr UnitDef kMetRateUnits[] = {{"W/P", "%0.1f", 1}, {"Btu/hr/P", "%0.0f", 3.412141156488376}};
constexpr UnitDef kPeopleDensityUnits[] = {
    {"m²/P", "%0.1f", 1}, {"ft²/P", "%0.2f", 10.763910416709722}};
constexpr UnitDef kPowerUnits[] = {
    {"kW", "%0.3f", 1}, {"W", "%0.0f", 1000}, {"HP", "%0.2f", 1.341021858656296}};
constexpr UnitDef kPressureRateUnits[] = {
    {"Pa/m", "%0.2f", 1}, {"kPa/m", "%0.5f", 0.001}, {"iwg/100'", "%0.4f", 0.12236594555735139},
    {"Psi/ft", "%0.6f", 4.4207485104630184e-05}};
constexpr UnitDef kProportionUnits[] = {{"", "%0.3f", 1}, {"%", "%0.1f", 100}, {"ratio", "%0.3f", 1}};
constexpr UnitDef kRateUnits[] = {{"/sec", "%0.4f", 1}, {"/min", "%0.2f", 60}, {"/hr", "%0.0f", 3600}};
constexpr UnitDef kSpecificHeatUnits[] = {
    {"kJ/kg·K", "%0.4g", 1}, {"Btu/lb°F", "%0.4g", 0.23883448770002388}};
constexpr UnitDef kSpecificVolUnits[] = {
    {"m³/kg", "%0.3f", 1}, {"ft³/lb", "%0.3f", 16.018463373960138}};
constexpr UnitDef kTemperatureUnits[] = {
    {"°C", "%0.1f", 1, 0}, {"°F", "%0.1f", 1.8, 32}, {"K", "%0.2f", 1, 273.15}};
constexpr UnitDef kTemperatureChangeUnits[] = {
    {"°C", "%0.1f", 1}, {"°F", "%0.1f", 1.8}, {"K", "%0.2f", 1}};
constexpr UnitDef kThermalCapacityUnits[] = {
    {"W-hr/m²°C", "%0.1f", 1}, {"Btu/ft²°F", "%0.1f", 0.5705969154243945}};
constexpr UnitDef kThermalResistUnits[] = {
    {"m²°C/W", "%0.4f", 1}, {"ft²·hr·°F/Btu", "%0.3f", 5.678264134306047}};
constexpr UnitDef kTimeUnits[] = {
    {"sec", "%0.0f", 1}, {"min", "%0.2f", 0.016666666666666666},
    {"hr", "%0.4f", 0.0002777777777777778}};
constexpr UnitDef kVelocityUnits[] = {{"m/s", "%0.2f", 1}, {"fpm", "%0.1f", 196.8503937007874}};
constexpr UnitDef kViscosityUnits[] = {
    {"kg/m·s", "%0.6g", 1},       {"N·s/m²", "%0.6g", 1},
    {"µPa·s", "%0.6g", 1000000},  {"cP", "%0.6g", 1000},
    {"lbm/ft·s", "%0.6g", 0.0671955}, {"lbf·s/ft²", "%0.6g", 0.020885},
    {"lbf·hr/ft²", "%0.6g", 5.8014e-06}};
constexpr UnitDef kVolumeUnits[] = {
    {"m³", "%0.4f", 1}, {"litre", "%0.2f", 1000}, {"cc", "%0.0f", 1000000},
    {"ft³", "%0.4f", 35.32}, {"inch³", "%0.1f", 61023}};
constexpr UnitDef kVolumeFluidUnits[] = {
    {"kl", "%0.3f", 1}, {"litre", "%0.5g", 1000}, {"IP Gal", "%0.5g", 220},
    {"US Gal", "%0.5g", 264.1720523581484}};
constexpr UnitDef kWaterFlowUnits[] = {
    {"l/s", "%0.3f", 1},     {"l/min", "%0.2f", 60},  {"dm³/hr", "%0.2f", 3600},
    {"m³/hr", "%0.2f", 3.6}, {"m³/s", "%0.4f", 0.001}, {"usgpm", "%0.1f", 15.850323141488905}};

// ---- The unit types: type, caption, units, metric index, imperial index ----
const UnitTypeDef kUnitTypes[kUnitTypeCount] = {
    {utNone, "None", kNoneUnits, 0, 0},
    {utAirFlowPrim, "Air Flow - Primary", kAirFlowUnits, 0, 4},
    {utAirFlowSec, "Air Flow - Secondary", kAirFlowUnits, 3, 4},
    {utAirFlowSmall, "Air Flow - Small", kAirFlowSmallUnits, 0, 2},
    {utAirFlowRate, "Air Flow Rate", kAirFlowRateUnits, 3, 4},
    {utAirPressDrop, "Air Pressure Drop", kPressureUnits, 1, 5},
    {utAltitude, "Altitude", kAltitudeUnits, 0, 1},
    {utAngularSpeed, "Angular Speed", kAngularSpeedUnits, 0, 0},
    {utArea, "Area", kAreaUnits, 0, 4},
    {utCondensateRate, "Condensate Rate", kCondensateRateUnits, 0, 3},
    {utConductance, "Conductance", kConductanceUnits, 0, 2},
    {utConductivity, "Conductivity", kConductivityUnits, 1, 3},
    {utDensity, "Density", kDensityUnits, 0, 2},
    {utDiameter, "Diameter", kDiameterUnits, 1, 2},
    {utDutyPrim, "Duty - Primary", kDutyUnits, 0, 2},
    {utDutySec, "Duty - Secondary", kDutyUnits, 1, 2},
    {utDutyRate, "Duty Rate", kDutyRateUnits, 0, 2},
    {utEnergy, "Energy", kEnergyUnits, 2, 4},
    {utEnergyPerVol, "Energy Per Volume", kEnergyPerVolUnits, 0, 2},
    {utEnthalpy, "Enthalpy", kEnthalpyUnits, 0, 1},
    {utFinDensity, "Fin Density", kFinDensityUnits, 2, 0},
    {utHeatOfRespir, "Heat of Respiration", kHeatOfRespirUnits, 0, 2},
    {utHeatTransCoeff, "Heat Transfer Coefficient", kHeatTransCoeffUnits, 0, 1},
    {utHumidity, "Humidity", kHumidityUnits, 1, 2},
    {utLengthBig, "Length - Big", kLengthBigUnits, 0, 1},
    {utLengthMeasure, "Length - Measurement", kLengthUnits, 2, 3},
    {utLengthPrim, "Length - Primary", kLengthUnits, 0, 4},
    {utLengthSec, "Length - Secondary", kLengthUnits, 2, 3},
    {utLengthSmall, "Length - Small", kLengthSmallUnits, 0, 2},
    {utMass, "Mass", kMassUnits, 0, 2},
    {utMassSmall, "Mass - Small", kMassSmallUnits, 0, 1},
    {utMassFlow, "MassFlow", kMassFlowUnits, 0, 3},
    {utMassFlowGas, "MassFlow - Refrig./Steam", kMassFlowUnits, 2, 5},
    {utMassFlux, "MassFlux", kMassFluxUnits, 0, 3},
    {utMetRate, "Metabolic Rate", kMetRateUnits, 0, 1},
    {utPeopleDensity, "People Density", kPeopleDensityUnits, 0, 1},
    {utPower, "Power", kPowerUnits, 0, 2},
    {utPressure, "Pressure - Absolute or Gauge", kPressureUnits, 0, 2},
    {utPressureBar, "Pressure - Barometric", kPressureBarUnits, 0, 4},
    {utPressureSteam, "Pressure - Steam", kPressureUnits, 3, 2},
    {utPressureRateGas, "Pressure Rate - Gas", kPressureRateUnits, 0, 2},
    {utPressureRateLiquid, "Pressure Rate - Liquid", kPressureRateUnits, 1, 3},
    {utProportion, "Proportion", kProportionUnits, 0, 0},
    {utRate, "Rate", kRateUnits, 0, 1},
    {utSpecificHeat, "Specific Heat", kSpecificHeatUnits, 0, 1},
    {utSpecificVol, "Specific Volume", kSpecificVolUnits, 0, 1},
    {utTemperature, "Temperature", kTemperatureUnits, 0, 1},
    {utTemperatureChange, "Temperature Change", kTemperatureChangeUnits, 0, 1},
    {utThermalCapacity, "Thermal Capacity", kThermalCapacityUnits, 0, 1},
    {utThermalResist, "Thermal Resistance", kThermalResistUnits, 0, 1},
    {utTime, "Time", kTimeUnits, 0, 1},
    {utVelocity, "Velocity", kVelocityUnits, 0, 1},
    {utViscosity, "Viscosity", kViscosityUnits, 0, 4},
    {utVolume, "Volume", kVolumeUnits, 0, 3},
    {utVolumeFluid, "Fluid Volume", kVolumeFluidUnits, 0, 3},
    {utWaterFlow, "Water Flow", kWaterFlowUnits, 0, 5},
    {utWaterPressDrop, "Water Pressure Drop", kPressureUnits, 0, 2},
};

int ClampInto(const UnitTypeDef& def, int index) {
    const int last = static_cast<int>(def.units.size()) - 1;
    return std::clamp(index, 0, last);
}

const UnitSystemTable* g_unit_system = nullptr;

// Stored unit names and the names they are shown with.
struct ShownName {
    std::string_view stored;
    std::string_view shown;
};
constexpr ShownName kShownNames[] = {
    {"InchWg", "in. w.g."},
    {"InchHg", "inHg"},
    {"Psi", "psi"},
    {"Bar", "bar"},
    {"Atm", "atm"},
    {"mHead", "m H\u2082O"},
    {"iwg/100'", "in. w.g./100 ft"},
    {"Psi/ft", "psi/ft"},
    {"Thou\"", "thou"},
    {"um", "\u00B5m"},
    {"1/8\"", "1/8 in"},
    {"Rad/s", "rad/s"},
    {"Rev/s", "rev/s"},
    {"IP Gal", "imp gal"},
    {"US Gal", "US gal"},
    {"kW/cms", "kW/(m\u00B3/s)"},
    {"Btu/h\u00B0F", "Btu/hr\u00B7\u00B0F"},
    {"MBH/\u00B0F", "MBh/\u00B0F"},
    {"ton SI", "t"},
};

}  // namespace

std::span<const UnitTypeDef> UnitTypeTable() { return kUnitTypes; }

bool IsUnitType(long long ordinal) { return ordinal >= 0 && ordinal < kUnitTypeCount; }

const UnitTypeDef& UnitTypeInfo(TUnitsType type) {
    if (!IsUnitType(type)) throw InputError(Format("unknown unit type %d", static_cast<int>(type)));
    return kUnitTypes[type];
}

std::string_view UnitTypeCaption(TUnitsType type) { return UnitTypeInfo(type).caption; }

TUnitsType UnitTypeByCaption(std::string_view caption, bool* found) {
    for (const auto& def : kUnitTypes) {
        if (EqualNoCase(def.caption, caption)) {
            if (found) *found = true;
            return def.type;
        }
    }
    if (found) *found = false;
    return utNone;
}

int UnitCount(TUnitsType type) { return static_cast<int>(UnitTypeInfo(type).units.size()); }

std::string_view UnitName(TUnitsType type, int index) {
    const auto& def = UnitTypeInfo(type);
    return def.units[ClampInto(def, index)].name;
}

std::vector<std::string> UnitNames(TUnitsType type) {
    std::vector<std::string> names;
    for (const auto& unit : UnitTypeInfo(type).units) names.emplace_back(unit.name);
    return names;
}

std::string_view DisplayUnitName(std::string_view stored_name) {
    for (const auto& n : kShownNames)
        if (n.stored == stored_name) return n.shown;
    return stored_name;
}

std::string_view UnitDisplayName(TUnitsType type, int index) {
    return DisplayUnitName(UnitName(type, index));
}

std::vector<std::string> UnitDisplayNames(TUnitsType type) {
    std::vector<std::string> names;
    for (const auto& unit : UnitTypeInfo(type).units) names.emplace_back(DisplayUnitName(unit.name));
    return names;
}

int FindUnit(TUnitsType type, std::string_view name) {
    const auto& def = UnitTypeInfo(type);
    for (std::size_t i = 0; i < def.units.size(); ++i)
        if (def.units[i].name == name) return static_cast<int>(i);
    for (std::size_t i = 0; i < def.units.size(); ++i)
        if (EqualNoCase(def.units[i].name, name)) return static_cast<int>(i);
    return -1;
}

void GetUnitConversion(TUnitsType type, int selected, int base, UnitConversion& conversion) {
    const auto& def = UnitTypeInfo(type);
    if (type == utNone) {
        conversion.format = "%0.1f";
        conversion.unit_name.clear();
        return;
    }
    const UnitDef& shown = def.units[ClampInto(def, selected)];
    const UnitDef& held = def.units[ClampInto(def, base)];
    conversion.format = std::string(shown.format);
    conversion.unit_name = std::string(shown.name);
    conversion.factor = shown.factor / held.factor;
    conversion.offset = type == utTemperature ? shown.offset : 0.0;
}

UnitConversion GetUnitConversion(TUnitsType type, int selected, int base) {
    UnitConversion conversion;
    GetUnitConversion(type, selected, base, conversion);
    return conversion;
}

int ClampUnitIndex(TUnitsType type, int index) {
    const auto& def = UnitTypeInfo(type);
    if (type == utNone) return index;
    return ClampInto(def, index);
}

int MetricUnit(TUnitsType type) { return UnitTypeInfo(type).metric; }
int ImperialUnit(TUnitsType type) { return UnitTypeInfo(type).imperial; }

std::string AutoFormat(TUnitsType type, int extra_digits, double value) {
    double a = std::fabs(value);
    if (a < 1e-9) a = 0;
    const double n = std::trunc(a);  // whole part, kept as a double so any size is safe
    int e = extra_digits;
    if (type == utPressureBar && e == 0) e = 3;
    const char* letter = (a != 0 && (n >= 1e9 || a <= 0.001)) ? "g" : "f";
    int d;
    if (n >= 100 || a == 0) d = 0;
    else if (n >= 10) d = 1;
    else if (n >= 1) d = 2;
    else if (a > 0.1) d = 3;
    else if (a > 0.01) d = 4;
    else if (a > 0.001) d = 5;
    else d = 3;
    return Format("%%0.%d%s", std::max(d + e, 0), letter);
}

// ---- Unit system ----

UnitSystemTable::UnitSystemTable() {
    for (const auto& def : kUnitTypes) entries_[def.type] = def.metric;
}

std::int32_t UnitSystemTable::Get(TUnitsType type) const { return entries_[UnitTypeInfo(type).type]; }

void UnitSystemTable::Set(TUnitsType type, std::int32_t index) { entries_[UnitTypeInfo(type).type] = index; }

void UnitSystemTable::SetMetric() {
    for (const auto& def : kUnitTypes)
        if (def.type != utProportion) entries_[def.type] = def.metric;
}

void UnitSystemTable::SetImperial() {
    for (const auto& def : kUnitTypes)
        if (def.type != utProportion) entries_[def.type] = def.imperial;
}

void SetUnitSystemTable(const UnitSystemTable* table) { g_unit_system = table; }
const UnitSystemTable* GetUnitSystemTable() { return g_unit_system; }

UnitSystemTable RegisteredUnitSystem() { return g_unit_system ? *g_unit_system : UnitSystemTable(); }

std::int32_t ChosenUnit(TUnitsType type) {
    UnitTypeInfo(type);
    return g_unit_system ? g_unit_system->Get(type) : 0;
}

}  // namespace ovrel
