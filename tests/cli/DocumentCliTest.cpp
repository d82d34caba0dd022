// ovrel-cli report, save and open.

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "io/Format.h"
#include "tests/cli/CliRunner.h"
#include "tests/io/TempDir.h"

namespace ovrel::test {
namespace {

std::string Fixture(const std::string& name) {
    return std::string(OVREL_TEST_DATA_DIR) + "/documents/" + name;
}

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST(DocumentCli, ReportForms) {
    struct Case {
        std::vector<std::string> args;
        std::vector<std::string> parts;
    };
    const std::vector<Case> cases = {
        {{"report", "--units", "metric"},
         {"\nEvaporator Coil\n\nModel\nTypical (1/2 inch)\n544 x 920  4r  12f  7c\n",
          "Barometer\t101.325\tkPa\n", "On Coil\t25.0/17.0\t°C\n", "\nPerformance\n",
          "Refrigerant (Evaporating R22)\n", "\n\nOvrel "}},
        {{"report", "--units", "imperial", "--evap", "4"},
         {"Barometer\t29.9212\tInchHg\n", "Temperature\t39.2\t°F\n", "\tBtu/hr\n"}},
        {{"report", "--units", "metric", "--diagnostics"},
         {"Evaporator Coil Diagnostics\n", "Areas and Volumes\n", "Refrigerant (R22) Duty\n",
          "Qt = ma (hao - hai)\n   = -"}},
        {{"report", "--units", "metric", "--data-text"},
         {"Make,Typical\nTube,1/2 inch\nModel,544 x 920  4r  12f  7c\n", "Barometer,101.325,kPa\n",
          "Refrigerant,R22\n", "\nTotal Duty,"}},
        {{"report", "--manufacturing"}, {"Coil Manufacturing Report"}},
        {{"report", "--units", "metric", "--html"},
         {"<!DOCTYPE html>", "<b>Evaporator Coil</b>", "Barometer\t101.325\tkPa", "<i>Ovrel "}},
        {{"report", "--units", "metric", "--file", Fixture("old_binary.dat")},
         {"Refrigerant (Evaporating R407C)\n", "610 x 1200  6r  10f  12c\n", "Barometer\t98.5"}},
    };
    for (const auto& c : cases) {
        const CliResult r = RunCli(c.args);
        ASSERT_EQ(r.status, 0) << c.args.back() << r.err;
        for (const auto& p : c.parts) EXPECT_TRUE(Contains(r.out, p)) << c.args.back() << ": " << p;
    }
    // The data text has its sixteen lines, without the clipboard's carriage returns.
    const CliResult d = RunCli({"report", "--data-text", "--units", "metric"});
    EXPECT_EQ(Lines(d.out).size(), 16u);
    EXPECT_FALSE(Contains(d.out, "\r"));
}

// Texts of a file cannot act on the terminal: control characters are shown escaped, while
// the JSON output keeps them exactly.
TEST(DocumentCli, FileTextsAreEscapedForTheTerminal) {
    TempDir dir;
    const std::string file = dir / "hostile.dqx";
    TempDir::Write(file, "<datafile program='ovrel'><fileprops><projectname>title&#27;]0;owned&#7;"
                         "</projectname><author>\x1B[2Jclear</author></fileprops>"
                         "<ovrel/></datafile>");
    const std::string root = dir / "root.dqx";
    TempDir::Write(root, "<datafile program='other&#27;[31m'/>");
    const std::vector<std::vector<std::string>> commands = {
        {"open", file}, {"fileprops", file}, {"open", root}, {"fileprops", root}};
    for (const auto& args : commands) {
        SCOPED_TRACE(args[0] + " " + args[1]);
        const CliResult r = RunCli(args);
        EXPECT_EQ(r.out.find('\x1B'), std::string::npos) << r.out;
        EXPECT_EQ(r.err.find('\x1B'), std::string::npos) << r.err;
        EXPECT_EQ(r.out.find('\r'), std::string::npos);
        EXPECT_EQ(r.out.find('\x07'), std::string::npos);
        if (args[1] == file) {
            ASSERT_EQ(r.status, 0) << r.err;
            EXPECT_TRUE(Contains(r.out, "title\\x1B]0;owned\\x07")) << r.out;
            EXPECT_TRUE(Contains(r.out, "\\x1B[2Jclear")) << r.out;
        } else {
            EXPECT_EQ(r.status, 1);
            EXPECT_TRUE(Contains(r.err, "program \"other\\x1B[31m\"")) << r.err;
        }
    }
    const CliResult j = RunCli({"open", file, "--json"});
    ASSERT_EQ(j.status, 0) << j.err;
    EXPECT_TRUE(Contains(j.out, "\"projectname\":\"title\\u001b]0;owned\\u0007\"")) << j.out;
}

TEST(DocumentCli, Help) {
    for (const char* command : {"report", "save", "open"}) {
        const CliResult r = RunCli({command, "--help"});
        EXPECT_EQ(r.status, 0) << command;
        EXPECT_TRUE(Contains(r.out, std::string("ovrel-cli ") + command + " ")) << r.out;
    }
}

TEST(DocumentCli, BadCommandLinesAndFiles) {
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string err;
    };
    const std::vector<Case> cases = {
        {{"report", "--diagnostics", "--data-text"}, 2, "only one of"},
        {{"report", "--data-text", "--html"}, 2, "--html cannot be given"},
        {{"report", "--file", Fixture("no_pa.dqx"), "--evap", "3"}, 2, "either --file or rate options"},
        {{"report", "--units", "si"}, 2, "'si' is not metric or imperial"},
        {{"save"}, 2, "give the name"},
        {{"save", "a.dqx", "b.dqx"}, 2, ""},
        {{"open"}, 2, "give the name"},
        {{"open", Fixture("not_there.dqx")}, 1, "does not exist"},
        {{"open", "."}, 1, "\".\" is a folder"},
        {{"report", "--file", "."}, 1, "\".\" is a folder"},
        // A file that fails while it is read (as on a bad disk) is said so, not the library's text.
        {{"open", "/proc/self/mem"}, 1, "ovrel-cli open: \"/proc/self/mem\" cannot be read: Input/output error\n"},
        {{"report", "--file", "/proc/self/mem"}, 1, "\"/proc/self/mem\" cannot be read: Input/output error"},
        {{"open", Fixture("wrong_root.dqx")}, 1, "Invalid file format..."},
        {{"open", Fixture("cut_xml.dqx"), "--json"}, 1, "Invalid file format..."},
        {{"open", Fixture("truncated_binary.dat")}, 1, "Error reading file..."},
        {{"report", "--file", Fixture("wrong_tag.dat")}, 1, "Error reading file..."},
        {{"open", Fixture("impossible_air.dqx")}, 1,
         "Invalid file format... (the entering wet bulb 40 degC is above its dry bulb 20 degC)"},
    };
    for (const auto& c : cases) {
        const CliResult r = RunCli(c.args);
        EXPECT_EQ(r.status, c.status) << c.args[0] << " " << c.args.back() << "\n" << r.err;
        EXPECT_TRUE(Contains(r.err, c.err)) << r.err;
        EXPECT_EQ(r.out, "");
    }
}

TEST(DocumentCli, SaveThenOpenGivesTheInputsBack) {
    TempDir dir;
    const std::string file = dir / "coil.dqx";
    const std::vector<std::string> options = {"--model", "610 1200 6r 10f 12c", "--barometer", "95.5",
                                              "--air-on", "27.5/19.5", "--volume", "2.1",
                                              "--refrigerant", "R134a", "--evap", "4.5",
                                              "--superheat", "6.25", "--condensing", "40.5",
                                              "--subcooling", "3.5"};
    std::vector<std::string> save = {"save", file, "--solve", "--json"};
    save.insert(save.end(), options.begin(), options.end());
    const CliResult s = RunCli(save);
    ASSERT_EQ(s.status, 0) << s.err;
    EXPECT_EQ(JsonText(s.out, "File"), file);
    EXPECT_TRUE(Contains(s.out, "\"Solved\":true"));

    std::vector<std::string> rate = {"rate", "--json"};
    rate.insert(rate.end(), options.begin(), options.end());
    const CliResult rated = RunCli(rate);
    ASSERT_EQ(rated.status, 0) << rated.err;

    const CliResult o = RunCli({"open", file, "--json"});
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(JsonText(o.out, "Kind"), "xml");
    EXPECT_TRUE(Contains(o.out, "\"FileProps\":{\"projectname\":"));
    for (const char* key : {"Barometer", "te", "tc", "sh", "sc", "InletAirflow", "AirMassflow",
                            "AirFaceVelocity"})
        EXPECT_EQ(JsonNumber(o.out, key), JsonNumber(rated.out, key)) << key;
    for (const char* key : {"Maker", "RNumber", "Designation"})
        EXPECT_EQ(JsonText(o.out, key), JsonText(rated.out, key)) << key;
    EXPECT_DOUBLE_EQ(JsonNumber(o.out, "db"), 27.5);  // the entering air comes first
    EXPECT_NEAR(JsonNumber(o.out, "Qt"), JsonNumber(rated.out, "Qt"), 0.0005);  // saved "%0.3f"

    // Without --solve the file holds no results.
    ASSERT_EQ(RunCli({"save", file}).status, 0);
    const CliResult unsolved = RunCli({"open", file, "--json"});
    ASSERT_EQ(unsolved.status, 0) << unsolved.err;
    EXPECT_EQ(JsonNumber(unsolved.out, "Qt"), 0);
}

// A file's inputs that cannot be solved are refused by the solve of report --file, as the
// same values given as options are refused before it.
TEST(DocumentCli, ReportOfAFileRefusesInputsThatCannotBeSolved) {
    TempDir dir;
    const std::string saved = dir / "cool.dqx";
    ASSERT_EQ(RunCli({"save", saved, "--air-on", "12/10"}).status, 0);
    const std::string text = TempDir::Read(saved);
    const struct {
        const char* from;
        const char* to;
        const char* message;
    } cases[] = {
        {"<te>6.000</te>", "<te>14</te>",
         "the evaporating temperature 14 degC is not below the entering dry bulb 12 degC"},
        {"<tc>45.000</tc>", "<tc>5</tc>",
         "the condensing temperature 5 degC is not above the evaporating temperature 6 degC"},
    };
    for (const auto& c : cases) {
        const size_t at = text.find(c.from);
        ASSERT_NE(at, std::string::npos) << c.from;
        const std::string file = dir / "bad.dqx";
        TempDir::Write(file, text.substr(0, at) + c.to + text.substr(at + std::string(c.from).size()));
        const CliResult r = RunCli({"report", "--file", file});
        EXPECT_EQ(r.status, 1) << c.to;
        EXPECT_EQ(Lines(r.err).at(0), std::string("ovrel-cli report: ") + c.message);
        EXPECT_EQ(r.out, "");
    }
}

// The data file keeps no correction factors: a save with others than 1 says so and succeeds.
TEST(DocumentCli, SaveWarnsThatTheFactorsAreNotKept) {
    TempDir dir;
    const std::string file = dir / "factors.dqx";
    const CliResult warned = RunCli({"save", file, "--factors", "0.95,1.1,0.9,1.2,0.8", "--solve"});
    EXPECT_EQ(warned.status, 0) << warned.err;
    EXPECT_EQ(warned.err,
              "ovrel-cli save: warning: the correction factors Q,ho,hi,airdp,fluiddp "
              "0.95,1.1,0.9,1.2,0.8 are not kept in the data file (they belong to the program's "
              "settings); opened again, it takes the factors in use then\n");
    const CliResult plain = RunCli({"save", file, "--factors", "1,1,1,1,1"});
    EXPECT_EQ(plain.status, 0);
    EXPECT_EQ(plain.err, "");
}

TEST(DocumentCli, OpenOlderFiles) {
    const CliResult x = RunCli({"open", Fixture("evapcoil_massflow.dqx"), "--json"});
    ASSERT_EQ(x.status, 0) << x.err;
    EXPECT_EQ(JsonText(x.out, "projectname"), "Cold store 3");
    EXPECT_TRUE(Contains(x.out, "\"description\":[\"Evaporator for the\",\"chiller room\"]"));
    EXPECT_EQ(JsonText(x.out, "date"), "09 12 2026");
    EXPECT_EQ(JsonNumber(x.out, "AirMassflow"), 2.25);
    EXPECT_EQ(JsonNumber(x.out, "Barometer"), 98.5);
    EXPECT_EQ(JsonText(x.out, "RNumber"), "R134a");
    EXPECT_EQ(JsonNumber(x.out, "Qt"), 31.5);
    EXPECT_TRUE(Contains(x.out, "\"CoilFound\":true"));
    for (const char* command : {"open", "report"}) {
        const CliResult none = command == std::string("open")
                                   ? RunCli({command, Fixture("no_coil.dqx"), "--json"})
                                   : RunCli({command, "--file", Fixture("no_coil.dqx")});
        EXPECT_EQ(none.status, 1) << command;
        EXPECT_TRUE(Contains(none.err, "Invalid file format... (the file holds no coil")) << none.err;
        EXPECT_EQ(none.out, "");
    }

    const CliResult b = RunCli({"open", Fixture("old_binary.dat")});
    ASSERT_EQ(b.status, 0) << b.err;
    EXPECT_TRUE(Contains(b.out, "older binary data file"));
    EXPECT_TRUE(Contains(b.out, "Cold store 3"));
    EXPECT_TRUE(Contains(b.out, "R407C at 4.0 degC"));
}

}  // namespace
}  // namespace ovrel::test
