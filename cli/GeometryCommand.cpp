// ovrel-cli geometry: the fin-and-tube geometry of a coil designation.

#include <cstdio>
#include <string>
#include <variant>
#include <vector>

#include "cli/CommandLine.h"
#include "cli/Commands.h"
#include "cli/Json.h"
#include "cli/RateOptions.h"
#include "core/geometry/CoilMakers.h"
#include "core/geometry/FinAndTube.h"
#include "core/geometry/GeometryLimits.h"
#include "core/geometry/Serpentine.h"
#include "io/Error.h"
#include "io/Format.h"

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

// How a model record field is read and shown.
enum class Kind { Text, Byte, Int, Number, Bool, Material, CoilType, Pattern };

using Member = std::variant<std::string TModelRec::*, std::uint8_t TModelRec::*,
                            std::int32_t TModelRec::*, double TModelRec::*, bool TModelRec::*>;

struct RecField {
    const char* name;
    Kind kind;
    Member member;
    const char* unit;  // for the human-readable listing
};

const RecField kRecFields[] = {
    {"Mnf", Kind::Text, &TModelRec::Mnf, ""},
    {"Tube", Kind::Byte, &TModelRec::Tube, ""},
    {"Model", Kind::Text, &TModelRec::Model, ""},
    {"Code", Kind::CoilType, &TModelRec::Code, ""},
    {"fHeight", Kind::Number, &TModelRec::fHeight, "m"},
    {"fLength", Kind::Number, &TModelRec::fLength, "m"},
    {"Rows", Kind::Number, &TModelRec::Rows, ""},
    {"fpi", Kind::Number, &TModelRec::fpi, "fins/in"},
    {"Circ", Kind::Number, &TModelRec::Circ, ""},
    {"cb", Kind::Int, &TModelRec::cb, ""},
    {"Serp", Kind::Int, &TModelRec::Serp, ""},
    {"Sx", Kind::Number, &TModelRec::Sx, "m"},
    {"Sy", Kind::Number, &TModelRec::Sy, "m"},
    {"tp", Kind::Pattern, &TModelRec::tp, ""},
    {"ID", Kind::Number, &TModelRec::ID, "m"},
    {"OD", Kind::Number, &TModelRec::OD, "m"},
    {"tf", Kind::Number, &TModelRec::tf, "m"},
    {"fc", Kind::Number, &TModelRec::fc, ""},
    {"ft", Kind::Number, &TModelRec::ft, ""},
    {"Rifle", Kind::Bool, &TModelRec::Rifle, ""},
    {"Sections", Kind::Int, &TModelRec::Sections, ""},
    {"Mf", Kind::Material, &TModelRec::Mf, ""},
    {"Mt", Kind::Material, &TModelRec::Mt, ""},
    {"Mc", Kind::Material, &TModelRec::Mc, ""},
    {"tc", Kind::Number, &TModelRec::tc, "m"},
};

[[noreturn]] void BadSet(const std::string& assignment, const std::string& why) {
    throw UsageError("bad value for '--set " + assignment + "': " + why);
}

long long WholeInRange(const std::string& assignment, const std::string& text, long long low,
                       long long high) {
    auto v = ParseInteger(text);
    if (!v || *v < low || *v > high)
        BadSet(assignment, "'" + text + "' is not a whole number in " + std::to_string(low) + ".." +
                               std::to_string(high));
    return *v;
}

void ApplySet(TModelRec& rec, const std::string& assignment) {
    const size_t eq = assignment.find('=');
    if (eq == std::string::npos) throw UsageError("'--set " + assignment + "' is not FIELD=VALUE");
    const std::string name = Trim(assignment.substr(0, eq));
    const std::string text = Trim(assignment.substr(eq + 1));
    const RecField* field = nullptr;
    for (const RecField& f : kRecFields)
        if (EqualNoCase(f.name, name)) field = &f;
    if (!field)
        throw UsageError("unknown model record field '" + name + "' in '--set " + assignment + "'");
    switch (field->kind) {
        case Kind::Text:
            rec.*std::get<std::string TModelRec::*>(field->member) = text;
            break;
        case Kind::Byte:
            rec.*std::get<std::uint8_t TModelRec::*>(field->member) =
                static_cast<std::uint8_t>(WholeInRange(assignment, text, 0, 255));
            break;
        case Kind::CoilType:
            rec.*std::get<std::uint8_t TModelRec::*>(field->member) =
                static_cast<std::uint8_t>(WholeInRange(assignment, text, 0, kCoilTypeCount - 1));
            break;
        case Kind::Pattern:
            rec.*std::get<std::uint8_t TModelRec::*>(field->member) =
                static_cast<std::uint8_t>(WholeInRange(assignment, text, 0, 1));
            break;
        case Kind::Int:
            rec.*std::get<std::int32_t TModelRec::*>(field->member) =
                static_cast<std::int32_t>(WholeInRange(assignment, text, INT32_MIN, INT32_MAX));
            break;
        case Kind::Number: {
            auto v = ParseDouble(text);
            if (!v) BadSet(assignment, "'" + text + "' is not a number");
            rec.*std::get<double TModelRec::*>(field->member) = *v;
            break;
        }
        case Kind::Bool: {
            bool value;
            if (text == "1" || EqualNoCase(text, "true"))
                value = true;
            else if (text == "0" || EqualNoCase(text, "false"))
                value = false;
            else
                BadSet(assignment, "'" + text + "' is not true, false, 1 or 0");
            rec.*std::get<bool TModelRec::*>(field->member) = value;
            break;
        }
        case Kind::Material: {
            // A material index 0..7 or its short code ("Cu").
            std::uint8_t index = MaterialIndexOfCode(text, 255);
            if (index == 255)
                index = static_cast<std::uint8_t>(
                    WholeInRange(assignment, text, 0, kMaterialCount - 1));
            rec.*std::get<std::uint8_t TModelRec::*>(field->member) = index;
            break;
        }
    }
}

// One listed value: its name, its text for the listing and its JSON writer.
struct Row {
    std::string name;
    std::string text;
    std::variant<double, long long, std::string, bool> json;
};

std::string Num(double v) {
    return FormatGeneral(v, 7);
}

Row NumberRow(const std::string& name, double v, const std::string& unit) {
    return {name, Num(v) + (unit.empty() ? "" : " " + unit), v};
}
Row WholeRow(const std::string& name, long long v, std::string_view label = {}) {
    std::string text = std::to_string(v);
    if (!label.empty()) text += " (" + std::string(label) + ")";
    return {name, text, v};
}
Row TextRow(const std::string& name, const std::string& v) {
    return {name, v, v};
}

std::vector<Row> RecordRows(const TModelRec& rec) {
    std::vector<Row> rows;
    for (const RecField& f : kRecFields) {
        switch (f.kind) {
            case Kind::Text:
                rows.push_back(TextRow(f.name, rec.*std::get<std::string TModelRec::*>(f.member)));
                break;
            case Kind::Byte:
            case Kind::CoilType:
            case Kind::Pattern:
            case Kind::Material: {
                const int v = rec.*std::get<std::uint8_t TModelRec::*>(f.member);
                std::string_view label = f.kind == Kind::CoilType   ? CoilTypeCaption(v)
                                         : f.kind == Kind::Pattern  ? TubePatternName(v)
                                         : f.kind == Kind::Material ? MaterialCode(v)
                                                                    : std::string_view();
                rows.push_back(WholeRow(f.name, v, label));
                break;
            }
            case Kind::Int: {
                const int v = rec.*std::get<std::int32_t TModelRec::*>(f.member);
                std::string label;
                if (std::string_view(f.name) == "cb") label = CircuitBasisName(v == 1 ? 1 : 0);
                if (std::string_view(f.name) == "Serp" && v >= 0 && v <= SerpentineTable::kLast)
                    label = std::string(SerpentineTable::Text(v));
                rows.push_back(WholeRow(f.name, v, label));
                break;
            }
            case Kind::Number:
                rows.push_back(
                    NumberRow(f.name, rec.*std::get<double TModelRec::*>(f.member), f.unit));
                break;
            case Kind::Bool: {
                const bool v = rec.*std::get<bool TModelRec::*>(f.member);
                rows.push_back({f.name, v ? "true" : "false", v});
                break;
            }
        }
    }
    return rows;
}

std::vector<Row> DerivedRows(const TFinAndTube& g) {
    return {
        NumberRow("FaceArea", g.FaceArea(), "m2"),
        WholeRow("TubesHigh", g.TubesHigh()),
        NumberRow("TubeCount", g.TubeCount(), ""),
        NumberRow("FinPitch", g.FinPitch(), "m"),
        NumberRow("FinCount", g.FinCount(), ""),
        NumberRow("CoilDepth", g.CoilDepth(), "m"),
        NumberRow("CollarDiameter", g.CollarDiameter(), "m"),
        NumberRow("FinHeight", g.FinHeight(), "m"),
        NumberRow("FinParameter", g.FinParameter(), ""),
        NumberRow("FinEfficiency", g.FinEfficiency(), ""),
        NumberRow("SurfaceEfficiency", g.SurfaceEfficiency(), ""),
        NumberRow("FreeFlowRatio", g.FreeFlowRatio(), ""),
        NumberRow("FreeFlowArea", g.FreeFlowArea(), "m2"),
        NumberRow("HydraulicDiameter", g.HydraulicDiameter(), "m"),
        NumberRow("FinArea", g.FinArea(), "m2"),
        NumberRow("OutsideArea", g.OutsideArea(), "m2"),
        NumberRow("InsideArea", g.InsideArea(), "m2"),
        NumberRow("AreaRatio", g.AreaRatio(), ""),
        NumberRow("AreaPerRow", g.AreaPerRow(), "m2 per m2 of face and row"),
        NumberRow("TubeFlowArea", g.TubeFlowArea(), "m2"),
        NumberRow("InternalVolume", g.InternalVolume(), "m3"),
        WholeRow("ConnectionsEnd", g.ConnectionsEnd(), ConnectionEndName(g.ConnectionsEnd())),
    };
}

std::vector<Row> AirRows(const AirSideGeometry& a) {
    return {
        NumberRow("Rows", a.Rows, ""),
        WholeRow("Tube", a.Tube),
        NumberRow("Sx", a.Sx, "m"),
        NumberRow("Sy", a.Sy, "m"),
        WholeRow("tp", a.tp, TubePatternName(a.tp)),
        NumberRow("OD", a.OD, "m"),
        NumberRow("FaceArea", a.FaceArea, "m2"),
        NumberRow("FinGap", a.FinGap, "m"),
        NumberRow("FinHeight", a.FinHeight, "m"),
        NumberRow("tf", a.tf, "m"),
        NumberRow("FinPitch", a.FinPitch, "m"),
        NumberRow("CollarDiameter", a.CollarDiameter, "m"),
        NumberRow("FinConductivity", a.FinConductivity, "kW/(m.K)"),
        NumberRow("TubeConductivity", a.TubeConductivity, "kW/(m.K)"),
        NumberRow("FreeFlowRatio", a.FreeFlowRatio, ""),
        NumberRow("HydraulicDiameter", a.HydraulicDiameter, "m"),
        NumberRow("SurfaceEfficiency", a.SurfaceEfficiency, ""),
    };
}

std::vector<Row> TubeRows(const TubeSideGeometry& t) {
    return {
        NumberRow("ID", t.ID, "m"),
        NumberRow("WallThickness", t.WallThickness, "m"),
        NumberRow("TubeConductivity", t.TubeConductivity, "kW/(m.K)"),
        NumberRow("InsideAreaPerCircuit", t.InsideAreaPerCircuit, "m2"),
        NumberRow("TubeFlowArea", t.TubeFlowArea, "m2"),
        NumberRow("CircuitFlowArea", t.CircuitFlowArea, "m2"),
        NumberRow("InsidePerimeter", t.InsidePerimeter, "m"),
        NumberRow("EquivalentLength", t.EquivalentLength, "m"),
        NumberRow("CircuitLength", t.CircuitLength, "m"),
    };
}

void WriteRows(ResultWriter& json, const std::vector<Row>& rows) {
    for (const Row& r : rows) {
        json.Key(r.name);
        std::visit([&](const auto& v) { json.Value(v); }, r.json);
    }
}

void ListRows(std::string& out, const std::string& title, const std::vector<Row>& rows) {
    out += "\n" + title + "\n";
    for (const Row& r : rows) out += Format("  %-22s%s\n", r.name, r.text);
}

}  // namespace

// rate, size, report and save take the same --tube and --set as geometry.
void ApplyModelSet(TModelRec& rec, const std::string& assignment) { ApplySet(rec, assignment); }

std::uint8_t TubeCode(long long code) {
    if (code < 0 || code > 255) throw UsageError("bad value for '--tube': not in 0..255");
    return static_cast<std::uint8_t>(code);
}

namespace {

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

int RunGeometry(const Args& args) { return RunGeometry(args, nullptr); }

int RunGeometry(const Args& args, ResultWriter* into) {
    CommandLine cl(args, kOptions);
    if (cl.Has("help")) {
        Print(HelpText("geometry", kSynopsis, kDescription, kOptions));
        return 0;
    }
    const std::string model = cl.Value("model");
    const std::string maker = cl.Has("maker") ? KnownMaker(cl.Value("maker")) : "Typical";
    const std::uint8_t tube = TubeCode(cl.Integer("tube", 4));
    const long long code = cl.Integer("code", kDX);
    if (code < 0 || code >= kCoilTypeCount)
        throw UsageError("bad value for '--code': not a coil type code 0..5");

    // Check every --set before any calculation, so that a bad one is reported as such.
    const auto sets = cl.Occurrences("set");
    {
        TModelRec scratch;
        for (const auto& s : sets) ApplyModelSet(scratch, s.front());
    }
    InstallCoilMakers();  // the makers' tube models, as the desktop program has them
    TFinAndTube geometry(maker, model, static_cast<std::uint8_t>(code),
                         static_cast<std::uint8_t>(tube));
    const int rejected = geometry.TakeError();
    if (rejected != 0) {
        return Failed("geometry", into,
                      Format("designation \"%s\" rejected, code %d: %s", model, rejected,
                             std::string(DesignationErrorText(rejected))));
    }
    if (!sets.empty()) {
        TModelRec rec = geometry.ModelRecord();
        for (const auto& s : sets) ApplyModelSet(rec, s.front());
        if (const std::string why = ModelRecordProblem(rec); !why.empty())
            throw UsageError("bad value for '--set': " + why);
        geometry.SetModelRecord(rec);
    }

    bool weightsOk = true;
    try {
        geometry.CalcWeight();
    } catch (const DataError&) {
        weightsOk = false;
    }
    const int errorCode = geometry.ErrorCode();
    const std::vector<Row> weights = {
        NumberRow("TubeWeight", geometry.TubeWeight(), "kg"),
        NumberRow("FinWeight", geometry.FinWeight(), "kg"),
        NumberRow("CasingWeight", geometry.CasingWeight(), "kg"),
        NumberRow("BendWeight", geometry.BendWeight(), "kg"),
        NumberRow("HeaderWeight", geometry.HeaderWeight(), "kg"),
        NumberRow("Weight", geometry.Weight(), "kg"),
    };
    const std::vector<Row> circuits = {
        WholeRow("TubesPerCircuit", geometry.TubesPerCircuit()),
        WholeRow("UnlinkedTubes", geometry.UnlinkedTubes()),
    };

    if (cl.Has("json") || into) {
        JsonWriter text;
        ResultWriter& json = into ? *into : text;
        json.BeginObject();
        json.Field("Designation", geometry.Designation());
        json.Field("MakerDesignation", geometry.MakerDesignation());
        json.Field("ErrorCode", static_cast<int>(errorCode));
        json.Key("ModelRec").BeginObject();
        WriteRows(json, RecordRows(geometry.ModelRecord()));
        json.EndObject();
        WriteRows(json, DerivedRows(geometry));
        json.Key("AirSideGeometry").BeginObject();
        WriteRows(json, AirRows(geometry.GetAirSideGeometry()));
        json.EndObject();
        json.Key("TubeSideGeometry").BeginObject();
        WriteRows(json, TubeRows(geometry.GetTubeSideGeometry()));
        json.EndObject();
        WriteRows(json, circuits);
        if (weightsOk) {
            WriteRows(json, weights);
        } else {
            for (const Row& r : weights) json.Key(r.name).Null();
        }
        json.EndObject();
        if (!into) Print(text.str());
    } else {
        const std::string makerText = geometry.MakerDesignation();
        std::string out;
        out += Format("%-22s%s\n", "Designation", geometry.Designation());
        out += Format("%-22s%s\n", "MakerDesignation",
                      makerText.empty() ? std::string("(none for this maker)") : makerText);
        out += Format("%-22s%d\n", "ErrorCode", errorCode);
        ListRows(out, "Model record", RecordRows(geometry.ModelRecord()));
        ListRows(out, "Derived values", DerivedRows(geometry));
        ListRows(out, "Air-side geometry", AirRows(geometry.GetAirSideGeometry()));
        ListRows(out, "Tube-side geometry", TubeRows(geometry.GetTubeSideGeometry()));
        ListRows(out, "Circuiting", circuits);
        if (weightsOk) {
            ListRows(out, "Weights", weights);
        } else {
            out += "\nWeights\n  (cannot be worked out from this geometry)\n";
        }
        Print(out);
    }
    if (errorCode != 0 || !weightsOk) {
        return Failed("geometry", into,
                      Format("Data Error... the geometry cannot be worked out from these values "
                             "(ErrorCode %d)",
                             errorCode));
    }
    return 0;
}

}  // namespace ovrel::cli
