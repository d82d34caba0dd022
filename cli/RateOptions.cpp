#include "cli/RateOptions.h"

#include <cmath>
#include <iterator>
#include <vector>

#include "core/coil/ConditionLimits.h"
#include "core/coil/DocumentCoilAccess.h"
#include "core/fluids/Psychro.h"
#include "core/fluids/RefrigLib.h"
#include "core/geometry/CoilMakers.h"
#include "core/geometry/Designation.h"
#include "io/Error.h"
#include "io/Format.h"

namespace ovrel::cli {

double PositiveNumber(const std::string& name, const std::string& text) {
    const double v = CommandLine::ToNumber(name, text);
    if (!(v > 0)) throw UsageError("bad value for '--" + name + "': " + text + " is not above 0");
    return v;
}

double InputNumber(const std::string& name, const std::string& text, const InputDef& input) {
    const double v = CommandLine::ToNumber(name, text);
    if (!InRange(input, v))
        throw UsageError("bad value for '--" + name + "': " + RangeProblem(input, text));
    return v;
}

std::string KnownMaker(const std::string& text) {
    const std::string name = Trim(text);
    if (name.empty()) throw UsageError("bad value for '--maker': empty name");
    // The built-in maker is known whatever the database lists (or when it cannot be read).
    if (IsBuiltInMaker(name)) return name;
    std::string list;
    for (const auto& m : CoilMakers().MakerNames()) {
        if (EqualNoCase(m, name)) return name;
        list += (list.empty() ? "" : ", ") + m;
    }
    throw UsageError("bad value for '--maker': unknown maker \"" + name + "\" (" +
                     (list.empty() ? "the coil makers database lists none"
                                   : "the makers are: " + list) +
                     "; the built-in maker is " + std::string(kBuiltInMaker) + ")");
}

namespace {

// Metavariables of the rate options in the help.
struct Metavar {
    const char* name;
    const char* metavar;
};
constexpr Metavar kMetavars[] = {
    {"model", "TEXT"},   {"maker", "NAME"},   {"barometer", "KPA"},    {"air-on", "DB/WB"},
    {"velocity", "M/S"}, {"volume", "M3/S"},  {"refrigerant", "NAME"}, {"evap", "C"},
    {"superheat", "K"},  {"condensing", "C"}, {"subcooling", "K"},
};
constexpr const char* kFactorsName = "factors";

// "db/wb" or a dry bulb alone, each number within the on-coil row's limits.
void CheckAirOn(const std::string& text) {
    switch (CheckAirPair(text)) {
        case AirPairCheck::Ok:
            return;
        case AirPairCheck::NotNumbers:
            throw UsageError("bad value for '--air-on': '" + text + "' is not db/wb in degC");
        case AirPairCheck::OutOfRange:
            throw UsageError("bad value for '--air-on': " + text + " is outside " +
                             RangeText(Input(DocInput::AirOn)));
    }
}

std::array<double, 5> ParseFactors(const std::string& text) {
    std::array<double, 5> f{};
    std::string item;
    size_t k = 0, start = 0;
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != ',' && text[i] != ';') continue;
        if (k >= f.size()) throw UsageError("bad value for '--factors': more than five factors");
        f[k] = InputNumber(kFactorsName, Trim(std::string_view(text).substr(start, i - start)),
                           Input(kFactorInputs[k]));
        ++k;
        start = i + 1;
    }
    if (k != f.size())
        throw UsageError("bad value for '--factors': give five factors Q,ho,hi,airdp,fluiddp");
    return f;
}

}  // namespace

std::span<const OptionDef> RateOptions() {
    struct Table {
        std::vector<std::string> help;
        std::vector<OptionDef> options;
    };
    static const Table table = [] {
        Table t;
        for (const Metavar& m : kMetavars) {
            const InputDef& d = *FindInput(m.name);
            std::string help = d.Help;
            std::string notes;
            const std::string def = DefaultText(d);
            if (!def.empty()) {
                notes = "default ";
                if (d.Kind == InputKind::Text) notes += '"';
                notes += def;
                if (d.Kind == InputKind::Text) notes += '"';
            }
            const bool ranged = !(std::isinf(d.Range.low) && std::isinf(d.Range.high));
            if (ranged && (d.Kind == InputKind::Number || d.Kind == InputKind::AirPair)) {
                if (!notes.empty()) notes += "; ";
                if (d.Kind == InputKind::AirPair) notes += "each ";
                notes += RangeText(d);
            }
            if (!notes.empty()) help += " (" + notes + ")";
            t.help.push_back(help);
        }
        std::string factors = "correction factors (default ";
        for (size_t i = 0; i < kFactorInputs.size(); ++i) {
            if (i) factors += ',';
            factors += DefaultText(Input(kFactorInputs[i]));
        }
        factors += "; each ";
        factors += RangeText(Input(kFactorInputs[0]));
        factors += ')';
        t.help.push_back(factors);
        for (size_t i = 0; i < std::size(kMetavars); ++i)
            t.options.push_back({kMetavars[i].name, 1, kMetavars[i].metavar, t.help[i].c_str()});
        t.options.push_back({kFactorsName, 1, "Q,ho,hi,airdp,fluiddp", t.help.back().c_str()});
        return t;
    }();
    return table.options;
}

// Sets one option of a case from its text; raises UsageError for an unknown name or value.
void SetOption(CaseInput& c, const std::string& name, const std::string& value) {
    if (name == "model") {
        CoilSize size;
        int code = 0;
        ParseDesignation(value, size, code);
        if (code != 0)
            throw UsageError("bad value for '--model': \"" + value + "\" is not a coil designation");
        c.model = value;
    } else if (name == "maker") {
        c.maker = KnownMaker(value);
    } else if (name == "barometer") {
        c.barometer = InputNumber(name, value, Input(DocInput::Barometer));
    } else if (name == "air-on") {
        CheckAirOn(value);
        c.air_on = value;
    } else if (name == "velocity") {
        c.velocity = InputNumber(name, value, Input(DocInput::FaceVelocity));
    } else if (name == "volume") {
        c.volume = InputNumber(name, value, Input(DocInput::AirVolume));
    } else if (name == "refrigerant") {
        // A section of the database (the built-in R22 when the database is missing).
        const bool known = RefrigLib().Lists(value);
        if (!known) throw UsageError("bad value for '--refrigerant': unknown refrigerant \"" + value + "\"");
        c.refrigerant = value;
    } else if (name == "evap") {
        c.evap = InputNumber(name, value, Input(DocInput::EvapTemp));
    } else if (name == "superheat") {
        c.superheat = InputNumber(name, value, Input(DocInput::Superheat));
    } else if (name == "condensing") {
        c.condensing = InputNumber(name, value, Input(DocInput::CondensingTemp));
    } else if (name == "subcooling") {
        c.subcooling = InputNumber(name, value, Input(DocInput::Subcooling));
    } else if (name == kFactorsName) {
        c.factors = ParseFactors(value);
    } else {
        throw UsageError("unknown option '--" + name + "'");
    }
    if (c.velocity && c.volume) throw UsageError("give either --velocity or --volume, not both");
}

CaseInput CaseFromCommandLine(const CommandLine& cl) {
    CaseInput c;
    for (const auto& def : RateOptions())
        if (cl.Has(def.name)) SetOption(c, def.name, cl.Value(def.name));
    return c;
}

bool HasRateOption(const CommandLine& cl) {
    for (const auto& def : RateOptions())
        if (cl.Has(def.name)) return true;
    return false;
}

// The coil makers database behind the geometry, as the desktop program has it.
void UseCoilMakers() {
    static const bool installed = [] {
        InstallCoilMakers();
        return true;
    }();
    (void)installed;
}

// A document for the case: the defaults with the case's values in their place.
std::unique_ptr<TCoilDocument> MakeDocument(const CaseInput& c) {
    UseCoilMakers();
    CoilDocumentDefaults d;
    if (c.maker) d.CoilMaker = *c.maker;
    if (c.model) d.CoilModel = *c.model;
    if (c.barometer) d.Pressure = *c.barometer;
    if (c.evap) d.Suction = *c.evap;
    if (c.refrigerant) d.RNumber = *c.refrigerant;
    if (c.velocity) d.AirVelocity = *c.velocity;
    auto doc = std::make_unique<TCoilDocument>(d);
    try {
        if (c.air_on) {
            // The document reads an air text leniently; a script's text is taken as it stands
            // or refused.
            const std::string changes = AirTextChanges(*c.air_on, doc->Barometer());
            if (!changes.empty()) throw InputError(*c.air_on + ": " + changes);
            doc->SetAirOn(*c.air_on);
        }
    } catch (const InputError& e) {
        throw UsageError("bad value for '--air-on': " + std::string(e.what()));
    }
    try {
        if (c.volume) doc->SetAirVolume(*c.volume);
        if (c.superheat) doc->SetSuperheat(*c.superheat);
        if (c.condensing) doc->SetCondensingTemp(*c.condensing);
        if (c.subcooling) doc->SetSubcooling(*c.subcooling);
        if (c.factors) doc->SetFactors(*c.factors);
    } catch (const InputError& e) {
        throw UsageError(e.what());
    }
    const std::string problem = doc->SolveInputProblem();
    if (!problem.empty()) throw UsageError(problem);
    return doc;
}

// ---------------------------------------------------------------------------------------
// Results

Rating Collect(TCoilDocument& doc) {
    // The pressure drop sets the refrigerant velocity on the coil, read just after.
    TEvapCoil& c = DocumentCoilAccess::Coil(doc);
    Rating r{};
    r.state = c.CalcState;
    r.Qt = c.Qt;
    r.Qs = c.Qs;
    r.SHR = c.Qt != 0 ? c.Qs / c.Qt : 0.0;
    r.ADP = c.ADP;
    r.BypassFactor = c.BypassFactor;
    r.CondensateRate = c.CondensateRate();
    r.IceRate = c.IceRate;
    r.AirDP = c.AirDP();
    r.FluidDP = c.FluidPressureDrop();
    r.Vr = c.RefrigState->Vr;
    r.PipeConnection = c.PipeConnection();
    r.mr = doc.Refrigerant().m;
    r.Warnings = RatingWarnings(c, r.FluidDP, r.AirDP);
    return r;
}

std::string JoinWarnings(const std::vector<std::string>& warnings) {
    std::string s;
    for (const std::string& w : warnings) {
        if (!s.empty()) s += "; ";
        s += w;
    }
    return s;
}

std::span<const ResultColumn> ResultColumns() {
    using D = TCoilDocument;
    using R = Rating;
    static const ResultColumn kColumns[] = {
        {"CalcState", [](D&, const R& r) { return static_cast<double>(r.state); }, true},
        {"Qt", [](D&, const R& r) { return r.Qt; }, false},
        {"Qs", [](D&, const R& r) { return r.Qs; }, false},
        {"SHR", [](D&, const R& r) { return r.SHR; }, false},
        {"AirOff.db", [](D& d, const R&) { return d.OffCoilAir().db; }, false},
        {"AirOff.wb", [](D& d, const R&) { return d.OffCoilAir().wb; }, false},
        {"AirOff.wa", [](D& d, const R&) { return d.OffCoilAir().wa; }, false},
        {"AirOff.rh", [](D& d, const R&) { return d.OffCoilAir().rh; }, false},
        {"ADP", [](D&, const R& r) { return r.ADP; }, false},
        {"BypassFactor", [](D&, const R& r) { return r.BypassFactor; }, false},
        {"CondensateRate", [](D&, const R& r) { return r.CondensateRate; }, false},
        {"IceRate", [](D&, const R& r) { return r.IceRate; }, false},
        {"AirDP", [](D&, const R& r) { return r.AirDP; }, false},
        {"FluidPressureDrop", [](D&, const R& r) { return r.FluidDP; }, false},
        {"Vr", [](D&, const R& r) { return r.Vr; }, false},
        {"PipeConnection", [](D&, const R& r) { return static_cast<double>(r.PipeConnection); }, true},
        {"mr", [](D&, const R& r) { return r.mr; }, false},
        {"ho", [](D& d, const R&) { return d.Coil().ho; }, false},
        {"hi", [](D& d, const R&) { return d.Coil().hi; }, false},
        {"Uo", [](D& d, const R&) { return d.Coil().Uo; }, false},
        {"Ntu", [](D& d, const R&) { return d.Coil().Ntu; }, false},
        {"e", [](D& d, const R&) { return d.Coil().e; }, false},
        {"AirMassflow", [](D& d, const R&) { return d.Coil().AirMassflow; }, false},
        {"InletAirflow", [](D& d, const R&) { return d.Coil().InletAirflow; }, false},
        {"AirFaceVelocity", [](D& d, const R&) { return d.Coil().AirFaceVelocity; }, false},
    };
    return kColumns;
}

void WriteAirJson(JsonWriter& j, const MoistAirState& a) {
    j.BeginObject();
    j.Field("pa", a.pa).Field("db", a.db).Field("wb", a.wb).Field("ha", a.ha).Field("wa", a.wa);
    j.Field("rh", a.rh).Field("td", a.td).Field("pv", a.pv).Field("ps", a.ps).Field("ro", a.ro);
    j.Field("cp", a.cp).Field("v", a.v).Field("k", a.k).Field("mu", a.mu).Field("ma", a.ma);
    j.EndObject();
}

void WriteInputsJson(JsonWriter& j, TCoilDocument& doc) {
    const TEvapCoil& c = doc.Coil();
    j.Field("Barometer", doc.Barometer());
    j.Field("Model", c.Model);
    j.Field("Maker", c.Geometry.Mnf());
    j.Field("RNumber", doc.Refrigerant().RefrigerantName());
    j.Field("te", c.RefrigState->GetTe());
    j.Field("tc", c.RefrigState->GetTc());
    j.Field("sh", c.RefrigState->sh);
    j.Field("sc", c.RefrigState->sc);
    j.Field("DutyFactor", c.DutyFactor);
    j.Field("hoFactor", c.hoFactor);
    j.Field("hiFactor", c.hiFactor);
    j.Field("AirDPFactor", c.GetAirDPFactor());
    j.Field("FluidDPFactor", c.GetFluidDPFactor());
    j.Field("DesignDuty", doc.DesignDuty());
    j.Field("CalcMode", static_cast<int>(doc.CalcMode()));
}

void WriteRatingJson(JsonWriter& j, TCoilDocument& doc, const Rating& r) {
    const TEvapCoil& c = doc.Coil();
    j.Field("Designation", c.GetModel());
    j.Field("MakerDesignation", c.Geometry.MakerDesignation());
    j.Field("CalcState", static_cast<int>(r.state));
    j.Field("CalcStateName", CalcStateName(r.state));
    j.Field("Qt", r.Qt).Field("Qs", r.Qs).Field("SHR", r.SHR);
    j.Key("AirOn");
    WriteAirJson(j, doc.OnCoilAir());
    j.Key("AirOff");
    WriteAirJson(j, doc.OffCoilAir());
    j.Field("ADP", r.ADP).Field("BypassFactor", r.BypassFactor);
    j.Field("CondensateRate", r.CondensateRate).Field("IceRate", r.IceRate);
    j.Field("AirDP", r.AirDP).Field("FluidPressureDrop", r.FluidDP).Field("Vr", r.Vr);
    j.Field("PipeConnection", r.PipeConnection).Field("mr", r.mr);
    j.Key("Warnings").BeginArray();
    for (const std::string& w : r.Warnings) j.Value(w);
    j.EndArray();
    j.Field("ho", c.ho).Field("hi", c.hi).Field("Uo", c.Uo).Field("Ui", c.Ui);
    j.Field("Ntu", c.Ntu).Field("e", c.e).Field("Qmax", c.Qmax);
    j.Field("AirMassflow", c.AirMassflow).Field("InletAirflow", c.InletAirflow);
    j.Field("AirFaceVelocity", c.AirFaceVelocity);
    const TAirSideDiagnostics& d = c.AirSideDiagnostics;
    j.Key("AirSideDiagnostics").BeginObject();
    j.Field("Dh", d.Dh).Field("G", d.G).Field("Re", d.Re).Field("Pr", d.Pr);
    j.Field("Nu", d.Nu).Field("j", d.j).Field("ho", d.ho);
    j.EndObject();
}

std::string Line(const std::string& label, const std::string& value, const std::string& unit) {
    std::string s = label;
    if (s.size() < 24) s.append(24 - s.size(), ' ');
    s += value;
    if (!unit.empty()) s += " " + unit;
    return s + "\n";
}

std::string RatingText(TCoilDocument& doc, const Rating& r) {
    const TEvapCoil& c = doc.Coil();
    const MoistAirState& on = doc.OnCoilAir();
    const MoistAirState& off = doc.OffCoilAir();
    std::string t;
    t += Line("Coil", c.GetModel() + " (" + c.Geometry.Mnf() + ")");
    const std::string md = c.Geometry.MakerDesignation();
    if (!md.empty()) t += Line("Maker designation", md);
    t += Line("Barometer", Format("%0.3f", doc.Barometer()), "kPa");
    t += Line("On coil", Format("%0.1f/%0.1f", on.db, on.wb), "degC db/wb");
    t += Line("Refrigerant",
              Format("%s at %0.1f", doc.Refrigerant().RefrigerantName(), c.RefrigState->GetTe()),
              "degC");
    t += Line("Superheat/subcooling", Format("%0.1f/%0.1f", c.RefrigState->sh, c.RefrigState->sc), "K");
    t += Line("Condensing", Format("%0.1f", c.RefrigState->GetTc()), "degC");
    t += Line("Factors Q,ho,hi,ad,fd",
              Format("%0.3g,%0.3g,%0.3g,%0.3g,%0.3g", c.DutyFactor, c.hoFactor, c.hiFactor,
                     c.GetAirDPFactor(), c.GetFluidDPFactor()));
    t += "\n";
    t += Line("CalcState", Format("%d %s", r.state, CalcStateName(r.state)));
    t += Line("Total duty Qt", Format("%0.3f", r.Qt), "kW");
    t += Line("Sensible duty Qs", Format("%0.3f", r.Qs), "kW");
    t += Line("SHR", Format("%0.3f", r.SHR));
    t += Line("Off coil", Format("%0.2f/%0.2f", off.db, off.wb), "degC db/wb");
    t += Line("Off coil rh", Format("%0.1f", off.rh * 100), "%");
    t += Line("Off coil h/w", Format("%0.2f/%0.3f", off.ha, off.wa * 1000), "kJ/kg, g/kg");
    t += Line("Off coil dew point", Format("%0.2f", off.td), "degC");
    t += Line("ADP", Format("%0.2f", r.ADP), "degC");
    t += Line("Bypass factor", Format("%0.4f", r.BypassFactor));
    t += Line("Condensate rate", Format("%0.3f", r.CondensateRate * 3600), "kg/h");
    t += Line("Ice rate", Format("%0.4g", r.IceRate), "kg/(s.m2)");
    t += Line("Air pressure drop", Format("%0.1f", r.AirDP), "Pa");
    t += Line("Refrigerant dp", Format("%0.2f", r.FluidDP), "kPa");
    t += Line("Refrigerant velocity", Format("%0.3f", r.Vr), "m/s");
    t += Line("Pipe connection", Format("%d", r.PipeConnection), "mm");
    t += Line("Refrigerant flow", Format("%0.5f", r.mr), "kg/s");
    t += Line("ho", Format("%0.2f", c.ho * 1000), "W/(m2.K)");
    t += Line("hi", Format("%0.1f", c.hi * 1000), "W/(m2.K)");
    t += Line("Uo", Format("%0.2f", c.Uo * 1000), "W/(m2.K)");
    t += Line("Ui", Format("%0.1f", c.Ui * 1000), "W/(m2.K)");
    t += Line("Ntu", Format("%0.4f", c.Ntu));
    t += Line("e", Format("%0.4f", c.e));
    t += Line("Qmax", Format("%0.3f", c.Qmax), "kW");
    t += Line("Air mass flow", Format("%0.4f", c.AirMassflow), "kg/s");
    t += Line("Air volume", Format("%0.4f", c.InletAirflow), "m3/s");
    t += Line("Face velocity", Format("%0.3f", c.AirFaceVelocity), "m/s");
    const TAirSideDiagnostics& d = c.AirSideDiagnostics;
    t += Line("Air side Dh", Format("%0.5f", d.Dh), "m");
    t += Line("Air side G", Format("%0.4f", d.G), "kg/(m2.s)");
    t += Line("Air side Re", Format("%0.1f", d.Re));
    t += Line("Air side Pr", Format("%0.4f", d.Pr));
    t += Line("Air side Nu", Format("%0.3f", d.Nu));
    t += Line("Air side j", Format("%0.5f", d.j));
    t += Line("Air side ho", Format("%0.2f", d.ho * 1000), "W/(m2.K)");
    for (const std::string& w : r.Warnings) t += Line("Warning", w);
    return t;
}

std::vector<OptionDef> WithCommon(std::initializer_list<OptionDef> own) {
    std::vector<OptionDef> options(RateOptions().begin(), RateOptions().end());
    options.insert(options.end(), own);
    options.push_back(kJsonOption);
    options.push_back(kHelpOption);
    return options;
}

// Solves; an arithmetic failure becomes a message (exit status 1).
std::uint8_t SolveDocument(TCoilDocument& doc) {
    try {
        return doc.Solve();
    } catch (const DataError& e) {
        throw Error(std::string("the coil cannot be rated: ") + e.what());
    }
}

}  // namespace ovrel::cli
