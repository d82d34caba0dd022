#include "core/units/UnitSelections.h"

#include <algorithm>
#include <limits>

#include "io/Error.h"
#include "io/Format.h"

namespace ovrel {

namespace {

// section, key, type, default selected unit, base unit
constexpr UnitSelectionDef kSelections[] = {
    {"fat", "height", utLengthMeasure, 3, 0},
    {"fat", "length", utLengthMeasure, 2, 0},
    {"fat", "depth", utLengthMeasure, 2, 0},
    {"fat", "fin_spacing", utFinDensity, 0, 0},
    {"fat", "tube_diameter", utLengthMeasure, 2, 0},
    {"fat", "tube_pitch", utLengthMeasure, 2, 0},
    {"fat", "fin_thickness", utLengthMeasure, 2, 0},
    {"place", "barom_pressure", utPressureBar, 0, 0},
    {"place", "altitude", utAltitude, 0, 0},
    {"place", "ambient", utTemperature, 0, 0},
    {"air", "mass_flow", utMassFlow, 0, 0},
    {"air", "vol_flow", utAirFlowPrim, 0, 0},
    {"air", "t", utTemperature, 0, 0},
    {"air", "h", utEnthalpy, 0, 0},
    {"air", "w", utHumidity, 1, 0},
    {"air", "cp", utSpecificHeat, 0, 0},
    {"air", "k", utConductivity, 0, 0},
    {"air", "rh", utProportion, 1, 0},
    {"air", "rho", utDensity, 0, 0},
    {"air", "v", utVelocity, 0, 0},
    {"air", "dp", utAirPressDrop, 1, 1},
    {"air", "dt", utTemperatureChange, 0, 0},
    {"air", "mc", utConductance, 0, 0},
    {"ref", "t", utTemperature, 0, 0},
    {"ref", "p", utPressure, 0, 1},
    {"ref", "mass_flow", utMassFlowGas, 2, 0},
    {"ref", "mass_flux", utMassFlux, 0, 0},
    {"ref", "rho", utDensity, 0, 0},
    {"ref", "h", utEnthalpy, 0, 0},
    {"ref", "dp_rate", utPressureRateLiquid, 1, 1},
    {"ref", "dp", utPressure, 0, 0},
    {"ref", "v", utVelocity, 0, 0},
    {"ref", "dt", utTemperatureChange, 0, 0},
    {"liquid", "dp", utWaterPressDrop, 0, 0},
    {"liquid", "t", utTemperature, 0, 0},
    {"liquid", "dt", utTemperatureChange, 0, 0},
    {"liquid", "vol_flow", utWaterFlow, 0, 0},
    {"liquid", "mass_flow", utMassFlow, 0, 0},
    {"liquid", "v", utVelocity, 0, 0},
    {"liquid", "rho", utDensity, 0, 0},
    {"liquid", "mc", utConductance, 0, 0},
    {"steam", "t", utTemperature, 0, 0},
    {"steam", "p", utPressureSteam, 3, 3},
    {"steam", "mass_flow", utMassFlowGas, 2, 0},
    {"steam", "dp", utPressure, 0, 0},
    {"sat", "length", utLengthPrim, 0, 0},
    {"sat", "diam", utLengthSec, 2, 0},
    {"wcc", "mass_flow", utMassFlowGas, 2, 0},
    {"wcc", "t", utTemperature, 0, 0},
    {"wcc", "dt", utTemperatureChange, 0, 0},
    {"chiller", "mass_flow", utMassFlowGas, 2, 0},
    {"chiller", "t", utTemperature, 0, 0},
    {"chiller", "dt", utTemperatureChange, 0, 0},
    {"plate", "height", utLengthPrim, 0, 0},
    {"plate", "width", utLengthPrim, 0, 0},
    {"plate", "spacing", utLengthPrim, 0, 0},
    {"barepipe", "length", utLengthPrim, 0, 0},
    {"barepipe", "diam", utLengthPrim, 0, 0},
    {"hex", "duty", utDutyPrim, 0, 0},
    {"hex", "duty_per_volflow", utEnergyPerVol, 0, 0},
    {"hex", "energy", utEnergy, 0, 0},
    {"hex", "power", utPower, 0, 0},
    {"hex", "mass", utMass, 0, 0},
    {"hex", "vol", utVolume, 1, 0},
    {"hex", "area", utArea, 0, 0},
    {"hex", "dt", utTemperatureChange, 0, 0},
    {"hex", "u_value", utHeatTransCoeff, 0, 0},
    {"hex", "pipe_conn", utLengthMeasure, 2, 2},
    {"general", "duty_rate", utDutyRate, 0, 0},
    {"general", "time", utTime, 0, 0},
    {"general", "fraction", utProportion, 0, 1},
    {"general", "proportion", utProportion, 0, 1},
    {"general", "respiration", utHeatOfRespir, 0, 0},
    {"general", "cond_rate", utCondensateRate, 0, 1},
    {"general", "ice_rate", utVelocity, 0, 0},
};

constexpr RefrigUnitKey kRefrigKeys[] = {
    {"UnitsRefrigTemp", "ref/t"},           {"UnitsRefrigTempDiff", "ref/dt"},
    {"UnitsRefrigPress", "ref/p"},          {"UnitsRefrigDensity", "ref/rho"},
    {"UnitsRefrigEnthalpy", "ref/h"},       {"UnitsRefrigMassflow", "ref/mass_flow"},
    {"UnitsRefrigdPRate", "ref/dp_rate"},   {"UnitsRefrigPipeConn", "hex/pipe_conn"},
    {"UnitsRefrigPressDrop", "ref/dp"},
};

// Selections without a grid row that take the unit system's choice.
constexpr std::string_view kCoilWindowChoices[] = {
    "air/dp", "place/altitude", "hex/duty", "hex/mass", "fat/length", "hex/area", "ref/dt"};
constexpr std::string_view kEvaporatorChoices[] = {
    "ref/p", "ref/rho", "ref/h", "ref/mass_flow", "ref/dp_rate", "hex/pipe_conn", "ref/dp"};

std::int32_t ToIndex(long long value) {
    return static_cast<std::int32_t>(std::clamp<long long>(
        value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

void UnitSelection::Refresh() {
    UnitConversion conversion{Format, Offset, Factor, UnitName};
    GetUnitConversion(Type, Selected, Base, conversion);
    Format = std::move(conversion.format);
    Offset = conversion.offset;
    Factor = conversion.factor;
    UnitName = std::move(conversion.unit_name);
}

std::span<const UnitSelectionDef> UnitSelectionTable() { return kSelections; }

UnitRegistry::UnitRegistry() {
    selections_.reserve(std::size(kSelections));
    for (const auto& def : kSelections) {
        UnitSelection s;
        s.Section = std::string(def.section);
        s.Key = std::string(def.key);
        s.Type = def.type;
        s.Selected = def.selected;
        s.Default = def.selected;
        s.Base = def.base;
        s.Refresh();
        selections_.push_back(std::move(s));
    }
}

UnitSelection* UnitRegistry::Find(std::string_view section, std::string_view key) {
    for (auto& s : selections_)
        if (EqualNoCase(s.Section, section) && EqualNoCase(s.Key, key)) return &s;
    return nullptr;
}

const UnitSelection* UnitRegistry::Find(std::string_view section, std::string_view key) const {
    return const_cast<UnitRegistry*>(this)->Find(section, key);
}

UnitSelection& UnitRegistry::Get(std::string_view path) {
    const auto slash = path.find('/');
    UnitSelection* s = slash == std::string_view::npos
                           ? nullptr
                           : Find(path.substr(0, slash), path.substr(slash + 1));
    if (!s) throw InputError("unknown unit selection \"" + std::string(path) + "\"");
    return *s;
}

const UnitSelection& UnitRegistry::Get(std::string_view path) const {
    return const_cast<UnitRegistry*>(this)->Get(path);
}

void UnitRegistry::ResetDefaults() {
    for (std::size_t i = 0; i < selections_.size(); ++i) {
        selections_[i].Selected = kSelections[i].selected;
        selections_[i].Picked = false;
        selections_[i].Refresh();
    }
}

void UnitRegistry::SetMetric() {
    for (auto& s : selections_) {
        if (s.Type == utProportion) continue;
        s.Selected = MetricUnit(s.Type);
        s.Refresh();
    }
}

void UnitRegistry::SetImperial() {
    for (auto& s : selections_) {
        if (s.Type == utProportion) continue;
        s.Selected = ImperialUnit(s.Type);
        s.Refresh();
    }
}

UnitRegistry& Units() {
    static UnitRegistry registry;
    return registry;
}

UnitSelection& UnitSel(std::string_view path) { return Units().Get(path); }

// ---- unit choices ----

void LoadUnitChoices(UnitRegistry& registry, UnitChoiceScope scope) {
    auto take = [&](std::span<const std::string_view> paths) {
        for (auto path : paths) {
            UnitSelection& s = registry.Get(path);
            if (s.Picked) continue;  // a unit the user picked stays
            s.Selected = ChosenUnit(s.Type);
            s.Refresh();
        }
    };
    take(kCoilWindowChoices);
    if (scope == UnitChoiceScope::EvaporatorWindow) take(kEvaporatorChoices);
}

// ---- the session's units ----

std::int32_t SessionUnit(const UnitSelection& selection, const UnitSystemTable& table) {
    const TUnitsType type = selection.Type;
    if (selection.Picked || type == utProportion || type == utNone) return selection.Selected;
    const std::int32_t chosen = ClampUnitIndex(type, table.Get(type));
    if (chosen == MetricUnit(type) && selection.Default != ImperialUnit(type))
        return ClampUnitIndex(type, selection.Default);
    return chosen;
}

std::int32_t SessionRowUnit(TUnitsType type, std::int32_t kept, bool picked, const UnitSystemTable& table) {
    if (type == utNone) return kept;
    if (picked || type == utProportion) return ClampUnitIndex(type, kept);
    return ClampUnitIndex(type, table.Get(type));
}

void ApplyUnitSystem(UnitRegistry& registry, const UnitSystemTable& table) {
    for (auto& s : registry) {
        s.Selected = SessionUnit(s, table);
        s.Refresh();
    }
}

void ApplyUnitSystem(UnitRegistry& registry) { ApplyUnitSystem(registry, RegisteredUnitSystem()); }

void PickUnit(UnitSelection& selection, std::int32_t index) {
    selection.Selected = ClampUnitIndex(selection.Type, index);
    selection.Picked = true;
    selection.Refresh();
}

void ClearPickedUnits(UnitRegistry& registry) {
    for (auto& s : registry) s.Picked = false;
}

std::string ShownUnitName(UnitSelection& selection) {
    selection.Refresh();
    return std::string(DisplayUnitName(selection.UnitName));
}

std::span<const RefrigUnitKey> RefrigUnitKeys() { return kRefrigKeys; }

void ReadRefrigUnitChoices(UnitRegistry& registry, const IntegerReader& read) {
    for (const auto& key : kRefrigKeys) {
        UnitSelection& s = registry.Get(key.selection);
        s.Selected = ToIndex(read(key.name, s.Selected));
        s.Refresh();
    }
}

void WriteRefrigUnitChoices(const UnitRegistry& registry, const IntegerWriter& write) {
    for (const auto& key : kRefrigKeys) write(key.name, registry.Get(key.selection).Selected);
}

}  // namespace ovrel
