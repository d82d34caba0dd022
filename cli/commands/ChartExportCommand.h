#pragma once
// export-chart as a typed call: opens a data file, solves its coil and writes the chart export
// (the file properties, the barometric pressure, the entering and leaving air as two nodes and
// the coil's process with its air mass flow) for the psychrometric chart program.

#include <optional>
#include <string>

namespace ovrel::cli {

struct ChartExportRequest {
    // The data file; "-" stands for the data file's bytes in `document_text` (standard input
    // of the command line).
    std::string document;
    std::optional<std::string> document_text;
    // The chart file (default: the document's name with .tnl); "-": the chart file's bytes go
    // into the result instead of a file.
    std::optional<std::string> out;
};

struct ChartExportResult {
    std::string out;   // the chart file written; "" when it went into `text`
    std::string text;  // the chart file's bytes, for an out of "-"
};

// The document from stdin without an out, a data file that cannot be opened, a coil that
// cannot be solved, or a chart file that cannot be written (the data file itself among them)
// raise the project's errors with the command line's messages.
ChartExportResult ExportChart(const ChartExportRequest& request);

}  // namespace ovrel::cli
