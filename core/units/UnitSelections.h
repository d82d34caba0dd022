#pragma once
// Unit selections: the display unit of each displayed quantity, named by its settings
// section and key ("air/vol_flow"), kept in one process-wide registry and saved in
// "Coils/units.ini".

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/units/Units.h"

namespace ovrel {

class CustomIniFile;
class Settings;

// The conversion state of one displayed quantity.
struct UnitSelection {
    std::string Section;
    std::string Key;
    TUnitsType Type = utNone;
    std::int32_t Selected = 0;  // index of the display unit
    std::int32_t Default = 0;   // the registered display unit
    std::int32_t Base = 0;      // index of the unit in which the value is held
    double Factor = 1.0;        // factor(Selected) / factor(Base)
    double Offset = 0.0;        // added after the factor
    std::string UnitName;
    std::string Format;
    // The user picked this quantity's unit one by one (a grid row's or an edit's units): it
    // keeps that unit when the unit system changes, until the next Metric or Imperial command.
    bool Picked = false;

    // Refreshes Factor, Offset, UnitName and Format from the unit tables.
    void Refresh();
    // "section/key".
    std::string Path() const { return Section + "/" + Key; }
    // Display value of a base value, and back (after Refresh).
    double ToDisplay(double base_value) const { return ovrel::ToDisplay(Offset, Factor, base_value); }
    double ToBase(double display_value) const { return ovrel::ToBase(Offset, Factor, display_value); }
};

// One row of the registration table.
struct UnitSelectionDef {
    std::string_view section;
    std::string_view key;
    TUnitsType type;
    std::int32_t selected;  // default display unit
    std::int32_t base;
};

// The 75 registered selections, in registration order.
std::span<const UnitSelectionDef> UnitSelectionTable();

class UnitRegistry {
public:
    // Registers every selection of the table with its default unit.
    UnitRegistry();

    std::size_t size() const { return selections_.size(); }
    UnitSelection& operator[](std::size_t i) { return selections_[i]; }
    const UnitSelection& operator[](std::size_t i) const { return selections_[i]; }
    auto begin() { return selections_.begin(); }
    auto end() { return selections_.end(); }
    auto begin() const { return selections_.begin(); }
    auto end() const { return selections_.end(); }

    // By section and key (without regard to case); nullptr when not registered.
    UnitSelection* Find(std::string_view section, std::string_view key);
    const UnitSelection* Find(std::string_view section, std::string_view key) const;
    // By "section/key"; an unknown name raises InputError.
    UnitSelection& Get(std::string_view path);
    const UnitSelection& Get(std::string_view path) const;

    // Puts every selection back to its default unit.
    void ResetDefaults();
    // Sets every selection to the metric / imperial unit of its type (utProportion kept).
    void SetMetric();
    void SetImperial();

private:
    std::vector<UnitSelection> selections_;
};

// The process-wide registry, built on first use.
UnitRegistry& Units();
// Shorthand for Units().Get(path).
UnitSelection& UnitSel(std::string_view path);

// ---- units.ini ----

// Reads Selected of every selection from the INI (section, key), defaulting to the current
// value, and Picked from section "picked" (key "section/key", 1 when picked). Indexes are
// taken as they stand (text output clamps them).
void LoadUnitSelections(UnitRegistry& registry, const CustomIniFile& ini);
// Reads the file when it exists; a missing file changes nothing. True when a file was read.
bool LoadUnitSelections(UnitRegistry& registry, const std::string& file_name);
// Reads the user's copy, or the installed copy when the user has none.
bool LoadUnitSelections(UnitRegistry& registry, const std::string& user_file,
                        const std::string& installed_file);
// Writes every selection's Selected into the INI, and its Picked into section "picked".
void SaveUnitSelections(const UnitRegistry& registry, CustomIniFile& ini);
// Makes the file's folder (with its parents) and writes the file; when the folder cannot be
// made or the file cannot be written, nothing is saved and false is returned.
bool SaveUnitSelections(const UnitRegistry& registry, const std::string& file_name);
// The same on the program's folders: the user's copy of "Coils/units.ini" (in the user's
// data folder) is read, or the installed copy while the user has none; the user's copy is
// written. A units file that is missing or cannot be read raises FileError naming it (no
// folders at all: false, the registry keeps its defaults).
bool LoadUnitSelections(UnitRegistry& registry);
struct TFolders;
bool LoadUnitSelectionsOrFail(UnitRegistry& registry, const TFolders& folders);
bool SaveUnitSelections(const UnitRegistry& registry);

// The relative name of the units file under the data roots.
inline constexpr std::string_view kUnitsFileName = "Coils/units.ini";
// The section of units.ini that names the quantities whose unit the user picked.
inline constexpr std::string_view kPickedUnitsSection = "picked";

// ---- unit choices from the unit system ----

// Which window takes the choices: every coil window sets seven selections, the evaporator
// main window seven more.
enum class UnitChoiceScope { CoilWindow, EvaporatorWindow };
// Sets Selected of the selections that have no grid row to ChosenUnit of their type; a
// selection whose unit the user picked keeps it.
void LoadUnitChoices(UnitRegistry& registry, UnitChoiceScope scope);

// ---- the session's units ----
//
// Every displayed quantity, in every window, takes the unit the unit system holds for its type
// (Metric, Imperial, or the user's choice per type in Customise Units), except a quantity
// whose unit the user picked one by one; proportions (percent or fraction) keep their unit.
// Where the system holds the type's metric unit, a quantity registered with another unit
// that is not the imperial one keeps it (a coil's internal volume in litres, not m³).

// The display unit of the selection in a session with this unit system.
std::int32_t SessionUnit(const UnitSelection& selection, const UnitSystemTable& table);
// The unit a window's row shows: the unit it kept when the user picked it, else the unit
// system's unit of its type; proportions keep their unit.
std::int32_t SessionRowUnit(TUnitsType type, std::int32_t kept, bool picked, const UnitSystemTable& table);
// Sets every selection to its SessionUnit.
void ApplyUnitSystem(UnitRegistry& registry, const UnitSystemTable& table);
// The registered table's (ChosenUnit's); without one, the metric units.
void ApplyUnitSystem(UnitRegistry& registry);
// The user picks a quantity's unit: Selected = the index (clamped into the type's list), Picked.
void PickUnit(UnitSelection& selection, std::int32_t index);
// The Metric and Imperial commands: no quantity keeps a picked unit.
void ClearPickedUnits(UnitRegistry& registry);
// The selection's display unit name as windows show it (DisplayUnitName of UnitName).
std::string ShownUnitName(UnitSelection& selection);

// ---- the unit-system table in the shared settings ----

// Section "SetUnitsForm" of the shared key: one integer per unit type under its caption.
inline constexpr std::string_view kUnitSystemSection = "SetUnitsForm";
// Every type to its metric unit, then each entry read (defaulting to that metric unit; the
// indexes are taken without a range check).
void LoadUnitSystem(UnitSystemTable& table, const Settings& settings);
void SaveUnitSystem(const UnitSystemTable& table, Settings& settings);

// ---- refrigerant unit keys of the shared settings section "Coils" ----

struct RefrigUnitKey {
    std::string_view name;       // settings value name, e.g. "UnitsRefrigTemp"
    std::string_view selection;  // "ref/t"
};
// The nine keys in their reading and writing order.
std::span<const RefrigUnitKey> RefrigUnitKeys();
inline constexpr std::string_view kRefrigUnitSection = "Coils";

// Reads the nine keys through a reader (name, current value) -> value.
using IntegerReader = std::function<long long(std::string_view name, long long fallback)>;
using IntegerWriter = std::function<void(std::string_view name, long long value)>;
void ReadRefrigUnitChoices(UnitRegistry& registry, const IntegerReader& read);
void WriteRefrigUnitChoices(const UnitRegistry& registry, const IntegerWriter& write);
// The same on section "Coils" of an INI-like store.
void ReadRefrigUnitChoices(UnitRegistry& registry, const CustomIniFile& ini);
void WriteRefrigUnitChoices(const UnitRegistry& registry, CustomIniFile& ini);
// The same on section "Coils" of a settings key (the shared key, Settings::Shared()).
void ReadRefrigUnitChoices(UnitRegistry& registry, const Settings& settings);
void WriteRefrigUnitChoices(const UnitRegistry& registry, Settings& settings);

}  // namespace ovrel
