// ovrel-cli report, save and open: the coil document's reports and its data files. Also
// ovrel-cli makers, the coil makers database.

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cli/CommandLine.h"
#include "cli/Commands.h"
#include "cli/DocumentReport.h"
#include "cli/Json.h"
#include "cli/RateOptions.h"
#include "cli/StandardStreams.h"
#include "core/Version.h"
#include "core/coil/CoilReport.h"
#include "core/coil/DocumentCoilAccess.h"
#include "core/coil/DocumentFile.h"
#include "core/geometry/CoilMakers.h"
#include "core/units/UnitSelections.h"
#include "io/DataFile.h"
#include "io/Error.h"
#include "io/FileProps.h"
#include "io/Format.h"
#include "io/SafeText.h"
#include "io/Settings.h"

namespace ovrel::cli {

namespace {

const char* KindName(TDataFile::Kind kind) {
    return kind == TDataFile::Kind::Binary ? "binary" : "xml";
}

void WritePropsJson(JsonWriter& j, const TFileProps& props) {
    j.BeginObject().Field("projectname", props.ProjectName).Field("projectnumber", props.ProjectNumber);
    j.Key("description").BeginArray();
    for (const auto& line : props.Description) j.Value(line);
    j.EndArray().Field("author", props.Author).Field("company", props.Company);
    j.Field("date", FormatDate(props.Date)).EndObject();
}

std::string PropsText(const TFileProps& props) {
    std::string t = Line("Project name", props.ProjectName);
    t += Line("Project number", props.ProjectNumber);
    if (props.Description.empty()) t += Line("Description", "");
    for (size_t i = 0; i < props.Description.size(); ++i)
        t += Line(i == 0 ? "Description" : "", props.Description[i]);
    t += Line("Author", props.Author);
    t += Line("Company", props.Company);
    t += Line("Date", FormatDate(props.Date));
    return t;
}

const char kReportDescription[] =
    "Solves the coil (the default document with the given rate options, or the document of a\n"
    "data file) and prints its performance report as the report window shows it, or with\n"
    "--diagnostics the diagnostics, with --data-text the text copied to the clipboard, with\n"
    "--manufacturing the coil manufacturing report. Values are shown in the units of the\n"
    "user's units file, or with --units in the metric or imperial units of every quantity.\n"
    "Labels, values and units are separated by tabs; --html prints an HTML page instead.";

}  // namespace

std::unique_ptr<TCoilDocument> OpenDocumentFile(const std::string& file, TFileProps& props,
                                                DocumentOpenResult& result,
                                                const std::string* bytes) {
    UseCoilMakers();
    auto doc = MakeDocument(RateRequest{});
    RecordingNotifier notes;
    // "-": the data file comes from standard input.
    const bool standard_input = IsStandardStream(file);
    result = standard_input ? OpenDocumentBytes(bytes ? *bytes : ReadStandardInput(), *doc, props, notes)
                            : OpenDocument(file, *doc, props, notes);
    switch (result.Status) {
        case DocumentOpenStatus::Opened:
            return doc;
        case DocumentOpenStatus::Missing:
            if (standard_input) throw FileError("standard input holds no data file (it is empty)");
            throw FileError("\"" + file + "\" does not exist or is empty");
        case DocumentOpenStatus::Unreadable:
            throw FileError(result.Detail);
        case DocumentOpenStatus::Refused:
        case DocumentOpenStatus::ReadFailed:
            break;
    }
    const std::string message = notes.messages.empty() ? std::string(kErrorReadingFile)
                                                       : notes.messages.front();
    throw FileError(file + ": " + message + " (" + result.Detail + ")");
}

// ---------------------------------------------------------------------------------------
// report

ReportKind ReportKindNamed(const std::string& name) {
    if (name == "report") return ReportKind::Performance;
    if (name == "diagnostics") return ReportKind::Diagnostics;
    if (name == "data-text") return ReportKind::DataText;
    if (name == "manufacturing") return ReportKind::Manufacturing;
    throw UsageError("bad report kind '" + name +
                     "': give report, diagnostics, data-text or manufacturing");
}

// The unit registry of the report: the user's choices, or every unit metric or imperial.
UnitRegistry ReportUnitsNamed(const std::string& system) {
    UnitRegistry units;
    if (system.empty()) {
        LoadUnitSelections(units);
    } else if (EqualNoCase(system, "metric")) {
        units.SetMetric();
    } else if (EqualNoCase(system, "imperial")) {
        units.SetImperial();
    } else {
        throw UsageError("bad value for '--units': '" + system + "' is not metric or imperial");
    }
    return units;
}

std::string DocumentReport(TCoilDocument& doc, ReportKind kind, UnitRegistry& units, bool html) {
    // The reports work figures out on the coil (the refrigerant velocity of its pressure drop).
    TEvapCoil& coil = DocumentCoilAccess::Coil(doc);
    if (kind == ReportKind::DataText) {
        if (html) throw UsageError("--html cannot be given with --data-text (a plain text)");
        std::string text = DataText(coil, units);
        std::string out;
        for (size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
            out += text[i];
        }
        return out + "\n";
    }
    std::unique_ptr<ReportWriter> writer;
    if (html)
        writer = std::make_unique<HtmlWriter>(std::string(kProgramTitle) + " Report");
    else
        writer = std::make_unique<PlainTextWriter>("\n");
    if (kind == ReportKind::Diagnostics) {
        WriteDiagnostics(coil, *writer, units);
    } else if (kind == ReportKind::Manufacturing) {
        coil.Geometry.WriteManufacturingReport(*writer);
    } else {
        // As the report window shows it: the report, an empty line and the footer in italics.
        WriteTextReport(coil, *writer, units);
        writer->AddEmpty();
        writer->AddLine(std::string(kProgramTitle) + " " + ProgramVersion(), fsItalic,
                        kReportFontSize, TextColour::WindowText());
    }
    if (auto* h = dynamic_cast<HtmlWriter*>(writer.get())) return h->Document();
    return static_cast<PlainTextWriter&>(*writer).Text();
}

int RunReport(const Args& args) {
    std::vector<OptionDef> options(RateOptions().begin(), RateOptions().end());
    options.insert(options.end(), {
        {"file", 1, "FILE", "report the coil of this data file (XML or older binary; - for stdin)"},
        {"units", 1, "metric|imperial", "show every value in metric or imperial units"},
        {"diagnostics", 0, "", "print the diagnostics"},
        {"data-text", 0, "", "print the data text (value and unit separated by commas)"},
        {"manufacturing", 0, "", "print the coil manufacturing report"},
        {"html", 0, "", "print an HTML page"},
        kHelpOption,
    });
    CommandLine cl(args, options);
    if (cl.Has("help")) {
        Print(HelpText("report", "[rate options | --file FILE] [--units metric|imperial] "
                                 "[--diagnostics | --data-text | --manufacturing] [--html]",
                       kReportDescription, options));
        return 0;
    }
    int kinds = 0;
    for (const char* k : {"diagnostics", "data-text", "manufacturing"}) kinds += cl.Has(k) ? 1 : 0;
    if (kinds > 1)
        throw UsageError("give only one of --diagnostics, --data-text and --manufacturing");
    if (cl.Has("data-text") && cl.Has("html"))
        throw UsageError("--html cannot be given with --data-text (a plain text)");
    if (cl.Has("file") && HasRateOption(cl))
        throw UsageError("give either --file or rate options, not both");
    UnitRegistry units = ReportUnitsNamed(cl.Value("units", ""));

    std::unique_ptr<TCoilDocument> doc;
    if (cl.Has("file")) {
        TFileProps props;
        DocumentOpenResult opened;
        doc = OpenDocumentFile(cl.Value("file"), props, opened);
    } else {
        doc = MakeDocument(CaseFromCommandLine(cl));
    }
    SolveDocument(*doc);
    ReportKind kind = ReportKind::Performance;
    if (cl.Has("diagnostics")) kind = ReportKind::Diagnostics;
    if (cl.Has("data-text")) kind = ReportKind::DataText;
    if (cl.Has("manufacturing")) kind = ReportKind::Manufacturing;
    // Texts of the file (maker, model, designation) cannot act on the terminal.
    Print(TerminalText(DocumentReport(*doc, kind, units, cl.Has("html"))));
    return 0;
}

// ---------------------------------------------------------------------------------------
// save

int RunSave(const Args& args) {
    const auto options = WithCommon({{"solve", 0, "", "solve the coil before saving (saves the results)"}});
    CommandLine cl(args, options, 1);
    if (cl.Has("help")) {
        Print(HelpText("save", "OUT.dqx [rate options] [--solve]",
                       "Writes the default document with the given rate options as an XML data "
                       "file (replaced\natomically when it exists). The file properties are the "
                       "stored defaults with today's date.\nOUT.dqx - writes the file to stdout, and nothing else (./- names a file \"-\").\nWith --solve the coil is solved first, "
                       "so the file holds its results too.\nThe file keeps no correction "
                       "factors: --factors other than 1 are said so on stderr.",
                       options));
        return 0;
    }
    if (cl.positional().size() != 1) throw UsageError("give the name of the file to write");
    const std::string file = cl.positional().front();
    if (Trim(file).empty()) throw UsageError("the file name is empty");
    // "-": the data file goes to standard output, and nothing else does.
    const bool standard_output = IsStandardStream(file);
    if (standard_output && cl.Has("json"))
        throw UsageError("--json cannot be given with '-': the data file goes to stdout");
    auto doc = MakeDocument(CaseFromCommandLine(cl));
    if (cl.Has("solve")) SolveDocument(*doc);
    TFileProps props;
    props.LoadDefaults(Settings(ProgramKey(DocumentProgramName())));
    RecordingNotifier notes;
    std::optional<StandardOutputFile> out;
    if (standard_output) out.emplace("coil.dqx");
    if (!SaveDocument(*doc, props, out ? out->path() : file, &notes))
        throw FileError(notes.messages.empty() ? "the file was not written" : notes.messages.front());
    if (const std::string warning = FactorsNotKeptWarning(*doc); !warning.empty())
        std::fprintf(stderr, "ovrel-cli save: warning: %s\n", warning.c_str());
    if (out) {
        out->Send();
        return 0;
    }
    const TEvapCoil& coil = doc->Coil();
    if (cl.Has("json")) {
        JsonWriter j;
        j.BeginObject().Field("File", file).Field("Solved", doc->Solved());
        j.Field("CalcState", static_cast<int>(coil.CalcState));
        j.Field("Designation", coil.Model).Field("Qt", coil.Qt).EndObject();
        Print(j.str());
    } else {
        std::string t = Line("Saved", file);
        t += Line("Coil", coil.Model + " (" + coil.Geometry.Mnf() + ")");
        t += Line("Solved", doc->Solved() ? Format("yes, Qt %0.3f kW", coil.Qt) : "no");
        Print(t);
    }
    return 0;
}

// ---------------------------------------------------------------------------------------
// open

int RunOpen(const Args& args) {
    const OptionDef options[] = {kJsonOption, kHelpOption};
    CommandLine cl(args, options, 1);
    if (cl.Has("help")) {
        Print(HelpText("open", "FILE [--json]",
                       "Opens a data file (XML, or the older binary form) and prints the document "
                       "as stored,\nwithout solving: its file properties, inputs and the results "
                       "saved with it (the pressure\ndrops, condensate and pipe connection are "
                       "worked out from the stored state). The JSON\nform is the object of "
                       "'rate --json' with \"File\", \"Kind\", \"CoilFound\" and \"FileProps\" added.\n"
                       "FILE - reads the data file from stdin.",
                       options));
        return 0;
    }
    if (cl.positional().size() != 1) throw UsageError("give the name of the file to open");
    const std::string file = cl.positional().front();
    TFileProps props;
    DocumentOpenResult opened;
    auto doc = OpenDocumentFile(file, props, opened);
    if (cl.Has("json")) {
        JsonWriter j;
        j.BeginObject().Field("File", file).Field("Kind", KindName(opened.Kind));
        j.Field("CoilFound", opened.CoilFound);
        j.Key("FileProps");
        WritePropsJson(j, props);
        WriteDocumentResults(j, *doc);
        j.EndObject();
        Print(j.str());
    } else {
        std::string t = Line("File", file);
        t += Line("Kind", opened.Kind == TDataFile::Kind::Binary ? "older binary data file"
                                                                 : "XML data file");
        t += PropsText(props) + "\n";
        t += "As stored (not solved):\n";
        Print(TerminalText(t + RatingText(InputsOf(*doc), DetailsOf(*doc, Collect(*doc)))));
    }
    return 0;
}

// ---------------------------------------------------------------------------------------
// ovrel-cli makers: the maker names of the coil makers database, or one maker's models.

namespace {

const OptionDef kMakersOptions[] = {
    {"maker", 1, "NAME", "list this maker's models (name compared without regard to case)"},
    kJsonOption,
    kHelpOption,
};

const char kMakersSynopsis[] = "[--maker NAME] [--json]";
const char kMakersDescription[] =
    "Lists the makers of the coil makers database (the user's copy of CoilMakers.xml, or the\n"
    "installed copy while the user has none), or with --maker one maker's tube-and-fin models\n"
    "in their text form: name, ID, OD, Sx, Sy, fin thickness (mm), pattern, tube and fin\n"
    "materials, fin and tube area factors, circuit basis. The JSON form gives the models'\n"
    "fields with lengths in m. The built-in maker Default, whose one model every coil\n"
    "falls back to, is listed after the file's makers as built in; it is never written into\n"
    "the file. A database that cannot be read, or a maker without models, exits with status\n"
    "1. The database is only read.";

void WriteModel(JsonWriter& json, const MakerModel& m) {
    json.BeginObject();
    json.Field("Maker", m.Maker);
    json.Field("Name", m.Name);
    json.Field("D", static_cast<long long>(m.D));
    json.Field("ID", m.ID);
    json.Field("OD", m.OD);
    json.Field("Sx", m.Sx);
    json.Field("Sy", m.Sy);
    json.Field("FinThickness", m.FinThickness);
    json.Field("Pattern", static_cast<int>(m.Pattern));
    json.Field("TubeMaterial", m.TubeMaterial);
    json.Field("FinMaterial", m.FinMaterial);
    json.Field("FinFactor", m.FinFactor);
    json.Field("TubeFactor", m.TubeFactor);
    json.Field("Basis", static_cast<long long>(m.Basis));
    json.Field("Text", FormatMakerModel(m));
    json.EndObject();
}

}  // namespace

int RunMakers(const Args& args) {
    CommandLine cl(args, kMakersOptions);
    if (cl.Has("help")) {
        Print(HelpText("makers", kMakersSynopsis, kMakersDescription, kMakersOptions));
        return 0;
    }
    CoilMakersDatabase& db = CoilMakers();
    const std::string file = db.SourceFile();
    const std::vector<std::string> names = db.MakerNames();
    if (names.empty()) {
        std::fprintf(stderr, "ovrel-cli makers: the coil makers database \"%s\" cannot be read or "
                             "lists no makers\n",
                     file.c_str());
        return 1;
    }
    const bool json_out = cl.Has("json");

    if (!cl.Has("maker")) {
        // The built-in maker follows the file's makers unless the file lists it itself.
        const bool built_in_listed =
            std::any_of(names.begin(), names.end(), [](const std::string& n) { return IsBuiltInMaker(n); });
        if (json_out) {
            JsonWriter json;
            json.BeginObject().Field("File", file).Key("Makers").BeginArray();
            for (const auto& n : names) json.Value(n);
            if (!built_in_listed) json.Value(std::string(kBuiltInMaker));
            json.EndArray().Field("BuiltIn", std::string(kBuiltInMaker)).EndObject();
            Print(json.str());
        } else {
            std::string out;
            for (const auto& n : names) out += n + "\n";
            if (!built_in_listed) out += std::string(kBuiltInMaker) + " (built in)\n";
            Print(TerminalText(out));
        }
        return 0;
    }

    const std::string wanted = Trim(cl.Value("maker"));
    if (wanted.empty()) throw UsageError("bad value for '--maker': empty name");
    db.LoadMaker(wanted);
    const TMnfRecVec& models = db.Models();
    if (models.empty()) {
        std::fprintf(stderr, "ovrel-cli makers: there are no models for \"%s\" in \"%s\"\n",
                     wanted.c_str(), file.c_str());
        return 1;
    }
    const std::string maker = models.front().Maker;
    if (json_out) {
        JsonWriter json;
        json.BeginObject().Field("File", file).Field("Maker", maker).Key("Models").BeginArray();
        for (const auto& m : models) WriteModel(json, m);
        json.EndArray().EndObject();
        Print(json.str());
    } else {
        std::string out = Format("%s (%d models)\n", maker, static_cast<long long>(models.size()));
        for (const auto& m : models) out += Format("  tube %3d  %s\n", m.D, FormatMakerModel(m));
        Print(TerminalText(out));
    }
    return 0;
}

}  // namespace ovrel::cli
