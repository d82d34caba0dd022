// ovrel-cli locations: the places of the world locations database with their design data;
// options into the typed call of cli/commands/LocationsCommand.h, its result as a table or
// JSON.

#include <cstdio>
#include <string>

#include "cli/CommandLine.h"
#include "cli/Commands.h"
#include "cli/Json.h"
#include "cli/commands/LocationsCommand.h"

namespace ovrel::cli {

namespace {

const OptionDef kOptions[] = {
    {"database", 1, "NAME", "the database (a country, or +All for all of them; default +All)"},
    {"region", 1, "NAME", "a region of the database (in +All a country; default +All: all)"},
    {"search", 1, "TEXT", "only the places whose name holds TEXT (without regard to case)"},
    kJsonOption,
    kHelpOption,
};

const char* const kDescription =
    "Lists places of the world locations database (the user's copy when there is one, else "
    "the installed one) with their climatic design data, sorted by name, as the location "
    "window shows them: position, time zone, altitude, cooling design dry bulb with its "
    "coincident wet bulb, heating design dry bulb, wind speed, extreme dry bulbs and daily "
    "range. A value that is not known is n/a (null in JSON). ovrel-locations adds tables of "
    "places of your own.";

}  // namespace

int RunLocations(const Args& args) {
    CommandLine cl(args, kOptions);
    if (cl.Has("help")) {
        Print(HelpText("locations", "[--database NAME] [--region NAME] [--search TEXT] [--json]",
                       kDescription, kOptions));
        return 0;
    }
    LocationsRequest request;
    if (cl.Has("database")) request.database = cl.Value("database");
    if (cl.Has("region")) request.region = cl.Value("region");
    if (cl.Has("search")) request.search = cl.Value("search");
    LocationsResult r;
    try {
        r = Locations(request);
    } catch (const LocationsError& e) {
        return Failed("locations", e.what());
    }
    if (cl.Has("json")) {
        JsonWriter json;
        WriteLocationsResult(json, r);
        Print(json.str());
        return 0;
    }
    Print(LocationsText(r));
    const size_t n = r.places.size();
    std::fprintf(stderr, n == 1 ? "%zu place\n" : "%zu places\n", n);
    return 0;
}

}  // namespace ovrel::cli
