#include <benchmark/benchmark.h>

#include "core/fluids/WaterSaturation.h"
#include "core/numerics/Solvers.h"
#include "core/fluids/Psychro.h"

namespace {

using namespace ovrel;

// Typical entering air of a cooling coil: 27 °C dry bulb, 50 % relative humidity.
const MoistAirState& Typical() {
    static const MoistAirState s = SetState(101.325, 27.0, 0.5, kDbRh);
    return s;
}

// SetState from the pair of the typical state's own values that the code names.
void BM_PsySetState(benchmark::State& state) {
    const int code = static_cast<int>(state.range(0));
    const char *xn = nullptr, *yn = nullptr;
    PsyPairFields(code, &xn, &yn);
    const MoistAirState s = Typical();
    MoistAirState in = s;
    for (auto _ : state) {
        benchmark::DoNotOptimize(in);
        benchmark::DoNotOptimize(AirState(in, code));
    }
    state.SetLabel(std::string(xn) + "," + yn);
}
BENCHMARK(BM_PsySetState)->DenseRange(0, 5)->Arg(7)->DenseRange(8, 19)->Arg(25)->Arg(26)
    ->DenseRange(28, 32);

void BM_PsyAirState15(benchmark::State& state) {
    MoistAirState in = Typical();
    for (auto _ : state) {
        benchmark::DoNotOptimize(in);
        benchmark::DoNotOptimize(AirState(in, kHaWa));
    }
}
BENCHMARK(BM_PsyAirState15);

void BM_PsyLeavingState(benchmark::State& state) {
    MoistAirState on = Typical();
    double dh = -20.0, bf = 0.12;
    for (auto _ : state) {
        double adp = 10.0;
        benchmark::DoNotOptimize(on);
        benchmark::DoNotOptimize(LeavingState(on, kCoilProcess, dh, bf, adp));
        benchmark::DoNotOptimize(adp);
    }
}
BENCHMARK(BM_PsyLeavingState);

void BM_PsyWetBulb(benchmark::State& state) {
    double db = 27.0, rh = 0.5;
    for (auto _ : state) {
        benchmark::DoNotOptimize(db);
        benchmark::DoNotOptimize(WetBulb(101.325, db, rh, kDbRh));
    }
}
BENCHMARK(BM_PsyWetBulb);

void BM_PsyApparatusDewPoint(benchmark::State& state) {
    const MoistAirState on = Typical();
    double adp = 10.0;
    const MoistAirState off = LeavingState(on, kCoilProcess, -20.0, 0.12, adp);
    for (auto _ : state) benchmark::DoNotOptimize(ApparatusDewPoint(on, off));
}
BENCHMARK(BM_PsyApparatusDewPoint);

void BM_SolversWaterSatPressure(benchmark::State& state) {
    double t = 12.5;
    for (auto _ : state) {
        benchmark::DoNotOptimize(t);
        benchmark::DoNotOptimize(WaterSatPressure(t));
    }
}
BENCHMARK(BM_SolversWaterSatPressure);

void BM_SolversSatAirEnthalpy(benchmark::State& state) {
    double t = 12.5;
    for (auto _ : state) {
        benchmark::DoNotOptimize(t);
        benchmark::DoNotOptimize(SatAirEnthalpy(t, 101.325));
    }
}
BENCHMARK(BM_SolversSatAirEnthalpy);

void BM_SolversPipeFrictionFactor(benchmark::State& state) {
    double Re = 2.5e4;
    for (auto _ : state) {
        int regime = 0;
        benchmark::DoNotOptimize(Re);
        benchmark::DoNotOptimize(PipeFrictionFactor(regime, false, Re, 0.008, 1.5e-6, 0.02));
    }
}
BENCHMARK(BM_SolversPipeFrictionFactor);

}  // namespace
