#include <gtest/gtest.h>

#include "tests/cli/CliRunner.h"
#include "tests/io/TempDir.h"

namespace ovrel {
namespace {

using test::JsonNumber;
using test::RunCli;

TEST(RefrigerantCli, ListsTheDatabaseInLibraryOrder) {
    auto r = RunCli({"refrigerants", "--json"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("/RefLib8.rdf\""), std::string::npos) << r.out;
    // Sorted without regard to case: R1234yf before R125 before R22 before R32.
    const auto yf = r.out.find("\"name\":\"R1234yf\""), r125 = r.out.find("\"name\":\"R125\"");
    const auto r22 = r.out.find("\"name\":\"R22\",\"RNumber\":\"R22\",\"InternalNumber\":0");
    const auto r32 = r.out.find("\"name\":\"R32\"");
    ASSERT_NE(r22, std::string::npos) << r.out;
    EXPECT_LT(yf, r125);
    EXPECT_LT(r125, r22);
    EXPECT_LT(r22, r32);
    auto text = RunCli({"refrigerants"});
    ASSERT_EQ(text.status, 0);
    EXPECT_NE(text.out.find("20 refrigerants"), std::string::npos) << text.out;
}

TEST(RefrigerantCli, PropertiesAtATemperature) {
    auto r = RunCli({"refrigerant", "--name", "r410a", "--t", "-5", "--superheat", "7.5",
                     "--json"});
    ASSERT_EQ(r.status, 0) << r.err;
    for (const char* key :
         {"\"name\":\"R410A\"", "\"RNumber\":\"R410A\"", "\"t\":-5", "\"SatPressure\":",
          "\"LiquidEnthalpy\":", "\"SatVapourEnthalpy\":", "\"SatVapourVolume\":",
          "\"LiquidVolume\":", "\"LiquidSpecificHeat\":", "\"LiquidViscosity\":",
          "\"VapourViscosity\":", "\"LiquidConductivity\":", "\"VapourEnthalpy\":",
          "\"VapourVolume\":", "\"MaxTemperature\":", "\"InRange\":true"})
        EXPECT_NE(r.out.find(key), std::string::npos) << key << "\n" << r.out;
    // Every pressure in Pa: the critical pressure beside the saturation pressure.
    auto r22 = RunCli({"refrigerant", "--name", "R22", "--t", "0", "--json"});
    EXPECT_DOUBLE_EQ(JsonNumber(r22.out, "PCrit"), 4990000);
    EXPECT_NEAR(JsonNumber(r22.out, "SatPressure"), 498000, 2000);
    auto text = RunCli({"refrigerant", "--name", "R22", "--t", "0"});
    ASSERT_EQ(text.status, 0) << text.err;
    EXPECT_NE(text.out.find("SatPressure"), std::string::npos);
    // Beyond the correlations but below the critical point: extrapolated, and said so.
    auto near = RunCli({"refrigerant", "--name", "R22", "--t", "90"});
    ASSERT_EQ(near.status, 0) << near.err;
    EXPECT_NE(near.out.find("extrapolated"), std::string::npos) << near.out;
}

TEST(RefrigerantCli, SaturationTable) {
    auto csv = RunCli({"refrigerant", "--name", "R134a", "--table", "-10", "10", "5", "--csv"});
    ASSERT_EQ(csv.status, 0) << csv.err;
    EXPECT_EQ(csv.out.rfind("t_C,SatPressure,LiquidEnthalpy,SatVapourEnthalpy,", 0), 0u);
    EXPECT_EQ(std::count(csv.out.begin(), csv.out.end(), '\n'), 6);  // header + 5 rows
    EXPECT_NE(csv.out.find("\n0,"), std::string::npos);
    auto text = RunCli({"refrigerant", "--name", "R134a", "--table", "0", "1", "1"});
    ASSERT_EQ(text.status, 0) << text.err;
    EXPECT_NE(text.out.find("LiquidConductivity"), std::string::npos);
}

TEST(RefrigerantCli, Errors) {
    struct Case {
        std::vector<std::string> args;
        int status;
        const char* message;
    };
    const Case cases[] = {
        {{"refrigerant", "--name", "R999", "--t", "0"}, 1, "no refrigerant \"R999\""},
        {{"refrigerant", "--name", "R22"}, 2, "either --t or --table"},
        {{"refrigerant", "--name", "R22", "--t", "0", "--table", "0", "1", "1"}, 2, "either"},
        {{"refrigerant", "--name", "R22", "--t", "abc"}, 2, "--t"},
        {{"refrigerant", "--name", "R22", "--table", "0", "10", "0"}, 2, "STEP"},
        {{"refrigerant", "--name", "R22", "--table", "10", "0", "1"}, 2, "below FROM"},
        {{"refrigerant", "--name", "R22", "--table", "0", "1e9", "0.001"}, 2, "rows"},
        {{"refrigerant", "--t", "0"}, 2, "name"},
        {{"refrigerant", "--name", "R22", "--t", "0", "--csv"}, 2, "--csv"},
        // No saturation at or above the critical temperature (R22: 96.145 degC).
        {{"refrigerant", "--name", "R22", "--t", "200"}, 2,
         "'--t': 200 degC is at or above the critical temperature of R22 (96.145 degC)"},
        {{"refrigerant", "--name", "R22", "--t", "96.145000015", "--json"}, 2, "critical temperature"},
        {{"refrigerant", "--name", "R22", "--table", "80", "100", "5"}, 2,
         "'--table': 100 degC is at or above the critical temperature"},
        {{"refrigerant", "--name", "R22", "--table", "80", "200", "30", "--csv"}, 2, "critical"},
    };
    for (const Case& c : cases) {
        auto r = RunCli(c.args);
        EXPECT_EQ(r.status, c.status) << c.args.back() << "\n" << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
}

// Only a missing default database falls back to the built-in R22 data; a database the user
// names must open.
TEST(RefrigerantCli, ANamedDatabaseThatCannotBeOpenedIsAnError) {
    test::TempDir dir;
    test::TempDir::Write(dir / "a.dqx", "<?xml version=\"1.0\"?>\n<datafile program=\"ovrel\"/>\n");
    test::TempDir::Write(dir / "own.rdf", "[R22]\nRNumber=R22\n");
    const struct {
        std::string database;
        std::string message;
    } cases[] = {
        {"/nonexistent/RefLib8.rdf", "\"/nonexistent/RefLib8.rdf\" cannot be read: No such file"},
        {dir.path().string(), "cannot be read: it is a folder"},
        {dir / "a.dqx", "a.dqx\" is not a refrigerant database"},
    };
    for (const auto& c : cases) {
        for (const std::vector<std::string>& args :
             {std::vector<std::string>{"refrigerants", "--database", c.database},
              std::vector<std::string>{"refrigerant", "--database", c.database, "--name", "R22", "--t", "0"}}) {
            auto r = RunCli(args);
            EXPECT_EQ(r.status, 1) << args[0] << " " << c.database << "\n" << r.out;
            EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
            EXPECT_EQ(r.out, "");
        }
    }
    auto own = RunCli({"refrigerants", "--database", dir / "own.rdf"});
    ASSERT_EQ(own.status, 0) << own.err;
    EXPECT_NE(own.out.find("(1 refrigerants)"), std::string::npos) << own.out;
}

TEST(RefrigerantCli, Help) {
    for (const char* cmd : {"refrigerants", "refrigerant"}) {
        auto r = RunCli({cmd, "--help"});
        EXPECT_EQ(r.status, 0);
        EXPECT_NE(r.out.find("--json"), std::string::npos);
    }
}

}  // namespace
}  // namespace ovrel
