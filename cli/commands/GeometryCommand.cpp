// geometry as a typed call, the model record edits, and its JSON and text forms.

#include "cli/commands/GeometryCommand.h"

#include <string>
#include <variant>
#include <vector>

#include "cli/CommandLine.h"
#include "cli/commands/RateCommand.h"
#include "core/geometry/CoilMakers.h"
#include "core/geometry/FinAndTube.h"
#include "core/geometry/GeometryLimits.h"
#include "core/geometry/Serpentine.h"
#include "io/Error.h"
#include "io/Format.h"

namespace ovrel::cli {

namespace {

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

}  // namespace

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

void CheckTubeCode(long long tube) {
    if (tube < 0 || tube > 255) throw UsageError("bad value for '--tube': not in 0..255");
}

void CheckCoilTypeCode(long long code) {
    if (code < 0 || code >= kCoilTypeCount)
        throw UsageError("bad value for '--code': not a coil type code 0..5");
}

void CheckGeometryEdits(const GeometryEdits& edits) {
    TModelRec scratch;
    for (const auto& s : edits.sets) ApplySet(scratch, s);
}

void ApplyGeometryEdits(TModelRec& rec, const GeometryEdits& edits) {
    for (const auto& s : edits.sets) ApplySet(rec, s);
    if (const std::string why = ModelRecordProblem(rec); !why.empty())
        throw UsageError("bad value for '--set': " + why);
}

namespace {

using Row = GeometryValue;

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
        std::visit([&](const auto& v) { json.Value(v); }, r.value);
    }
}

void ListRows(std::string& out, const std::string& title, const std::vector<Row>& rows) {
    out += "\n" + title + "\n";
    for (const Row& r : rows) out += Format("  %-22s%s\n", r.name, r.text);
}

}  // namespace

GeometryResult Geometry(const GeometryRequest& request) {
    const std::string& model = request.model;
    const std::string maker = request.maker ? KnownMaker(*request.maker) : "Typical";
    const long long tube = request.tube.value_or(4);
    CheckTubeCode(tube);
    const long long code = request.code.value_or(kDX);
    CheckCoilTypeCode(code);

    // Check every --set before any calculation, so that a bad one is reported as such.
    CheckGeometryEdits(request.edits);
    InstallCoilMakers();  // the makers' tube models, as the desktop program has them
    TFinAndTube geometry(maker, model, static_cast<std::uint8_t>(code),
                         static_cast<std::uint8_t>(tube));
    const int rejected = geometry.TakeError();
    if (rejected != 0) {
        throw GeometryError(Format("designation \"%s\" rejected, code %d: %s", model, rejected,
                                   std::string(DesignationErrorText(rejected))));
    }
    if (!request.edits.sets.empty()) {
        TModelRec rec = geometry.ModelRecord();
        ApplyGeometryEdits(rec, request.edits);
        geometry.SetModelRecord(rec);
    }

    GeometryResult r;
    try {
        geometry.CalcWeight();
    } catch (const DataError&) {
        r.weights_known = false;
    }
    r.error_code = geometry.ErrorCode();
    r.weights = {
        NumberRow("TubeWeight", geometry.TubeWeight(), "kg"),
        NumberRow("FinWeight", geometry.FinWeight(), "kg"),
        NumberRow("CasingWeight", geometry.CasingWeight(), "kg"),
        NumberRow("BendWeight", geometry.BendWeight(), "kg"),
        NumberRow("HeaderWeight", geometry.HeaderWeight(), "kg"),
        NumberRow("Weight", geometry.Weight(), "kg"),
    };
    r.circuits = {
        WholeRow("TubesPerCircuit", geometry.TubesPerCircuit()),
        WholeRow("UnlinkedTubes", geometry.UnlinkedTubes()),
    };
    r.designation = geometry.Designation();
    r.maker_designation = geometry.MakerDesignation();
    r.model_rec = RecordRows(geometry.ModelRecord());
    r.derived = DerivedRows(geometry);
    r.air_side = AirRows(geometry.GetAirSideGeometry());
    r.tube_side = TubeRows(geometry.GetTubeSideGeometry());
    return r;
}

std::string GeometryProblem(const GeometryResult& r) {
    if (r.error_code == 0 && r.weights_known) return "";
    return Format("Data Error... the geometry cannot be worked out from these values "
                  "(ErrorCode %d)",
                  r.error_code);
}

void WriteGeometryResult(ResultWriter& json, const GeometryResult& r) {
    json.BeginObject();
    json.Field("Designation", r.designation);
    json.Field("MakerDesignation", r.maker_designation);
    json.Field("ErrorCode", static_cast<int>(r.error_code));
    json.Key("ModelRec").BeginObject();
    WriteRows(json, r.model_rec);
    json.EndObject();
    WriteRows(json, r.derived);
    json.Key("AirSideGeometry").BeginObject();
    WriteRows(json, r.air_side);
    json.EndObject();
    json.Key("TubeSideGeometry").BeginObject();
    WriteRows(json, r.tube_side);
    json.EndObject();
    WriteRows(json, r.circuits);
    if (r.weights_known) {
        WriteRows(json, r.weights);
    } else {
        for (const Row& w : r.weights) json.Key(w.name).Null();
    }
    json.EndObject();
}

std::string GeometryText(const GeometryResult& r) {
    std::string out;
    out += Format("%-22s%s\n", "Designation", r.designation);
    out += Format("%-22s%s\n", "MakerDesignation",
                  r.maker_designation.empty() ? std::string("(none for this maker)")
                                              : r.maker_designation);
    out += Format("%-22s%d\n", "ErrorCode", r.error_code);
    ListRows(out, "Model record", r.model_rec);
    ListRows(out, "Derived values", r.derived);
    ListRows(out, "Air-side geometry", r.air_side);
    ListRows(out, "Tube-side geometry", r.tube_side);
    ListRows(out, "Circuiting", r.circuits);
    if (r.weights_known) {
        ListRows(out, "Weights", r.weights);
    } else {
        out += "\nWeights\n  (cannot be worked out from this geometry)\n";
    }
    return out;
}

}  // namespace ovrel::cli
