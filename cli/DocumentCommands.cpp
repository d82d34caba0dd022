#include <cstdio>
#include <string>

#include "cli/CommandLine.h"
#include "cli/Commands.h"
#include "cli/Json.h"
#include "core/geometry/CoilMakers.h"
#include "io/Format.h"

namespace ovrel::cli {

int RunReport(const Args&) { return NotAvailable("report"); }
int RunSave(const Args&) { return NotAvailable("save"); }
int RunOpen(const Args&) { return NotAvailable("open"); }

// ovrel-cli makers: the maker names of the coil makers database, or one maker's models.

namespace {

const OptionSpec kMakersOptions[] = {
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
    "fields with lengths in m. A database that cannot be read, or a maker without models,\n"
    "exits with status 1. The database is only read.";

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
        if (json_out) {
            JsonWriter json;
            json.BeginObject().Field("File", file).Key("Makers").BeginArray();
            for (const auto& n : names) json.Value(n);
            json.EndArray().EndObject();
            Print(json.str());
        } else {
            std::string out;
            for (const auto& n : names) out += n + "\n";
            Print(out);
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
        Print(out);
    }
    return 0;
}

}  // namespace ovrel::cli
