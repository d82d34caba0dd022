#include "cli/CommandLine.h"

#include <gtest/gtest.h>

#include "cli/Json.h"
#include "tests/ErrorText.h"
#include "tests/cli/CliRunner.h"

namespace ovrel::cli {
namespace {

const OptionDef kSpecs[] = {
    {"pa", 1, "KPA", "pressure"},
    {"pair", 3, "CODE X Y", "input pair"},
    {"set", 1, "FIELD=VALUE", "set a field", true},
    kJsonOption,
};

CommandLine Parse(std::vector<std::string> t, int positional = 0) {
    return CommandLine(t, kSpecs, positional);
}

TEST(CommandLine, ValuesAndForms) {
    auto cl = Parse({"--pa=101.325", "--pair", "0", "-5", "17", "--set", "tf=1", "--set", "Mf=0",
                     "--json"});
    EXPECT_DOUBLE_EQ(cl.Number("pa"), 101.325);
    EXPECT_EQ(cl.Values("pair"), (std::vector<std::string>{"0", "-5", "17"}));
    EXPECT_EQ(cl.Occurrences("set").size(), 2u);
    EXPECT_TRUE(cl.Has("json"));
    EXPECT_DOUBLE_EQ(cl.Number("missing", 7.0), 7.0);
}

TEST(CommandLine, MistakesAreUsageErrors) {
    const std::vector<std::vector<std::string>> bad = {
        {"--nope"}, {"--pa"}, {"--pair", "0", "1"}, {"--pa", "1", "--pa", "2"}, {"stray"},
        {"--json=1"}, {"-x"},
    };
    for (const auto& b : bad) EXPECT_THROW(Parse(b), UsageError) << b.front();
    EXPECT_EQ(test::ErrorText<UsageError>([&] {
                  Parse({"--pa", "abc"}).Number("pa");
              }),
              "bad value for '--pa': 'abc' is not a number");
    EXPECT_EQ(test::ErrorText<UsageError>([&] { Parse({}).Value("pa"); }),
              "option '--pa' is required");
}

TEST(Json, WritesNestedObjectsAndRoundTripNumbers) {
    JsonWriter w;
    w.BeginObject().Field("a", 0.1).Field("s", "q\"\n").Key("o").BeginObject().Field("n", 3)
        .EndObject().Key("l").BeginArray().Value(true).Null().EndArray().Field("x", 1.0 / 0.0)
        .EndObject();
    EXPECT_EQ(w.str(), "{\"a\":0.1,\"s\":\"q\\\"\\n\",\"o\":{\"n\":3},\"l\":[true,null],\"x\":null}\n");
}

TEST(Cli, TopLevelUsage) {
    auto help = ovrel::test::RunCli({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("geometry"), std::string::npos);
    auto none = ovrel::test::RunCli({});
    EXPECT_EQ(none.status, 2);
    auto unknown = ovrel::test::RunCli({"frobnicate"});
    EXPECT_EQ(unknown.status, 2);
    EXPECT_NE(unknown.err.find("unknown command"), std::string::npos);
}

}  // namespace
}  // namespace ovrel::cli
