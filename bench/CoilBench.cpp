// Speed of the evaporator rating and sizing on the default coil document.

#include <benchmark/benchmark.h>

#include "core/coil/DocumentCoilAccess.h"
#include "core/coil/CoilDocument.h"

namespace {

using ovrel::TCoilDocument;

// Repeated solves of the same inputs; each starts from the same values (a heat flux of
// 10 kW/m2), as a solve of a new document does.
void BM_CoilSolve(benchmark::State& state) {
    TCoilDocument doc;
    for (auto _ : state) benchmark::DoNotOptimize(ovrel::DocumentCoilAccess::Coil(doc).Solve());
    state.counters["passes"] = doc.Coil().Passes();
}
BENCHMARK(BM_CoilSolve);

// A new document with its defaults, then one solve: the work of one batch case.
void BM_CoilDocumentRate(benchmark::State& state) {
    for (auto _ : state) {
        TCoilDocument doc;
        benchmark::DoNotOptimize(doc.Solve());
    }
}
BENCHMARK(BM_CoilDocumentRate);

void BM_CoilSizeFaceArea20kW(benchmark::State& state) {
    TCoilDocument doc;
    for (auto _ : state) {
        state.PauseTiming();
        doc.SetModel("544 920 4r 12f 7c");
        state.ResumeTiming();
        benchmark::DoNotOptimize(ovrel::DocumentCoilAccess::Coil(doc).SizeFaceArea(0, 20));
    }
}
BENCHMARK(BM_CoilSizeFaceArea20kW)->Unit(benchmark::kMicrosecond);

void BM_CoilSizeRowsAndFins20kW(benchmark::State& state) {
    TCoilDocument doc;
    for (auto _ : state) {
        state.PauseTiming();
        doc.SetModel("544 920 4r 12f 7c");
        state.ResumeTiming();
        benchmark::DoNotOptimize(ovrel::DocumentCoilAccess::Coil(doc).SizeRowsAndFins(0, 20));
    }
}
BENCHMARK(BM_CoilSizeRowsAndFins20kW)->Unit(benchmark::kMicrosecond);

void BM_CoilSimulateSections(benchmark::State& state) {
    TCoilDocument doc;
    doc.Solve();
    double total = 0;
    for (auto _ : state) {
        ovrel::DocumentCoilAccess::Coil(doc).SimulateSections(total);
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_CoilSimulateSections)->Unit(benchmark::kMicrosecond);

}  // namespace
