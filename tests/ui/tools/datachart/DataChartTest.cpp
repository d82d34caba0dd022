#include "ui/tools/datachart/DataChart.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <future>
#include <optional>
#include <unistd.h>

#include "core/coil/ChartExport.h"
#include "core/units/UnitFormat.h"
#include "tests/core/coil/DocumentFixture.h"
#include "ui/shell/MessageBoxes.h"
#include "ui/chart/ChartHandOver.h"
#include "ui/tools/datachart/ChartPanel.h"
#include "ui/tools/process/ProcessCommands.h"

namespace ovrel::ui {
namespace {

using test::TempDir;

TEST(ChartPanel, RangesTicksAndReadOut) {
    TChartPanel panel;
    panel.resize(300, 240);
    panel.SetScaleXTicks(0);
    panel.SetScaleYTicks(1);
    EXPECT_EQ(panel.ScaleXTicks(), 2);
    EXPECT_EQ(panel.ScaleYTicks(), 2);
    panel.SetRanges(20, 20, 0, 0);
    EXPECT_DOUBLE_EQ(panel.YMin(), 10);
    EXPECT_DOUBLE_EQ(panel.YMax(), 30);
    EXPECT_DOUBLE_EQ(panel.XMin(), 0);
    EXPECT_DOUBLE_EQ(panel.XMax(), 1);

    // Pixels and data convert both ways at the plot's corners.
    panel.SetRanges(100, 0, 50, 0);
    const QRect plot = panel.PlotRect();
    EXPECT_EQ(panel.DataToPixel(0, 0), QPoint(plot.left(), plot.bottom()));
    EXPECT_EQ(panel.DataToPixel(50, 100), QPoint(plot.right(), plot.top()));
    const QPointF mid = panel.PixelToData(panel.DataToPixel(25, 50));
    EXPECT_NEAR(mid.x(), 25, 0.5);
    EXPECT_NEAR(mid.y(), 50, 0.5);

    // A logarithmic axis keeps the visible limits.
    panel.SetRanges(1000, 1, 50, 0);
    panel.SetScaleType(TScaleType::stXlnY);
    EXPECT_NEAR(panel.YMin(), 1, 1e-9);
    EXPECT_NEAR(panel.YMax(), 1000, 1e-9);
    EXPECT_EQ(panel.DataToPixel(0, 1).y(), plot.bottom());
    EXPECT_EQ(panel.DataToPixel(0, 1000).y(), plot.top());
    panel.SetScaleType(TScaleType::stXY);

    // The read-out: formatted inside the ranges, empty brackets outside; a redraw clears it.
    panel.SetRanges(100, 0, 50, 0);
    panel.ShowXPosFmt = panel.ShowYPosFmt = QStringLiteral("%0.1f");
    panel.show();
    const QPoint inside = panel.DataToPixel(25, 50) + panel.contentsRect().topLeft();
    QTest::mouseMove(&panel, inside);
    EXPECT_TRUE(panel.ReadOut().startsWith(QStringLiteral("[25"))) << panel.ReadOut().toStdString();
    QTest::mouseMove(&panel, QPoint(2, 2));
    EXPECT_EQ(panel.ReadOut(), QStringLiteral("[]"));
    panel.Redraw();
    EXPECT_EQ(panel.ReadOut(), QString());
}

TEST(ChartPanel, MovablePointsAreDraggedWhileAllowed) {
    TChartPanel panel;
    panel.resize(300, 240);
    panel.SetRanges(100, 0, 100, 0);
    TChartLine& line = panel.AddLine(Qt::blue, mkCircle, {}, 8);
    line.Movable = true;
    line.Caption = QStringLiteral("A");
    line.LabelKind = plCustom;
    TChartPoint& p = line.AddPoint(50, 50);
    line.AddPoint(80, 20);
    EXPECT_EQ(p.LabelText(), QStringLiteral("A"));
    line.SetPen(Qt::DashLine, 3);
    EXPECT_EQ(p.PenWidth, 3);
    panel.show();

    const QPoint offset = panel.contentsRect().topLeft();
    const QPoint at = panel.DataToPixel(50, 50);
    EXPECT_EQ(panel.HitTest(at + QPoint(3, -3)), &p);
    EXPECT_EQ(panel.HitTest(at + QPoint(4, 0)), nullptr);

    int asked = 0;
    panel.OnAllowPointMove = [&](TChartPoint&, double, double y, bool& allow) {
        ++asked;
        allow = y < 70;
    };
    QTest::mousePress(&panel, Qt::LeftButton, {}, at + offset);
    EXPECT_EQ(panel.SelectedPoint(), &p);
    QTest::mouseMove(&panel, panel.DataToPixel(60, 60) + offset);
    EXPECT_NEAR(p.X, 60, 0.6);
    EXPECT_NEAR(p.Y, 60, 0.6);
    QTest::mouseMove(&panel, panel.DataToPixel(60, 90) + offset);  // refused: the drag ends
    EXPECT_NEAR(p.Y, 60, 0.6);
    QTest::mouseMove(&panel, panel.DataToPixel(30, 30) + offset);
    EXPECT_NEAR(p.X, 60, 0.6);
    EXPECT_EQ(asked, 2);
    QTest::mouseRelease(&panel, Qt::LeftButton, {}, panel.DataToPixel(30, 30) + offset);

    QApplication::clipboard()->clear();
    QTest::keyClick(&panel, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->pixmap().size(), panel.contentsRect().size());
    panel.Clear();
    EXPECT_TRUE(panel.Lines().empty());
    EXPECT_EQ(panel.SelectedPoint(), nullptr);
}

class ProcessCommands : public test::DocumentTest {
protected:
    void SetUp() override {
        DocumentTest::SetUp();
        folders.DataFolder = dir / "data/";
        folders.ProgramFolder = dir / "bin/";
        std::filesystem::create_directories(folders.DataFolder);
        props.Date = {2026, 12, 24};
    }
    TFolders folders;
    TFileProps props;
    MessageScript script;
};

TEST_F(ProcessCommands, StepByStepFillsTheDataChart) {
    QWidget parent;
    TDataChart* chart = OpenStepByStep(&parent, *doc);
    ASSERT_NE(chart, nullptr);
    EXPECT_TRUE(doc->Solved());
    EXPECT_EQ(chart->windowTitle(), QStringLiteral("Step-by-Step Simulation"));
    const TChartPanel* panel = chart->Panel();
    EXPECT_TRUE(panel->ShowXScale);  // the section numbers, under the X axis's caption
    EXPECT_EQ(panel->ScaleXLabel, QStringLiteral("Section (refrigerant inlet to air inlet)"));
    EXPECT_EQ(panel->ScaleYLabel, QStringLiteral("Temperature, \u00B0C"));
    ASSERT_EQ(panel->Lines().size(), 4u);
    const QColor colours[] = {Qt::red, QColor(0, 128, 0), QColor(0, 0, 128), QColor(0, 128, 128)};
    for (int i = 0; i < 4; ++i) {
        const TChartLine& line = *panel->Lines()[static_cast<size_t>(i)];
        EXPECT_EQ(line.Color, colours[i]);
        EXPECT_EQ(line.PenWidth, 2);
        EXPECT_EQ(line.Points().size(), 100u);
    }
    EXPECT_DOUBLE_EQ(panel->XMin(), 0);
    EXPECT_DOUBLE_EQ(panel->XMax(), 100);
    const char* captions[] = {"Fluid", "Air", "Surface", "Dew Point"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(chart->SeriesLabel(i)->text(), QString::fromLatin1(captions[i]));
        EXPECT_FALSE(chart->SeriesLabel(i)->isHidden());
    }
    const StepByStepResult again = SimulateStepByStep(*doc);
    // Both duties, each named: the rating's and the march's sum.
    EXPECT_EQ(chart->DutyLabel()->text().toStdString(),
              "Rated duty Qt " + FormatValue(UnitSel("hex/duty"), " ", doc->Coil().Qt) +
                  "\nSection total " + FormatValue(UnitSel("hex/duty"), " ", again.Duty));
    EXPECT_TRUE(chart->DutyLabel()->toolTip().contains(QStringLiteral("Section total: the sum")));
    EXPECT_EQ(chart->AirLabel()->text().toStdString(), again.AirLabel());
    EXPECT_EQ(chart->FluidLabel()->text().toStdString(), again.FluidLabel());

    // The table as CSV: a header and one row per section.
    const QStringList rows = chart->TableCsv().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(rows.size(), 101);
    EXPECT_EQ(rows[0], QStringLiteral("Position,\"Fluid\",\"Air\",\"Surface\",\"Dew Point\""));
    EXPECT_EQ(rows[1].split(QLatin1Char(',')).size(), 5);
    chart->CopyTable();
    EXPECT_EQ(QApplication::clipboard()->text(), chart->TableCsv());

    // Pictures: PNG and SVG.
    EXPECT_TRUE(chart->SavePicture(QString::fromStdString(dir / "chart.png")));
    EXPECT_FALSE(QImage(QString::fromStdString(dir / "chart.png")).isNull());
    EXPECT_TRUE(chart->SavePicture(QString::fromStdString(dir / "chart.svg")));
    EXPECT_NE(TempDir::Read(dir / "chart.svg").find("<svg"), std::string::npos);
    EXPECT_FALSE(chart->SavePicture(QString::fromStdString(dir / "no/such/folder/chart.png")));

    // The window is made once per parent.
    EXPECT_EQ(OpenStepByStep(&parent, *doc), chart);
    EXPECT_TRUE(script.Asked().empty());
}

TEST_F(ProcessCommands, StepByStepShowsTheChartModally) {
    QWidget parent;
    bool was_modal = false;
    QTimer::singleShot(0, [&] {
        auto* chart = qobject_cast<TDataChart*>(QApplication::activeModalWidget());
        was_modal = chart && chart->Panel()->Lines().size() == 4;
        if (chart) chart->reject();
    });
    EXPECT_TRUE(ShowStepByStep(&parent, *doc));
    EXPECT_TRUE(was_modal);
    auto* chart = parent.findChild<TDataChart*>();
    ASSERT_NE(chart, nullptr);  // kept, hidden, for the next time
    EXPECT_TRUE(chart->isHidden());
}

TEST_F(ProcessCommands, StepByStepOfACoilThatCannotBeSolvedSaysSo) {
    QWidget parent;
    doc->SetCalcMode(cmCoilSize);
    coil().MaxHeight = coil().MaxLength = 0.5;
    doc->SetDesignDuty(500);  // beyond the size limits: not solved
    EXPECT_EQ(OpenStepByStep(&parent, *doc), nullptr);
    doc->SetCalcMode(cmCoolingDuty);
    coil().SetAirMassflow(0);  // the solve raises
    EXPECT_EQ(OpenStepByStep(&parent, *doc), nullptr);
    ASSERT_EQ(script.Asked().size(), 2u);
    for (const QString& text : script.Texts()) EXPECT_TRUE(text.startsWith(QStringLiteral("Data Error...")));
    // Inputs the coil cannot be worked out with: the reason, and no chart (the chart export
    // solves through the same step).
    doc->SetAirOn("10/8");
    doc->SetEvapTemp(12);
    EXPECT_EQ(OpenStepByStep(&parent, *doc), nullptr);
    ASSERT_EQ(script.Asked().size(), 3u);
    EXPECT_TRUE(script.Texts()[2].contains(QStringLiteral("not below the entering dry bulb")));
    EXPECT_EQ(parent.findChild<TDataChart*>(), nullptr);
}

// Records the starts instead of starting anything.
struct RecordingPrograms : FamilyPrograms {
    std::optional<FamilyInstance> FindRunning(std::string_view) override { return std::nullopt; }
    void HandOverText(const FamilyInstance&, std::string_view) override {}
    bool Start(const std::string& program, const std::string& file) override {
        starts.push_back(program + " " + file);
        return true;
    }
    std::vector<std::string> starts;
};

TEST_F(ProcessCommands, PlotWritesTheExportAndOpensIt) {
    folders.ChartProgramPath = dir / "bin/tarnell";
    TempDir::Write(folders.ChartProgramPath, "#!/bin/sh\n");
    std::filesystem::permissions(folders.ChartProgramPath, std::filesystem::perms::owner_all);
    RecordingPrograms programs;

    // Unsaved: NoName.tnl in the data folder.
    const QString unsaved = PlotProcessOnChart(nullptr, *doc, props, "", &programs, folders);
    EXPECT_EQ(unsaved.toStdString(), dir / "data/NoName.tnl");
    EXPECT_TRUE(doc->Solved());
    EXPECT_EQ(TempDir::Read(dir / "data/NoName.tnl"), ChartFileText(ChartExportOf(*doc, props)));
    // Saved as a.dqx: a.tnl beside it.
    std::filesystem::create_directories(dir / "jobs");
    const QString saved = PlotProcessOnChart(nullptr, *doc, props, dir / "jobs/a.dqx", &programs, folders);
    EXPECT_EQ(saved.toStdString(), dir / "jobs/a.tnl");
    EXPECT_EQ(programs.starts, (std::vector<std::string>{folders.ChartProgramPath + " " + (dir / "data/NoName.tnl"),
                                                         folders.ChartProgramPath + " " + (dir / "jobs/a.tnl")}));
    EXPECT_TRUE(script.Asked().empty());
}

TEST_F(ProcessCommands, PlotFailuresAreSaidAndNothingIsOpened) {
    RecordingPrograms programs;
    // The file cannot be written: the message, nothing opened.
    folders.ChartProgramPath = dir / "bin/tarnell";
    TempDir::Write(dir / "blocked", "x");
    EXPECT_TRUE(PlotProcessOnChart(nullptr, *doc, props, dir / "blocked/a.dqx", &programs, folders).isEmpty());
    ASSERT_EQ(script.Texts().size(), 1);
    EXPECT_TRUE(script.Texts().front().startsWith(QStringLiteral("Error writing Tarnell file.. ("))) << script.Texts().front().toStdString();
    EXPECT_TRUE(programs.starts.empty());

    // A document whose own name ends in ".tnl" is not written over: the reason, nothing opened.
    script.Clear();
    TempDir::Write(dir / "z.tnl", "<datafile/>");
    EXPECT_TRUE(PlotProcessOnChart(nullptr, *doc, props, dir / "z.tnl", &programs, folders).isEmpty());
    ASSERT_EQ(script.Texts().size(), 1);
    EXPECT_TRUE(script.Texts().front().contains(QStringLiteral("is the document the chart is made from")))
        << script.Texts().front().toStdString();
    EXPECT_EQ(TempDir::Read(dir / "z.tnl"), "<datafile/>");
    EXPECT_TRUE(programs.starts.empty());

    // No chart program: its message; the file stays written.
    script.Clear();
    EXPECT_FALSE(PlotProcessOnChart(nullptr, *doc, props, dir / "a.dqx", &programs, folders).isEmpty());
    ASSERT_EQ(script.Texts().size(), 1);
    EXPECT_EQ(script.Texts().front().toStdString(), folders.ChartProgramPath + "\rnot found...");
    EXPECT_TRUE(std::filesystem::exists(dir / "a.tnl"));
    EXPECT_TRUE(programs.starts.empty());
}

TEST(ChartHandOver, ARunningProgramTakesTheFileName) {
    TempDir runtime;
    qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(runtime.path().string()));
    EXPECT_FALSE(ChartProgramRunning());
    TChartHandOverServer server;
    ASSERT_TRUE(server.Listen());
    TChartHandOverServer second;
    EXPECT_FALSE(second.Listen());  // one program listens
    QSignalSpy taken(&server, &TChartHandOverServer::fileHandedOver);

    // The sender waits for the answer, so it runs beside the receiving event loop.
    auto send = [](QString name) { return std::async(std::launch::async, [name] { return HandOverToRunningChart(name, 1000); }); };
    auto ok = send(QStringLiteral("/home/u/jobs/a b.tnl"));
    QTRY_COMPARE(taken.size(), 1);
    EXPECT_TRUE(ok.get());
    EXPECT_EQ(taken.front().front().toString(), QStringLiteral("/home/u/jobs/a b.tnl"));
    // A relative name is sent as an absolute one.
    auto relative = send(QStringLiteral("a.tnl"));
    QTRY_COMPARE(taken.size(), 2);
    EXPECT_TRUE(relative.get());
    EXPECT_EQ(taken.back().front().toString(), QDir::current().absoluteFilePath(QStringLiteral("a.tnl")));

    // Blocks that hold no absolute file name are refused without an answer.
    auto raw = [](QByteArray block) {
        return std::async(std::launch::async, [block] {
            QLocalSocket socket;
            socket.connectToServer(ChartServerName());
            if (!socket.waitForConnected(1000)) return QByteArray("no connection");
            socket.write(block);
            socket.waitForBytesWritten(1000);
            socket.waitForReadyRead(300);
            return socket.readAll();
        });
    };
    for (const std::string& block : {HandOverBlock("a.tnl"), HandOverBlock(""), HandOverBlock(std::string("/a\0b", 4))}) {
        auto answer = raw(QByteArray::fromStdString(block));
        while (answer.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready)
            QCoreApplication::processEvents();
        EXPECT_EQ(answer.get(), QByteArray());
    }
    EXPECT_EQ(taken.size(), 2);

    // The chart export finds the running program by its socket.
    ChartFamilyPrograms programs("");
    EXPECT_TRUE(programs.FindRunning("tarnell").has_value());
    EXPECT_FALSE(programs.FindRunning("other").has_value());
    qunsetenv("XDG_RUNTIME_DIR");
}

TEST(ChartHandOver, NoRunningProgramIsFoundWhenNoneListens) {
    TempDir runtime;
    qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(runtime.path().string()));
    {
        TChartHandOverServer server;
        ASSERT_TRUE(server.Listen());
    }
    ChartFamilyPrograms programs("");
    EXPECT_FALSE(programs.FindRunning("tarnell").has_value());
    EXPECT_FALSE(HandOverToRunningChart(QStringLiteral("/a.tnl"), 200));
    qunsetenv("XDG_RUNTIME_DIR");
}

// The socket lives only in a folder of the user's own with mode 0700: a runtime folder that is
// not private, unset or gone falls back to the user's own folder in the temporary folder, never
// to a name in a shared folder where another user could listen first and take the names.
TEST(ChartHandOver, NeverHandsOverThroughASharedFolder) {
    TempDir tmp;
    const QByteArray old_tmpdir = qgetenv("TMPDIR");
    qputenv("TMPDIR", QByteArray::fromStdString(tmp.path().string()));
    const QString own = QString::fromStdString(tmp / ("tarnell-" + std::to_string(getuid())));
    // Someone listens on the shared name in the temporary folder.
    QLocalServer rogue;
    rogue.setSocketOptions(QLocalServer::WorldAccessOption);
    ASSERT_TRUE(rogue.listen(QString::fromStdString(tmp / "tarnell.socket")));
    QSignalSpy rogue_got(&rogue, &QLocalServer::newConnection);

    std::filesystem::create_directory(tmp.path() / "run-open");
    std::filesystem::permissions(tmp.path() / "run-open", std::filesystem::perms(0755));
    std::filesystem::create_directory(tmp.path() / "run-other");
    std::filesystem::permissions(tmp.path() / "run-other", std::filesystem::perms(0700));
    const bool root = getuid() == 0;
    if (root) {
        ASSERT_EQ(chown((tmp / "run-other").c_str(), 4242, 4242), 0);
    }
    struct Case {
        const char* what;
        std::optional<std::string> runtime;
    };
    std::vector<Case> cases = {{"unset", std::nullopt},
                               {"missing", tmp / "gone"},
                               {"mode 0755", tmp / "run-open"}};
    if (root) cases.push_back({"another user's", tmp / "run-other"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.runtime)
            qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(*c.runtime));
        else
            qunsetenv("XDG_RUNTIME_DIR");
        EXPECT_EQ(ChartServerName().toStdString(), own.toStdString() + "/tarnell.socket");
        {
            TChartHandOverServer server;
            ASSERT_TRUE(server.Listen());
            QSignalSpy taken(&server, &TChartHandOverServer::fileHandedOver);
            auto ok = std::async(std::launch::async, [] { return HandOverToRunningChart(QStringLiteral("/j/a.tnl"), 1000); });
            QTRY_COMPARE(taken.size(), 1);
            EXPECT_TRUE(ok.get());
        }
        EXPECT_EQ(std::filesystem::status(own.toStdString()).permissions(), std::filesystem::perms(0700));
    }

    // No private folder at all (a file stands at the own folder's name): nothing listens and
    // nothing is handed over, so the chart export starts the program with the file.
    std::filesystem::remove_all(own.toStdString());
    TempDir::Write(own.toStdString(), "x");
    qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(tmp / "run-open"));
    EXPECT_TRUE(ChartServerName().isEmpty());
    TChartHandOverServer server;
    EXPECT_FALSE(server.Listen());
    EXPECT_FALSE(ChartProgramRunning());
    EXPECT_FALSE(HandOverToRunningChart(QStringLiteral("/j/a.tnl"), 300));
    ChartFamilyPrograms programs("");
    EXPECT_FALSE(programs.FindRunning("tarnell").has_value());

    QCoreApplication::processEvents();
    EXPECT_EQ(rogue_got.size(), 0);
    EXPECT_FALSE(rogue.hasPendingConnections());
    qunsetenv("XDG_RUNTIME_DIR");
    if (old_tmpdir.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", old_tmpdir);
}

}  // namespace
}  // namespace ovrel::ui
