#include <gtest/gtest.h>

#include "tests/cli/CliRunner.h"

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
    };
    for (const Case& c : cases) {
        auto r = RunCli(c.args);
        EXPECT_EQ(r.status, c.status) << c.args.back() << "\n" << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
}

TEST(RefrigerantCli, WithoutDatabaseR22StillWorks) {
    auto list = RunCli({"refrigerants", "--database", "/nonexistent/RefLib8.rdf"});
    ASSERT_EQ(list.status, 0) << list.err;
    EXPECT_NE(list.out.find("only the built-in R22"), std::string::npos) << list.out;
    auto r = RunCli({"refrigerant", "--database", "/nonexistent/RefLib8.rdf", "--name", "R22",
                     "--t", "0", "--json"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("\"LiquidEnthalpy\":200005.4"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\"RefrigerantIndex\":-1"), std::string::npos) << r.out;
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
