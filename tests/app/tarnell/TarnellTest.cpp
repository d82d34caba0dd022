#include "app/tarnell/TarnellWindow.h"

#include <QLabel>
#include <QPrinter>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <future>

#include <sys/stat.h>

#include "app/tarnell/PsyChart.h"
#include "app/tarnell/Render.h"
#include "io/ChartFile.h"
#include "tests/io/TempDir.h"
#include "ui/shell/MessageBoxes.h"
#include "ui/chart/ChartHandOver.h"

namespace ovrel::tarnell {
namespace {

QString Chart(const char* name) { return QStringLiteral(OVREL_TEST_DATA_DIR "/charts/") + QLatin1String(name); }

TEST(PsyChart, EveryLineHoldsItsValue) {
    for (double pa : {101.325, 80.0}) {
        TChartFile file = ReadChartFile(Chart("default.tnl").toStdString());
        file.Pressure = pa;
        const PsyChart chart(file);
        ASSERT_GT(chart.Saturation().size(), 100u);
        for (const auto& s : chart.Saturation()) EXPECT_NEAR(SetState(pa, s.Db, s.Wa, kDbWa).rh, 1, 1e-6);
        EXPECT_EQ(chart.HumidityLines().size(), 9u);
        for (const auto& l : chart.HumidityLines())
            for (const auto& pt : l.Points) EXPECT_NEAR(SetState(pa, pt.Db, pt.Wa, kDbWa).rh * 100, l.Value, 1e-6);
        struct Family {
            const std::vector<ChartFamilyLine>& lines;
            double MoistAirState::*field;
            double tolerance;
        } families[] = {{chart.WetBulbLines(), &MoistAirState::wb, 1e-3},
                        {chart.EnthalpyLines(), &MoistAirState::ha, 1e-6},
                        {chart.VolumeLines(), &MoistAirState::v, 1e-9}};
        for (const auto& f : families) {
            EXPECT_GE(f.lines.size(), 4u);
            for (const auto& l : f.lines) {
                ASSERT_GE(l.Points.size(), 2u);
                // From the saturation line down to dry air.
                EXPECT_NEAR(SetState(pa, l.Points.front().Db, l.Points.front().Wa, kDbWa).rh, 1, 1e-3) << l.Value;
                EXPECT_NEAR(l.Points.back().Wa, 0, 1e-9) << l.Value;
                for (const auto& pt : l.Points)
                    if (pt.Wa > 0) {
                        EXPECT_NEAR(SetState(pa, pt.Db, pt.Wa, kDbWa).*f.field, l.Value, f.tolerance);
                    }
            }
        }
    }
}

TEST(PsyChart, PicturesAndSizes) {
    EXPECT_EQ(ParseSize(QStringLiteral("1200x850")), QSize(1200, 850));
    for (const char* bad : {"1200", "12x850", "1200x850x2", "-5x100", "30000x100", ""})
        EXPECT_FALSE(ParseSize(QString::fromLatin1(bad)).isValid()) << bad;
    EXPECT_EQ(PictureKindOf(QStringLiteral("a.PNG")), PictureKind::Png);
    EXPECT_EQ(PictureKindOf(QStringLiteral("a.svg")), PictureKind::Svg);
    EXPECT_EQ(PictureKindOf(QStringLiteral("a.pdf")), PictureKind::Pdf);
    EXPECT_EQ(PictureKindOf(QStringLiteral("a.jpg")), PictureKind::None);

    test::TempDir dir;
    const PsyChart chart(ReadChartFile(Chart("default.tnl").toStdString()));
    const QString png = QString::fromStdString(dir / "c.png");
    ASSERT_TRUE(RenderChart(chart, png, {800, 600}));
    const QImage image(png);
    EXPECT_EQ(image.size(), QSize(800, 600));
    // The process line is drawn in its own red between the two nodes.
    const PsyChartLayout layout = chart.LayoutFor(QRectF(0, 0, 800, 600), PsyChart::FontForHeight(600));
    const auto on = SetState(101.325, 25, 17, kDbWb), off = SetState(101.325, 11.933, 11.135, kDbWb);
    const QPointF mid = (layout.ToPixel(on.db, on.wa) + layout.ToPixel(off.db, off.wa)) / 2;
    const QColor c = image.pixelColor(mid.toPoint());
    EXPECT_GT(c.red(), 150);
    EXPECT_LT(c.green(), 80);
    EXPECT_FALSE(RenderChart(chart, QString::fromStdString(dir / "no/folder/c.png"), {800, 600}));
    // Printing: one page, here to a PDF file.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(dir / "printed.pdf"));
    PrintChart(chart, printer);
    EXPECT_EQ(test::TempDir::Read(dir / "printed.pdf").rfind("%PDF", 0), 0u);
    EXPECT_FALSE(RenderChart(chart, QString::fromStdString(dir / "c.gif"), {800, 600}));
}

TEST(TarnellWindow, ShowsAFileAndTheStateUnderTheMouse) {
    ui::MessageScript script;
    TTarnellWindow window;
    window.resize(1000, 700);
    window.show();
    ASSERT_TRUE(window.OpenFile(Chart("default.tnl")));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("default.tnl"));
    ASSERT_NE(window.Chart(), nullptr);
    EXPECT_EQ(window.Chart()->File().Nodes.size(), 2u);

    TPsyChartView* view = window.View();
    QFont f = view->font();
    if (f.pixelSize() <= 0) f.setPixelSize(std::max(11, QFontInfo(view->font()).pixelSize()));
    const PsyChartLayout layout = window.Chart()->LayoutFor(QRectF(view->rect()), f);
    const auto on = SetState(101.325, 25, 17, kDbWb);
    QTest::mouseMove(view, layout.ToPixel(on.db, on.wa).toPoint());
    const QString text = window.ReadOutLabel()->text();
    EXPECT_TRUE(text.startsWith(QStringLiteral("Dry bulb 25."))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Wet bulb 17."))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral(" h 47."))) << text.toStdString();
    // Above the saturation line there is no air state.
    QTest::mouseMove(view, layout.ToPixel(6, 0.019).toPoint());
    EXPECT_TRUE(window.ReadOutLabel()->text().isEmpty());

    // A damaged file is refused with its line; the chart shown stays.
    const PsyChart* shown = window.Chart();
    EXPECT_FALSE(window.OpenFile(Chart("damaged.tnl")));
    ASSERT_EQ(script.Texts().size(), 1);
    EXPECT_TRUE(script.Texts().front().contains(QStringLiteral("line 9: the chart limits are not four numbers")));
    EXPECT_EQ(window.Chart(), shown);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("default.tnl"));
    EXPECT_FALSE(window.OpenFile(Chart("missing.tnl")));
    EXPECT_EQ(script.Texts().size(), 2);
    // A file that fails while it is read is said so; the program goes on with its chart.
    EXPECT_FALSE(window.OpenFile(QStringLiteral("/proc/self/mem")));
    ASSERT_EQ(script.Texts().size(), 3);
    EXPECT_EQ(script.Texts().back(),
              QStringLiteral("/proc/self/mem cannot be shown:\n\"/proc/self/mem\" cannot be read: Input/output error"));
    EXPECT_EQ(window.Chart(), shown);
}

// While a box is open, hand-overs wait, up to a bound (the rest are refused, so that their
// senders show them another way), a name already waiting once; after it closes they are shown
// one at a time, in order.
TEST(TarnellWindow, WaitingHandOversAreBoundedAndShownInTurn) {
    ui::MessageScript script;
    TTarnellWindow window;
    window.show();
    std::vector<bool> taken;
    int open = 0, most_open = 0;
    script.WhileOpen([&](const ui::MessageRequest&) {
        most_open = std::max(most_open, ++open);
        if (script.Texts().size() == 1) {
            for (int i = 0; i < 40; ++i) taken.push_back(window.ShowHandedOver(QStringLiteral("/no/bad-%1.tnl").arg(i)));
            taken.push_back(window.ShowHandedOver(QStringLiteral("/no/bad-3.tnl")));  // waits already
            QCoreApplication::processEvents();
        }
        --open;
    });
    EXPECT_FALSE(window.OpenFile(QStringLiteral("/no/first.tnl")));
    ASSERT_EQ(taken.size(), 41u);
    for (size_t i = 0; i < 40; ++i) EXPECT_EQ(taken[i], i < TTarnellWindow::kMostWaiting) << i;
    EXPECT_TRUE(taken.back());
    EXPECT_EQ(window.Waiting(), TTarnellWindow::kMostWaiting);
    EXPECT_EQ(script.Texts().size(), 1u);  // nothing shown while the box was open
    // With room again, a good file waits behind the bad ones and is shown last.
    QTRY_COMPARE(window.Waiting(), size_t(0));
    EXPECT_TRUE(window.ShowHandedOver(Chart("default.tnl")));
    QTRY_COMPARE(window.windowTitle(), QStringLiteral("default.tnl"));
    const QStringList texts = script.Texts();
    ASSERT_EQ(static_cast<size_t>(texts.size()), 1 + TTarnellWindow::kMostWaiting);
    for (size_t i = 0; i < TTarnellWindow::kMostWaiting; ++i)
        EXPECT_TRUE(texts[static_cast<int>(i) + 1].startsWith(QStringLiteral("/no/bad-%1.tnl cannot be shown:\n").arg(i)))
            << texts[static_cast<int>(i) + 1].toStdString();
    EXPECT_EQ(most_open, 1);
}

// Hand-overs that arrive while an error box is open (its event loop runs) wait until it closes:
// at most one box is ever open, however many bad names are handed over, and the chart shown
// stays.
TEST(TarnellWindow, HandOversWaitWhileAnErrorBoxIsOpen) {
    test::TempDir runtime;
    ASSERT_EQ(chmod(runtime.path().c_str(), 0700), 0);
    qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(runtime.path().string()));
    ui::MessageScript script;
    int open = 0, most_open = 0;
    script.WhileOpen([&](const ui::MessageRequest&) {
        most_open = std::max(most_open, ++open);
        QTest::qWait(5);  // the box stays open a while; hand-overs arrive meanwhile
        --open;
    });
    TTarnellWindow window;
    window.show();
    ASSERT_TRUE(window.OpenFile(Chart("default.tnl")));
    const PsyChart* shown = window.Chart();
    ui::TChartHandOverServer server;
    ASSERT_TRUE(server.Listen());
    TakeHandOvers(server, window);

    // 500 names of files that do not read, one after another as fast as they are answered.
    constexpr int kNames = 500;
    const QString bad = QString::fromStdString(runtime / "missing-");
    auto sender = std::async(std::launch::async, [bad] {
        int taken = 0;
        for (int i = 0; i < kNames; ++i)
            if (ui::HandOverToRunningChart(bad + QString::number(i) + QStringLiteral(".tnl"), 5000)) ++taken;
        return taken;
    });
    while (sender.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready)
        QCoreApplication::processEvents();
    const int taken = sender.get();
    // What was taken is shown (here: said not to read), each once, one box after another.
    QTRY_COMPARE(static_cast<int>(script.Texts().size()), taken);
    QTest::qWait(50);
    EXPECT_EQ(static_cast<int>(script.Texts().size()), taken);
    EXPECT_GT(taken, 0);
    EXPECT_EQ(most_open, 1);
    QStringList names = script.Texts();
    for (QString& t : names) {
        EXPECT_TRUE(t.startsWith(bad)) << t.toStdString();
        t = t.section(QLatin1Char(' '), 0, 0);
    }
    names.removeDuplicates();
    EXPECT_EQ(static_cast<int>(names.size()), taken);
    EXPECT_EQ(window.Chart(), shown);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("default.tnl"));
    qunsetenv("XDG_RUNTIME_DIR");
}

}  // namespace
}  // namespace ovrel::tarnell
