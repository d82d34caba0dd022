#include <benchmark/benchmark.h>

#include "io/Format.h"

namespace {

void BM_FormatFixed(benchmark::State& state) {
    double v = 3.14159;
    for (auto _ : state) benchmark::DoNotOptimize(ovrel::Format("%0.3f", v));
}
BENCHMARK(BM_FormatFixed);

void BM_ParseDouble(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(ovrel::ParseDouble("101.325"));
}
BENCHMARK(BM_ParseDouble);

}  // namespace
