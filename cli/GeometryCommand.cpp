// ovrel-cli geometry: the fin-and-tube geometry of a coil designation; options into the typed
// call of cli/commands/GeometryCommand.h, its result as a listing or JSON.

#include <string>

#include "cli/CommandLine.h"
#include "cli/Commands.h"
#include "cli/Json.h"
#include "cli/commands/GeometryCommand.h"
#include "cli/commands/RateCommand.h"

namespace ovrel::cli {

namespace {

const OptionDef kOptions[] = {
    {"model", 1, "TEXT", "coil designation, e.g. \"544 x 720 4r 12f  (14c)\""},
    {"maker", 1, "NAME", "coil maker whose tube model is applied (default \"Typical\")"},
    {"tube", 1, "CODE", "tube code 0..255 (default 4: 1/2 inch)"},
    {"code", 1, "N", "coil type code 0..5 (default 3: DX)"},
    {"set", 1, "FIELD=VALUE", "set a model record field, then recalculate (repeatable)", true},
    kJsonOption,
    kHelpOption,
};

const char kSynopsis[] =
    "--model TEXT [--maker NAME] [--tube CODE] [--code N] [--set FIELD=VALUE ...] [--json]";
const char kDescription[] =
    "Builds the fin-and-tube geometry of a coil designation with the maker's tube model,\n"
    "applies each --set to the model record (fields by their record names: Mnf, Tube, Model,\n"
    "Code, fHeight, fLength, Rows, fpi, Circ, cb, Serp, Sx, Sy, tp, ID, OD, tf, fc, ft, Rifle,\n"
    "Sections, Mf, Mt, Mc, tc; lengths in m, materials as index or code such as \"Cu\"),\n"
    "recalculates and lists the record, every derived value, the air-side and tube-side\n"
    "geometry, the circuiting and the weights. A rejected designation exits with status 1.";

}  // namespace

int RunGeometry(const Args& args) {
    CommandLine cl(args, kOptions);
    if (cl.Has("help")) {
        Print(HelpText("geometry", kSynopsis, kDescription, kOptions));
        return 0;
    }
    // Each option is read and checked in its turn, as the command line gives them.
    GeometryRequest request;
    request.model = cl.Value("model");
    if (cl.Has("maker")) request.maker = KnownMaker(cl.Value("maker"));
    request.tube = cl.Integer("tube", 4);
    CheckTubeCode(*request.tube);
    request.code = cl.Integer("code", kDX);
    CheckCoilTypeCode(*request.code);
    for (const auto& s : cl.Occurrences("set")) request.edits.sets.push_back(s.front());

    GeometryResult r;
    try {
        r = Geometry(request);
    } catch (const GeometryError& e) {
        return Failed("geometry", e.what());
    }
    if (cl.Has("json")) {
        JsonWriter json;
        WriteGeometryResult(json, r);
        Print(json.str());
    } else {
        Print(GeometryText(r));
    }
    if (const std::string problem = GeometryProblem(r); !problem.empty())
        return Failed("geometry", problem);
    return 0;
}

}  // namespace ovrel::cli
