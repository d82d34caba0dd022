// ovrel-cli refrigerants / refrigerant: the refrigerant database and one refrigerant's
// properties from the refrigerant library; options into the typed calls of
// cli/commands/RefrigerantCommand.h, their results as text, CSV or JSON.

#include <string>

#include "cli/CommandLine.h"
#include "cli/Commands.h"
#include "cli/Json.h"
#include "cli/commands/RefrigerantCommand.h"
#include "io/Error.h"

namespace ovrel::cli {

namespace {

const OptionDef kDatabaseOption{"database", 1, "FILE",
                                 "refrigerant database (default: RefLib8.rdf of the data folder)"};

RefrigerantDatabase DatabaseOf(const CommandLine& cl) {
    RefrigerantDatabase d;
    if (cl.Has("database")) d.file = cl.Value("database");
    return d;
}

// ---------------------------------------------------------------------------------------
// refrigerants

const OptionDef kListOptions[] = {kDatabaseOption, kJsonOption, kHelpOption};

// ---------------------------------------------------------------------------------------
// refrigerant

const OptionDef kOneOptions[] = {
    {"name", 1, "NAME", "refrigerant (a section of the database, e.g. R410A)"},
    {"t", 1, "C", "temperature below the critical one, degC: identity, limits and every property at t"},
    {"superheat", 1, "K", "with --t: VapourEnthalpy and VapourVolume at t + superheat"},
    {"table", 3, "FROM TO STEP", "saturation table from FROM to TO degC in steps of STEP K"},
    {"csv", 0, "", "with --table: comma-separated values"},
    kDatabaseOption,
    kJsonOption,
    kHelpOption,
};

}  // namespace

int RunRefrigerants(const Args& args) {
    CommandLine cl(args, kListOptions);
    if (cl.Has("help")) {
        Print(HelpText("refrigerants", "[--database FILE] [--json]",
                       "Lists the refrigerants of the database in the library's order (sorted "
                       "without regard to case), with their RNumber and InternalNumber.",
                       kListOptions));
        return 0;
    }
    RefrigerantsRequest request;
    request.database = DatabaseOf(cl);
    const RefrigerantsResult r = Refrigerants(request);
    if (cl.Has("json")) {
        JsonWriter json;
        WriteRefrigerantsResult(json, r);
        Print(json.str());
    } else {
        Print(RefrigerantsText(r));
    }
    return 0;
}

int RunRefrigerant(const Args& args) {
    CommandLine cl(args, kOneOptions);
    if (cl.Has("help")) {
        Print(HelpText(
            "refrigerant",
            "--name NAME (--t C [--superheat K] | --table FROM TO STEP [--csv]) "
            "[--database FILE] [--json]",
            "The identity, limits and properties of one refrigerant of the database, in the "
            "library's units (t C, p Pa, h J/kg, v m3/kg, cp J/(kg K), viscosity Pa s, "
            "conductivity W/(m K)). Blends: pressure and vapour properties on the dew curve, "
            "liquid properties of the liquid at t.",
            kOneOptions));
        return 0;
    }
    RefrigerantRequest request;
    request.name = cl.Value("name");
    const bool point = cl.Has("t"), table = cl.Has("table");
    if (point == table) throw UsageError("give either --t or --table");
    if (!point && cl.Has("superheat")) throw UsageError("--superheat goes with --t");
    if (!table && cl.Has("csv")) throw UsageError("--csv goes with --table");
    if (table && cl.Has("csv") && cl.Has("json"))
        throw UsageError("give either --csv or --json");
    request.database = DatabaseOf(cl);
    if (point) {
        request.t = cl.Number("t");
        if (cl.Has("superheat")) request.superheat = cl.Number("superheat");
    } else {
        const auto& v = cl.Values("table");
        request.table = RefrigerantRequest::Table{CommandLine::ToNumber("table", v[0]),
                                                  CommandLine::ToNumber("table", v[1]),
                                                  CommandLine::ToNumber("table", v[2])};
    }
    RefrigerantResult r;
    try {
        r = Refrigerant(request);
    } catch (const NoRefrigerantError& e) {
        return Failed("refrigerant", e.what());
    }
    if (cl.Has("json")) {
        JsonWriter json;
        WriteRefrigerantResult(json, r);
        Print(json.str());
    } else {
        Print(RefrigerantText(r, cl.Has("csv")));
    }
    return 0;
}

}  // namespace ovrel::cli
