// ovrel-cli refrigerants / refrigerant: the refrigerant database and one refrigerant's
// properties from the refrigerant library.

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "cli/CommandLine.h"
#include "cli/Commands.h"
#include "cli/StandardStreams.h"
#include "cli/Json.h"
#include "core/fluids/RefrigLib.h"
#include "io/Error.h"
#include "io/Format.h"

namespace ovrel::cli {

namespace {

const OptionDef kDatabaseOption{"database", 1, "FILE",
                                 "refrigerant database (default: RefLib8.rdf of the data folder)"};

TRefrigLib& OpenLibrary(const CommandLine& cl) {
    if (cl.Has("database")) {
        // The library reads its database by name (and names it in the output).
        if (IsStandardStream(cl.Value("database")))
            throw UsageError("bad value for '--database': the refrigerant database is read from "
                             "a file, not from stdin ('-'); give the file's name");
        OpenNamedRefrigLib(cl.Value("database"));
    }
    return RefrigLib();
}

std::string Num(double v) { return FormatGeneral(v, 7); }

// ---------------------------------------------------------------------------------------
// refrigerants

const OptionDef kListOptions[] = {kDatabaseOption, kJsonOption, kHelpOption};

}  // namespace

int RunRefrigerants(const Args& args) { return RunRefrigerants(args, nullptr); }

int RunRefrigerants(const Args& args, ResultWriter* into) {
    CommandLine cl(args, kListOptions);
    if (cl.Has("help")) {
        Print(HelpText("refrigerants", "[--database FILE] [--json]",
                       "Lists the refrigerants of the database in the library's order (sorted "
                       "without regard to case), with their RNumber and InternalNumber.",
                       kListOptions));
        return 0;
    }
    TRefrigLib& lib = OpenLibrary(cl);
    struct Entry {
        std::string name, rnumber;
        int number;
    };
    std::vector<Entry> entries;
    const auto names = lib.SectionNames();
    for (size_t i = 0; i < names.size(); ++i) {
        lib.SelectByIndex(static_cast<int>(i));
        entries.push_back({names[i], lib.RefrigerantName(), lib.InternalNumber()});
    }
    if (!names.empty()) lib.SelectRefrigerant("R22");

    if (cl.Has("json") || into) {
        JsonWriter text;
        ResultWriter& json = into ? *into : text;
        json.BeginObject();
        json.Field("database", lib.FileName());
        json.Key("refrigerants").BeginArray();
        for (const auto& e : entries) {
            json.BeginObject();
            json.Field("name", e.name);
            json.Field("RNumber", e.rnumber);
            json.Field("InternalNumber", e.number);
            json.EndObject();
        }
        json.EndArray();
        json.EndObject();
        if (!into) Print(text.str());
        return 0;
    }
    std::string out;
    if (entries.empty()) {
        out = Format("No refrigerant database at %s: only the built-in R22 data.\n",
                     lib.FileName());
    } else {
        out = Format("Refrigerant database %s (%d refrigerants)\n\n", lib.FileName(),
                     static_cast<int>(entries.size()));
        out += Format("%-14s %-14s %s\n", "Name", "RNumber", "InternalNumber");
        for (const auto& e : entries)
            out += Format("%-14s %-14s %d\n", e.name, e.rnumber, e.number);
    }
    Print(out);
    return 0;
}

namespace {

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

constexpr int kMaxTableRows = 10000;

struct Property {
    const char* name;
    const char* unit;
    double (TRefrigLib::*fn)(double) const;
};

// The saturation properties of a temperature, in the library's units.
const Property kSatProperties[] = {
    {"SatPressure", "Pa", &TRefrigLib::SatPressure},
    {"LiquidEnthalpy", "J/kg", &TRefrigLib::LiquidEnthalpy},
    {"SatVapourEnthalpy", "J/kg", &TRefrigLib::SatVapourEnthalpy},
    {"SatVapourVolume", "m3/kg", &TRefrigLib::SatVapourVolume},
    {"LiquidVolume", "m3/kg", &TRefrigLib::LiquidVolume},
    {"LiquidSpecificHeat", "J/(kg K)", &TRefrigLib::LiquidSpecificHeat},
    {"LiquidViscosity", "Pa s", &TRefrigLib::LiquidViscosity},
    {"VapourViscosity", "Pa s", &TRefrigLib::VapourViscosity},
    {"LiquidConductivity", "W/(m K)", &TRefrigLib::LiquidConductivity},
};

double Finite(const std::string& option, double v) {
    if (!std::isfinite(v)) throw UsageError("bad value for '--" + option + "': not finite");
    return v;
}

// Saturation ends at the critical point: a temperature at or above it has no saturation
// properties, and the correlations give nonsense (negative volumes) there. Below it, a
// temperature outside the correlations' range is extrapolated and said so.
double BelowCritical(const std::string& option, double t, const TRefrigLib& lib) {
    const double tcrit = lib.CriticalTemperature();
    if (!(t < tcrit))
        throw UsageError(Format("bad value for '--%s': %s degC is at or above the critical "
                                "temperature of %s (%s degC), where saturation ends",
                                option, Num(t), lib.RefrigerantName(), Num(tcrit)));
    return t;
}

void WriteIdentity(ResultWriter& json, const TRefrigLib& lib) {
    const TRefrigData& d = lib.Data();
    json.Field("RefrigerantIndex", lib.RefrigerantIndex());
    json.Field("InternalNumber", d.InternalNumber);
    json.Field("RNumber", d.RNumber);
    json.Field("Formula", d.Formula);
    json.Field("ChemicalName", d.ChemicalName);
    json.Field("CASNumber", d.CASNumber);
    json.Field("Components", d.Components);
    json.Field("RefState", d.RefState);
    json.Field("SourceFile", d.SourceFile);
    json.Field("FluidType", d.FluidType);
    json.Field("TCrit", d.TCrit);
    json.Field("PCrit", d.PCrit * 1000);  // Pa, as every pressure of the output
    json.Field("DCrit", d.DCrit);
    json.Field("wm", d.wm);
    json.Field("TTrip", d.TTrip);
    json.Field("TBoil", d.TBoil);
    json.Field("TMax", d.TMax);
    json.Field("TMin", d.TMin);
    json.Field("MinTemperature", lib.MinTemperature());
    json.Field("MaxTemperature", lib.MaxTemperature());
    json.Field("CriticalTemperature", lib.CriticalTemperature());
}

std::string IdentityText(const TRefrigLib& lib) {
    const TRefrigData& d = lib.Data();
    std::string s = Format("%s  %s  %s\n", d.RNumber, d.Formula.empty() ? "-" : d.Formula,
                           d.ChemicalName);
    s += Format("InternalNumber %d, %s, %d component(s), reference state %s, source %s\n",
                d.InternalNumber, d.FluidType, d.Components, d.RefState, d.SourceFile);
    s += Format("Critical point %s C, %s kPa, %s kg/m3; molar mass %s g/mol\n", Num(d.TCrit),
                Num(d.PCrit), Num(d.DCrit), Num(d.wm));
    s += Format("Correlations %s .. %s C; MinTemperature %s C, MaxTemperature %s C\n",
                Num(d.TMin), Num(d.TMax), Num(lib.MinTemperature()), Num(lib.MaxTemperature()));
    return s;
}

int PointProperties(const CommandLine& cl, TRefrigLib& lib, ResultWriter* into) {
    const double t = BelowCritical("t", Finite("t", cl.Number("t")), lib);
    const bool with_superheat = cl.Has("superheat");
    const double superheat = with_superheat ? Finite("superheat", cl.Number("superheat")) : 0;
    const bool in_range = t >= lib.Data().TMin && t <= lib.Data().TMax;
    const double p = lib.SatPressure(t);
    double h_sh = 0, v_sh = 0;
    if (with_superheat) {
        h_sh = lib.VapourEnthalpy(t, t + superheat);
        v_sh = lib.VapourVolume(p, t + superheat);
    }
    if (cl.Has("json") || into) {
        JsonWriter text;
        ResultWriter& json = into ? *into : text;
        json.BeginObject();
        json.Field("name", lib.RefrigerantName());
        WriteIdentity(json, lib);
        json.Field("t", t);
        json.Field("InRange", in_range);
        for (const Property& prop : kSatProperties) json.Field(prop.name, (lib.*prop.fn)(t));
        if (with_superheat) {
            json.Field("superheat", superheat);
            json.Field("VapourEnthalpy", h_sh);
            json.Field("VapourVolume", v_sh);
        }
        json.EndObject();
        if (!into) Print(text.str());
        return 0;
    }
    std::string s = IdentityText(lib) + "\n";
    s += Format("At t = %s C%s\n", Num(t),
                in_range ? "" : " (outside the correlations' range: extrapolated)");
    for (const Property& prop : kSatProperties)
        s += Format("  %-20s %-14s %s\n", prop.name, Num((lib.*prop.fn)(t)), prop.unit);
    if (with_superheat) {
        s += Format("Superheated by %s K (t = %s C, p = %s Pa)\n", Num(superheat),
                    Num(t + superheat), Num(p));
        s += Format("  %-20s %-14s %s\n", "VapourEnthalpy", Num(h_sh), "J/kg");
        s += Format("  %-20s %-14s %s\n", "VapourVolume", Num(v_sh), "m3/kg");
    }
    Print(s);
    return 0;
}

int SaturationTable(const CommandLine& cl, TRefrigLib& lib, ResultWriter* into) {
    const auto& v = cl.Values("table");
    const double from = Finite("table", CommandLine::ToNumber("table", v[0]));
    const double to = Finite("table", CommandLine::ToNumber("table", v[1]));
    const double step = Finite("table", CommandLine::ToNumber("table", v[2]));
    if (!(step > 0)) throw UsageError("bad value for '--table': STEP must be above 0");
    if (to < from) throw UsageError("bad value for '--table': TO is below FROM");
    const double count = std::floor((to - from) / step + 1e-9) + 1;
    if (count > kMaxTableRows)
        throw UsageError(Format("bad value for '--table': more than %d rows", kMaxTableRows));
    std::vector<double> temps;
    for (int i = 0; i < static_cast<int>(count); ++i) temps.push_back(from + i * step);
    BelowCritical("table", temps.back(), lib);  // the last row is the warmest

    if (cl.Has("json") || into) {
        JsonWriter text;
        ResultWriter& json = into ? *into : text;
        json.BeginObject();
        json.Field("name", lib.RefrigerantName());
        WriteIdentity(json, lib);
        json.Key("rows").BeginArray();
        for (double t : temps) {
            json.BeginObject();
            json.Field("t", t);
            for (const Property& prop : kSatProperties) json.Field(prop.name, (lib.*prop.fn)(t));
            json.EndObject();
        }
        json.EndArray();
        json.EndObject();
        if (!into) Print(text.str());
        return 0;
    }
    const bool csv = cl.Has("csv");
    std::string s;
    if (csv) {
        s = "t_C";
        for (const Property& prop : kSatProperties) s += Format(",%s", prop.name);
        s += "\n";
        for (double t : temps) {
            s += FormatRoundTrip(t);
            for (const Property& prop : kSatProperties)
                s.append(",").append(FormatRoundTrip((lib.*prop.fn)(t)));
            s += "\n";
        }
    } else {
        s = IdentityText(lib) + "\n";
        s += Format("%8s", "t");
        for (const Property& prop : kSatProperties) s += Format(" %13s", prop.name);
        s += Format("\n%8s", "C");
        for (const Property& prop : kSatProperties) s += Format(" %13s", prop.unit);
        s += "\n";
        for (double t : temps) {
            s += Format("%8s", Num(t));
            for (const Property& prop : kSatProperties)
                s += Format(" %13s", FormatGeneral((lib.*prop.fn)(t), 6));
            s += "\n";
        }
    }
    Print(s);
    return 0;
}

}  // namespace

int RunRefrigerant(const Args& args) { return RunRefrigerant(args, nullptr); }

int RunRefrigerant(const Args& args, ResultWriter* into) {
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
    const std::string name = cl.Value("name");
    const bool point = cl.Has("t"), table = cl.Has("table");
    if (point == table) throw UsageError("give either --t or --table");
    if (!point && cl.Has("superheat")) throw UsageError("--superheat goes with --t");
    if (!table && cl.Has("csv")) throw UsageError("--csv goes with --table");
    if (table && cl.Has("csv") && cl.Has("json"))
        throw UsageError("give either --csv or --json");

    TRefrigLib& lib = OpenLibrary(cl);
    lib.SelectRefrigerant(name);
    // A name that is no section leaves the built-in R22 data in force; that is only the
    // refrigerant asked for when it is R22 itself.
    if (lib.RefrigerantIndex() < 0 && !EqualNoCase(name, TRefrigData::BuiltIn().RNumber)) {
        std::string known;
        for (const auto& s : lib.SectionNames()) known += (known.empty() ? "" : ", ") + s;
        return Failed("refrigerant", into,
                      Format("no refrigerant \"%s\" in %s%s%s", name, lib.FileName(),
                             known.empty() ? "" : "; known: ", known));
    }
    return point ? PointProperties(cl, lib, into) : SaturationTable(cl, lib, into);
}

}  // namespace ovrel::cli
