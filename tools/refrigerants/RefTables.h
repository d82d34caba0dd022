#pragma once
// The reference tables the refrigerant database is fitted to: fluids.csv, sat_<name>.csv and
// sh_<name>.csv (see tests/data/refrigerants/README.md). Empty cells read as NaN.

#include <string>
#include <vector>

namespace ovrel::fit {

struct FluidInfo {
    std::string name;
    std::string composition;  // chemical name, or the blend's composition in mass %
    std::string formula;
    std::string cas;
    double molar_mass = 0;  // kg/mol
    double t_crit = 0;      // degC
    double p_crit = 0;      // Pa
    double rho_crit = 0;    // kg/m3
    double t_triple = 0;    // degC, NaN for blends
    double t_boil = 0;      // degC, NaN where there is none
    std::string type;       // pure / pseudo-pure mixture / mixture
    // Blends: component names and mass fractions (sum 1). Pure fluids: empty.
    std::vector<std::string> components;
    std::vector<double> mass_fractions;
    bool IsBlend() const { return !components.empty(); }
};

struct SatRow {
    double t, p_bubble, p_dew, h_l, h_v, v_l, v_v, cp_l, cp_v, mu_l, mu_v, k_l, k_v;
};

struct ShRow {
    double t_sat, superheat, p, t, h, v, cp, mu, k;
};

struct FluidTables {
    FluidInfo info;
    std::vector<SatRow> sat;
    std::vector<ShRow> sh;
    // The saturation row at a whole-degree temperature, or nullptr.
    const SatRow* SatAt(double t) const;
};

// Splits one CSV line (fields may be quoted with ").
std::vector<std::string> SplitCsvLine(const std::string& line);

// Reads fluids.csv of the folder. Raises ovrel::FileError when it is missing or malformed.
std::vector<FluidInfo> ReadFluids(const std::string& folder);
// Reads the two tables of one fluid.
FluidTables ReadFluidTables(const std::string& folder, const FluidInfo& info);

}  // namespace ovrel::fit
