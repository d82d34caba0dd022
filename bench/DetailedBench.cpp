// Speed of the detailed tube-by-tube rating on the default coil document.

#include <benchmark/benchmark.h>

#include "core/coil/DocumentCoilAccess.h"
#include "core/coil/CoilDocument.h"
#include "core/coil/detailed/DetailedEvaporator.h"

namespace {

using ovrel::TCoilDocument;
using namespace ovrel::detailed;

DetailedConditions DefaultConditions(const TCoilDocument& doc) { return doc.Coil().DetailedCase(); }

// One engine rating the default coil again and again (its work space kept); range(0) is the
// number of segments per tube, range(1) 1 for a fixed saturation temperature.
void BM_DetailedRate(benchmark::State& state) {
    TCoilDocument doc;
    const DetailedConditions c = DefaultConditions(doc);
    DetailedSettings settings;
    settings.Segments = static_cast<int>(state.range(0));
    if (state.range(1) == 1) settings.Saturation = TSaturation::Fixed;
    DetailedEvaporator engine(settings);
    for (auto _ : state)
        benchmark::DoNotOptimize(
            engine.Rate(doc.Coil().Geometry, doc.Refrigerant().Properties(), c).Qt);
    state.counters["sweeps"] = engine.Result().Passes;
}
BENCHMARK(BM_DetailedRate)->Args({10, 0})->Args({10, 1})->Args({40, 0})->Unit(benchmark::kMicrosecond);

// Unequal circuits (56 tubes in 6 circuits): every circuit is followed.
void BM_DetailedRateUnequalCircuits(benchmark::State& state) {
    TCoilDocument doc;
    const DetailedConditions c = DefaultConditions(doc);
    ovrel::TFinAndTube g = doc.Coil().Geometry;
    g.SetCircuits(6);
    DetailedEvaporator engine;
    for (auto _ : state)
        benchmark::DoNotOptimize(engine.Rate(g, doc.Refrigerant().Properties(), c).Qt);
    state.counters["sweeps"] = engine.Result().Passes;
}
BENCHMARK(BM_DetailedRateUnequalCircuits)->Unit(benchmark::kMicrosecond);

// A face-area sizing of the default document for 20 kW by the detailed method (the document's
// "Coil Size" solve: the sizing's ratings, then the rating of the sized coil).
void BM_DetailedSizeFaceArea(benchmark::State& state) {
    TCoilDocument doc;
    doc.SetMethod(ovrel::CalcMethod::Detailed);
    doc.SetDesignDuty(20);
    doc.SetCalcMode(ovrel::cmCoilSize);
    for (auto _ : state) benchmark::DoNotOptimize(doc.Solve());
    state.counters["circuits"] = doc.Coil().GetCircuits();
    state.counters["high"] = doc.Coil().GetTubesHigh();
}
BENCHMARK(BM_DetailedSizeFaceArea)->Unit(benchmark::kMillisecond);

}  // namespace
