#include <benchmark/benchmark.h>

#include "io/Format.h"

namespace {

void BM_FormatFixed(benchmark::State& state) {
    double v = 3.14159;
    for (auto _ : state) benchmark::DoNotOptimize(ovrel::Format("%0.3f", v));
}
BENCHMARK(BM_FormatFixed);

// A row's number: the text form, and the same written into a buffer.
void BM_FormatRoundTrip(benchmark::State& state) {
    double v = 0.22799240359617784;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ovrel::FormatRoundTrip(v));
        v += 1e-9;
    }
}
BENCHMARK(BM_FormatRoundTrip);

void BM_FormatRoundTripTo(benchmark::State& state) {
    double v = 0.22799240359617784;
    char buf[ovrel::kRoundTripChars];
    for (auto _ : state) {
        benchmark::DoNotOptimize(ovrel::FormatRoundTripTo(buf, buf + sizeof buf, v));
        benchmark::ClobberMemory();
        v += 1e-9;
    }
}
BENCHMARK(BM_FormatRoundTripTo);

void BM_ParseDouble(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(ovrel::ParseDouble("101.325"));
}
BENCHMARK(BM_ParseDouble);

}  // namespace
