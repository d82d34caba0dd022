// Speed of the evaporator rating and sizing on the default coil document.

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>

#include "core/coil/DocumentCoilAccess.h"
#include "core/coil/CoilDocument.h"
#include "core/fluids/RefrigLib.h"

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

// The suction pipe size of a solved coil's flows (0.005 ... 3 kg/s): the search from the size
// the explicit friction factor points to, and the scan of every size with the iterated factor
// that it replaces (the measure of what it saves).
template <bool kScan>
void PipeSizes(benchmark::State& state) {
    TCoilDocument doc;
    doc.Solve();
    const ovrel::TRefrigProperties& lib = doc.Refrigerant().Properties();
    const double te = doc.Refrigerant().GetTemperature();
    double m = 0.005;
    for (auto _ : state) {
        benchmark::DoNotOptimize(kScan ? ovrel::SuctionPipeSizeByScan(lib, te, 7.5, m)
                                       : ovrel::SuctionPipeSize(lib, te, 7.5, m));
        m = m > 3 ? 0.005 : m * 1.07;
    }
}
void BM_SuctionPipeSize(benchmark::State& state) { PipeSizes<false>(state); }
void BM_SuctionPipeScanEverySize(benchmark::State& state) { PipeSizes<true>(state); }
BENCHMARK(BM_SuctionPipeSize);
BENCHMARK(BM_SuctionPipeScanEverySize);

}  // namespace
