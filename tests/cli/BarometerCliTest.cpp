#include <gtest/gtest.h>

#include <string>

#include "core/fluids/Psychro.h"
#include "io/Format.h"
#include "tests/cli/CliRunner.h"

namespace ovrel {
namespace {

using test::JsonNumber;
using test::JsonRaw;
using test::RunCli;

TEST(BarometerCli, ConvertsAsTheCalculator) {
    struct Case {
        std::vector<std::string> args;
        double pa;
        double altitude;
        const char* held;
    };
    const Case cases[] = {
        {{"--altitude", "0"}, 101.325, 0.0, "false"},
        {{"--altitude", "1650"}, AtmPressure(1650), 1650, "false"},
        {{"--pressure", "95"}, 95, Altitude(95), "false"},
        {{"--altitude", "5000"}, AtmPressure(3063.8), 3063.8, "true"},
        {{"--pressure=60"}, 70, Altitude(70), "true"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"barometer", "--json"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const auto r = RunCli(args);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_DOUBLE_EQ(JsonNumber(r.out, "pa"), c.pa) << c.args[0];
        EXPECT_DOUBLE_EQ(JsonNumber(r.out, "altitude"), c.altitude) << c.args[0];
        EXPECT_EQ(JsonRaw(r.out, "held"), c.held);
        EXPECT_EQ(r.err.find("held to") != std::string::npos, std::string(c.held) == "true");
    }
    const auto text = RunCli({"barometer", "--pressure", "95"});
    EXPECT_EQ(text.out, Format("pressure 95.000 kPa\naltitude %0.1f m\n", Altitude(95)));
}

TEST(BarometerCli, TakesExactlyOneValue) {
    EXPECT_EQ(RunCli({"barometer"}).status, 2);
    EXPECT_EQ(RunCli({"barometer", "--altitude", "1", "--pressure", "90"}).status, 2);
    EXPECT_EQ(RunCli({"barometer", "--altitude", "high"}).status, 2);
}

}  // namespace
}  // namespace ovrel
