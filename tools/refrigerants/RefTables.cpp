#include "tools/refrigerants/RefTables.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

#include "io/Error.h"
#include "io/Format.h"

namespace ovrel::fit {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

std::vector<std::vector<std::string>> ReadCsv(const std::string& path, size_t columns) {
    std::ifstream in(path);
    if (!in) throw FileError("Cannot open " + path);
    std::vector<std::vector<std::string>> rows;
    std::string line;
    bool header = true;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (Trim(line).empty()) continue;
        auto fields = SplitCsvLine(line);
        if (fields.size() != columns)
            throw FileError(path + ": a line has " + std::to_string(fields.size()) +
                            " fields instead of " + std::to_string(columns));
        if (header) {
            header = false;
            continue;
        }
        rows.push_back(std::move(fields));
    }
    return rows;
}

double Number(const std::string& text, const std::string& where) {
    if (Trim(text).empty()) return kNaN;
    auto v = ParseDouble(text);
    if (!v) throw FileError(where + ": '" + text + "' is not a number");
    return *v;
}

// "R32/R125/R134a 30.0/30.0/40.0 mass%" -> names and mass fractions.
void ParseComposition(FluidInfo& info) {
    const std::string& text = info.composition;
    auto space = text.find(' ');
    if (text.find("mass%") == std::string::npos || space == std::string::npos) return;
    auto split = [](const std::string& s) {
        std::vector<std::string> parts;
        std::stringstream ss(s);
        std::string part;
        while (std::getline(ss, part, '/')) parts.push_back(Trim(part));
        return parts;
    };
    auto names = split(text.substr(0, space));
    auto rest = text.substr(space + 1);
    auto values = split(rest.substr(0, rest.find(' ')));
    if (names.size() != values.size() || names.size() < 2)
        throw FileError("fluids.csv: cannot read the composition '" + text + "'");
    double sum = 0;
    for (auto& v : values) sum += Number(v, "fluids.csv composition");
    for (size_t i = 0; i < names.size(); ++i) {
        info.components.push_back(names[i]);
        info.mass_fractions.push_back(Number(values[i], "fluids.csv composition") / sum);
    }
}

}  // namespace

std::vector<std::string> SplitCsvLine(const std::string& line) {
    std::vector<std::string> fields;
    std::string field;
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        if (quoted) {
            if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            fields.push_back(field);
            field.clear();
        } else {
            field += c;
        }
    }
    fields.push_back(field);
    return fields;
}

const SatRow* FluidTables::SatAt(double t) const {
    for (const auto& r : sat)
        if (std::fabs(r.t - t) < 1e-9) return &r;
    return nullptr;
}

std::vector<FluidInfo> ReadFluids(const std::string& folder) {
    std::vector<FluidInfo> fluids;
    const std::string path = folder + "/fluids.csv";
    for (const auto& f : ReadCsv(path, 12)) {
        FluidInfo info;
        info.name = f[0];
        info.composition = f[1];
        info.formula = f[2];
        info.cas = f[3];
        info.molar_mass = Number(f[4], path);
        info.t_crit = Number(f[5], path);
        info.p_crit = Number(f[6], path);
        info.rho_crit = Number(f[7], path);
        info.t_triple = Number(f[8], path);
        info.t_boil = Number(f[9], path);
        info.type = f[10];
        ParseComposition(info);
        fluids.push_back(std::move(info));
    }
    return fluids;
}

FluidTables ReadFluidTables(const std::string& folder, const FluidInfo& info) {
    FluidTables tables;
    tables.info = info;
    const std::string sat_path = folder + "/sat_" + info.name + ".csv";
    for (const auto& f : ReadCsv(sat_path, 13)) {
        double v[13];
        for (int i = 0; i < 13; ++i) v[i] = Number(f[i], sat_path);
        tables.sat.push_back({v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10],
                              v[11], v[12]});
    }
    const std::string sh_path = folder + "/sh_" + info.name + ".csv";
    for (const auto& f : ReadCsv(sh_path, 9)) {
        double v[9];
        for (int i = 0; i < 9; ++i) v[i] = Number(f[i], sh_path);
        tables.sh.push_back({v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8]});
    }
    if (tables.sat.empty() || tables.sh.empty())
        throw FileError("No table rows for " + info.name);
    return tables;
}

}  // namespace ovrel::fit
