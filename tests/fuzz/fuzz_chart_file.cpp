// Fuzz target: reading a psychrometric chart file (".tnl") as the chart program does, working
// out the moist-air state of each node at the file's pressure as the chart draws it, then
// writing what was read and reading it back: a chart that reads writes a file that reads, with
// the same nodes and processes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/fluids/Psychro.h"
#include "io/ChartFile.h"
#include "io/Error.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    ovrel::TChartFile chart;
    try {
        chart = ovrel::ReadChartFileText(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const ovrel::ReadError&) {
        return 0;
    }
    for (const auto& n : chart.Nodes) ovrel::SetState(chart.Pressure, n.Db, n.Wb, ovrel::kDbWb);

    ovrel::TChartFile back;
    try {
        back = ovrel::ReadChartFileText(ovrel::ChartFileText(chart));
    } catch (const ovrel::ReadError&) {
        __builtin_trap();  // the writer made a file its reader refuses
    }
    if (back.Nodes.size() != chart.Nodes.size() || back.Processes.size() != chart.Processes.size())
        __builtin_trap();
    for (size_t i = 0; i < chart.Nodes.size(); ++i)
        if (back.Nodes[i].Name != chart.Nodes[i].Name || back.Nodes[i].Note != chart.Nodes[i].Note)
            __builtin_trap();
    for (size_t i = 0; i < chart.Processes.size(); ++i)
        if (back.Processes[i].From != chart.Processes[i].From || back.Processes[i].To != chart.Processes[i].To)
            __builtin_trap();
    return 0;
}
