// Speed of the fin and tube editor: one change (a value set, the coil solved, the summary
// written) must stay well inside one frame, so the summary follows the spin buttons.

#include <benchmark/benchmark.h>

#include "core/coil/CoilDocument.h"
#include "ui/tools/FatEditor.h"

namespace {

using ovrel::TCoilDocument;
using ovrel::ui::FatEditor;
using ovrel::ui::FatSpinControl;
using ovrel::ui::SpinDirection;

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

}  // namespace
