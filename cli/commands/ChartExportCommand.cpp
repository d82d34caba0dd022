// export-chart as a typed call.

#include "cli/commands/ChartExportCommand.h"

#include "cli/CommandLine.h"
#include "cli/DocumentReport.h"
#include "cli/StandardStreams.h"
#include "cli/commands/RateCommand.h"
#include "core/coil/ChartExport.h"
#include "io/Error.h"

namespace ovrel::cli {

ChartExportResult ExportChart(const ChartExportRequest& request) {
    const std::string& file = request.document;
    // A data file from standard input has no name to give the chart file one.
    if (IsStandardStream(file) && !request.out)
        throw UsageError("give --out FILE (or --out - for stdout) when the data file comes from stdin");
    TFileProps props;
    DocumentOpenResult opened;
    auto doc = OpenDocumentFile(file, props, opened,
                                request.document_text ? &*request.document_text : nullptr);
    if (SolveDocument(*doc) != 0 || !doc->Solved())
        throw Error("the coil of \"" + file + "\" could not be solved; nothing was written");
    ChartExportResult r;
    const std::string out = request.out.value_or(ChartExportFileName(file));
    if (IsStandardStream(out)) {
        // The chart writer writes files (atomically, by name): a file of its own, read back.
        StandardOutputFile chart("chart.tnl");
        WriteChartExport(chart.path(), ChartExportOf(*doc, props), file);
        r.text = chart.Bytes();
        return r;
    }
    WriteChartExport(out, ChartExportOf(*doc, props), file);
    r.out = out;
    return r;
}

}  // namespace ovrel::cli
