// The entry grid's rows without the window: loading a window's row specifications, and the
// base-unit value of a numeric row read from and written into its cell.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "ui/grid/logic/EntryRows.h"

namespace {

using ovrel::ui::EntryRows;

// Sixty rows of the kinds an input window declares.
std::vector<std::string> SixtyLines() {
    const char* kinds[] = {
        "Barometer %d; %%0.3f; kPa; PE; 70; 120",
        "On Coil %d; %%0.1f/%%0.1f; °C; PE; -30; 45",
        "Air Volume %d; %%0.3f; m³/s; NPE; 0.1; 20",
        "Calculate %d; enum; ; Cooling Duty; Coil Size",
        "Rows %d; %%d; ; Spin; 1; 12",
        "Defrost %d; check",
    };
    std::vector<std::string> lines{"Property; Value; Units"};
    for (int i = 0; i < 60; ++i) {
        char line[96];
        std::snprintf(line, sizeof line, kinds[i % 6], i);
        lines.emplace_back(line);
    }
    return lines;
}

void BM_GridLoadSixtyRows(benchmark::State& state) {
    const auto lines = SixtyLines();
    ovrel::SilentNotifier silent;
    EntryRows rows(&silent);
    for (auto _ : state) {
        rows.SetLines(lines);
        benchmark::DoNotOptimize(rows.RowCount());
    }
}
BENCHMARK(BM_GridLoadSixtyRows);

// A row in a unit other than its base unit (l/s shown, m³/s held).
EntryRows& AirVolumeRows() {
    static EntryRows rows = [] {
        EntryRows r;
        r.SetLines({"Property; Value; Units", "Air Volume; %0.3f; m³/s; NPE; 0.1; 20"});
        r.SetRowUnits(1, ovrel::utAirFlowPrim, 0, 1, ovrel::ui::ft_Fixed, 3, 0);
        return r;
    }();
    return rows;
}

void BM_GridSetValueNumber(benchmark::State& state) {
    EntryRows& rows = AirVolumeRows();
    double v = 1.25;
    for (auto _ : state) {
        rows.SetValue(1, 1, v);
        v += 1e-6;
    }
}
BENCHMARK(BM_GridSetValueNumber);

// Reading a typed number back: the cell text is cleaned, read and converted.
void BM_GridGetValueTypedNumber(benchmark::State& state) {
    EntryRows& rows = AirVolumeRows();
    rows.SetCell(1, 1, "1 250.5");
    for (auto _ : state) benchmark::DoNotOptimize(rows.GetValue(1, 1));
}
BENCHMARK(BM_GridGetValueTypedNumber);

}  // namespace
