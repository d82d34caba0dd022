// ovrel-cli export-chart: the chart export of a saved document, the file that the psychrometric
// chart program opens.

#include <string>

#include "cli/CommandLine.h"
#include "cli/Commands.h"
#include "cli/DocumentReport.h"
#include "cli/RateOptions.h"
#include "cli/StandardStreams.h"
#include "core/coil/ChartExport.h"
#include "io/Error.h"
#include "io/SafeText.h"

namespace ovrel::cli {

int RunExportChart(const Args& args) {
    const OptionDef options[] = {
        {"out", 1, "FILE", "write the chart file here (default: the document's name with .tnl; - for stdout)"},
        kHelpOption,
    };
    CommandLine cl(args, options, 1);
    if (cl.Has("help")) {
        Print(HelpText("export-chart", "DOC.dqx [--out FILE.tnl]",
                       "Opens a data file, solves its coil and writes the chart export: the file "
                       "properties, the\nbarometric pressure, the entering and leaving air as two "
                       "nodes and the coil's process\nwith its air mass flow, for the psychrometric "
                       "chart program (tarnell FILE.tnl, or\ntarnell --render FILE.tnl OUT.png). "
                       "The file replaces an older chart file whole; the data\nfile itself and "
                       "any other file are refused and left as they are. The name is printed.\n"
                       "DOC.dqx - reads the data file from stdin (with --out); --out - writes the "
                       "chart file to stdout.",
                       options));
        return 0;
    }
    if (cl.positional().size() != 1) throw UsageError("give the name of the data file to export");
    const std::string file = cl.positional().front();
    // A data file from standard input has no name to give the chart file one.
    if (IsStandardStream(file) && !cl.Has("out"))
        throw UsageError("give --out FILE (or --out - for stdout) when the data file comes from stdin");
    TFileProps props;
    DocumentOpenResult opened;
    auto doc = OpenDocumentFile(file, props, opened);
    if (SolveDocument(*doc) != 0 || !doc->Solved())
        throw Error("the coil of \"" + file + "\" could not be solved; nothing was written");
    // "--out -": the chart file goes to standard output (and its name is not printed).
    const std::string out = cl.Value("out", ChartExportFileName(file));
    if (IsStandardStream(out)) {
        StandardOutputFile chart("chart.tnl");
        WriteChartExport(chart.path(), ChartExportOf(*doc, props), file);
        chart.Send();
        return 0;
    }
    WriteChartExport(out, ChartExportOf(*doc, props), file);
    Print(TerminalText(out + "\n"));
    return 0;
}

}  // namespace ovrel::cli
