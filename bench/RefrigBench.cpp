// The refrigerant property functions the evaporator solve calls most, on R410A of the shipped
// database, over evaporating temperatures -30..+10 C.

#include <benchmark/benchmark.h>

#include <string>

#include "core/fluids/Fluid.h"
#include "core/fluids/RefrigLib.h"

namespace {

using ovrel::TRefrigLib;

TRefrigLib& Library() {
    static TRefrigLib lib(std::string(OVREL_SOURCE_DATA_DIR) + "/Common Files/RefLib8.rdf");
    lib.SelectRefrigerant("R410A");
    return lib;
}

// A temperature that changes every call, so nothing is folded away.
double NextT(double& t) {
    t += 0.37;
    if (t > 10) t -= 40;
    return t;
}

void BM_SatPressure(benchmark::State& state) {
    const TRefrigLib& lib = Library();
    double t = -30;
    for (auto _ : state) benchmark::DoNotOptimize(lib.SatPressure(NextT(t)));
}
BENCHMARK(BM_SatPressure);

void BM_SatTemperature(benchmark::State& state) {
    const TRefrigLib& lib = Library();
    double p = 3e5;
    for (auto _ : state) {
        p = p > 1e6 ? 3e5 : p + 1234.5;
        benchmark::DoNotOptimize(lib.SatTemperature(p));
    }
}
BENCHMARK(BM_SatTemperature);

void BM_VapourEnthalpy(benchmark::State& state) {
    const TRefrigLib& lib = Library();
    double t = -30;
    for (auto _ : state) {
        double te = NextT(t);
        benchmark::DoNotOptimize(lib.VapourEnthalpy(te, te + 7.5));
    }
}
BENCHMARK(BM_VapourEnthalpy);

void BM_SatVapourEnthalpy(benchmark::State& state) {
    const TRefrigLib& lib = Library();
    double t = -30;
    for (auto _ : state) benchmark::DoNotOptimize(lib.SatVapourEnthalpy(NextT(t)));
}
BENCHMARK(BM_SatVapourEnthalpy);

void BM_LiquidEnthalpy(benchmark::State& state) {
    const TRefrigLib& lib = Library();
    double t = -30;
    for (auto _ : state) benchmark::DoNotOptimize(lib.LiquidEnthalpy(NextT(t) + 40));
}
BENCHMARK(BM_LiquidEnthalpy);

void BM_VapourVolume(benchmark::State& state) {
    const TRefrigLib& lib = Library();
    double t = -30;
    for (auto _ : state) {
        double te = NextT(t);
        benchmark::DoNotOptimize(lib.VapourVolume(lib.SatPressure(te), te + 7.5));
    }
}
BENCHMARK(BM_VapourVolume);

void BM_VapourViscosity(benchmark::State& state) {
    const TRefrigLib& lib = Library();
    double t = -30;
    for (auto _ : state) benchmark::DoNotOptimize(lib.VapourViscosity(NextT(t)));
}
BENCHMARK(BM_VapourViscosity);

// One pass of the solve loop's property refresh (SetTemperature + UpdateProperties).
void BM_BoilingRefrigSetTemperature(benchmark::State& state) {
    ovrel::OpenRefrigLib(std::string(OVREL_SOURCE_DATA_DIR) + "/Common Files/RefLib8.rdf");
    ovrel::TBoilingRefrig fluid("Boiling Refrig", "R410A", 0);
    double t = -30;
    for (auto _ : state) {
        fluid.SetTemperature(NextT(t));
        benchmark::DoNotOptimize(fluid.hfg);
    }
}
BENCHMARK(BM_BoilingRefrigSetTemperature);

// Changing the refrigerant: a section read from the database held in memory.
void BM_SelectRefrigerant(benchmark::State& state) {
    TRefrigLib& lib = Library();
    bool flip = false;
    for (auto _ : state) {
        lib.SelectRefrigerant(flip ? "R410A" : "R134a");
        flip = !flip;
    }
    lib.SelectRefrigerant("R410A");
}
BENCHMARK(BM_SelectRefrigerant);

}  // namespace
