// Throughput of batch rating on 1, 4 and all cores: cases of several refrigerants, coils and
// airflows, each a new document solved once, spread over threads as ovrel-cli rate --batch
// --jobs N does. Measured in real time (items_per_second are cases per second).
// BM_BatchPipeline runs CSV lines of varied cases (makers, refrigerants, air, rows, velocities,
// as bench/make_batch_cases.py writes them) through the batch pipeline: read, split, rated,
// formatted and joined in order, as rate --batch does short of writing to a file.

#include <benchmark/benchmark.h>

#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "cli/Parallel.h"
#include "cli/commands/RateCommand.h"
#include "io/CsvBatchReader.h"
#include "io/Format.h"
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

// The CSV lines of bench/make_batch_cases.py, without its header.
const std::string& PipelineInput() {
    static const std::string text = [] {
        const char* makers[] = {"Typical", "Dorvane", "ZQ"};
        const char* refrigerants[] = {"R22", "R134a", "R410A", "R407C", "R717"};
        const char* airs[] = {"27/19", "24/17", "30/22", "26/18.5", "22/15", "32/23.5", "25"};
        const int coils[][5] = {{544, 920, 4, 12, 7}, {305, 610, 2, 8, 2}, {1000, 2000, 6, 14, 20},
                                {600, 900, 4, 10, 8}, {800, 1500, 3, 12, 10}, {450, 700, 8, 10, 6}};
        std::string t;
        for (int i = 0; i < 60000; ++i) {
            const int* c = coils[(i / 15) % 6];
            const int rows = 1 + (c[2] + i / 90) % 8;
            t += ovrel::Format("%s,%d %d %dr %df %dc,%s,%s,%s,%s\n", makers[i % 3], c[0], c[1], rows,
                               c[3], c[4], refrigerants[i % 5], airs[(i / 3) % 7],
                               ovrel::FormatFixed(1.5 + 0.1 * (i % 21), 1),
                               ovrel::FormatGeneral(-5 + (i * 7) % 17 * 0.5, 6));
        }
        return t;
    }();
    return text;
}

void BM_BatchPipeline(benchmark::State& state) {
    InstallCoilMakers();
    using cli::RateField;
    const RateField columns[] = {RateField::Maker, RateField::Model, RateField::Refrigerant,
                                 RateField::AirOn, RateField::Velocity, RateField::Evap};
    const cli::WorkerPool::Lease pool = cli::WorkerPool::Shared(static_cast<unsigned>(state.range(0)));
    std::vector<std::vector<std::string>> fields(pool->Size());
    std::size_t cases = 0;
    for (auto _ : state) {
        std::istringstream in(PipelineInput());
        CsvBatchReader reader(in);
        std::string out;
        cli::RunBatchPipeline(
            *pool, [&](RawBatchLine& line) { return reader.NextRaw(line); },
            [&](cli::BatchItem& k, unsigned w) {
                std::vector<std::string>& f = fields[w];
                k.row.clear();
                k.error = reader.SplitFields(k.line.Text, f);
                cli::RateRequest c;
                try {
                    for (std::size_t n = 0; n < f.size(); ++n) cli::SetText(c, columns[n], f[n]);
                    auto doc = cli::MakeDocument(c);
                    doc->Solve();
                    const cli::Rating r = cli::Collect(*doc);
                    for (double v : {r.Qt, r.Qs, r.SHR, r.ADP, r.BypassFactor, r.CondensateRate,
                                     r.AirDP, r.FluidDP, r.mr}) {
                        k.row += ',';
                        AppendRoundTrip(k.row, v);
                    }
                } catch (const std::exception& e) {
                    k.error = e.what();
                }
            },
            [&](const cli::BatchItem& k) {
                out += k.row;
                out += '\n';
                ++cases;
            });
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(static_cast<int64_t>(cases));
}
BENCHMARK(BM_BatchPipeline)
    ->Arg(1)
    ->Arg(2)
    ->Arg(8)
    ->Arg(static_cast<int>(std::max(1u, std::thread::hardware_concurrency())))
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
