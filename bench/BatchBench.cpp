// Throughput of batch rating on 1, 4 and all cores: cases of several refrigerants, coils and
// airflows, each a new document solved once, spread over threads as ovrel-cli rate --batch
// --jobs N does. Measured in real time (items_per_second are cases per second).

#include <benchmark/benchmark.h>

#include <string>
#include <thread>
#include <vector>

#include "cli/Parallel.h"
#include "core/coil/CoilDocument.h"
#include "core/geometry/CoilMakers.h"

namespace {

using namespace ovrel;

struct BatchCase {
    std::string refrigerant, model, air_on;
    double velocity, te;
};

const std::vector<BatchCase>& Cases() {
    static const std::vector<BatchCase> cases = [] {
        const char* refrigerants[] = {"R22", "R134a", "R410A", "R407C", "R717"};
        const char* models[] = {"544 920 4r 12f 7c", "305 x 610 2r 8f 2c", "1000 2000 6r 14f 20c",
                                "600 x 900 4r 10f 8c"};
        std::vector<BatchCase> v;
        for (int i = 0; i < 1000; ++i)
            v.push_back({refrigerants[i % 5], models[i % 4], i % 2 ? "27/19" : "24/17",
                         1.5 + 0.1 * (i % 20), -5.0 + i % 15});
        return v;
    }();
    return cases;
}

double Rate(const BatchCase& k) {
    CoilDocumentDefaults d;
    d.RNumber = k.refrigerant;
    d.CoilModel = k.model;
    d.AirVelocity = k.velocity;
    d.Suction = k.te;
    TCoilDocument doc(d);
    doc.SetAirOn(k.air_on);
    doc.Solve();
    return doc.Coil().Qt;
}

void BM_BatchRate(benchmark::State& state) {
    InstallCoilMakers();
    const auto& cases = Cases();
    const unsigned jobs = static_cast<unsigned>(state.range(0));
    std::vector<double> qt(cases.size());
    for (auto _ : state) {
        cli::ParallelFor(cases.size(), jobs, [&](size_t i) { qt[i] = Rate(cases[i]); });
        benchmark::DoNotOptimize(qt.data());
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * cases.size()));
}
BENCHMARK(BM_BatchRate)
    ->Arg(1)
    ->Arg(4)
    ->Arg(static_cast<int>(std::max(1u, std::thread::hardware_concurrency())))
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
