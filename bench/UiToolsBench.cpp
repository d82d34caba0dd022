// Speed of the fin and tube editor: one change (a value set, the coil solved, the summary
// written) must stay well inside one frame, so the summary follows the spin buttons; through
// the window the edits, the summary view and the repaint come on top.

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QToolButton>

#include <benchmark/benchmark.h>

#include "core/coil/CoilDocument.h"
#include "ui/tools/fintube/CircuitDrawing.h"
#include "ui/tools/fintube/CircuitPictures.h"
#include "ui/tools/fintube/FatEditor.h"
#include "ui/tools/fintube/FatForm.h"
#include "ui/tools/ToolWidgets.h"

namespace {

using ovrel::TCoilDocument;
using ovrel::ui::FatEditor;
using ovrel::ui::FatSpinControl;
using ovrel::ui::SpinDirection;
using ovrel::ui::TFatForm;

// The window benchmarks' application, on the offscreen platform unless another is set; made
// once and kept to the end of the run.
void EnsureApplication() {
    if (QApplication::instance() != nullptr) return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "ovrel_bench";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
    // The offscreen platform says at every layout that it keeps no window sizes.
    static const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext& context, const QString& text) {
            if (text.contains(QLatin1String("propagateSizeHints"))) return;
            if (previous) previous(type, context, text);
        });
}

// One spin button clicked up and down in turn (the argument names it): each click sets the
// value, applies the airflow rule, tells the document, solves and builds the summary.
void BM_FatEditorChange(benchmark::State& state) {
    const auto control = static_cast<FatSpinControl>(state.range(0));
    TCoilDocument doc;
    FatEditor editor(doc);
    editor.Activate();
    bool up = true;
    for (auto _ : state) {
        editor.Spin(control, up ? SpinDirection::Up : SpinDirection::Down);
        up = !up;
        benchmark::DoNotOptimize(editor.Summary().Lines.size());
    }
    // 1 when the last change solved and wrote the whole summary.
    state.counters["solved"] = editor.Summary().State == 0 && !editor.Summary().Failed;
    state.counters["lines"] = static_cast<double>(editor.Summary().Lines.size());
}
BENCHMARK(BM_FatEditorChange)
    ->ArgName("control")
    ->Arg(static_cast<int>(FatSpinControl::FinnedLength))
    ->Arg(static_cast<int>(FatSpinControl::Rows))
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

// The same change through the window: a click of the spin's button, the edits and the summary
// view shown again, the pending events (the repaint) handled.
void BM_FatFormChange(benchmark::State& state) {
    EnsureApplication();
    const auto control = static_cast<FatSpinControl>(state.range(0));
    TCoilDocument doc;
    TFatForm form;
    form.Open(doc);
    form.show();
    QApplication::processEvents();
    bool up = true;
    for (auto _ : state) {
        auto* spin = form.Spin(control);
        (up ? spin->UpButton() : spin->DownButton())->click();
        up = !up;
        QApplication::processEvents();
    }
    state.counters["solved"] = form.Editor()->Summary().State == 0 && !form.Editor()->Summary().Failed;
}
BENCHMARK(BM_FatFormChange)
    ->ArgName("control")
    ->Arg(static_cast<int>(FatSpinControl::FinnedLength))
    ->Arg(static_cast<int>(FatSpinControl::Rows))
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

// The circuit pictures are drawn when asked instead of installed: one picture drawn (the
// argument: rows, at 8 tubes a circuit), drawn and made the PNG the summary shows, and asked
// again (kept from the first time), as the fin and tube editor's picture link does.
void BM_CircuitPictureDraw(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(ovrel::ui::DrawCircuitPicture(rows, 8, false).data());
}
BENCHMARK(BM_CircuitPictureDraw)->ArgName("rows")->Arg(1)->Arg(4)->Arg(12)->Unit(benchmark::kMillisecond);

void BM_CircuitPictureDrawAndEncode(benchmark::State& state) {
    EnsureApplication();
    for (auto _ : state) {
        const std::vector<unsigned char> rgb = ovrel::ui::DrawCircuitPicture(4, 8, false);
        const QImage image(rgb.data(), 240, 220, 240 * 3, QImage::Format_RGB888);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        benchmark::DoNotOptimize(bytes.size());
    }
}
BENCHMARK(BM_CircuitPictureDrawAndEncode)->Unit(benchmark::kMillisecond);

void BM_CircuitPictureCached(benchmark::State& state) {
    EnsureApplication();
    ovrel::ui::DrawnCircuitPictureUrl(4, 8, false);
    for (auto _ : state) benchmark::DoNotOptimize(ovrel::ui::DrawnCircuitPictureUrl(4, 8, false).size());
}
BENCHMARK(BM_CircuitPictureCached)->Unit(benchmark::kMicrosecond);

}  // namespace
