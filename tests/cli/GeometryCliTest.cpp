#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/cli/CliRunner.h"

namespace ovrel::test {
namespace {

using ::testing::HasSubstr;

const char kDefaultSize[] = "533.4 x 740 4r 10f 7c";

TEST(GeometryCli, DefaultCoilHumanReadable) {
    const CliResult r = RunCli({"geometry", "--model", "544 920 4r 12f 7c"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_THAT(r.out, HasSubstr("Designation           544 x 920  4r  12f  7c\n"));
    EXPECT_THAT(r.out, HasSubstr("ErrorCode             0\n"));
    for (const char* part : {"Model record", "Derived values", "Air-side geometry",
                             "Tube-side geometry", "TubesPerCircuit", "UnlinkedTubes",
                             "HeaderWeight", "Weight", "Model                 1/2 inch"})
        EXPECT_THAT(r.out, HasSubstr(part));
}

TEST(GeometryCli, JsonWithSetsGivesTheRecordDefaults) {
    const CliResult r = RunCli({"geometry", "--model", kDefaultSize, "--set", "tf=0.0001524",
                                "--set=Mnf=dorvane", "--json"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.front(), '{');
    EXPECT_EQ(r.out.find('\n'), r.out.size() - 1);  // one object on one line
    for (const char* part :
         {"\"Designation\":\"533.4 x 740  4r  10f  7c\"",
          "\"MakerDesignation\":\"DX  12733 / 14 / 4.0 / 10.00 /  740 Al/GI (7)\"",
          "\"ErrorCode\":0", "\"ModelRec\":{\"Mnf\":\"dorvane\",\"Tube\":4,", "\"tf\":0.0001524",
          "\"FaceArea\":0.394716", "\"TubesHigh\":14", "\"TubeCount\":56", "\"Serp\":103",
          "\"AirSideGeometry\":{\"Rows\":4,", "\"TubeSideGeometry\":{\"ID\":0.0125222,",
          "\"TubesPerCircuit\":8", "\"UnlinkedTubes\":0", "\"TubeWeight\":", "\"Weight\":24.2"})
        EXPECT_THAT(r.out, HasSubstr(part));
}

TEST(GeometryCli, SetFieldsByNameAndCode) {
    const CliResult r = RunCli({"geometry", "--model", kDefaultSize, "--set", "Mf=Cu", "--set",
                                "mt=2", "--set", "Rifle=true", "--set", "cb=1", "--json"});
    ASSERT_EQ(r.status, 0) << r.err;
    for (const char* part : {"\"Mf\":0", "\"Mt\":2", "\"Rifle\":true", "\"cb\":1",
                             "\"FinConductivity\":0.384", "\"TubeConductivity\":0.054"})
        EXPECT_THAT(r.out, HasSubstr(part));
}

TEST(GeometryCli, RejectedDesignationGivesItsCodeAndMeaning) {
    struct {
        const char* model;
        const char* message;
    } cases[] = {
        {"544 x 720 4R 12f 14c",
         "code 1: text unreadable (fewer than five numbers, a number with a minus sign, or a "
         "token that is not a number)"},
        {"-544 x -920 -4r -12f -7c",
         "code 1: text unreadable (fewer than five numbers, a number with a minus sign, or a "
         "token that is not a number)"},
        {"544 x 720 4r 35f 14c", "code 2: fins per inch outside 0..30"},
        {"2 x 720 4r 12f 14c", "code 5: height outside 6.25 mm..25 m"},
        {"544 x 20 4r 12f 14c", "code 6: length outside 0.1..50 m"},
        {"544 x 720 40r 12f 14c", "code 7: rows outside 1..20"},
        {"2 x 720 4r 35f 2000c", "code 8: circuits outside 1..1600"},
    };
    for (const auto& c : cases) {
        const CliResult r = RunCli({"geometry", "--model", c.model, "--json"});
        EXPECT_EQ(r.status, 1) << c.model;
        EXPECT_THAT(r.err, HasSubstr(c.message));
        EXPECT_EQ(r.out, "");
    }
}

// A --set that makes the geometry impossible is a bad command line, checked on the record
// with the maker's tube data: it never gets as far as a calculation.
TEST(GeometryCli, ImpossibleGeometryIsRefused) {
    const struct {
        std::vector<std::string> sets;
        const char* message;
    } cases[] = {
        {{"Sy=0"}, "tube pitch 0 must be above 0 and at most 1 m"},
        {{"Rows=0"}, "rows 0 is outside 1...100"},
        {{"Rows=1e20"}, "rows 1e+20 is outside 1...100"},
        {{"fpi=-2"}, "fin density -2 must be above 0 and at most 100 fins per inch"},
        {{"Circ=0"}, "circuits 0 is outside 1...1600"},
        {{"tf=0"}, "fin thickness 0 must be above 0"},
        {{"ID=0.02"}, "the tube inside diameter 0.02 m is not below the outside diameter 0.013335 m"},
        {{"OD=0.01", "ID=0.012"}, "the tube inside diameter 0.012 m is not below the outside diameter 0.01 m"},
        {{"Sy=0.012"}, "the tube pitch 0.012 m is not above the tube outside diameter 0.013335 m"},
        {{"fpi=30", "tf=0.001"}, "the fin thickness 0.001 m is not below the fin pitch"},
        {{"Mc=0", "tc=1e308", "fLength=1e10"}, "finned length 1e+10 must be above 0"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args{"geometry", "--model", kDefaultSize};
        for (const auto& s : c.sets) args.insert(args.end(), {"--set", s});
        const CliResult r = RunCli(args);
        EXPECT_EQ(r.status, 2) << c.sets.front();
        EXPECT_THAT(r.err, HasSubstr(std::string("bad value for '--set': ") + c.message));
        EXPECT_EQ(r.out, "");
    }
}

TEST(GeometryCli, BadCommandLinesExitTwo) {
    const std::vector<std::vector<std::string>> cases = {
        {"geometry"},
        {"geometry", "--model", kDefaultSize, "--set", "Colour=red"},
        {"geometry", "--model", kDefaultSize, "--set", "tf"},
        {"geometry", "--model", kDefaultSize, "--set", "tf=thin"},
        {"geometry", "--model", kDefaultSize, "--set", "Tube=256"},
        {"geometry", "--model", kDefaultSize, "--set", "Mf=8"},
        {"geometry", "--model", kDefaultSize, "--set", "Mf=Zn"},
        {"geometry", "--model", kDefaultSize, "--set", "Code=6"},
        {"geometry", "--model", kDefaultSize, "--set", "Rifle=maybe"},
        {"geometry", "--model", kDefaultSize, "--tube", "300"},
        {"geometry", "--model", kDefaultSize, "--code", "x"},
        {"geometry", "--model", kDefaultSize, "--colour"},
        // A bad --set is reported before a rejected designation.
        {"geometry", "--model", "bad", "--set", "Colour=red"},
    };
    for (const auto& args : cases) {
        const CliResult r = RunCli(args);
        EXPECT_EQ(r.status, 2) << args.back();
        EXPECT_FALSE(r.err.empty());
        EXPECT_EQ(r.out, "");
    }
}

TEST(GeometryCli, Help) {
    const CliResult r = RunCli({"geometry", "--help"});
    EXPECT_EQ(r.status, 0);
    EXPECT_THAT(r.out, HasSubstr("Usage: ovrel-cli geometry --model TEXT"));
    EXPECT_THAT(r.out, HasSubstr("--set FIELD=VALUE"));
}

}  // namespace
}  // namespace ovrel::test
