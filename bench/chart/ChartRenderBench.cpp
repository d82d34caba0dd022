// The psychrometric chart program's drawing: working out the line families of a chart file,
// painting the chart into a picture, and the whole --render of a PNG file.
// Run: build/bench/tarnell_bench

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include "app/tarnell/PsyChart.h"
#include "app/tarnell/Render.h"
#include "io/ChartFile.h"

namespace {

using ovrel::tarnell::PsyChart;

ovrel::TChartFile DefaultChart() {
    return ovrel::ReadChartFile(std::string(OVREL_SOURCE_DATA_DIR) + "/../tests/data/charts/default.tnl");
}

void BM_ChartLines(benchmark::State& state) {
    const ovrel::TChartFile file = DefaultChart();
    for (auto _ : state) {
        PsyChart chart(file);
        benchmark::DoNotOptimize(chart.WetBulbLines().data());
    }
}
BENCHMARK(BM_ChartLines)->Unit(benchmark::kMillisecond);

void BM_ChartPaint(benchmark::State& state) {
    const PsyChart chart(DefaultChart());
    QImage image(1200, 850, QImage::Format_RGB32);
    const QFont font = PsyChart::FontForHeight(850);
    for (auto _ : state) {
        QPainter p(&image);
        chart.Paint(p, QRectF(0, 0, 1200, 850), font);
    }
}
BENCHMARK(BM_ChartPaint)->Unit(benchmark::kMillisecond);

// What `tarnell --render default.tnl out.png` does after the program has started.
void BM_RenderPngFile(benchmark::State& state) {
    const QString out = QDir::temp().filePath(QStringLiteral("tarnell-bench.png"));
    for (auto _ : state) {
        const PsyChart chart(DefaultChart());
        benchmark::DoNotOptimize(ovrel::tarnell::RenderChart(chart, out, QSize(1200, 850)));
    }
    QFile::remove(out);
}
BENCHMARK(BM_RenderPngFile)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
