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

// The finned length spun up and down in turn: each step sets the value, applies the airflow
// rule, tells the document, solves and builds the summary.
void BM_FatEditorChange(benchmark::State& state) {
    TCoilDocument doc;
    FatEditor editor(doc);
    editor.Activate();
    bool up = true;
    for (auto _ : state) {
        editor.Spin(FatSpinControl::FinnedLength, up ? SpinDirection::Up : SpinDirection::Down);
        up = !up;
        benchmark::DoNotOptimize(editor.Summary().Lines.size());
    }
    // 1 when the last change solved and wrote the whole summary.
    state.counters["solved"] = editor.Summary().State == 0 && !editor.Summary().Failed;
    state.counters["lines"] = static_cast<double>(editor.Summary().Lines.size());
}
BENCHMARK(BM_FatEditorChange)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

// The rows spin walks 4 -> 5 -> 4: a change that moves the solve further.
void BM_FatEditorRowsChange(benchmark::State& state) {
    TCoilDocument doc;
    FatEditor editor(doc);
    editor.Activate();
    bool up = true;
    for (auto _ : state) {
        editor.Spin(FatSpinControl::Rows, up ? SpinDirection::Up : SpinDirection::Down);
        up = !up;
        benchmark::DoNotOptimize(editor.Summary().Lines.size());
    }
    state.counters["solved"] = editor.Summary().State == 0 && !editor.Summary().Failed;
}
BENCHMARK(BM_FatEditorRowsChange)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
