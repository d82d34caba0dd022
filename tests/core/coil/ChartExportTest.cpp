#include "core/coil/ChartExport.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/coil/StepByStep.h"
#include "io/Error.h"
#include "io/Format.h"
#include "tests/ErrorText.h"
#include "tests/core/coil/DocumentFixture.h"

namespace ovrel {
namespace {

using test::TempDir;
using ChartExport = test::DocumentTest;

TEST_F(ChartExport, DocumentGivesItsAirNodesAndProcess) {
    TFileProps props;
    props.Date = {2026, 12, 24};
    const TCoilDocument& d = *doc;  // not solved: the leaving air is the default 11/10
    EXPECT_EQ(ChartFileText(ChartExportOf(d, props)),
              "'Tarnell 1.0 data file'\r\n''\r\n''\r\n0\r\n''\r\n''\r\n'24 12 2026'\r\n"
              "101.325\r\n5.00, 35.00, 0.00100, 0.02000\r\n"
              "'Node1', 'On', 25.000, 17.000, ''\r\n"
              "'Node2', 'Off', 11.000, 10.000, ''\r\n"
              "'Process1', 'Coil', 'Node1', 'Node2', " +
                  Format("%0.4f", d.Coil().GetAirMassflow()) + ", ''\r\n");
    EXPECT_GT(d.Coil().GetAirMassflow(), 0.5);

    doc->SetBarometer(90);
    doc->Solve();
    const TChartFile solved = ChartExportOf(*doc, props);
    EXPECT_DOUBLE_EQ(solved.Pressure, 90);
    EXPECT_DOUBLE_EQ(solved.Nodes[1].Db, doc->OffCoilAir().db);
    EXPECT_DOUBLE_EQ(solved.Nodes[1].Wb, doc->OffCoilAir().wb);
    EXPECT_LT(solved.Nodes[1].Db, 20);
}

TEST_F(ChartExport, FileGoesBesideTheDocumentOrToTheDataFolder) {
    TFolders folders;
    folders.ProgramFolder = "/usr/bin/";
    folders.DataFolder = dir / "Pellucor/ovrel/";
    EXPECT_EQ(ChartExportFileName("", folders), dir / "Pellucor/ovrel/NoName.tnl");
    EXPECT_EQ(ChartExportFileName("/home/u/jobs/a.dqx", folders), "/home/u/jobs/a.tnl");
    EXPECT_EQ(ChartExportFileName("/home/u/jobs/a.b.dat", folders), "/home/u/jobs/a.b.tnl");
    EXPECT_EQ(ChartExportFileName("/home/u/jobs/plain", folders), "/home/u/jobs/plain.tnl");
}

// The unnamed document's chart is the first save into the data folder of a fresh HOME: it
// creates the folder (nothing did before).
TEST_F(ChartExport, TheFirstSaveIntoTheDataFolderCreatesIt) {
    const char* old_home = std::getenv("HOME");
    const std::string saved_home = old_home ? old_home : "";
    ::setenv("HOME", (dir / "home").c_str(), 1);
    ::unsetenv("XDG_DOCUMENTS_DIR");
    std::filesystem::create_directories(dir / "home");
    const TFolders& folders = ReloadFolders();
    EXPECT_FALSE(std::filesystem::exists(folders.DocumentsFolder));
    const std::string path = ChartExportFileName("", folders);
    WriteChartExport(path, ChartExportOf(*doc, TFileProps{}));
    EXPECT_TRUE(std::filesystem::is_regular_file(path)) << path;
    EXPECT_EQ(path.rfind(dir / "home/Documents/Pellucor/", 0), 0u) << path;
    ::setenv("HOME", saved_home.c_str(), 1);
    ReloadFolders();
}

TEST_F(ChartExport, WriteReplacesWholeOrLeavesTheOldFile) {
    TFileProps props;
    const TChartFile chart = ChartExportOf(*doc, props);
    const std::string path = dir / "a.tnl";
    TempDir::Write(path, std::string(kChartFileHeader) + "\r\nold");
    WriteChartExport(path, chart);
    EXPECT_EQ(TempDir::Read(path), ChartFileText(chart));

    // A folder that cannot hold the file: the message, and nothing written anywhere.
    TempDir::Write(dir / "file", "x");
    try {
        WriteChartExport(dir / "file/a.tnl", chart);
        ADD_FAILURE() << "no error";
    } catch (const FileError& e) {
        EXPECT_EQ(std::string(e.what()).rfind(kChartFileWriteError, 0), 0u) << e.what();
    }
    EXPECT_EQ(TempDir::Read(dir / "file"), "x");
}

TEST_F(ChartExport, WriteNeverReplacesTheDocumentOrAnotherFile) {
    const TChartFile chart = ChartExportOf(*doc, TFileProps());
    const std::string document = dir / "z.tnl", link = dir / "link.tnl", hard = dir / "hard.tnl";
    const std::string other = dir / "notes.txt", older = dir / "older.tnl", empty = dir / "empty.tnl";
    TempDir::Write(document, "<?xml version=\"1.0\"?><datafile/>");
    std::filesystem::create_symlink(document, link);
    std::filesystem::create_hard_link(document, hard);
    TempDir::Write(other, "my notes\n");
    TempDir::Write(older, "  'Tarnell 1.0 data file'\r\n''\r\n");
    TempDir::Write(empty, "");
    struct Case {
        std::string path;
        const char* refusal;  // nullptr: written
    } cases[] = {
        {document, "is the document the chart is made from"},
        {link, "is the document the chart is made from"},
        {hard, "is the document the chart is made from"},
        {"./" + std::filesystem::relative(document).string(), "is the document the chart is made from"},
        {other, "is not a chart file"},
        {older, nullptr},
        {empty, nullptr},
        {dir / "new.tnl", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const std::string before = std::filesystem::exists(c.path) ? TempDir::Read(c.path) : "";
        try {
            WriteChartExport(c.path, chart, document);
            EXPECT_EQ(c.refusal, nullptr) << "written";
            EXPECT_EQ(TempDir::Read(c.path), ChartFileText(chart));
        } catch (const FileError& e) {
            ASSERT_NE(c.refusal, nullptr) << e.what();
            EXPECT_EQ(std::string(e.what()).rfind(kChartFileWriteError, 0), 0u) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.refusal), std::string::npos) << e.what();
            EXPECT_EQ(TempDir::Read(c.path), before);
        }
    }
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    // A file that fails while it is read (as on a bad disk) is left as it is.
    EXPECT_EQ(test::ErrorText<FileError>([&] { WriteChartExport("/proc/self/mem", chart, document); }),
              std::string(kChartFileWriteError) +
                  " (\"/proc/self/mem\" exists and cannot be read; it was left as it is)");
}

TEST(StepByStepLabels, ThreeSignificantDigitsAndFirstToLast) {
    struct {
        double duty;
        const char* text;
    } duties[] = {{12.345, "Duty 12.3 kW"}, {9.9996, "Duty 10 kW"}, {123.45, "Duty 123 kW"},
                  {1234.5, "Duty 1.23e+03 kW"}, {0.5, "Duty 0.5 kW"}};
    for (const auto& d : duties) EXPECT_EQ(DutyLabelText(d.duty), d.text);
    EXPECT_EQ(SeriesEndsText({6.04, 7.0, 13.96}), "6.0 - 14.0 \u00B0C");
    EXPECT_EQ(SeriesEndsText({}), "");
}

TEST_F(ChartExport, StepByStepSolvesFirstAndKeepsTheProfiles) {
    ASSERT_FALSE(doc->Solved());
    const StepByStepResult r = SimulateStepByStep(*doc);
    EXPECT_TRUE(doc->Solved());
    ASSERT_EQ(r.Table.size(), static_cast<size_t>(kSectionSeries));
    for (const auto& s : r.Table) EXPECT_EQ(s.size(), 100u);
    // The air leaves at the refrigerant inlet (section 0) and enters at the face (the last).
    EXPECT_NEAR(r.Table[ssAir].back(), 25, 1.5);
    EXPECT_LT(r.Table[ssAir].front(), r.Table[ssAir].back());
    EXPECT_LT(r.Table[ssFluid].front(), r.Table[ssSurface].front());
    EXPECT_GT(r.Duty, 1);
    EXPECT_EQ(r.DutyLabel(), DutyLabelText(r.Duty));
    EXPECT_EQ(r.AirLabel(), SeriesEndsText(r.Table[ssAir]));
    EXPECT_EQ(r.FluidLabel(), SeriesEndsText(r.Table[ssFluid]));
    EXPECT_EQ(r.RatedDuty, doc->Coil().Qt);  // the rating beside the march's own sum
}

TEST(StepByStepLabels, BothDutiesNamedAndEverythingInTheSessionsUnits) {
    StepByStepResult r;
    r.RatedDuty = 20.308;
    r.Duty = 22.2501;
    r.Table = {{6.04, 13.96}, {12.0, 26.6666667}, {8, 9}, {5, 6}};
    struct Case {
        bool imperial;
        const char* rated;
        const char* total;
        const char* air;
        const char* y_axis;
        double first_air;
    };
    const Case cases[] = {
        {false, "Rated duty Qt 20.3 kW", "Section total 22.3 kW", "12.0 - 26.7 \u00B0C",
         "Temperature, \u00B0C", 12.0},
        {true, "Rated duty Qt 69294 Btu/hr", "Section total 75920 Btu/hr", "53.6 - 80.0 \u00B0F",
         "Temperature, \u00B0F", 53.6},
    };
    for (const Case& c : cases) {
        UnitRegistry units;
        UnitSystemTable table;
        if (c.imperial) table.SetImperial();
        ApplyUnitSystem(units, table);
        const StepByStepTexts t = StepByStepLabels(r, units.Get("hex/duty"), units.Get("air/t"));
        EXPECT_EQ(t.RatedDuty, c.rated);
        EXPECT_EQ(t.SectionTotal, c.total);
        EXPECT_EQ(t.Air, c.air);
        EXPECT_EQ(t.YAxis, c.y_axis);
        EXPECT_EQ(t.XAxis, "Section (refrigerant inlet to air inlet)");
        EXPECT_NE(t.DutyNote.find("Rated duty Qt:"), std::string::npos);
        EXPECT_NE(t.DutyNote.find("Section total:"), std::string::npos);
        const auto shown = DisplayTable(r, units.Get("air/t"));
        EXPECT_NEAR(shown[ssAir].front(), c.first_air, 1e-9);
        EXPECT_EQ(shown.size(), r.Table.size());
    }
    // Tons of refrigeration when the user picks them for the duty.
    UnitRegistry units;
    PickUnit(units.Get("hex/duty"), FindUnit(utDutyPrim, "TR"));
    EXPECT_EQ(StepByStepLabels(r, units.Get("hex/duty"), units.Get("air/t")).RatedDuty,
              "Rated duty Qt 5.77 TR");
}

}  // namespace
}  // namespace ovrel
