// Speed of the evaporator rating and sizing on the default coil document.

#include <benchmark/benchmark.h>

#include "core/coil/CoilDocument.h"

namespace {

using ovrel::TCoilDocument;

// Repeated solves of the same inputs; each starts from the same values (a heat flux of
// 10 kW/m2), as a solve of a new document does.
void BM_CoilSolve(benchmark::State& state) {
    TCoilDocument doc;
    for (auto _ : state) benchmark::DoNotOptimize(doc.Coil().Solve());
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

// A new document by copying a prototype, then one solve: the batch's way of building a case.
void BM_CoilDocumentCopyRate(benchmark::State& state) {
    const TCoilDocument prototype;
    for (auto _ : state) {
        TCoilDocument doc(prototype);
        benchmark::DoNotOptimize(doc.Solve());
    }
}
BENCHMARK(BM_CoilDocumentCopyRate);

// Building a document, and copying one.
void BM_CoilDocumentBuild(benchmark::State& state) {
    for (auto _ : state) {
        TCoilDocument doc;
        benchmark::DoNotOptimize(&doc);
    }
}
BENCHMARK(BM_CoilDocumentBuild);

void BM_CoilDocumentCopy(benchmark::State& state) {
    const TCoilDocument prototype;
    for (auto _ : state) {
        TCoilDocument doc(prototype);
        benchmark::DoNotOptimize(&doc);
    }
}
BENCHMARK(BM_CoilDocumentCopy);

void BM_CoilSizeFaceArea20kW(benchmark::State& state) {
    TCoilDocument doc;
    for (auto _ : state) {
        state.PauseTiming();
        doc.SetModel("544 920 4r 12f 7c");
        state.ResumeTiming();
        benchmark::DoNotOptimize(doc.Coil().SizeFaceArea(0, 20));
    }
}
BENCHMARK(BM_CoilSizeFaceArea20kW)->Unit(benchmark::kMicrosecond);

void BM_CoilSizeRowsAndFins20kW(benchmark::State& state) {
    TCoilDocument doc;
    for (auto _ : state) {
        state.PauseTiming();
        doc.SetModel("544 920 4r 12f 7c");
        state.ResumeTiming();
        benchmark::DoNotOptimize(doc.Coil().SizeRowsAndFins(0, 20));
    }
}
BENCHMARK(BM_CoilSizeRowsAndFins20kW)->Unit(benchmark::kMicrosecond);

void BM_CoilSimulateSections(benchmark::State& state) {
    TCoilDocument doc;
    doc.Solve();
    double total = 0;
    for (auto _ : state) {
        doc.Coil().SimulateSections(total);
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_CoilSimulateSections)->Unit(benchmark::kMicrosecond);

}  // namespace
