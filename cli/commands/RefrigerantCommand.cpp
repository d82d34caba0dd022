// refrigerants and refrigerant as typed calls, and their JSON and text forms.

#include "cli/commands/RefrigerantCommand.h"

#include <cmath>

#include "cli/CommandLine.h"
#include "cli/StandardStreams.h"
#include "io/Format.h"

namespace ovrel::cli {

namespace {

TRefrigLib& OpenLibrary(const RefrigerantDatabase& database) {
    if (database.file) {
        // The library reads its database by name (and names it in the output).
        if (IsStandardStream(*database.file))
            throw UsageError("bad value for '--database': the refrigerant database is read from "
                             "a file, not from stdin ('-'); give the file's name");
        OpenNamedRefrigLib(*database.file);
    }
    return RefrigLib();
}

std::string Num(double v) { return FormatGeneral(v, 7); }

constexpr int kMaxTableRows = 10000;

// The library's function of each saturation property, in the order of kSatPropertyNames.
struct PropertyFn {
    double (TRefrigLib::*fn)(double) const;
};
const PropertyFn kSatPropertyFns[kSatPropertyCount] = {
    {&TRefrigLib::SatPressure},       {&TRefrigLib::LiquidEnthalpy},
    {&TRefrigLib::SatVapourEnthalpy}, {&TRefrigLib::SatVapourVolume},
    {&TRefrigLib::LiquidVolume},      {&TRefrigLib::LiquidSpecificHeat},
    {&TRefrigLib::LiquidViscosity},   {&TRefrigLib::VapourViscosity},
    {&TRefrigLib::LiquidConductivity},
};

SatProperties SatPropertiesAt(const TRefrigLib& lib, double t) {
    SatProperties p{};
    size_t i = 0;
    for (const PropertyFn& f : kSatPropertyFns) p[i++] = (lib.*f.fn)(t);
    return p;
}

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

void WriteIdentity(ResultWriter& json, const RefrigerantResult& r) {
    const TRefrigData& d = r.data;
    json.Field("RefrigerantIndex", r.index);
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
    json.Field("MinTemperature", r.min_temperature);
    json.Field("MaxTemperature", r.max_temperature);
    json.Field("CriticalTemperature", r.critical_temperature);
}

std::string IdentityText(const RefrigerantResult& r) {
    const TRefrigData& d = r.data;
    std::string s = Format("%s  %s  %s\n", d.RNumber, d.Formula.empty() ? "-" : d.Formula,
                           d.ChemicalName);
    s += Format("InternalNumber %d, %s, %d component(s), reference state %s, source %s\n",
                d.InternalNumber, d.FluidType, d.Components, d.RefState, d.SourceFile);
    s += Format("Critical point %s C, %s kPa, %s kg/m3; molar mass %s g/mol\n", Num(d.TCrit),
                Num(d.PCrit), Num(d.DCrit), Num(d.wm));
    s += Format("Correlations %s .. %s C; MinTemperature %s C, MaxTemperature %s C\n",
                Num(d.TMin), Num(d.TMax), Num(r.min_temperature), Num(r.max_temperature));
    return s;
}

}  // namespace

const SatPropertyName kSatPropertyNames[kSatPropertyCount] = {
    {"SatPressure", "Pa"},
    {"LiquidEnthalpy", "J/kg"},
    {"SatVapourEnthalpy", "J/kg"},
    {"SatVapourVolume", "m3/kg"},
    {"LiquidVolume", "m3/kg"},
    {"LiquidSpecificHeat", "J/(kg K)"},
    {"LiquidViscosity", "Pa s"},
    {"VapourViscosity", "Pa s"},
    {"LiquidConductivity", "W/(m K)"},
};

// ---------------------------------------------------------------------------------------
// refrigerants

RefrigerantsResult Refrigerants(const RefrigerantsRequest& request) {
    TRefrigLib& lib = OpenLibrary(request.database);
    RefrigerantsResult r;
    const auto names = lib.SectionNames();
    for (size_t i = 0; i < names.size(); ++i) {
        lib.SelectByIndex(static_cast<int>(i));
        r.refrigerants.push_back({names[i], lib.RefrigerantName(), lib.InternalNumber()});
    }
    if (!names.empty()) lib.SelectRefrigerant("R22");
    r.database = lib.FileName();
    return r;
}

void WriteRefrigerantsResult(ResultWriter& json, const RefrigerantsResult& r) {
    json.BeginObject();
    json.Field("database", r.database);
    json.Key("refrigerants").BeginArray();
    for (const auto& e : r.refrigerants) {
        json.BeginObject();
        json.Field("name", e.name);
        json.Field("RNumber", e.rnumber);
        json.Field("InternalNumber", e.internal_number);
        json.EndObject();
    }
    json.EndArray();
    json.EndObject();
}

std::string RefrigerantsText(const RefrigerantsResult& r) {
    if (r.refrigerants.empty())
        return Format("No refrigerant database at %s: only the built-in R22 data.\n", r.database);
    std::string out = Format("Refrigerant database %s (%d refrigerants)\n\n", r.database,
                             static_cast<int>(r.refrigerants.size()));
    out += Format("%-14s %-14s %s\n", "Name", "RNumber", "InternalNumber");
    for (const auto& e : r.refrigerants)
        out += Format("%-14s %-14s %d\n", e.name, e.rnumber, e.internal_number);
    return out;
}

// ---------------------------------------------------------------------------------------
// refrigerant

RefrigerantResult Refrigerant(const RefrigerantRequest& request) {
    if (request.t.has_value() == request.table.has_value())
        throw UsageError("give either --t or --table");
    if (!request.t && request.superheat) throw UsageError("--superheat goes with --t");

    TRefrigLib& lib = OpenLibrary(request.database);
    const std::string& name = request.name;
    lib.SelectRefrigerant(name);
    // A name that is no section leaves the built-in R22 data in force; that is only the
    // refrigerant asked for when it is R22 itself.
    if (lib.RefrigerantIndex() < 0 && !EqualNoCase(name, TRefrigData::BuiltIn().RNumber)) {
        std::string known;
        for (const auto& s : lib.SectionNames()) known += (known.empty() ? "" : ", ") + s;
        throw NoRefrigerantError(Format("no refrigerant \"%s\" in %s%s%s", name, lib.FileName(),
                                        known.empty() ? "" : "; known: ", known));
    }
    RefrigerantResult r;
    r.name = lib.RefrigerantName();
    r.index = lib.RefrigerantIndex();
    r.data = lib.Data();
    r.min_temperature = lib.MinTemperature();
    r.max_temperature = lib.MaxTemperature();
    r.critical_temperature = lib.CriticalTemperature();

    if (request.t) {
        const double t = BelowCritical("t", Finite("t", *request.t), lib);
        if (request.superheat) r.superheat = Finite("superheat", *request.superheat);
        r.t = t;
        r.in_range = t >= lib.Data().TMin && t <= lib.Data().TMax;
        r.pressure = lib.SatPressure(t);
        if (r.superheat) {
            r.vapour_enthalpy = lib.VapourEnthalpy(t, t + *r.superheat);
            r.vapour_volume = lib.VapourVolume(r.pressure, t + *r.superheat);
        }
        r.at_t = SatPropertiesAt(lib, t);
        return r;
    }
    const double from = Finite("table", request.table->from);
    const double to = Finite("table", request.table->to);
    const double step = Finite("table", request.table->step);
    if (!(step > 0)) throw UsageError("bad value for '--table': STEP must be above 0");
    if (to < from) throw UsageError("bad value for '--table': TO is below FROM");
    const double count = std::floor((to - from) / step + 1e-9) + 1;
    if (count > kMaxTableRows)
        throw UsageError(Format("bad value for '--table': more than %d rows", kMaxTableRows));
    std::vector<double> temps;
    for (int i = 0; i < static_cast<int>(count); ++i) temps.push_back(from + i * step);
    BelowCritical("table", temps.back(), lib);  // the last row is the warmest
    r.rows.reserve(temps.size());
    for (double t : temps) r.rows.push_back({t, SatPropertiesAt(lib, t)});
    return r;
}

void WriteRefrigerantResult(ResultWriter& json, const RefrigerantResult& r) {
    json.BeginObject();
    json.Field("name", r.name);
    WriteIdentity(json, r);
    if (r.t) {
        json.Field("t", *r.t);
        json.Field("InRange", r.in_range);
        for (int i = 0; i < kSatPropertyCount; ++i) json.Field(kSatPropertyNames[i].name, r.at_t[i]);
        if (r.superheat) {
            json.Field("superheat", *r.superheat);
            json.Field("VapourEnthalpy", r.vapour_enthalpy);
            json.Field("VapourVolume", r.vapour_volume);
        }
    } else {
        json.Key("rows").BeginArray();
        for (const auto& row : r.rows) {
            json.BeginObject();
            json.Field("t", row.t);
            for (int i = 0; i < kSatPropertyCount; ++i)
                json.Field(kSatPropertyNames[i].name, row.properties[i]);
            json.EndObject();
        }
        json.EndArray();
    }
    json.EndObject();
}

std::string RefrigerantText(const RefrigerantResult& r, bool csv) {
    std::string s;
    if (r.t) {
        const double t = *r.t;
        s = IdentityText(r) + "\n";
        s += Format("At t = %s C%s\n", Num(t),
                    r.in_range ? "" : " (outside the correlations' range: extrapolated)");
        for (int i = 0; i < kSatPropertyCount; ++i)
            s += Format("  %-20s %-14s %s\n", kSatPropertyNames[i].name, Num(r.at_t[i]),
                        kSatPropertyNames[i].unit);
        if (r.superheat) {
            s += Format("Superheated by %s K (t = %s C, p = %s Pa)\n", Num(*r.superheat),
                        Num(t + *r.superheat), Num(r.pressure));
            s += Format("  %-20s %-14s %s\n", "VapourEnthalpy", Num(r.vapour_enthalpy), "J/kg");
            s += Format("  %-20s %-14s %s\n", "VapourVolume", Num(r.vapour_volume), "m3/kg");
        }
        return s;
    }
    if (csv) {
        s = "t_C";
        for (const auto& p : kSatPropertyNames) s += Format(",%s", p.name);
        s += "\n";
        for (const auto& row : r.rows) {
            s += FormatRoundTrip(row.t);
            for (double v : row.properties) s.append(",").append(FormatRoundTrip(v));
            s += "\n";
        }
        return s;
    }
    s = IdentityText(r) + "\n";
    s += Format("%8s", "t");
    for (const auto& p : kSatPropertyNames) s += Format(" %13s", p.name);
    s += Format("\n%8s", "C");
    for (const auto& p : kSatPropertyNames) s += Format(" %13s", p.unit);
    s += "\n";
    for (const auto& row : r.rows) {
        s += Format("%8s", Num(row.t));
        for (double v : row.properties) s += Format(" %13s", FormatGeneral(v, 6));
        s += "\n";
    }
    return s;
}

}  // namespace ovrel::cli
