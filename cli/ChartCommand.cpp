// ovrel-cli export-chart: the chart export of a saved document, the file that the psychrometric
// chart program opens; options into the typed call of cli/commands/ChartExportCommand.h.

#include <string>

#include "cli/CommandLine.h"
#include "cli/Commands.h"
#include "cli/StandardStreams.h"
#include "cli/commands/ChartExportCommand.h"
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
    ChartExportRequest request;
    request.document = cl.positional().front();
    if (cl.Has("out")) request.out = cl.Value("out");
    // "-": the data file comes from standard input (read once the request is sound).
    if (IsStandardStream(request.document) && request.out)
        request.document_text = ReadStandardInput();
    const ChartExportResult r = ExportChart(request);
    // "--out -": the chart file goes to standard output (and its name is not printed).
    if (r.out.empty())
        Print(r.text);
    else
        Print(TerminalText(r.out + "\n"));
    return 0;
}

}  // namespace ovrel::cli
