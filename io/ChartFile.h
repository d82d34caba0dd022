#pragma once
// The psychrometric chart file (".tnl"): the air states and processes that the chart program
// draws, written by the coil's chart export and read by the chart program.
//
// A text file, one item a line, lines ended by CR LF; texts stand between single quotes:
//   'Tarnell 1.0 data file'                     the header
//   'project name', 'project number'            the file properties, as TFileProps::ExportLines
//   n, then n quoted description lines
//   'author', 'company', 'dd mm yyyy'
//   101.325                                     barometric pressure, kPa, "%0.3f"
//   5.00, 35.00, 0.00100, 0.02000               the chart's dry-bulb (°C) and moisture-content
//                                               (kg/kg) limits, "%0.2f, %0.2f, %0.5f, %0.5f"
//   'Node1', 'On', 25.000, 17.000, ''           nodes: name, label, dry bulb, wet bulb (°C), note
//   'Process1', 'Coil', 'Node1', 'Node2', 1.2345, ''
//                                               processes: name, label, from node, to node,
//                                               air mass flow (kg/s, "%0.4f"), note
// Nodes and processes may come in any number and order after the limits line.

#include <string>
#include <string_view>
#include <vector>

#include "io/FileProps.h"

namespace ovrel {

inline constexpr std::string_view kChartFileHeader = "'Tarnell 1.0 data file'";
inline constexpr std::string_view kChartFileExtension = ".tnl";

struct TChartNode {
    std::string Name;
    std::string Label;
    double Db = 0;  // °C
    double Wb = 0;  // °C
    std::string Note;
    bool operator==(const TChartNode&) const = default;
};

struct TChartProcess {
    std::string Name;
    std::string Label;
    std::string From;  // node names
    std::string To;
    double AirMassflow = 0;  // kg/s
    std::string Note;
    bool operator==(const TChartProcess&) const = default;
};

// The chart's limits: dry bulb on the horizontal axis, moisture content on the vertical.
struct TChartRanges {
    double DbMin = 5;
    double DbMax = 35;
    double WaMin = 0.001;
    double WaMax = 0.02;
    bool operator==(const TChartRanges&) const = default;
};

struct TChartFile {
    TFileProps Props;
    double Pressure = 101.325;  // kPa
    TChartRanges Ranges;
    std::vector<TChartNode> Nodes;
    std::vector<TChartProcess> Processes;

    // The node of that name, or nullptr.
    const TChartNode* FindNode(std::string_view name) const;
};

// The whole file text, every line ended by CR LF.
std::string ChartFileText(const TChartFile& chart);

// Reads a chart file's text (lines may end with CR LF or LF alone; blank lines at the end are
// ignored). Raises ovrel::ReadError "line N: ..." naming the first line that does not read: a
// wrong header, a missing or unquoted text, a count or number that does not read, a date that
// does not exist, a pressure not above 0 or limits whose minimum is not below their maximum
// (both as the writer writes them, so that what reads is written as a file that reads), a
// node or process line of the wrong form, a duplicate node name, a process joining a node the
// file does not hold, or more than 10000 nodes and processes.
TChartFile ReadChartFileText(std::string_view text);
// Reads the file; raises ovrel::FileError when it cannot be read or is larger than a data file
// may be, ReadError as above.
TChartFile ReadChartFile(const std::string& path);

}  // namespace ovrel
