#include "io/ChartFile.h"

#include <gtest/gtest.h>

#include "io/Error.h"
#include "tests/io/TempDir.h"

namespace ovrel {
namespace {

// The head of a file with an empty project, up to and including the limits line.
constexpr std::string_view kEmptyHead =
    "'Tarnell 1.0 data file'\r\n''\r\n''\r\n0\r\n''\r\n''\r\n'24 12 2026'\r\n101.325\r\n"
    "5.00, 35.00, 0.00100, 0.02000\r\n";

TChartFile EmptyChart() {
    TChartFile chart;
    chart.Props.Date = {2026, 12, 24};
    return chart;
}

TEST(ChartFile, EmptyProjectIsWrittenByteForByte) {
    TChartFile chart = EmptyChart();
    EXPECT_EQ(ChartFileText(chart), kEmptyHead);
    chart.Nodes = {{"Node1", "On", 25, 17, ""}, {"Node2", "Off", 12.3456, 11.0004, ""}};
    chart.Processes = {{"Process1", "Coil", "Node1", "Node2", 1.23456, ""}};
    EXPECT_EQ(ChartFileText(chart),
              std::string(kEmptyHead) +
                  "'Node1', 'On', 25.000, 17.000, ''\r\n"
                  "'Node2', 'Off', 12.346, 11.000, ''\r\n"
                  "'Process1', 'Coil', 'Node1', 'Node2', 1.2346, ''\r\n");
}

TEST(ChartFile, ThreeDescriptionLinesFollowTheirCount) {
    TChartFile chart = EmptyChart();
    chart.Props.ProjectName = "Plant room";
    chart.Props.ProjectNumber = "P-17";
    chart.Props.Description = {"First line", "", "Third, with a comma"};
    chart.Props.Author = "A. Engineer";
    chart.Props.Company = "Works";
    chart.Pressure = 95.4;
    EXPECT_EQ(ChartFileText(chart),
              "'Tarnell 1.0 data file'\r\n'Plant room'\r\n'P-17'\r\n3\r\n'First line'\r\n''\r\n"
              "'Third, with a comma'\r\n'A. Engineer'\r\n'Works'\r\n'24 12 2026'\r\n95.400\r\n"
              "5.00, 35.00, 0.00100, 0.02000\r\n");
}

TEST(ChartFile, ReadsBackEveryLineKind) {
    TChartFile chart = EmptyChart();
    chart.Props.ProjectName = "It's 'quoted', too";
    chart.Props.Description = {"one", "two, three"};
    chart.Props.Author = "\xC3\x89milie";  // UTF-8 stays as it is
    chart.Pressure = 84.556;
    chart.Ranges = {-10, 45, 0, 0.03};
    chart.Nodes = {{"Node1", "On", 25, 17, "entering"}, {"Node2", "Off", 12.5, 11.25, ""},
                   {"Mix", "M, 1", 28, 19.5, "a 'note'"}};
    chart.Processes = {{"Process1", "Coil", "Node1", "Node2", 1.2345, ""},
                       {"P2", "Mixing", "Mix", "Node1", 0, "x"}};
    const TChartFile back = ReadChartFileText(ChartFileText(chart));
    EXPECT_EQ(back.Props, chart.Props);
    EXPECT_DOUBLE_EQ(back.Pressure, chart.Pressure);
    EXPECT_EQ(back.Ranges, chart.Ranges);
    EXPECT_EQ(back.Nodes, chart.Nodes);
    EXPECT_EQ(back.Processes, chart.Processes);
    ASSERT_NE(back.FindNode("Mix"), nullptr);
    EXPECT_EQ(back.FindNode("Mix")->Label, "M, 1");
    EXPECT_EQ(back.FindNode("Nothing"), nullptr);

    // Written by hand: LF line ends, blanks, nodes and processes interleaved, a blank line
    // among them and blank lines at the end.
    const TChartFile hand = ReadChartFileText(
        "'Tarnell 1.0 data file'\n'n'\n'1'\n1\n'd'\n'a'\n'c'\n'1 2 2024'\n 101.325 \n"
        "0,40,0.002,0.025\n'A','a',30,20,''\n\n'B' , 'b' , 10 , 9 , ''\n"
        "'P','p','A','B',2,''\n'C','c',20,15,''\n\n\n");
    EXPECT_EQ(hand.Props.Date, (CivilDate{2024, 2, 1}));
    EXPECT_EQ(hand.Ranges, (TChartRanges{0, 40, 0.002, 0.025}));
    ASSERT_EQ(hand.Nodes.size(), 3u);
    EXPECT_EQ(hand.Nodes[1], (TChartNode{"B", "b", 10, 9, ""}));
    ASSERT_EQ(hand.Processes.size(), 1u);
    EXPECT_DOUBLE_EQ(hand.Processes[0].AirMassflow, 2);
}

TEST(ChartFile, DamagedFilesAreRefusedNamingTheLine) {
    const std::string head(kEmptyHead);
    const std::string node = "'Node1', 'On', 25.000, 17.000, ''\r\n";
    struct Case {
        std::string text;
        std::string message;
    };
    std::vector<Case> cases = {
        {"", "line 1: the file ends before the header"},
        {"Tarnell 1.0 data file\r\n", "line 1: not a psychrometric chart file"},
        {"'Tarnell 1.0 data file'\r\n''\r\n", "line 3: the file ends before the project number"},
        {"'Tarnell 1.0 data file'\r\nname\r\n", "line 2: the project name is not a text"},
        {"'Tarnell 1.0 data file'\r\n''\r\n''\r\nx\r\n", "line 4: the number of description"},
        {"'Tarnell 1.0 data file'\r\n''\r\n''\r\n2.5\r\n'a'\r\n'b'\r\n'c'\r\n",
         "line 4: the number of description lines is not a count"},
        {"'Tarnell 1.0 data file'\r\n''\r\n''\r\n99\r\n''\r\n", "line 4: the number of"},
        {"'Tarnell 1.0 data file'\r\n''\r\n''\r\n0\r\n''\r\n''\r\n'31 02 2026'\r\n",
         "line 7: the date is not a day that exists"},
        {"'Tarnell 1.0 data file'\r\n''\r\n''\r\n0\r\n''\r\n''\r\n'24 12 2026'\r\n-1\r\n",
         "line 8: the barometric pressure is not above 0 kPa"},
        {"'Tarnell 1.0 data file'\r\n''\r\n''\r\n0\r\n''\r\n''\r\n'24 12 2026'\r\nnan\r\n",
         "line 8: the barometric pressure is not a number"},
        {"'Tarnell 1.0 data file'\r\n''\r\n''\r\n0\r\n''\r\n''\r\n'24 12 2026'\r\n101.325\r\n",
         "line 9: the file ends before the chart limits"},
        {"'Tarnell 1.0 data file'\r\n''\r\n''\r\n0\r\n''\r\n''\r\n'24 12 2026'\r\n101.325\r\n"
         "5, 35, 0.001\r\n",
         "line 9: the chart limits are not four numbers"},
        {"'Tarnell 1.0 data file'\r\n''\r\n''\r\n0\r\n''\r\n''\r\n'24 12 2026'\r\n101.325\r\n"
         "35, 5, 0.001, 0.02\r\n",
         "line 9: the chart limits do not make a range"},
        // Numbers that the writer would write as a pressure of 0 or as limits without a range.
        {"'Tarnell 1.0 data file'\r\n''\r\n''\r\n0\r\n''\r\n''\r\n'24 12 2026'\r\n0.0004\r\n",
         "line 8: the barometric pressure is not above 0 kPa"},
        {"'Tarnell 1.0 data file'\r\n''\r\n''\r\n0\r\n''\r\n''\r\n'24 12 2026'\r\n98.5\r\n"
         "5.00, 5.003, 0.001, 0.02\r\n",
         "line 9: the chart limits do not make a range"},
        {"'Tarnell 1.0 data file'\r\n''\r\n''\r\n0\r\n''\r\n''\r\n'24 12 2026'\r\n98.5\r\n"
         "5, 35, 0.000001, 0.000004\r\n",
         "line 9: the chart limits do not make a range"},
        {head + "'Node1', 'On', 25.000, x, ''\r\n", "line 10: the wet bulb is not a number"},
        {head + "'Node1', 'On', 25.000, 17.000\r\n", "line 10: neither a node"},
        {head + "'Node1', 'On, 25.000, 17.000, ''\r\n", "line 10: neither a node"},
        {head + "'Node1', 'On', 25.000, 17.000, 'x\r\n", "line 10: a text in single quotes is not closed"},
        {head + node + node, "line 11: node 'Node1' is named twice"},
        {head + node + "'Process1', 'Coil', 'Node1', 'Node2', 1.2, ''\r\n",
         "line 11: process 'Process1' joins node 'Node2', which the file does not hold"},
        {head + node + "'Process1', 'Coil', 'Node1', 'Node1', -1, ''\r\n",
         "line 11: process 'Process1' has a negative air mass flow"},
    };
    std::string crowded = head;
    for (int i = 0; i <= 10000; ++i) crowded += "'N" + std::to_string(i) + "', '', 20, 15, ''\r\n";
    cases.push_back({crowded, "line 10010: more than 10000 nodes and processes"});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 300));
        try {
            ReadChartFileText(c.text);
            ADD_FAILURE() << "read without an error";
        } catch (const ReadError& e) {
            EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
        }
    }
}

// The narrowest chart that reads is written as one that reads, with the same limits.
TEST(ChartFile, TheNarrowestLimitsThatReadAreWrittenAsLimitsThatRead) {
    const TChartFile chart = ReadChartFileText(
        "'Tarnell 1.0 data file'\r\n''\r\n''\r\n0\r\n''\r\n''\r\n'24 12 2026'\r\n0.0005\r\n"
        "5.00, 5.006, 0.000004, 0.000006\r\n");
    const TChartFile back = ReadChartFileText(ChartFileText(chart));
    EXPECT_DOUBLE_EQ(back.Pressure, 0.001);
    EXPECT_EQ(back.Ranges, (TChartRanges{5.00, 5.01, 0.0, 0.00001}));
}

TEST(ChartFile, AFileThatCannotBeReadSaysSo) {
    test::TempDir dir;
    EXPECT_THROW(ReadChartFile(dir / "missing.tnl"), FileError);
    test::TempDir::Write(dir / "a.tnl", std::string(kEmptyHead));
    EXPECT_DOUBLE_EQ(ReadChartFile(dir / "a.tnl").Pressure, 101.325);
}

}  // namespace
}  // namespace ovrel
