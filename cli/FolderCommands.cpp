// ovrel-cli folders: the program's folders and settings files.
// ovrel-cli fileprops: the envelope and file properties of a data file.

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "cli/CommandLine.h"
#include "cli/Commands.h"
#include "cli/Json.h"
#include "io/DataFile.h"
#include "io/Error.h"
#include "io/Folders.h"
#include "io/Format.h"
#include "io/LocationDb.h"
#include "cli/StandardStreams.h"
#include "io/SafeText.h"
#include "io/Notifier.h"
#include "io/Settings.h"

namespace ovrel::cli {

namespace {

const OptionDef kFolderOptions[] = {kJsonOption, kHelpOption};

struct FolderField {
    const char* name;
    std::string TFolders::*member;
};

const FolderField kFolderFields[] = {
    {"ProgramFolder", &TFolders::ProgramFolder},
    {"ProgramName", &TFolders::ProgramName},
    {"ProgramFilesFolder", &TFolders::ProgramFilesFolder},
    {"CommonFilesFolder", &TFolders::CommonFilesFolder},
    {"DocumentsFolder", &TFolders::DocumentsFolder},
    {"DataFolder", &TFolders::DataFolder},
    {"MakerFolder", &TFolders::MakerFolder},
    {"CommonFolder", &TFolders::CommonFolder},
    {"ChartProgramPath", &TFolders::ChartProgramPath},
    {"SettingsFolder", &TFolders::SettingsFolder},
    {"UserDataFolder", &TFolders::UserDataFolder},
    {"ProgramIniFile", &TFolders::ProgramIniFile},
};

// The shared data files the programs read, by their relative names.
const char* const kDataFiles[] = {"Coils/units.ini", "Common Files/RefLib8.rdf",
                                  "Common Files/CoilMakers.xml", "Common Files/Regions.idx"};

// Where a data file is read from: the user's copy or the shared one, and the locations index
// where the location window finds the database (in a build tree, the one built there).
std::string DataFileOf(const char* relative, const TFolders& f) {
    if (std::string_view(relative) == "Common Files/Regions.idx")
        return LocationFolder(f) + std::string(kRegionIndexFile);
    return FindDataFile(relative, f);
}

bool Exists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

}  // namespace

int RunFolders(const Args& args) {
    CommandLine cl(args, kFolderOptions);
    if (cl.Has("help")) {
        Print(HelpText("folders", "[--json]",
                       "Prints the program's folders, the settings store's files (one INI file per "
                       "key) and where each shared data file is read from (the user's own copy "
                       "first). HOME, XDG_CONFIG_HOME, XDG_DATA_HOME and XDG_DOCUMENTS_DIR move them.",
                       kFolderOptions));
        return 0;
    }
    const TFolders& f = Folders();
    struct KeyFile {
        const char* role;
        std::string key;
    };
    const KeyFile keys[] = {{"program", ProgramKey()},
                            {"shared", std::string(kSharedKey)},
                            {"maker", std::string(kSoftwareKey)}};

    if (cl.Has("json")) {
        JsonWriter j;
        j.BeginObject().Key("folders").BeginObject();
        for (const auto& field : kFolderFields) j.Field(field.name, f.*field.member);
        j.EndObject().Key("settings").BeginObject();
        for (const auto& k : keys) {
            std::string file = SettingsFileOfKey(k.key, f);
            j.Key(k.role).BeginObject().Field("key", k.key).Field("file", file).Field("exists", Exists(file)).EndObject();
        }
        j.EndObject().Key("dataFiles").BeginObject();
        for (const char* rel : kDataFiles) {
            std::string file = DataFileOf(rel, f);
            j.Key(rel).BeginObject().Field("file", file).Field("exists", Exists(file)).EndObject();
        }
        j.EndObject().EndObject();
        Print(j.str());
        return 0;
    }
    std::string out;
    for (const auto& field : kFolderFields) out += Format("%-20s%s\n", field.name, f.*field.member);
    out += "\nSettings files (one INI file per key):\n";
    for (const auto& k : keys) {
        std::string file = SettingsFileOfKey(k.key, f);
        out += Format("  %-8s%-30s%s%s\n", k.role, k.key, file, Exists(file) ? "" : "  (not written yet)");
    }
    out += "\nData files (the user's own copy is read first):\n";
    for (const char* rel : kDataFiles) {
        std::string file = DataFileOf(rel, f);
        out += Format("  %-30s%s%s\n", rel, file, Exists(file) ? "" : "  (missing)");
    }
    Print(out);
    return 0;
}

namespace {

const OptionDef kPropsOptions[] = {
    {"program", 1, "NAME", "the program the file must name (default \"ovrel\")"},
    kJsonOption,
    kHelpOption,
};

}  // namespace

int RunFileProps(const Args& args) {
    CommandLine cl(args, kPropsOptions, 1);
    if (cl.Has("help")) {
        Print(HelpText("fileprops", "FILE [--program NAME] [--json]",
                       "Reads a data file's envelope - an XML data file or an older binary data file - "
                       "and prints the program that wrote it, the version and the file properties, or "
                       "why the file is refused. FILE - reads the data file from stdin.",
                       kPropsOptions));
        return 0;
    }
    if (cl.positional().size() != 1) throw UsageError("give one data file");
    const std::string& name = cl.positional()[0];
    const std::string program = cl.Value("program", std::string(DocumentProgramName()));

    // "-": the data file comes from standard input.
    const bool standard_input = IsStandardStream(name);
    std::error_code ec;
    if (!standard_input && !std::filesystem::is_regular_file(name, ec)) {
        std::fprintf(stderr, "ovrel-cli fileprops: %s: no such file\n", name.c_str());
        return 1;
    }
    RecordingNotifier notes;
    TDataFile file(&notes);
    TFileProps props;
    props.Date = CivilDate{};  // shown only when the file holds one
    try {
        if (!(standard_input ? file.OpenBytes(ReadStandardInput(), program, props)
                             : file.Open(name, program, props))) {
            std::string message = notes.messages.empty() ? std::string(kInvalidFileFormat) : notes.messages.front();
            std::fprintf(stderr, "ovrel-cli fileprops: %s: %s (%s)\n", TerminalText(name).c_str(),
                         message.c_str(), TerminalText(file.Refusal).c_str());
            return 1;
        }
    } catch (const ReadError& e) {
        std::fprintf(stderr, "ovrel-cli fileprops: %s: %s (%s)\n", name.c_str(),
                     std::string(kErrorReadingFile).c_str(), e.what());
        return 1;
    }
    const bool xml = file.FileKind == TDataFile::Kind::Xml;
    XmlNode fp;
    const bool has_props = !xml || file.Xml.FindChild(file.Root, "fileprops", fp);

    if (cl.Has("json")) {
        JsonWriter j;
        j.BeginObject().Field("file", name).Field("kind", xml ? "xml" : "binary");
        j.Field("program", file.Program).Field("generator", file.Generator).Field("version", file.Version);
        j.Key("fileprops");
        if (!has_props) {
            j.Null();
        } else {
            j.BeginObject().Field("projectname", props.ProjectName).Field("projectnumber", props.ProjectNumber);
            j.Key("description").BeginArray();
            for (const auto& l : props.Description) j.Value(l);
            j.EndArray().Field("author", props.Author).Field("company", props.Company);
            j.Field("date", FormatDate(props.Date)).EndObject();
        }
        j.EndObject();
        Print(j.str());
        return 0;
    }
    std::string out;
    out += Format("%-16s%s\n", "File", name);
    out += Format("%-16s%s\n", "Kind", xml ? "XML data file" : "older binary data file");
    if (xml) {
        out += Format("%-16s%s\n", "Program", file.Program);
        out += Format("%-16s%s\n", "Generator", file.Generator);
    }
    out += Format("%-16s%s\n", xml ? "Version" : "Signature", file.Version);
    if (!has_props) {
        out += "No file properties\n";
    } else {
        out += Format("%-16s%s\n", "Project name", props.ProjectName);
        out += Format("%-16s%s\n", "Project number", props.ProjectNumber);
        out += Format("%-16s%d line(s)\n", "Description", props.Description.size());
        for (const auto& l : props.Description) out += "  " + l + "\n";
        out += Format("%-16s%s\n", "Author", props.Author);
        out += Format("%-16s%s\n", "Company", props.Company);
        out += Format("%-16s%s\n", "Date", FormatDate(props.Date));
    }
    Print(TerminalText(out));  // the file's texts cannot act on the terminal
    return 0;
}

}  // namespace ovrel::cli
