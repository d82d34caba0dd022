#include "cli/RateOptions.h"

#include <cmath>
#include <iterator>
#include <vector>

#include "core/coil/ConditionLimits.h"
#include "io/Error.h"
#include "io/Format.h"

namespace ovrel::cli {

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
        t.options.push_back({"method", 1, "standard|detailed", "rating method (default standard)"});
        t.options.push_back({"tube", 1, "CODE", "take the maker's tube model of this code 0..255"});
        t.options.push_back({"set", 1, "FIELD=VALUE",
                             "set a model record field before the rating, as geometry takes it "
                             "(repeatable)",
                             true});
        t.options.push_back({"detail", 1, "KEY=VALUE",
                             "a setting of the detailed method: segments=1..100, "
                             "boiling=shah|gungor-winterton, "
                             "friction=muller-steinhagen-heck|lockhart-martinelli, "
                             "saturation=follows|fixed, bends=on|off (repeatable)",
                             true});
        return t;
    }();
    return table.options;
}

RateRequest CaseFromCommandLine(const CommandLine& cl) {
    RateRequest c;
    for (const auto& def : RateOptions()) {
        if (!cl.Has(def.name)) continue;
        const RateField f = *RateFieldNamed(def.name);
        if (f == RateField::Set || f == RateField::Detail) {
            for (const auto& given : cl.Occurrences(def.name)) SetText(c, f, given.front());
        } else {
            SetText(c, f, cl.Value(def.name));
        }
    }
    return c;
}

bool HasRateOption(const CommandLine& cl) {
    for (const auto& def : RateOptions())
        if (cl.Has(def.name)) return true;
    return false;
}

std::string Line(const std::string& label, const std::string& value, const std::string& unit) {
    std::string s = label;
    if (s.size() < 24) s.append(24 - s.size(), ' ');
    s += value;
    if (!unit.empty()) s += " " + unit;
    return s + "\n";
}

std::string RatingText(const DocumentInputs& in, const RatingDetails& c) {
    const Rating& r = c.rating;
    const MoistAirState& on = c.AirOn;
    const MoistAirState& off = c.AirOff;
    std::string t;
    t += Line("Coil", c.Designation + " (" + in.Maker + ")");
    const std::string& md = c.MakerDesignation;
    if (!md.empty()) t += Line("Maker designation", md);
    t += Line("Barometer", Format("%0.3f", in.Barometer), "kPa");
    t += Line("On coil", Format("%0.1f/%0.1f", on.db, on.wb), "degC db/wb");
    t += Line("Refrigerant",
              Format("%s at %0.1f", in.RNumber, in.te),
              "degC");
    t += Line("Superheat/subcooling", Format("%0.1f/%0.1f", in.sh, in.sc), "K");
    t += Line("Condensing", Format("%0.1f", in.tc), "degC");
    t += Line("Factors Q,ho,hi,ad,fd",
              Format("%0.3g,%0.3g,%0.3g,%0.3g,%0.3g", in.DutyFactor, in.hoFactor, in.hiFactor,
                     in.AirDPFactor, in.FluidDPFactor));
    if (c.Method) t += Line("Method", std::string(CalcMethodName(*c.Method)));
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
    if (c.Method == CalcMethod::Detailed && c.DetailedRated) t += Line("Refrigerant charge", Format("%0.4f", c.Charge), "kg");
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
    const TAirSideDiagnostics& d = c.AirSide;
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

void WriteDocumentResults(ResultWriter& w, TCoilDocument& doc) {
    WriteInputs(w, InputsOf(doc));
    WriteRating(w, DetailsOf(doc, Collect(doc)));
}

std::vector<OptionDef> WithCommon(std::initializer_list<OptionDef> own) {
    std::vector<OptionDef> options(RateOptions().begin(), RateOptions().end());
    options.insert(options.end(), own);
    options.push_back(kJsonOption);
    options.push_back(kHelpOption);
    return options;
}

}  // namespace ovrel::cli
