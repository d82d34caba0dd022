#include "app/tarnell/TarnellWindow.h"

#include <QLabel>
#include <QPrinter>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

#include "app/tarnell/PsyChart.h"
#include "app/tarnell/Render.h"
#include "io/ChartFile.h"
#include "tests/io/TempDir.h"
#include "ui/shell/MessageBoxes.h"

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

}  // namespace
}  // namespace ovrel::tarnell
