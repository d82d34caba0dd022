// The shipped refrigerant database against the reference tables it was fitted to
// (tests/data/refrigerants): the largest error of every property function within each
// refrigerant's fitted ranges.
//   saturated and vapour properties: TMin .. min(20 C, TMax, TCrit - 20 K), superheat 0..30 K
//   liquid properties and the vapour viscosity: TMin .. TMax

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>

#include "core/fluids/RefrigLib.h"
#include "io/Format.h"

namespace ovrel {
namespace {

const std::string kShipped = std::string(OVREL_SOURCE_DATA_DIR) + "/Common Files/RefLib8.rdf";

// A numeric CSV table by column name; empty cells are NaN.
struct Table {
    std::map<std::string, std::vector<double>> columns;
    size_t rows = 0;
    const std::vector<double>& operator[](const std::string& c) const { return columns.at(c); }
};

Table ReadTable(const std::string& path) {
    std::ifstream in(path);
    Table table;
    std::vector<std::string> names;
    std::string line;
    while (std::getline(in, line)) {
        std::vector<std::string> cells;
        size_t start = 0;
        for (size_t comma; (comma = line.find(',', start)) != std::string::npos; start = comma + 1)
            cells.push_back(line.substr(start, comma - start));
        cells.push_back(line.substr(start));
        if (names.empty()) {
            names = cells;
            continue;
        }
        for (size_t i = 0; i < names.size() && i < cells.size(); ++i)
            table.columns[names[i]].push_back(ParseDouble(cells[i]).value_or(NAN));
        ++table.rows;
    }
    return table;
}

enum Prop { kP, kHl, kHv, kHsh, kVv, kVsh, kVl, kCpl, kMul, kMuv, kKl, kCount };
const char* const kNames[kCount] = {"SatPressure %",       "LiquidEnthalpy kJ/kg",
                                    "SatVapourEnthalpy kJ/kg", "VapourEnthalpy kJ/kg",
                                    "SatVapourVolume %",   "VapourVolume %",
                                    "LiquidVolume %",      "LiquidSpecificHeat %",
                                    "LiquidViscosity %",   "VapourViscosity %",
                                    "LiquidConductivity %"};
using Limits = std::array<double, kCount>;
const Limits kTargets = {0.3, 0.5, 0.3, 0.5, 0.5, 0.5, 1.0, 2.0, 3.0, 3.0, 3.0};
// R744: its critical point at 31 C leaves the superheated vapour near it outside the form.
const Limits kR744 = {0.3, 0.5, 0.3, 0.7, 0.5, 0.65, 1.0, 2.0, 3.0, 3.0, 3.0};

TEST(RefrigAccuracy, EveryShippedRefrigerantMeetsItsTargets) {
    TRefrigLib lib(kShipped);
    ASSERT_EQ(lib.SectionNames().size(), 20u);
    for (const auto& name : lib.SectionNames()) {
        SCOPED_TRACE(name);
        lib.SelectRefrigerant(name);
        const TRefrigData& d = lib.Data();
        const double tmin = d.TMin, tmax = d.TMax;
        const double tvap = std::min({20.0, tmax, std::floor(d.TCrit - 20)});
        // The ranges cover the evaporating temperatures and the liquid to the condenser.
        EXPECT_LE(tmin, -40);
        EXPECT_GE(tvap, name == "R744" ? 10 : 20);
        EXPECT_GE(tmax, std::ceil(std::min(55.0, d.TCrit - 15)));

        const Table sat = ReadTable(std::string(OVREL_REFDATA_DIR) + "/sat_" + name + ".csv");
        const Table sh = ReadTable(std::string(OVREL_REFDATA_DIR) + "/sh_" + name + ".csv");
        ASSERT_GT(sat.rows, 50u);
        ASSERT_GT(sh.rows, 50u);
        // Blends without transport data in the tables: the estimates the fit was made to.
        Table transport = sat;
        if (std::isnan(sat["mu_l_Pas"][0])) {
            Table mix = ReadTable(std::string(OVREL_REFDATA_DIR) + "/mix_" + name + ".csv");
            ASSERT_GT(mix.rows, 50u);
            transport.columns = {{"T_C", mix["T_C"]},
                                 {"mu_l_Pas", mix["mu_l_Pas"]},
                                 {"mu_v_Pas", mix["mu_v_Pas"]},
                                 {"k_l_WmK", mix["k_l_WmK"]}};
            transport.rows = mix.rows;
        }

        Limits worst{};
        auto update = [&](Prop p, double error) {
            if (std::isfinite(error)) worst[p] = std::max(worst[p], std::fabs(error));
        };
        auto rel = [](double value, double ref) { return (value / ref - 1) * 100; };
        int vapour_points = 0, liquid_points = 0, superheat_points = 0;
        for (size_t i = 0; i < sat.rows; ++i) {
            const double t = sat["T_C"][i];
            if (t >= tmin && t <= tvap) {
                ++vapour_points;
                update(kP, rel(lib.SatPressure(t), sat["p_dew_Pa"][i]));
                update(kHv, (lib.SatVapourEnthalpy(t) - sat["h_v_Jkg"][i]) / 1000);
                update(kVv, rel(lib.SatVapourVolume(t), sat["v_v_m3kg"][i]));
            }
            if (t >= tmin && t <= tmax) {
                ++liquid_points;
                update(kHl, (lib.LiquidEnthalpy(t) - sat["h_l_Jkg"][i]) / 1000);
                update(kVl, rel(lib.LiquidVolume(t), sat["v_l_m3kg"][i]));
                update(kCpl, rel(lib.LiquidSpecificHeat(t), sat["cp_l_JkgK"][i]));
            }
        }
        for (size_t i = 0; i < transport.rows; ++i) {
            const double t = transport["T_C"][i];
            if (t < tmin || t > tmax) continue;
            update(kMul, rel(lib.LiquidViscosity(t), transport["mu_l_Pas"][i]));
            update(kMuv, rel(lib.VapourViscosity(t), transport["mu_v_Pas"][i]));
            update(kKl, rel(lib.LiquidConductivity(t), transport["k_l_WmK"][i]));
        }
        for (size_t i = 0; i < sh.rows; ++i) {
            const double tsat = sh["tsat_C"][i];
            if (tsat < tmin || tsat > tvap || sh["superheat_K"][i] > 30) continue;
            ++superheat_points;
            const double t = sh["T_C"][i];
            update(kHsh, (lib.VapourEnthalpy(tsat, t) - sh["h_Jkg"][i]) / 1000);
            update(kVsh, rel(lib.VapourVolume(sh["p_Pa"][i], t), sh["v_m3kg"][i]));
        }
        EXPECT_GE(vapour_points, 50);
        EXPECT_GE(liquid_points, 60);
        EXPECT_GE(superheat_points, 160);
        const Limits& limits = name == "R744" ? kR744 : kTargets;
        for (int p = 0; p < kCount; ++p)
            EXPECT_LE(worst[p], limits[p]) << kNames[p];
    }
}

}  // namespace
}  // namespace ovrel
