// ovrel-cli makers: maker names and one maker's models, read from the user's copy of the
// database in a temporary home.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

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
    EXPECT_EQ(r.out, "Typical\nDorvane\nZQ\nPLM\nSaltmere\nQVR\n");
    const auto j = RunCli({"makers", "--json"});
    ASSERT_EQ(j.status, 0) << j.err;
    EXPECT_NE(j.out.find("\"Makers\":[\"Typical\",\"Dorvane\",\"ZQ\",\"PLM\",\"Saltmere\",\"QVR\"]"),
              std::string::npos)
        << j.out;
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

TEST_F(MakersCli, UnknownMakerAndUnreadableDatabaseExitWithOne) {
    const auto r = RunCli({"makers", "--maker", "Nobody"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("no models for \"Nobody\""), std::string::npos) << r.err;
    EXPECT_EQ(TempDir::Read(user), TempDir::Read(kShipped));  // listing never writes

    TempDir::Write(user, "<catalog><item>");
    const auto bad = RunCli({"makers"});
    EXPECT_EQ(bad.status, 1);
    EXPECT_NE(bad.err.find("cannot be read"), std::string::npos) << bad.err;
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
