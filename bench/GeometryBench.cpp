#include <benchmark/benchmark.h>

#include "core/geometry/Designation.h"
#include "core/geometry/FinAndTube.h"

namespace {

// One full recalculation of the default coil, the designation text included.
void BM_GeometryRecalculate(benchmark::State& state) {
    ovrel::TFinAndTube g("Default", "544 x 720 4r 12f  (14c)", ovrel::kDX, 4);
    for (auto _ : state) {
        g.Recalculate();
        benchmark::DoNotOptimize(g.SurfaceEfficiency());
    }
}
BENCHMARK(BM_GeometryRecalculate);

void BM_GeometryParseDesignation(benchmark::State& state) {
    ovrel::CoilSize size{};
    int code = 0;
    for (auto _ : state) {
        ovrel::ParseDesignation("544 x 720 4r 12f  (14c)", size, code);
        benchmark::DoNotOptimize(size);
        benchmark::DoNotOptimize(code);
    }
}
BENCHMARK(BM_GeometryParseDesignation);

void BM_GeometryFormatDesignation(benchmark::State& state) {
    const ovrel::CoilSize size{0.5334, 0.74, 4, 10, 7};
    for (auto _ : state) benchmark::DoNotOptimize(ovrel::FormatDesignation(size));
}
BENCHMARK(BM_GeometryFormatDesignation);

}  // namespace
