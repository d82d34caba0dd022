#pragma once
// Unit types and their display units.
//
// Every quantity is held in one base unit and converted only for display:
//   display = Offset + Factor * base,   base = (display - Offset) / Factor.
// Each unit type has a fixed list of display units. A unit's factor is the number of that
// unit in one of the list's first unit (the first unit always has factor 1); only the
// temperatures carry an offset ("°F" 32, "K" 273.15).

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ovrel {

// The unit types; the ordinal is the index used by the unit-system table and the settings.
enum TUnitsType : std::int32_t {
    utNone,
    utAirFlowPrim,
    utAirFlowSec,
    utAirFlowSmall,
    utAirFlowRate,
    utAirPressDrop,
    utAltitude,
    utAngularSpeed,
    utArea,
    utCondensateRate,
    utConductance,
    utConductivity,
    utDensity,
    utDiameter,
    utDutyPrim,
    utDutySec,
    utDutyRate,
    utEnergy,
    utEnergyPerVol,
    utEnthalpy,
    utFinDensity,
    utHeatOfRespir,
    utHeatTransCoeff,
    utHumidity,
    utLengthBig,
    utLengthMeasure,
    utLengthPrim,
    utLengthSec,
    utLengthSmall,
    utMass,
    utMassSmall,
    utMassFlow,
    utMassFlowGas,
    utMassFlux,
    utMetRate,
    utPeopleDensity,
    utPower,
    utPressure,
    utPressureBar,
    utPressureSteam,
    utPressureRateGas,
    utPressureRateLiquid,
    utProportion,
    utRate,
    utSpecificHeat,
    utSpecificVol,
    utTemperature,
    utTemperatureChange,
    utThermalCapacity,
    utThermalResist,
    utTime,
    utVelocity,
    utViscosity,
    utVolume,
    utVolumeFluid,
    utWaterFlow,
    utWaterPressDrop,
};

inline constexpr int kUnitTypeCount = 57;

// One display unit of a type.
struct UnitDef {
    std::string_view name;
    std::string_view format;  // display format, e.g. "%0.3f"
    double factor;            // this unit per first unit of the list
    double offset = 0.0;      // added after the factor (temperatures only)
};

// One unit type: caption (also its settings key), units, metric and imperial choices.
struct UnitTypeDef {
    TUnitsType type;
    std::string_view caption;
    std::span<const UnitDef> units;
    int metric;
    int imperial;
};

// The whole table, indexed by TUnitsType.
std::span<const UnitTypeDef> UnitTypeTable();

// True when the ordinal names a unit type.
bool IsUnitType(long long ordinal);
// The definition of a type; an ordinal outside the enumeration raises InputError.
const UnitTypeDef& UnitTypeInfo(TUnitsType type);
std::string_view UnitTypeCaption(TUnitsType type);
// The type whose caption equals the text (without regard to case); utNone when none does.
TUnitsType UnitTypeByCaption(std::string_view caption, bool* found = nullptr);
int UnitCount(TUnitsType type);
// Name of unit `index` of the type (the index is clamped into the list).
std::string_view UnitName(TUnitsType type, int index);
std::vector<std::string> UnitNames(TUnitsType type);
// The name a unit is shown with in windows, as engineers write it ("in. w.g." for the stored
// "InchWg", "inHg" for "InchHg"); a name without another shown form is shown as it is stored.
// Settings, units files, reports and the command line keep the stored names.
std::string_view DisplayUnitName(std::string_view stored_name);
std::string_view UnitDisplayName(TUnitsType type, int index);
std::vector<std::string> UnitDisplayNames(TUnitsType type);
// Index of the unit of that name (exact match first, then without regard to case); -1 when none.
int FindUnit(TUnitsType type, std::string_view name);

// The result of GetUnitConversion.
struct UnitConversion {
    std::string format = "%0.1f";
    double offset = 0.0;
    double factor = 1.0;
    std::string unit_name;
};

// Format and name of unit `selected`; factor = factor(selected) / factor(base); offset = the
// offset of unit `selected` for temperatures, 0 otherwise. For utNone only the format
// ("%0.1f") and the empty name are set; factor and offset keep what the caller had.
// Indexes outside the list are taken as the nearest end of the list.
void GetUnitConversion(TUnitsType type, int selected, int base, UnitConversion& conversion);
UnitConversion GetUnitConversion(TUnitsType type, int selected, int base);

inline double ToDisplay(double offset, double factor, double x) { return offset + factor * x; }
inline double ToBase(double offset, double factor, double y) { return (y - offset) / factor; }

// For utNone the index unchanged; otherwise 0 for a negative index, else at most the last index.
int ClampUnitIndex(TUnitsType type, int index);
int MetricUnit(TUnitsType type);
int ImperialUnit(TUnitsType type);

// The automatic display format of a value: "%0.<d+e>f" or "%0.<d+e>g".
std::string AutoFormat(TUnitsType type, int extra_digits, double value);

// The unit system: the chosen display unit of every unit type. The desktop program's
// Customise Units window owns one for the whole run and registers it; ChosenUnit reads it.
class UnitSystemTable {
public:
    UnitSystemTable();  // every type at its metric unit

    std::int32_t Get(TUnitsType type) const;
    void Set(TUnitsType type, std::int32_t index);  // taken without a range check
    // Every type to its metric / imperial unit, except utProportion, which keeps its entry.
    void SetMetric();
    void SetImperial();

    const std::array<std::int32_t, kUnitTypeCount>& entries() const { return entries_; }

private:
    std::array<std::int32_t, kUnitTypeCount> entries_{};
};

// Registers the table ChosenUnit reads (nullptr: none, every ChosenUnit is 0). The caller
// keeps ownership and unregisters it before freeing it.
void SetUnitSystemTable(const UnitSystemTable* table);
const UnitSystemTable* GetUnitSystemTable();
// A copy of the registered table; the metric units when none is registered.
UnitSystemTable RegisteredUnitSystem();
// The unit-system table's entry for the type; 0 when no table is registered.
std::int32_t ChosenUnit(TUnitsType type);

}  // namespace ovrel
