// ovrel-cli export-chart.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/cli/CliRunner.h"
#include "tests/io/TempDir.h"

namespace ovrel::test {
namespace {

TEST(ChartCli, ExportOfASavedDocument) {
    TempDir dir;
    ASSERT_EQ(RunCli({"save", dir / "a.dqx", "--barometer", "95"}).status, 0);
    const CliResult r = RunCli({"export-chart", dir / "a.dqx"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, (dir / "a.tnl") + "\n");
    const std::string text = TempDir::Read(dir / "a.tnl");
    const std::vector<std::string> lines = Lines(text);
    ASSERT_EQ(lines.size(), 12u) << text;
    EXPECT_EQ(lines[0], "'Tarnell 1.0 data file'\r");
    EXPECT_EQ(lines[7], "95.000\r");
    EXPECT_EQ(lines[8], "5.00, 35.00, 0.00100, 0.02000\r");
    EXPECT_EQ(lines[9], "'Node1', 'On', 25.000, 17.000, ''\r");
    EXPECT_EQ(lines[10].rfind("'Node2', 'Off', ", 0), 0u);
    EXPECT_EQ(lines[11].rfind("'Process1', 'Coil', 'Node1', 'Node2', 1.", 0), 0u);

    // --out names the file; an older chart file is replaced whole.
    TempDir::Write(dir / "b.tnl", "'Tarnell 1.0 data file'\r\n" + std::string(5000, 'x'));
    ASSERT_EQ(RunCli({"export-chart", dir / "a.dqx", "--out", dir / "b.tnl"}).status, 0);
    EXPECT_EQ(TempDir::Read(dir / "b.tnl"), text);
}

TEST(ChartCli, FailuresExitWithTheReason) {
    TempDir dir;
    ASSERT_EQ(RunCli({"save", dir / "a.dqx"}).status, 0);
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string part;
    } cases[] = {
        {{"export-chart"}, 2, "give the name of the data file"},
        {{"export-chart", dir / "missing.dqx"}, 1, "does not exist"},
        {{"export-chart", dir / "a.dqx", "--out", dir / "no/folder/a.tnl"}, 1, "Error writing Tarnell file.."},
        {{"export-chart", dir / "a.dqx", "--colour"}, 2, "unknown option"},
    };
    for (const auto& c : cases) {
        const CliResult r = RunCli(c.args);
        EXPECT_EQ(r.status, c.status) << c.args.back();
        EXPECT_NE(r.err.find(c.part), std::string::npos) << r.err;
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "no"));
}

TEST(ChartCli, NeverWritesOverTheDocumentOrAnotherFile) {
    TempDir dir;
    ASSERT_EQ(RunCli({"save", dir / "x.dqx"}).status, 0);
    ASSERT_EQ(RunCli({"save", dir / "z.tnl"}).status, 0);
    TempDir::Write(dir / "notes.tnl", "my notes\n");
    const std::string x = TempDir::Read(dir / "x.dqx"), z = TempDir::Read(dir / "z.tnl");
    struct Case {
        std::vector<std::string> args;
        std::string part;
    } cases[] = {
        {{"export-chart", dir / "x.dqx", "--out", dir.path().string() + "/./x.dqx"}, "is the document"},
        {{"export-chart", dir / "z.tnl"}, "is the document"},
        {{"export-chart", dir / "x.dqx", "--out", dir / "notes.tnl"}, "is not a chart file"},
    };
    for (const auto& c : cases) {
        const CliResult r = RunCli(c.args);
        EXPECT_EQ(r.status, 1) << c.args.back();
        EXPECT_NE(r.err.find(c.part), std::string::npos) << r.err;
    }
    EXPECT_EQ(TempDir::Read(dir / "x.dqx"), x);
    EXPECT_EQ(TempDir::Read(dir / "z.tnl"), z);
    EXPECT_EQ(TempDir::Read(dir / "notes.tnl"), "my notes\n");
}

}  // namespace
}  // namespace ovrel::test
