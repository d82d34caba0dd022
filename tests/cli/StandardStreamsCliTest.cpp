// "-" for the file of a command: a data file read from stdin or written to stdout gives what
// the same file by name gives; where that cannot work, "-" is refused with a message.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/ErrorText.h"
#include "tests/cli/CliRunner.h"
#include "tests/io/TempDir.h"

namespace ovrel::test {
namespace {

// A text with every `name` in it given as "-".
std::string Dashed(const std::string& text, const std::string& name) {
    std::string out;
    size_t from = 0;
    for (size_t at; (at = text.find(name, from)) != std::string::npos; from = at + name.size())
        out.append(text, from, at - from).append(1, '-');
    return out.append(text, from, std::string::npos);
}

TEST(StandardStreamsCli, DashIsStdoutForSaveAndStdinForEveryReader) {
    TempDir dir;
    const std::string file = dir / "coil.dqx";
    const std::vector<std::string> save = {"save", file, "--velocity", "2.4", "--evap", "3", "--solve"};
    ASSERT_EQ(RunCli(save).status, 0);
    std::vector<std::string> to_stdout = save;
    to_stdout[1] = "-";
    std::filesystem::remove("-");  // one that a program without "-" for stdout wrote
    const CliResult saved = RunCli(to_stdout);
    ASSERT_EQ(saved.status, 0) << saved.err;
    // The data file and nothing else goes to stdout; no file named "-" is written.
    EXPECT_EQ(saved.out, TempDir::Read(file));
    EXPECT_FALSE(std::filesystem::exists("-"));

    struct Case {
        std::vector<std::string> by_name, from_stdin;
    };
    const std::string chart = dir / "coil.tnl";
    const std::vector<Case> cases = {
        {{"open", file}, {"open", "-"}},
        {{"open", file, "--json"}, {"open", "-", "--json"}},
        {{"report", "--file", file, "--units", "metric"}, {"report", "--file", "-", "--units", "metric"}},
        {{"fileprops", file}, {"fileprops", "-"}},
        {{"fileprops", file, "--json"}, {"fileprops", "-", "--json"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from_stdin[0] + " " + c.from_stdin.back());
        const CliResult named = RunCli(c.by_name);
        const CliResult piped = RunCli(c.from_stdin, saved.out);
        ASSERT_EQ(named.status, 0) << named.err;
        ASSERT_EQ(piped.status, 0) << piped.err;
        EXPECT_EQ(piped.out, Dashed(named.out, file));
        EXPECT_NE(piped.out, "");
    }
    // The chart file from a data file on stdin, written to stdout, is the one written by name.
    ASSERT_EQ(RunCli({"export-chart", file, "--out", chart}).status, 0);
    const CliResult piped_chart = RunCli({"export-chart", "-", "--out", "-"}, saved.out);
    ASSERT_EQ(piped_chart.status, 0) << piped_chart.err;
    EXPECT_EQ(piped_chart.out, TempDir::Read(chart));
    const CliResult named_to_stdout = RunCli({"export-chart", file, "--out", "-"});
    EXPECT_EQ(named_to_stdout.out, TempDir::Read(chart));
}

TEST(StandardStreamsCli, DashIsRefusedWhereItCannotWork) {
    struct Case {
        std::vector<std::string> args;
        std::string input;
        int status;
        std::string message;
    };
    const std::vector<Case> cases = {
        {{"save", "-", "--json"}, "", 2,
         "ovrel-cli save: --json cannot be given with '-': the data file goes to stdout\n"},
        {{"export-chart", "-"}, "", 2,
         "ovrel-cli export-chart: give --out FILE (or --out - for stdout) when the data file "
         "comes from stdin\n"},
        {{"refrigerants", "--database", "-"}, "", 2,
         "ovrel-cli refrigerants: bad value for '--database': the refrigerant database is read "
         "from a file, not from stdin ('-'); give the file's name\n"},
        {{"refrigerant", "--name", "R22", "--t", "0", "--database", "-"}, "", 2,
         "ovrel-cli refrigerant: bad value for '--database': the refrigerant database is read "
         "from a file, not from stdin ('-'); give the file's name\n"},
        {{"open", "-"}, "", 1,
         "ovrel-cli open: standard input holds no data file (it is empty)\n"},
        {{"report", "--file", "-"}, "not a data file", 1,
         "ovrel-cli report: -: Invalid file format... (The file is neither XML nor a binary data "
         "file)\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0]);
        const CliResult r = RunCli(c.args, c.input);
        EXPECT_EQ(r.status, c.status) << r.err;
        EXPECT_EQ(r.err.substr(0, r.err.find('\n') + 1), c.message);
        EXPECT_EQ(r.out, "");
    }
}

}  // namespace
}  // namespace ovrel::test
