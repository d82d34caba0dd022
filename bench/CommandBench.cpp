// The typed rate command: a request in and a result out, and the result written as the JSON
// text of rate --json (what ovrel.rate adds besides the Python objects is the conversion of
// its keyword arguments). Compare with the document's own benchmarks for the solve alone.

#include <benchmark/benchmark.h>

#include "cli/Json.h"
#include "cli/commands/RateCommand.h"

namespace {

using namespace ovrel;
using namespace ovrel::cli;

RateRequest Request() {
    RateRequest r;
    SetNumber(r, RateField::Velocity, 2.7);
    SetNumber(r, RateField::Evap, 5.5);
    return r;
}

// A whole rating: the document built from the request, solved, its results collected.
void BM_RateCommand(benchmark::State& state) {
    const RateRequest request = Request();
    for (auto _ : state) benchmark::DoNotOptimize(Rate(request));
}
BENCHMARK(BM_RateCommand);

// Its parts.
void BM_RateCommandMakeDocument(benchmark::State& state) {
    const RateRequest request = Request();
    for (auto _ : state) benchmark::DoNotOptimize(MakeDocument(request));
}
BENCHMARK(BM_RateCommandMakeDocument);

void BM_RateCommandCollect(benchmark::State& state) {
    auto doc = MakeDocument(Request());
    SolveDocument(*doc);
    for (auto _ : state) {
        RateResult r;
        r.inputs = InputsOf(*doc);
        r.rated = DetailsOf(*doc, Collect(*doc));
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_RateCommandCollect);

// The result as rate --json writes it.
void BM_RateCommandJson(benchmark::State& state) {
    const RateResult result = Rate(Request());
    for (auto _ : state) {
        JsonWriter j;
        WriteRateResult(j, result);
        benchmark::DoNotOptimize(j.str());
    }
}
BENCHMARK(BM_RateCommandJson);

}  // namespace
