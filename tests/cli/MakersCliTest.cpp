// ovrel-cli makers: maker names and one maker's models, read from the user's copy of the
// database in a temporary home.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/cli/CliRunner.h"
#include "tests/core/units/TempHome.h"
#include "tests/io/TempDir.h"

namespace ovrel {
namespace {

using test::RunCli;
using test::TempDir;

const std::string kShipped =
    (std::filesystem::path(OVREL_TEST_DATA_DIR) / "../../data/Common Files/CoilMakers.xml")
        .lexically_normal()
        .string();

// A temporary home whose user copy of the database is the shipped catalogue.
struct MakersCli : ::testing::Test {
    TempDir dir;
    test::TempHome home{dir};
    std::string user = dir / "data/Pellucor/Common Files/CoilMakers.xml";
    void SetUp() override { TempDir::Write(user, TempDir::Read(kShipped)); }
};

TEST_F(MakersCli, ListsTheMakerNames) {
    const auto r = RunCli({"makers"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "Typical\nDorvane\nZQ\nPLM\nSaltmere\nQVR\nDefault (built in)\n");
    const auto j = RunCli({"makers", "--json"});
    ASSERT_EQ(j.status, 0) << j.err;
    EXPECT_NE(j.out.find("\"Makers\":[\"Typical\",\"Dorvane\",\"ZQ\",\"PLM\",\"Saltmere\",\"QVR\","
                         "\"Default\"],\"BuiltIn\":\"Default\""),
              std::string::npos)
        << j.out;
    EXPECT_EQ(TempDir::Read(user), TempDir::Read(kShipped));  // listing never writes
}

// The built-in maker "Default" (the record's default maker, the model an empty database falls
// back to) is a maker wherever one is named, and it is never written into the user's file.
TEST_F(MakersCli, TheBuiltInMakerIsAcceptedEverywhere) {
    const std::string out = dir / "out.dqx";
    const std::vector<std::vector<std::string>> commands = {
        {"rate", "--maker", "Default"},
        {"rate", "--maker", "default", "--json"},
        {"size", "--duty", "20", "--maker", "Default"},
        {"report", "--maker", "Default"},
        {"simulate", "--maker", "Default"},
        {"geometry", "--model", "544 920 4r 12f 7c", "--maker", "Default"},
        {"save", out, "--maker", "Default"},
        {"makers", "--maker", "Default"},
    };
    for (const auto& args : commands) {
        SCOPED_TRACE(args[0] + " " + args.back());
        const auto r = RunCli(args);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, "");  // no "no matching coils" message
        EXPECT_TRUE(TempDir::Read(user) == TempDir::Read(kShipped));
    }
    EXPECT_TRUE(std::filesystem::exists(out));
    const auto open = RunCli({"open", out, "--json"});
    EXPECT_NE(open.out.find("\"Maker\":\"Default\""), std::string::npos) << open.out;
    const auto models = RunCli({"makers", "--maker", "Default"});
    EXPECT_EQ(models.out,
              "Default (1 models)\n  tube   4  1/2 inch, 12.5222, 13.3350, 33.0000, 38.1000, 0.1500, "
              "Staggered, Cu, Al, 1.0000, 1.0000, 0\n");
    // A batch line may name it too.
    const auto b = RunCli({"rate", "--batch", "-"}, "maker\nDefault\nPLM\n");
    EXPECT_EQ(b.status, 0) << b.err << b.out;
    EXPECT_TRUE(TempDir::Read(user) == TempDir::Read(kShipped));
    // With no database at all it is still known.
    std::filesystem::remove(user);
    const auto none = RunCli({"rate", "--maker", "Default"});
    EXPECT_EQ(none.status, 0) << none.err;
}

TEST_F(MakersCli, ListsOneMakersModelsInTheirTextForm) {
    const auto r = RunCli({"makers", "--maker", "typical"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.substr(0, r.out.find('\n')), "Typical (5 models)");
    EXPECT_NE(r.out.find("  tube   4  1/2 inch, 12.5222, 13.3350, 33.0000, 38.1000, 0.1500, "
                         "Staggered, Cu, Al, 1.0000, 1.0000, 0\n"),
              std::string::npos)
        << r.out;
    const auto j = RunCli({"makers", "--maker", "PLM", "--json"});
    ASSERT_EQ(j.status, 0) << j.err;
    EXPECT_NE(j.out.find("\"Maker\":\"PLM\""), std::string::npos);
    EXPECT_NE(j.out.find("\"Sy\":0.04445"), std::string::npos) << j.out;
    EXPECT_NE(j.out.find("\"Basis\":1"), std::string::npos);
}

TEST_F(MakersCli, UnknownMakerExitsWithOne) {
    const auto r = RunCli({"makers", "--maker", "Nobody"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("no models for \"Nobody\""), std::string::npos) << r.err;
    EXPECT_EQ(TempDir::Read(user), TempDir::Read(kShipped));  // listing never writes
}

// An unknown --maker is a bad command line: exit 2 with the list of makers, nothing written.
TEST_F(MakersCli, UnknownMakerOptionIsAUsageError) {
    const std::string out = dir / "out.dqx";
    const std::vector<std::vector<std::string>> commands = {
        {"rate", "--maker", "Nobody"},
        {"size", "--duty", "20", "--maker", "Nobody"},
        {"report", "--maker", "Nobody"},
        {"save", out, "--maker", "Nobody"},
        {"simulate", "--maker", "Nobody"},
        {"geometry", "--model", "544 920 4r 12f 7c", "--maker", "Nobody"},
    };
    for (const auto& args : commands) {
        SCOPED_TRACE(args[0]);
        const auto r = RunCli(args);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find("unknown maker \"Nobody\" (the makers are: Typical, Dorvane, ZQ, "
                             "PLM, Saltmere, QVR; the built-in maker is Default)"),
                  std::string::npos)
            << r.err;
        EXPECT_TRUE(TempDir::Read(user) == TempDir::Read(kShipped));
        EXPECT_FALSE(std::filesystem::exists(out));
    }
    // Known makers in any letter case.
    EXPECT_EQ(RunCli({"rate", "--maker", "zq"}).status, 0);
    EXPECT_TRUE(TempDir::Read(user) == TempDir::Read(kShipped));
    // A batch line names its unknown maker in its error column.
    const auto b = RunCli({"rate", "--batch", "-"}, "maker\nNobody\nPLM\n");
    EXPECT_EQ(b.status, 1);
    EXPECT_NE(b.out.find("unknown maker"), std::string::npos) << b.out;
    EXPECT_TRUE(TempDir::Read(user) == TempDir::Read(kShipped));
}

// A user's copy that does not parse is never written over: every command works on the
// installed copy and says once which file cannot be read.
TEST_F(MakersCli, AnUnreadableUsersCopyIsLeftAsItIs) {
    const std::string broken = TempDir::Read(kShipped).substr(0, 400);
    const std::string doc = dir / "coil.dqx";
    ASSERT_EQ(RunCli({"save", doc}).status, 0);
    TempDir::Write(user, broken);
    const std::vector<std::vector<std::string>> commands = {
        {"makers"},
        {"rate"},
        {"rate", "--maker", "ZQ"},
        {"size", "--duty", "20"},
        {"geometry", "--model", "544 920 4r 12f 7c"},
        {"report"},
        {"save", dir / "other.dqx"},
        {"open", doc},
    };
    for (const auto& args : commands) {
        SCOPED_TRACE(args[0] + (args.size() > 1 ? " " + args[1] : ""));
        const auto r = RunCli(args);
        EXPECT_EQ(r.status, 0) << r.err;
        const std::string said = "\"" + user + "\" cannot be read";
        const size_t at = r.err.find(said);
        EXPECT_NE(at, std::string::npos) << r.err;
        EXPECT_EQ(r.err.find(said, at + 1), std::string::npos) << r.err;  // once
        EXPECT_EQ(TempDir::Read(user), broken);
    }
    EXPECT_NE(RunCli({"makers"}).out.find("Typical\nDorvane\n"), std::string::npos);
}

TEST_F(MakersCli, HelpAndBadOptions) {
    const auto h = RunCli({"makers", "--help"});
    EXPECT_EQ(h.status, 0);
    EXPECT_NE(h.out.find("--maker"), std::string::npos);
    EXPECT_EQ(RunCli({"makers", "--colour"}).status, 2);
    EXPECT_EQ(RunCli({"makers", "--maker"}).status, 2);
    EXPECT_EQ(RunCli({"makers", "--maker", "  "}).status, 2);
}

}  // namespace
}  // namespace ovrel
