// The fin and tube editor's logic: spin steps, summary colours and lines, the changes, Accept
// and Cancel, auto sizing and the circuit picture.
#include "ui/tools/fintube/FatEditor.h"

#include <QImage>
#include <QTextBrowser>
#include <QUrl>

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>

#include "core/geometry/Serpentine.h"
#include "io/Settings.h"
#include "tests/ui/tools/ToolsFixture.h"
#include "ui/tools/fintube/CircuitPictures.h"
#include "ui/tools/fintube/SummaryColours.h"

namespace ovrel::ui {
namespace {

using test::ToolsTest;
using ::testing::HasSubstr;
constexpr auto Up = SpinDirection::Up;
constexpr auto Down = SpinDirection::Down;
constexpr double kSy = 0.0381;

struct SpinCase {
    const char* what;
    std::optional<double> (*spin)(double, SpinDirection);
    double from;
    SpinDirection dir;
    std::optional<double> to;
};

std::optional<double> Height(double h, SpinDirection d) { return SpinFinHeight(h, kSy, d); }
std::optional<double> Circuits4x24(double c, SpinDirection d) { return SpinCircuits(4, 24, c, d); }

TEST(FatSpin, StepsAndLimits) {
    const SpinCase cases[] = {
        {"height 2 Sy down is below the range", Height, 2 * kSy, Down, std::nullopt},
        {"height 2 Sy up", Height, 2 * kSy, Up, 4 * kSy},
        {"height off the grid rounds, then steps", Height, 0.5, Up, 8 * 2 * kSy},
        {"height at the top", Height, 120 * 2 * kSy, Up, std::nullopt},
        {"length up", SpinFinnedLength, 0.74, Up, 0.8},
        {"length down", SpinFinnedLength, 0.8, Down, 0.7},
        {"length at the bottom", SpinFinnedLength, 0.1, Down, std::nullopt},
        {"rows 6 up", SpinRows, 6, Up, 8},
        {"rows 8 down", SpinRows, 8, Down, 6},
        {"rows 7 up", SpinRows, 7, Up, 8},
        {"rows 7 down", SpinRows, 7, Down, 6},
        {"rows 5 up", SpinRows, 5, Up, 6},
        {"rows 20 up", SpinRows, 20, Up, std::nullopt},
        {"rows 1 down", SpinRows, 1, Down, std::nullopt},
        {"density 12 up", SpinFinDensity, 12.0, Up, 14},
        {"density 13 up", SpinFinDensity, 13, Up, 14},
        {"density 13 down", SpinFinDensity, 13, Down, 12},
        {"density 2 down gives 0", SpinFinDensity, 2, Down, std::nullopt},
        {"density 30 up", SpinFinDensity, 30, Up, std::nullopt},
        {"pitch 2.5 up", SpinFinPitch, 2.5, Up, 3},
        {"pitch 3 down", SpinFinPitch, 3, Down, 2},
        {"pitch 2.5 down", SpinFinPitch, 2.5, Down, 2},
        {"pitch 1.05 down", SpinFinPitch, 1.05, Down, std::nullopt},
        {"pitch 40 up", SpinFinPitch, 40, Up, std::nullopt},
        // A pitch worked out from its density is whole only to rounding noise.
        {"pitch of 25.4/3 fpi up", SpinFinPitch, 25.4 / (25.4 / 3), Up, 4},
        {"pitch of 25.4/3 fpi down", SpinFinPitch, 25.4 / (25.4 / 3), Down, 2},
        {"circuits 14 up (k 7 -> 6)", Circuits4x24, 14, Up, 16},
        {"circuits 14 down (k 6 -> 8)", Circuits4x24, 14, Down, 12},
        {"circuits at one tube per circuit up", Circuits4x24, 96, Up, 96},
        {"circuits 1 down", Circuits4x24, 1, Down, std::nullopt},
    };
    for (const SpinCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<double> got = c.spin(c.from, c.dir);
        ASSERT_EQ(got.has_value(), c.to.has_value());
        if (got) {
            EXPECT_NEAR(*got, *c.to, 1e-12);
        }
    }
}

TEST(FatSpin, RowsWalkTheSameSequenceBothWays) {
    std::vector<double> up{1}, down{20};
    while (auto n = SpinRows(up.back(), Up)) up.push_back(*n);
    while (auto n = SpinRows(down.back(), Down)) down.push_back(*n);
    std::reverse(down.begin(), down.end());
    EXPECT_EQ(up, (std::vector<double>{1, 2, 3, 4, 5, 6, 8, 10, 12, 14, 16, 18, 20}));
    EXPECT_EQ(down, up);
}

TEST(SummaryColours, RampInHsl) {
    struct {
        double x, lo, hi;
        const char* colour;
    } cases[] = {
        {2.4, 2.4, 3.1, "#000000"}, {2.0, 2.4, 3.1, "#000000"}, {2.75, 2.4, 3.1, "#602820"},
        {3.1, 2.4, 3.1, "#FF4500"}, {4.0, 2.4, 3.1, "#FF4500"},
        // A ramp that warns as the value falls: the effectiveness.
        {1.0, 1, 0, "#000000"}, {0.0, 1, 0, "#FF4500"}, {NAN, 0, 1, "#000000"},
    };
    for (const auto& c : cases) EXPECT_EQ(ColourText(RampColour(c.x, c.lo, c.hi)), c.colour) << c.x;
    // A dark theme's light text: the ramp starts there.
    const Rgb light{230, 230, 230};
    EXPECT_EQ(RampColour(2.0, 2.4, 3.1, light), light);
    EXPECT_EQ(RampColour(3.5, 2.4, 3.1, light), kSummaryWarning);
    const Rgb colours[] = {kSummaryWarning, kSummaryIndianRed, {12, 200, 7}, {128, 128, 128}};
    for (Rgb c : colours) EXPECT_EQ(ToRgb(ToHsl(c)), c);
}

class FatEditorTest : public ToolsTest {
protected:
    void SetUp() override {
        ToolsTest::SetUp();
        doc->Solve();
        editor = std::make_unique<FatEditor>(*doc);
        editor->SetChangeNotification([this] { ++notified; });
        editor->Activate();
    }
    // The summary line that holds the text, "" when none does.
    std::string Line(const std::string& text) const {
        for (const std::string& line : editor->Summary().Lines)
            if (line.find(text) != std::string::npos) return line;
        return {};
    }
    std::unique_ptr<FatEditor> editor;
    int notified = 0;
};

TEST_F(FatEditorTest, FaceVelocityColours) {
    const struct {
        double v;
        const char* colour;
    } cases[] = {{2.4, "#000000"}, {2.75, "#602820"}, {3.1, "#FF4500"}};
    for (const auto& c : cases) {
        doc->SetFaceVelocity(c.v);
        editor->ChangeRows(coil().GetRows());
        EXPECT_THAT(Line("Air Vf"), HasSubstr(std::string("color:") + c.colour)) << c.v;
    }
}

TEST_F(FatEditorTest, SummaryOfAWetAndADryCoil) {
    const FatSummary& s = editor->Summary();
    ASSERT_EQ(s.State, 0);
    EXPECT_EQ(s.Lines.front(), "<html>");
    EXPECT_EQ(s.Lines.back(), "</html>");
    EXPECT_THAT(Line("tubes high"), HasSubstr(std::to_string(coil().GetTubesHigh()) + " tubes high"));
    EXPECT_THAT(Line("Boiling Refrig dP = "), HasSubstr("\tkPa"));
    EXPECT_NE(Line("Sensible Duty"), "");
    EXPECT_NE(Line("SHR = "), "");
    EXPECT_EQ(Line("dry coil surface"), "");
    EXPECT_EQ(s.Caption, coil().GetModel());

    doc->SetAirOn("30/12");  // dew point well below the coil surface
    editor->ChangeRows(coil().GetRows());
    ASSERT_EQ(editor->Summary().State, 0);
    // The summary solved a copy of the document's coil.
    const TCoilDocument::WorkingCopy trial = doc->TrialSolve();
    ASSERT_GE(trial.Coil().Qs / trial.Coil().Qt, kDryCoilShr);
    EXPECT_EQ(Line("dry coil surface"), "<li>dry coil surface...</li>");
    EXPECT_EQ(Line("Sensible Duty"), "");
    EXPECT_EQ(Line("SHR = "), "");
}

// The live summary solves a copy of the document: by the document's method, with its
// settings, so that it gives the duty the document's own solve gives.
TEST_F(FatEditorTest, TheSummaryRatesByTheDocumentsMethodAndSettings) {
    const double standard = BuildFatSummary(*doc).TotalDuty;
    struct Case {
        const char* what;
        CalcMethod method;
        bool fixed_saturation;
    };
    const Case cases[] = {{"detailed", CalcMethod::Detailed, false},
                          {"detailed, saturation fixed", CalcMethod::Detailed, true},
                          {"back to standard", CalcMethod::Standard, false}};
    double detailed_follows = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        doc->SetMethod(c.method);
        detailed::DetailedSettings settings;
        if (c.fixed_saturation) settings.Saturation = detailed::TSaturation::Fixed;
        doc->SetDetailedSettings(settings);
        const FatSummary summary = BuildFatSummary(*doc);
        ASSERT_EQ(summary.State, 0);
        ASSERT_EQ(doc->Solve(), 0);
        EXPECT_EQ(summary.TotalDuty, doc->Coil().Qt);
        if (c.method == CalcMethod::Standard) {
            EXPECT_EQ(summary.TotalDuty, standard);
        } else {
            EXPECT_GT(std::abs(summary.TotalDuty - standard), 0.01 * standard);
            if (c.fixed_saturation) {
                EXPECT_NE(summary.TotalDuty, detailed_follows);
            } else {
                detailed_follows = summary.TotalDuty;
            }
        }
    }
}

TEST_F(FatEditorTest, UnlinkedTubesWarnFromTwo) {
    editor->ChangeRows(4);
    ASSERT_EQ(coil().GetTubesHigh(), 14);  // 56 tubes
    const struct {
        double circuits;
        const char* line;
    } cases[] = {{7, "color:#000000\">0 unlinked"}, {11, "color:#000000\">1 unlinked"},
                 {9, "color:#FF4500\">2 unlinked"}};
    for (const auto& c : cases) {
        editor->ChangeCircuits(c.circuits);
        EXPECT_THAT(Line("unlinked"), HasSubstr(c.line)) << c.circuits;
    }
}

TEST_F(FatEditorTest, HeightHeldAtTwoTubePitchesAndCircuitsFollowTheSerpentine) {
    const double sy = coil().Geometry.Sy();
    const double ratio = SerpentineTable::Value(coil().Geometry.Serp());
    editor->ChangeFinHeight(0.02);
    EXPECT_DOUBLE_EQ(coil().GetHeight(), 2 * sy);
    EXPECT_DOUBLE_EQ(editor->Controls().FinHeight, 2 * sy);
    EXPECT_DOUBLE_EQ(coil().GetCircuits(), std::clamp(ratio * coil().GetTubesHigh(), 1.0, 1600.0));
    // The spin down from 2 Sy would give 0: the height stays, the change still runs.
    const int before = notified;
    editor->Spin(FatSpinControl::FinHeight, Down);
    EXPECT_DOUBLE_EQ(coil().GetHeight(), 2 * sy);
    EXPECT_EQ(notified, before + 1);
    editor->Spin(FatSpinControl::FinHeight, Up);
    EXPECT_DOUBLE_EQ(coil().GetHeight(), 4 * sy);
}

TEST_F(FatEditorTest, AirflowRuleKeepsVelocityOrVolume) {
    for (bool keep : {false, true}) {
        editor->SetKeepAirflow(keep);
        const double volume = coil().InletAirflow, velocity = coil().AirFaceVelocity;
        editor->Spin(FatSpinControl::FinnedLength, Up);
        if (keep) {
            EXPECT_NEAR(coil().InletAirflow, volume, 1e-12);
            EXPECT_LT(coil().AirFaceVelocity, velocity);
        } else {
            EXPECT_NEAR(coil().AirFaceVelocity, velocity, 1e-12);
            EXPECT_GT(coil().InletAirflow, volume);
        }
    }
}

TEST_F(FatEditorTest, FinPitchAndDensityAreOneValue) {
    editor->Spin(FatSpinControl::FinPitch, Up);  // 12 fpi = 2.117 mm -> 3 mm
    EXPECT_DOUBLE_EQ(coil().GetFinsPerInch(), 25.4 / 3);
    EXPECT_NEAR(editor->Controls().FinPitch, 3, 1e-12);
    editor->Spin(FatSpinControl::FinPitch, Up);
    EXPECT_NEAR(editor->Controls().FinPitch, 4, 1e-12);
    editor->Spin(FatSpinControl::FinDensity, Up);  // 6.35 -> 8
    EXPECT_DOUBLE_EQ(coil().GetFinsPerInch(), 8);
    EXPECT_DOUBLE_EQ(editor->Controls().FinPitch, 25.4 / 8);
}

TEST_F(FatEditorTest, CircuitSpinsOnAFourRowCoil24High) {
    editor->ChangeFinHeight(24 * coil().Geometry.Sy());
    editor->ChangeRows(4);
    ASSERT_EQ(coil().GetTubesHigh(), 24);
    editor->ChangeCircuits(14);
    editor->Spin(FatSpinControl::Circuits, Up);
    EXPECT_DOUBLE_EQ(coil().GetCircuits(), 16);
    editor->ChangeCircuits(14);
    editor->Spin(FatSpinControl::Circuits, Down);
    EXPECT_DOUBLE_EQ(coil().GetCircuits(), 12);
    EXPECT_EQ(editor->Controls().Serpentine, SerpentineTable::Text(coil().Geometry.Serp()));
}

TEST_F(FatEditorTest, RowsSpinKeepsAtLeastOneTubePerCircuit) {
    editor->ChangeRows(2);
    editor->ChangeCircuits(2 * coil().GetTubesHigh());
    editor->ChangeRows(1);  // an edit leaves the circuits alone...
    EXPECT_DOUBLE_EQ(coil().GetCircuits(), 2 * coil().GetTubesHigh());
    editor->Spin(FatSpinControl::Rows, Up);  // ...the spin gives them back to the tubes
    EXPECT_DOUBLE_EQ(coil().GetRows(), 2);
    editor->Spin(FatSpinControl::Rows, Down);
    EXPECT_DOUBLE_EQ(coil().GetCircuits(), coil().GetTubesHigh());
}

TEST_F(FatEditorTest, CancelRestoresGeometryAndAirflowExactly) {
    const TModelRec record = coil().Geometry.ModelRecord();
    const double airflow = coil().InletAirflow, velocity = coil().AirFaceVelocity;
    editor->SetKeepAirflow(true);
    editor->Spin(FatSpinControl::FinHeight, Up);
    editor->SetKeepAirflow(false);
    editor->Spin(FatSpinControl::FinnedLength, Up);
    editor->Spin(FatSpinControl::Rows, Up);
    editor->Spin(FatSpinControl::FinPitch, Down);
    editor->ChangeMaterial(FatMaterialList::Fin, kCopper);
    editor->ChangeMaterial(FatMaterialList::Casing, kStainlessSteel);
    editor->AutoSize(FatAutoSize::Length);
    ASSERT_NE(coil().Geometry.ModelRecord(), record);

    const int before = notified;
    editor->Cancel();
    EXPECT_EQ(coil().Geometry.ModelRecord(), record);
    EXPECT_EQ(coil().InletAirflow, airflow);
    EXPECT_EQ(coil().AirFaceVelocity, velocity);
    EXPECT_EQ(editor->Controls().FinHeight, record.fHeight);
    EXPECT_EQ(editor->Controls().CasingMaterial, record.Mc);
    EXPECT_EQ(notified, before + 1);
    EXPECT_TRUE(doc->Modified());
}

TEST_F(FatEditorTest, AcceptKeepsTheChanges) {
    editor->Spin(FatSpinControl::Rows, Up);
    editor->ChangeMaterial(FatMaterialList::Tube, kAluminium);
    // Accept is the window's close with OK: nothing is put back.
    EXPECT_DOUBLE_EQ(coil().GetRows(), 5);
    EXPECT_EQ(coil().Geometry.Mt(), kAluminium);
    EXPECT_NE(editor->Saved().Record(), coil().Geometry.ModelRecord());
    // The next opening saves the coil as it is now.
    editor->Activate();
    EXPECT_EQ(editor->Saved().Record(), coil().Geometry.ModelRecord());
}

TEST_F(FatEditorTest, AutoSizeShowsAFailedSizing) {
    editor->SetDesignDuty(coil().Qt * 1.2);
    editor->AutoSize(FatAutoSize::Rows);
    EXPECT_EQ(editor->SizingState(), 0);
    EXPECT_EQ(editor->StatusText(), "");

    // Far beyond the coil at its airflow: the fin search ends 0 with the densest fins, the
    // face area search with a failure; neither is shown as a success.
    editor->SetKeepAirflow(true);
    editor->SetDesignDuty(100000);
    for (FatAutoSize link : {FatAutoSize::FinSpacing, FatAutoSize::FaceArea}) {
        editor->AutoSize(link);
        EXPECT_THAT(editor->StatusText(), ::testing::StartsWith("Duty not reached: "));
        EXPECT_THAT(editor->StatusText(), ::testing::EndsWith(" kW of 100000 kW"));
    }
    // The controls show what the sizing left; the status stands until the next change.
    EXPECT_DOUBLE_EQ(editor->Controls().FinDensity, coil().GetFinsPerInch());
    editor->ChangeRows(coil().GetRows());
    EXPECT_EQ(editor->StatusText(), "");
}

TEST(FatEdits, UnitChoicesKeepTheirSettings) {
    test::TempDir dir;
    TFolders folders;
    folders.SettingsFolder = dir / "config/";
    Settings store("Software\\Pellucor\\ovrel", folders);
    EXPECT_EQ(LoadFatUnitChoices(store), (FatUnitChoices{0, 3, 2, 0, 0}));  // kW, inch, mm, fpi, mm
    SaveFatUnitChoices(store, {1, 0, 0, 1, 2});
    EXPECT_EQ(LoadFatUnitChoices(store), (FatUnitChoices{1, 0, 0, 1, 2}));
    store.WriteInteger(kFatFormName, "FinPitchUnits", 99);  // beyond the unit list
    EXPECT_EQ(LoadFatUnitChoices(store)[4], UnitCount(utLengthSmall) - 1);
    EXPECT_EQ(FatEditOf(FatEdit::FinHeight).Lo, 0.0127);
    EXPECT_STREQ(FatEditOf(FatEdit::Circuits).Control, "CircuitsEd");
}

TEST(CircuitPictures, UserCopyFirstAndStaggeredForAMissingInline) {
    test::TempDir dir;
    TFolders folders;
    folders.UserDataFolder = dir / "user/";
    folders.MakerFolder = dir / "installed/";
    EXPECT_EQ(CircuitPictureName(4, 56.0 / 7), "4r8t.png");
    EXPECT_EQ(CircuitPictureName(4, 96.0 / 14), "4r7t.png");  // rounded, not cut
    EXPECT_EQ(CircuitPictureRelative(6, 9, true), "CoilCirc/Images/In-line/6r9t.png");
    // Thirteen rows: beyond what is drawn, so only these folders hold pictures.
    EXPECT_EQ(FindCircuitPicture(13, 9, false, folders), "");
    const std::string installed = dir / "installed/CoilCirc/Images/13r9t.png";
    test::TempDir::Write(installed, "installed");
    EXPECT_EQ(FindCircuitPicture(13, 9, false, folders), installed);
    EXPECT_EQ(FindCircuitPicture(13, 9, true, folders), installed);  // no in-line picture
    const std::string user = dir / "user/CoilCirc/Images/13r9t.png";
    test::TempDir::Write(user, "user");
    EXPECT_EQ(FindCircuitPicture(13, 9, false, folders), user);
    const std::string in_line = dir / "installed/CoilCirc/Images/In-line/13r9t.png";
    test::TempDir::Write(in_line, "in-line");
    EXPECT_EQ(FindCircuitPicture(13, 9, true, folders), in_line);
}

TEST(SizingStatus, Texts) {
    EXPECT_EQ(SizingStatusText(0, 100.2, 100), "");
    EXPECT_EQ(SizingStatusText(5, 87.3, 100), "Duty not reached: 87.3 kW of 100 kW");
    EXPECT_EQ(SizingStatusText(0, 99.5, 100), "");
    EXPECT_EQ(SizingStatusText(0, 95, 100), "Duty not reached: 95.0 kW of 100 kW");
    EXPECT_EQ(SizingStatusText(2, 101, 100), "Auto size failed: CountOut");
    EXPECT_EQ(SizingStatusText(5, NAN, 100), "Auto size failed: DataError");
}

TEST_F(FatEditorTest, MakerRecordSnapsTheHeightToTheTubePitch) {
    CoilMakers().LoadMaker(coil().Geometry.Mnf());
    const TMnfRecVec models = CoilMakers().Models();
    ASSERT_GE(models.size(), 2u);
    const MakerModel& other = models.back();
    TModelRec rec = editor->ModelRecord();
    CopyMakerModel(other, rec);
    editor->TakeMakerRecord(rec);
    EXPECT_EQ(coil().Geometry.ModelRecord().Model, other.Name);
    EXPECT_EQ(editor->Controls().TubeSize, other.Name);
    const double steps = coil().GetHeight() / (2 * other.Sy);
    EXPECT_NEAR(steps, std::round(steps), 1e-9);
    EXPECT_GE(steps, 1 - 1e-9);
}

TEST_F(FatEditorTest, CircuitPictureTakesTheSummaryPlaceUntilTheNextChange) {
    editor->ChangeRows(4);
    editor->ChangeCircuits(7);  // 56 tubes, 8 per circuit
    const std::string summary = editor->SummaryHtml();
    ASSERT_TRUE(editor->ShowCircuitPicture());  // drawn: no picture file is installed
    EXPECT_THAT(editor->SummaryHtml(),
                HasSubstr("<img src=\"" + DrawnCircuitPictureUrl(4, 8, false) + "\" height=\"220\">"));
    // The view finds the picture at its URL.
    QTextBrowser view;
    view.setHtml(QString::fromStdString(editor->SummaryHtml()));
    const std::string html = editor->SummaryHtml();
    const size_t src = html.find("src=\"") + 5;
    const QUrl url(QString::fromStdString(html.substr(src, html.find('"', src) - src)));
    const QImage image = view.document()->resource(QTextDocument::ImageResource, url).value<QImage>();
    EXPECT_EQ(image.size(), QSize(240, 220)) << url.toString().toStdString();
    // The user's own picture file is shown in its place.
    const std::string own = UserDataFile(CircuitPictureRelative(4, 8, false));
    std::filesystem::create_directories(std::filesystem::path(own).parent_path());
    ASSERT_TRUE(QImage(8, 8, QImage::Format_RGB32).save(QString::fromStdString(own)));
    ASSERT_TRUE(editor->ShowCircuitPicture());
    EXPECT_THAT(editor->SummaryHtml(), HasSubstr("<img src=\"file://"));
    std::filesystem::remove(own);
    editor->ChangeRows(4);
    EXPECT_EQ(editor->SummaryHtml(), summary);
    // Twenty rows have no picture: the summary stays.
    editor->ChangeRows(20);
    const std::string rows20 = editor->SummaryHtml();
    EXPECT_FALSE(editor->ShowCircuitPicture());
    EXPECT_EQ(editor->SummaryHtml(), rows20);
}

}  // namespace
}  // namespace ovrel::ui
