#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "core/fluids/Psychro.h"
#include "io/Format.h"
#include "tests/cli/CliRunner.h"

namespace ovrel {
namespace {

using test::RunCli;

bool Has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(PsychroCli, PairGivesTheFullStateAsJson) {
    const auto r = RunCli({"psychro", "--pa", "101.325", "--pair", "3", "25", "0.5", "--json"});
    ASSERT_EQ(r.status, 0) << r.err;
    const MoistAirState s = SetState(101.325, 25, 0.5, kDbRh);
    for (const char* key : {"pa", "db", "wb", "ha", "wa", "rh", "td", "pv", "ps", "ro", "cp", "k", "mu"})
        EXPECT_TRUE(Has(r.out, Format("\"%s\":", key))) << key;
    EXPECT_TRUE(Has(r.out, "\"wb\":" + FormatRoundTrip(s.wb) + ","));
    EXPECT_TRUE(Has(r.out, "\"mu\":" + FormatRoundTrip(s.mu) + ","));
    EXPECT_TRUE(Has(r.out, "\"validation\":\"\",\"status\":0}"));
    EXPECT_EQ(Lines(r.out).size(), 1u);

    const auto human = RunCli({"psychro", "--pair", "0", "24", "17"});
    ASSERT_EQ(human.status, 0);
    EXPECT_TRUE(Has(human.out, "wet bulb"));
    EXPECT_TRUE(Has(human.out, "validation: valid"));
}

TEST(PsychroCli, ValidationTextAndAirText) {
    // A state that does not pass its validation is shown, and fails with the text.
    const auto hot = RunCli({"psychro", "--pair", "3", "120", "0.01", "--json"});
    EXPECT_EQ(hot.status, 1) << hot.err;
    EXPECT_TRUE(Has(hot.out, "\"validation\":\"Dry bulb too high...\""));
    EXPECT_EQ(hot.err, "ovrel-cli psychro: Dry bulb too high...\n");

    // An air text is read leniently, and says what it changed.
    const struct {
        const char* text;
        const char* read;
        const char* changes;
    } lenient[] = {
        {"24/30", "24.0/24.0", "the wet bulb 30 degC is above the dry bulb 24 degC"},
        {"150/20", "99.0/", "the dry bulb 150 degC is above 99 degC"},
        {"30/-20", "30.0/", "the wet bulb -20 degC is below "},
        {"24/17", "24.0/17.0", ""},
    };
    for (const auto& c : lenient) {
        const auto air = RunCli({"psychro", "--air", c.text, "--json"});
        EXPECT_TRUE(Has(air.out, std::string("\"air\":\"") + c.read)) << air.out;
        if (*c.changes) {
            EXPECT_TRUE(air.err.starts_with(Format("ovrel-cli psychro: the air text %s was read as %s",
                                                   c.text, c.read)))
                << air.err;
            EXPECT_TRUE(Has(air.err, c.changes)) << air.err;
        } else {
            EXPECT_EQ(air.err, "");
        }
    }
    const auto alone = RunCli({"psychro", "--pa", "90", "--air", "20", "--json"});
    ASSERT_EQ(alone.status, 0);
    EXPECT_TRUE(Has(alone.out, "\"rh\":0.5"));
    EXPECT_TRUE(Has(alone.out, "\"pa\":90,"));
}

TEST(PsychroCli, AltitudeAndPressure) {
    const auto p = RunCli({"psychro", "--altitude", "0", "--json"});
    ASSERT_EQ(p.status, 0);
    EXPECT_EQ(p.out, "{\"altitude\":0,\"pa\":101.325}\n");
    const auto z = RunCli({"psychro", "--pressure-altitude", "101.325", "--json"});
    EXPECT_EQ(z.out, "{\"altitude\":0,\"pa\":101.325}\n");
    // The barometer's range: 70...120 kPa, the altitudes -1401.35...3063.8 m.
    const auto far = RunCli({"psychro", "--altitude", "50000"});
    EXPECT_EQ(far.status, 2);
    EXPECT_TRUE(Has(far.err, "bad value for '--altitude': altitude 50000 is outside -1401.35...3063.8 m"));
    const auto low = RunCli({"psychro", "--pressure-altitude", "20"});
    EXPECT_EQ(low.status, 2);
    EXPECT_TRUE(Has(low.err, "barometric pressure 20 is outside 70...120 kPa"));
}

TEST(PsychroCli, MistakesAndFailures) {
    struct Case {
        std::vector<std::string> args;
        int status;
        const char* message;
    };
    const Case cases[] = {
        {{"psychro"}, 2, "exactly one of"},
        {{"psychro", "--pair", "0", "24", "17", "--altitude", "10"}, 2, "exactly one of"},
        {{"psychro", "--pair", "6", "1", "2"}, 2, "no input pair has the code 6"},
        {{"psychro", "--pair", "1.5", "1", "2"}, 2, "pair"},
        {{"psychro", "--pair", "0", "nan", "2"}, 2, "pair"},
        {{"psychro", "--air", "abc"}, 2, "'abc' is not a valid floating point value"},
        {{"psychro", "--air", "24/"}, 2, "is not a valid floating point value"},
        {{"psychro", "--pa", "90", "--altitude", "10"}, 2, "--pa goes with"},
        {{"psychro", "--batch", "-", "--json"}, 2, "CSV"},
        {{"psychro", "--pair", "0", "500", "20"}, 1, "PsyStatus 3"},
        {{"psychro", "--pa", "0", "--pair", "0", "24", "17"}, 2,
         "bad value for '--pa': barometric pressure 0 is outside 60...130 kPa"},
        {{"psychro", "--pa", "1e9", "--air", "24/17"}, 2, "1e+09 is outside 60...130 kPa"},
        {{"psychro", "--pair", "3", "25", "1.5"}, 2,
         "bad value for '--pair': relative humidity 1.5 is outside 0...1"},
        {{"psychro", "--pair", "25", "-0.01", "0.5"}, 2,
         "bad value for '--pair': moisture content -0.01 is below 0 kg/kg"},
        {{"psychro", "--pair", "29", "0.5", "-1"}, 2,
         "bad value for '--pair': vapour pressure -1 is below 0 kPa"},
        {{"psychro", "--pair", "0", "24", "30"}, 2,
         "bad value for '--pair': the wet bulb 30 degC is above the dry bulb 24 degC"},
        {{"psychro", "--batch", "/nonexistent/states.csv"}, 1, "cannot open"},
        {{"psychro", "--batch", "/"}, 1, "is a folder"},
    };
    for (const auto& c : cases) {
        const auto r = RunCli(c.args);
        EXPECT_EQ(r.status, c.status) << c.args.back() << ": " << r.err;
        EXPECT_TRUE(Has(r.err, c.message)) << r.err;
        EXPECT_TRUE(r.out.empty()) << r.out;
    }
    const auto help = RunCli({"psychro", "--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(Has(help.out, "--batch"));
}

TEST(PsychroCli, BatchGoesOnPastBadLines) {
    const std::string input =
        "pa,code,x,y\n"
        "101.325,0,25,17\n"
        "\n"
        "101.325,6,1,2\n"
        "oops\n"
        "# a comment\n"
        "101.325,3,120,0.5\n"
        "90,0,500,3\n"
        "101.325, 15 , 50, 0.01\r\n";
    const auto r = RunCli({"psychro", "--batch", "-"}, input);
    EXPECT_EQ(r.status, 1);
    const auto lines = Lines(r.out);
    ASSERT_EQ(lines.size(), 7u) << r.out;
    EXPECT_EQ(lines[0], "line,pa,db,wb,ha,wa,rh,td,pv,ps,ro,cp,k,mu,validation,status,error");
    const MoistAirState s = SetState(101.325, 25, 17, kDbWb);
    EXPECT_EQ(lines[1].substr(0, lines[1].find(",,")),
              "2,101.325,25,17," + FormatRoundTrip(s.ha) + "," + FormatRoundTrip(s.wa) + "," +
                  FormatRoundTrip(s.rh) + "," + FormatRoundTrip(s.td) + "," + FormatRoundTrip(s.pv) +
                  "," + FormatRoundTrip(s.ps) + "," + FormatRoundTrip(s.ro) + "," +
                  FormatRoundTrip(s.cp) + "," + FormatRoundTrip(s.k) + "," + FormatRoundTrip(s.mu));
    EXPECT_TRUE(lines[1].ends_with(",,0,"));
    EXPECT_EQ(lines[2], "4,,,,,,,,,,,,,,,,no input pair has the code 6");
    EXPECT_TRUE(lines[3].starts_with("5,"));
    EXPECT_TRUE(lines[3].ends_with("\"expected 4 values \"\"pa,code,x,y\"\", found 1\""));
    // A state that does not pass its validation is written, and fails with the text.
    EXPECT_TRUE(lines[4].starts_with("7,101.325,120,"));
    EXPECT_TRUE(lines[4].ends_with(",Dry bulb too high...,0,Dry bulb too high..."));
    EXPECT_TRUE(lines[5].ends_with(",3,the moist-air state cannot be worked out: a value is "
                                   "outside the range of the moist-air library (PsyStatus 3)"));
    EXPECT_TRUE(lines[6].starts_with("9,101.325,"));
    EXPECT_TRUE(lines[6].ends_with(",,0,"));
    EXPECT_TRUE(Has(r.err, "line 4: no input pair has the code 6"));
    EXPECT_TRUE(Has(r.err, "line 5: expected 4 values"));
    EXPECT_TRUE(Has(r.err, "line 7: Dry bulb too high..."));
    EXPECT_TRUE(Has(r.err, "line 8: the moist-air state cannot be worked out"));
    EXPECT_EQ(Lines(r.err).size(), 4u);

    std::string many;
    for (int i = 0; i < 2000; ++i) many += Format("%0.3f,3,%d,0.5\n", 80.0 + i % 50, i % 60 - 20);
    const auto big = RunCli({"psychro", "--batch", "-"}, many);
    EXPECT_EQ(big.status, 0) << big.err;
    EXPECT_EQ(Lines(big.out).size(), 2001u);
}

// The batch reader's rules: a byte order mark, CR LF, quoted fields, a line too long, and
// the ranges of the inputs, each refused line with its message.
TEST(PsychroCli, BatchReaderAndRanges) {
    const std::string input = "\xEF\xBB\xBFpa,code,x,y\r\n"
                              "\"101.325\",0,\"25\",17\r\n"
                              "101.325,3,25,1.5\n"
                              "101.325,0,24,30\n"
                              "1e9,0,24,17\n"
                              "101.325,\"0,24,17\n"
                              "101.325,25,-1,0.5\n" +
                              std::string(70000, '1') + "\n"
                              "101.325,0,25,17\n";
    const auto r = RunCli({"psychro", "--batch", "-"}, input);
    EXPECT_EQ(r.status, 1);
    const auto lines = Lines(r.out);
    ASSERT_EQ(lines.size(), 8u) << r.out;
    EXPECT_TRUE(lines[1].starts_with("2,101.325,25,17,")) << lines[1];
    EXPECT_TRUE(lines[1].ends_with(",,0,"));
    const char* errors[] = {
        "3,,,,,,,,,,,,,,,,relative humidity 1.5 is outside 0...1",
        "4,,,,,,,,,,,,,,,,the wet bulb 30 degC is above the dry bulb 24 degC",
        "5,,,,,,,,,,,,,,,,barometric pressure 1e+09 is outside 60...130 kPa",
        "6,,,,,,,,,,,,,,,,unterminated quote",
        "7,,,,,,,,,,,,,,,,moisture content -1 is below 0 kg/kg",
        // A line too long ends the batch: the input is not a table.
        "8,,,,,,,,,,,,,,,,the line is longer than 65536 bytes; the input is not a table",
    };
    for (size_t i = 0; i < std::size(errors); ++i) EXPECT_EQ(lines[i + 2], errors[i]);
    EXPECT_EQ(Lines(r.err).size(), 6u) << r.err;
}

// A device of endless NUL bytes (which was read forever) and a file that fails while it is read
// end the batch with their message and status 1.
TEST(PsychroCli, BatchOfWhatIsNotATable) {
    const auto zero = RunCli({"psychro", "--batch", "/dev/zero"});
    EXPECT_EQ(zero.status, 1);
    EXPECT_EQ(zero.err, "ovrel-cli psychro: line 1: the line holds a NUL byte; the input is not a table\n");
    const auto mem = RunCli({"psychro", "--batch", "/proc/self/mem"});
    EXPECT_EQ(mem.status, 1);
    EXPECT_EQ(mem.err, "ovrel-cli psychro: \"/proc/self/mem\" cannot be read: Input/output error\n");
}

TEST(PsychroCli, BatchJobsGiveTheSameBytes) {
    std::string input = "pa,code,x,y\n";
    for (int i = 0; i < 200; ++i)
        input += Format("%0.3f,%d,%d,%0.4f\n", 90 + i % 20, i % 3 == 0 ? 0 : 3, 5 + i % 30,
                        i % 3 == 0 ? 2.0 + i % 30 : 0.1 + 0.004 * i);
    input += "101.325,99,20,10\n";  // an unknown pair
    const auto one = RunCli({"psychro", "--batch", "-", "--jobs", "1"}, input);
    EXPECT_EQ(one.status, 1);
    EXPECT_EQ(Lines(one.out).size(), 202u);
    const auto many = RunCli({"psychro", "--batch", "-", "--jobs", "8"}, input);
    EXPECT_EQ(many.out, one.out);
    EXPECT_EQ(many.err, one.err);
    const auto wrong = RunCli({"psychro", "--air", "25/17", "--jobs", "2"});
    EXPECT_EQ(wrong.status, 2);
    EXPECT_EQ(Lines(wrong.err).at(0), "ovrel-cli psychro: --jobs goes with --batch");
}

}  // namespace
}  // namespace ovrel
