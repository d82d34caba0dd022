// ovrel-cli's rating method, the detailed method's settings and the geometry options of rate,
// size, report and save.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "io/Format.h"
#include "tests/cli/CliRunner.h"
#include "tests/io/TempDir.h"

namespace ovrel::test {
namespace {

// The number of values of the array "key" in a JSON text (0 when absent).
size_t ArrayLength(const std::string& json, const std::string& key) {
    const size_t at = json.find("\"" + key + "\":[");
    if (at == std::string::npos) return 0;
    const size_t end = json.find(']', at);
    const std::string items = json.substr(at + key.size() + 4, end - at - key.size() - 4);
    if (items.empty()) return 0;
    size_t n = 1;
    for (char c : items) n += c == ',';
    return n;
}

TEST(MethodCli, WithoutTheOptionTheStandardOutputHasNoMethodAndTheStandardMethodOnlyAddsIt) {
    const CliResult plain = RunCli({"rate", "--json"});
    const CliResult standard = RunCli({"rate", "--json", "--method", "standard"});
    ASSERT_EQ(plain.status, 0) << plain.err;
    ASSERT_EQ(standard.status, 0) << standard.err;
    EXPECT_EQ(plain.out.find("\"Method\""), std::string::npos);
    EXPECT_EQ(plain.out.find("\"Tubes\""), std::string::npos);
    // The same object with "Method" last.
    std::string expected = plain.out;
    expected.insert(expected.rfind('}'), ",\"Method\":\"Standard\"");
    EXPECT_EQ(standard.out, expected);
    // The text form says the method only when it is asked for.
    EXPECT_EQ(RunCli({"rate"}).out.find("Method"), std::string::npos);
    EXPECT_NE(RunCli({"rate", "--method", "standard"}).out.find("Method                  Standard\n"),
              std::string::npos);
}

TEST(MethodCli, TheDetailedMethodGivesItsChargeAndOneRowPerTube) {
    const CliResult r = RunCli({"rate", "--json", "--method", "detailed"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(JsonText(r.out, "Method"), "Detailed");
    EXPECT_GT(JsonNumber(r.out, "Charge"), 0.1);
    // The default coil: 14 tubes high, 4 rows.
    for (const char* column : {"Circuit", "Row", "Tube", "Pass", "AirInDb", "AirInWa", "AirOutDb",
                               "AirOutWa", "WetFraction", "Quality", "Temperature", "Pressure",
                               "Duty"})
        EXPECT_EQ(ArrayLength(r.out, column), 56u) << column;
    const double standard = JsonNumber(RunCli({"rate", "--json"}).out, "Qt");
    EXPECT_GT(std::abs(JsonNumber(r.out, "Qt") - standard), 0.1);  // another method indeed
    const CliResult text = RunCli({"rate", "--method", "detailed"});
    EXPECT_NE(text.out.find("Method                  Detailed\n"), std::string::npos);
    EXPECT_NE(text.out.find("Refrigerant charge"), std::string::npos);
}

// The detailed method's own warnings reach the output with the standard ones: a mass flux at
// which the liquid would flow laminar, a surface below freezing; the default coil has none.
TEST(MethodCli, TheDetailedMethodsWarningsReachTheOutput) {
    const struct {
        std::vector<std::string> args;
        const char* warning;  // a part of it; null: no warning
    } cases[] = {
        {{"--model", "228.6 x 208.989 4r 12f 3c"}, "where its liquid would flow laminar"},
        {{"--air-on", "20/10", "--evap", "-8"}, "frost is not modelled"},
        {{}, nullptr},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args{"rate", "--json", "--method", "detailed"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const CliResult r = RunCli(args);
        ASSERT_EQ(r.status, 0) << r.err;
        if (c.warning)
            EXPECT_NE(r.out.find(c.warning), std::string::npos) << r.out.substr(0, 400);
        else
            EXPECT_EQ(ArrayLength(r.out, "Warnings"), 0u) << r.out.substr(0, 400);
    }
}

TEST(MethodCli, EachSettingReachesTheRating) {
    const std::string base = RunCli({"rate", "--json", "--method", "detailed"}).out;
    const double qt = JsonNumber(base, "Qt");
    for (const char* detail : {"segments=3", "boiling=gungor-winterton", "friction=lockhart-martinelli",
                               "saturation=fixed", "bends=off"}) {
        const CliResult r = RunCli({"rate", "--json", "--method", "detailed", "--detail", detail});
        ASSERT_EQ(r.status, 0) << detail << r.err;
        EXPECT_NE(JsonNumber(r.out, "Qt"), qt) << detail;
    }
    // Repeated, and the defaults given give the default rating.
    const CliResult defaults = RunCli({"rate", "--json", "--method", "detailed", "--detail", "segments=10",
                                       "--detail", "boiling=shah", "--detail", "bends=on"});
    EXPECT_EQ(defaults.out, base);
}

TEST(MethodCli, TubeAndSetChangeTheRatedGeometryAsGeometryDoes) {
    const CliResult geometry = RunCli({"geometry", "--model", "544 920 4r 12f 7c", "--json", "--tube", "3",
                                       "--set", "tf=0.00015"});
    ASSERT_EQ(geometry.status, 0) << geometry.err;
    const double od = JsonNumber(geometry.out, "OD"), id = JsonNumber(geometry.out, "ID");
    ASSERT_GT(od, 0);
    const CliResult plain = RunCli({"rate", "--json"});
    const CliResult changed = RunCli({"rate", "--json", "--tube", "3", "--set", "tf=0.00015"});
    ASSERT_EQ(changed.status, 0) << changed.err;
    EXPECT_NE(JsonNumber(changed.out, "Qt"), JsonNumber(plain.out, "Qt"));
    // Sets one after the other, the record checked after the last.
    const CliResult by_set = RunCli({"rate", "--json", "--set", "OD=" + FormatRoundTrip(od), "--set",
                                     "ID=" + FormatRoundTrip(id)});
    ASSERT_EQ(by_set.status, 0) << by_set.err;
    EXPECT_NE(JsonNumber(by_set.out, "Qt"), JsonNumber(plain.out, "Qt"));
    for (const char* command : {"size", "report", "save"}) {
        std::vector<std::string> args = {command, "--set", "tp=1", "--method", "detailed"};
        if (std::string(command) == "size") args.insert(args.end(), {"--duty", "15"});
        if (std::string(command) == "save") args.push_back("-");
        const CliResult r = RunCli(args);
        EXPECT_EQ(r.status, 0) << command << r.err;
    }
}

TEST(MethodCli, TheDetailedMethodSizesAndIsSaved) {
    const CliResult sized = RunCli({"size", "--duty", "15", "--method", "detailed", "--json"});
    ASSERT_EQ(sized.status, 0) << sized.err;
    EXPECT_EQ(JsonText(sized.out, "Method"), "Detailed");
    EXPECT_NEAR(JsonNumber(sized.out, "Qt"), 15, 0.15);
    const CliResult saved = RunCli({"save", "-", "--method", "detailed", "--detail", "segments=24"});
    ASSERT_EQ(saved.status, 0) << saved.err;
    EXPECT_NE(saved.out.find("<Method>\n      <Name>Detailed</Name>\n      <Segments>24</Segments>"),
              std::string::npos)
        << saved.out;
    // A document opened without solving has its method but no detailed rating to show.
    TempDir dir;
    const std::string file = dir / "detailed.dqx";
    ASSERT_EQ(RunCli({"save", file, "--method", "detailed"}).status, 0);
    const CliResult opened = RunCli({"open", file, "--json"});
    ASSERT_EQ(opened.status, 0) << opened.err;
    EXPECT_EQ(JsonText(opened.out, "Method"), "Detailed");
    EXPECT_EQ(opened.out.find("\"Tubes\""), std::string::npos);
    EXPECT_EQ(opened.out.find("\"Charge\""), std::string::npos);
    const CliResult report = RunCli({"report", "--method", "detailed"});
    ASSERT_EQ(report.status, 0) << report.err;
    EXPECT_NE(report.out.find("Method\tDetailed"), std::string::npos);
}

TEST(MethodCli, BadMethodsSettingsAndFieldsAreUsageErrorsNamingTheAllowedOnes) {
    const struct {
        std::vector<std::string> args;
        const char* message;
    } bad[] = {
        {{"rate", "--method", "fast"}, "bad value for '--method': 'fast' is not standard or detailed"},
        {{"rate", "--detail", "boiling"}, "'--detail boiling' is not KEY=VALUE"},
        {{"rate", "--detail", "colour=red"},
         "unknown key 'colour' in '--detail colour=red': give segments, boiling, friction, "
         "saturation or bends"},
        {{"rate", "--detail", "segments=0"},
         "bad value for '--detail segments=0': '0' is not a whole number in 1..100"},
        {{"rate", "--detail", "segments=101"},
         "bad value for '--detail segments=101': '101' is not a whole number in 1..100"},
        {{"rate", "--detail", "segments=2.5"},
         "bad value for '--detail segments=2.5': '2.5' is not a whole number in 1..100"},
        {{"rate", "--detail", "boiling=chen"},
         "bad value for '--detail boiling=chen': 'chen' is not shah or gungor-winterton"},
        {{"rate", "--detail", "friction=friedel"},
         "bad value for '--detail friction=friedel': 'friedel' is not muller-steinhagen-heck or "
         "lockhart-martinelli"},
        {{"rate", "--detail", "saturation=local"},
         "bad value for '--detail saturation=local': 'local' is not follows or fixed"},
        {{"rate", "--detail", "bends=yes"}, "bad value for '--detail bends=yes': 'yes' is not on or off"},
        {{"size", "--duty", "15", "--set", "Colour=1"},
         "unknown model record field 'Colour' in '--set Colour=1'"},
        {{"report", "--set", "OD=thick"}, "bad value for '--set OD=thick': 'thick' is not a number"},
        {{"save", "-", "--set", "OD=0.2"},
         "bad value for '--set': the tube pitch 0.0381 m is not above the tube outside diameter 0.2 m"},
        {{"rate", "--tube", "256"}, "bad value for '--tube': not in 0..255"},
        {{"rate", "--tube", "half"}, "bad value for '--tube': 'half' is not a whole number"},
    };
    for (const auto& c : bad) {
        const CliResult r = RunCli(c.args);
        EXPECT_EQ(r.status, 2) << c.message;
        EXPECT_EQ(Lines(r.err).at(0), "ovrel-cli " + c.args[0] + ": " + c.message);
    }
}

TEST(MethodCli, BatchColumnsGiveTheMethodTheSetsAndTheSettingsOfEachLine) {
    const CliResult batch = RunCli(
        {"rate", "--batch", "-"},
        "method,set.OD,detail.boiling,detail.segments\n"
        "detailed,0.0125,gungor-winterton,4\n"
        ",,,\n"
        "standard,0.0125,,\n"
        "detailed,,shah,0\n"
        "detailed,,chen,\n");
    EXPECT_EQ(batch.status, 1);
    const std::vector<std::string> lines = Lines(batch.out);
    ASSERT_EQ(lines.size(), 6u) << batch.out;
    EXPECT_EQ(lines[0].rfind("line,method,set.od,detail.boiling,detail.segments,CalcState,Qt,", 0), 0u);
    // Each line as the single command rates it.
    const auto qt_of = [](const std::string& line) {
        std::vector<std::string> fields;
        size_t start = 0;
        for (size_t i = 0; i <= line.size(); ++i)
            if (i == line.size() || line[i] == ',') {
                fields.push_back(line.substr(start, i - start));
                start = i + 1;
            }
        return fields.at(6);
    };
    const auto single_qt = [](std::vector<std::string> args) {
        args.insert(args.begin(), {"rate", "--json"});
        return JsonRaw(RunCli(args).out, "Qt");
    };
    EXPECT_EQ(qt_of(lines[1]), single_qt({"--method", "detailed", "--set", "OD=0.0125", "--detail",
                                          "boiling=gungor-winterton", "--detail", "segments=4"}));
    EXPECT_EQ(qt_of(lines[2]), single_qt({}));
    EXPECT_EQ(qt_of(lines[3]), single_qt({"--method", "standard", "--set", "OD=0.0125"}));
    EXPECT_NE(lines[4].find("bad value for '--detail segments=0': '0' is not a whole number in 1..100"),
              std::string::npos);
    EXPECT_NE(lines[5].find("'chen' is not shah or gungor-winterton"), std::string::npos);

    const CliResult unknown = RunCli({"rate", "--batch", "-"}, "detail\ndetailed\n");
    EXPECT_EQ(unknown.status, 2);
    EXPECT_EQ(Lines(unknown.err).at(0), "ovrel-cli rate: batch line 1: unknown column \"detail\"");
    const CliResult with_option = RunCli({"rate", "--batch", "-", "--method", "detailed"}, "evap\n5\n");
    EXPECT_EQ(with_option.status, 2);
    EXPECT_EQ(Lines(with_option.err).at(0),
              "ovrel-cli rate: --method cannot be given with --batch; put it in a batch column");
}

}  // namespace
}  // namespace ovrel::test
