// ovrel-cli rate, size and simulate: the coil document driven from the command line.

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "cli/CommandLine.h"
#include "cli/Commands.h"
#include "cli/Json.h"
#include "core/coil/CoilDocument.h"
#include "core/fluids/RefrigLib.h"
#include "core/geometry/CoilMakers.h"
#include "core/geometry/Designation.h"
#include "io/Format.h"

namespace ovrel::cli {
namespace {

// ---------------------------------------------------------------------------------------
// The case: every rate option, each optional (unset keeps the document's default).

struct CaseInput {
    std::optional<std::string> model, maker, air_on, refrigerant;
    std::optional<double> barometer, velocity, volume, evap, superheat, condensing, subcooling;
    std::optional<std::array<double, 5>> factors;  // Q, ho, hi, airdp, fluiddp
};

constexpr OptionSpec kRateOptions[] = {
    {"model", 1, "TEXT", "coil designation, e.g. \"544 920 4r 12f 7c\""},
    {"maker", 1, "NAME", "coil maker (default \"Typical\")"},
    {"barometer", 1, "KPA", "barometric pressure, kPa (default 101.325)"},
    {"air-on", 1, "DB/WB", "entering air dry bulb/wet bulb, degC (default 25/17)"},
    {"velocity", 1, "M/S", "face velocity, m/s (default 2.5)"},
    {"volume", 1, "M3/S", "air volume flow, m3/s (instead of --velocity)"},
    {"refrigerant", 1, "NAME", "refrigerant (default R22)"},
    {"evap", 1, "C", "evaporating temperature, degC (default 6.0)"},
    {"superheat", 1, "K", "superheat, K (default 7.5)"},
    {"condensing", 1, "C", "condensing temperature, degC (default 45)"},
    {"subcooling", 1, "K", "liquid subcooling, K (default 5)"},
    {"factors", 1, "Q,ho,hi,airdp,fluiddp", "correction factors (default 1,1,1,1,1)"},
};

double PositiveNumber(const std::string& name, const std::string& text) {
    const double v = CommandLine::ToNumber(name, text);
    if (!(v > 0)) throw UsageError("bad value for '--" + name + "': " + text + " is not above 0");
    return v;
}

std::array<double, 5> ParseFactors(const std::string& text) {
    std::array<double, 5> f{};
    std::string item;
    size_t k = 0, start = 0;
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != ',' && text[i] != ';') continue;
        if (k >= f.size()) throw UsageError("bad value for '--factors': more than five factors");
        f[k++] = PositiveNumber("factors", Trim(std::string_view(text).substr(start, i - start)));
        start = i + 1;
    }
    if (k != f.size())
        throw UsageError("bad value for '--factors': give five factors Q,ho,hi,airdp,fluiddp");
    return f;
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
        if (Trim(value).empty()) throw UsageError("bad value for '--maker': empty name");
        c.maker = value;
    } else if (name == "barometer") {
        c.barometer = PositiveNumber(name, value);
    } else if (name == "air-on") {
        c.air_on = value;
    } else if (name == "velocity") {
        c.velocity = PositiveNumber(name, value);
    } else if (name == "volume") {
        c.volume = PositiveNumber(name, value);
    } else if (name == "refrigerant") {
        // A section of the database, or the refrigerant in force (the built-in R22 when the
        // database is missing).
        bool known = EqualNoCase(RefrigLib().RefrigerantName(), value);
        for (const auto& n : RefrigLib().SectionNames()) known = known || EqualNoCase(n, value);
        if (!known) throw UsageError("bad value for '--refrigerant': unknown refrigerant \"" + value + "\"");
        c.refrigerant = value;
    } else if (name == "evap") {
        c.evap = CommandLine::ToNumber(name, value);
    } else if (name == "superheat") {
        c.superheat = CommandLine::ToNumber(name, value);
    } else if (name == "condensing") {
        c.condensing = CommandLine::ToNumber(name, value);
    } else if (name == "subcooling") {
        c.subcooling = CommandLine::ToNumber(name, value);
    } else if (name == "factors") {
        c.factors = ParseFactors(value);
    } else {
        throw UsageError("unknown option '--" + name + "'");
    }
    if (c.velocity && c.volume) throw UsageError("give either --velocity or --volume, not both");
}

CaseInput CaseFromCommandLine(const CommandLine& cl) {
    CaseInput c;
    for (const auto& spec : kRateOptions)
        if (cl.Has(spec.name)) SetOption(c, spec.name, cl.Value(spec.name));
    return c;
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
        if (c.air_on) doc->SetAirOn(*c.air_on);
    } catch (const InputError& e) {
        throw UsageError("bad value for '--air-on': " + std::string(e.what()));
    }
    if (c.volume) doc->SetAirVolume(*c.volume);
    TEvapCoil& coil = doc->Coil();
    if (c.superheat) coil.RefrigState->sh = *c.superheat;
    if (c.condensing) coil.RefrigState->SetTc(*c.condensing);
    if (c.subcooling) coil.RefrigState->sc = *c.subcooling;
    if (c.factors) {
        const auto& f = *c.factors;
        coil.DutyFactor = f[0];
        coil.hoFactor = f[1];
        coil.hiFactor = f[2];
        coil.SetAirDPFactor(f[3]);
        coil.SetFluidDPFactor(f[4]);
    }
    doc->SetModified(false);
    return doc;
}

// ---------------------------------------------------------------------------------------
// Results

struct Rating {
    unsigned state;
    double Qt, Qs, SHR, ADP, BypassFactor, CondensateRate, IceRate, AirDP, FluidDP, Vr;
    int PipeConnection;
    double mr;
};

Rating Collect(TCoilDocument& doc) {
    TEvapCoil& c = doc.Coil();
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
    return r;
}

void WriteAirJson(JsonWriter& j, const MoistAirState& a) {
    j.BeginObject();
    j.Field("pa", a.pa).Field("db", a.db).Field("wb", a.wb).Field("ha", a.ha).Field("wa", a.wa);
    j.Field("rh", a.rh).Field("td", a.td).Field("pv", a.pv).Field("ps", a.ps).Field("ro", a.ro);
    j.Field("cp", a.cp).Field("v", a.v).Field("k", a.k).Field("mu", a.mu).Field("ma", a.ma);
    j.EndObject();
}

void WriteInputsJson(JsonWriter& j, TCoilDocument& doc) {
    TEvapCoil& c = doc.Coil();
    j.Field("Barometer", doc.Barometer());
    j.Field("Model", c.Model);
    j.Field("Maker", c.Geometry.Mnf());
    j.Field("RNumber", RefrigLib().RefrigerantName());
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
    TEvapCoil& c = doc.Coil();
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

std::string Line(const std::string& label, const std::string& value, const std::string& unit = "") {
    std::string s = label;
    if (s.size() < 24) s.append(24 - s.size(), ' ');
    s += value;
    if (!unit.empty()) s += " " + unit;
    return s + "\n";
}

std::string RatingText(TCoilDocument& doc, const Rating& r) {
    TEvapCoil& c = doc.Coil();
    const MoistAirState& on = doc.OnCoilAir();
    const MoistAirState& off = doc.OffCoilAir();
    std::string t;
    t += Line("Coil", c.GetModel() + " (" + c.Geometry.Mnf() + ")");
    const std::string md = c.Geometry.MakerDesignation();
    if (!md.empty()) t += Line("Maker designation", md);
    t += Line("Barometer", Format("%0.3f", doc.Barometer()), "kPa");
    t += Line("On coil", Format("%0.1f/%0.1f", on.db, on.wb), "degC db/wb");
    t += Line("Refrigerant", Format("%s at %0.1f", RefrigLib().RefrigerantName(), c.RefrigState->GetTe()),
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
    return t;
}

std::vector<OptionSpec> WithCommon(std::initializer_list<OptionSpec> own) {
    std::vector<OptionSpec> specs(std::begin(kRateOptions), std::end(kRateOptions));
    specs.insert(specs.end(), own);
    specs.push_back(kJsonOption);
    specs.push_back(kHelpOption);
    return specs;
}

// Solves; an arithmetic failure becomes a message (exit status 1).
std::uint8_t SolveDocument(TCoilDocument& doc) {
    try {
        return doc.Solve();
    } catch (const DataError& e) {
        throw Error(std::string("the coil cannot be rated: ") + e.what());
    }
}

// ---------------------------------------------------------------------------------------
// Batch

// Splits one CSV line; fields may be quoted ("a,b", "" for a quote).
std::vector<std::string> SplitCsv(const std::string& line) {
    std::vector<std::string> out;
    std::string field;
    bool quoted = false, was_quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        const char ch = line[i];
        if (quoted) {
            if (ch == '"') {
                if (i + 1 < line.size() && line[i + 1] == '"') {
                    field += '"';
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                field += ch;
            }
        } else if (ch == '"') {
            quoted = was_quoted = true;
        } else if (ch == ',') {
            out.push_back(was_quoted ? field : Trim(field));
            field.clear();
            was_quoted = false;
        } else {
            field += ch;
        }
    }
    if (quoted) throw UsageError("unterminated quote");
    out.push_back(was_quoted ? field : Trim(field));
    return out;
}

std::string CsvField(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string s = "\"";
    for (char ch : text) {
        if (ch == '"') s += '"';
        s += ch == '\r' || ch == '\n' ? ' ' : ch;
    }
    return s + "\"";
}

constexpr const char* kBatchResults =
    "CalcState,Qt,Qs,SHR,AirOff.db,AirOff.wb,AirOff.wa,ADP,BypassFactor,CondensateRate,AirDP,"
    "FluidPressureDrop,PipeConnection,mr,InletAirflow,AirFaceVelocity,error";
constexpr int kBatchResultCount = 17;

int RunBatch(const std::string& file) {
    std::ifstream in_file;
    std::istream* in = &std::cin;
    if (file != "-") {
        in_file.open(file, std::ios::binary);
        if (!in_file) throw FileError("cannot open batch file \"" + file + "\"");
        in = &in_file;
    }
    std::string line;
    long line_no = 0;
    std::vector<std::string> columns;
    while (columns.empty() && std::getline(*in, line)) {
        ++line_no;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (Trim(line).empty()) continue;
        columns = SplitCsv(line);
        for (auto& c : columns) {
            c = ToLower(c);
            bool known = false;
            for (const auto& s : kRateOptions) known = known || c == s.name;
            if (!known) throw UsageError(Format("batch line %d: unknown column \"%s\"", line_no, c));
        }
        for (size_t a = 0; a < columns.size(); ++a)
            for (size_t b = a + 1; b < columns.size(); ++b)
                if (columns[a] == columns[b])
                    throw UsageError(Format("batch line %d: column \"%s\" given twice", line_no,
                                            columns[a]));
    }
    if (columns.empty()) throw UsageError("the batch has no header line");

    const bool progress = isatty(STDERR_FILENO) == 1;
    std::string out = "line";
    for (const auto& c : columns) {
        out += ',';
        out += c;
    }
    out += ",";
    out += kBatchResults;
    out += "\n";
    long cases = 0, failed = 0;
    while (std::getline(*in, line)) {
        ++line_no;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (Trim(line).empty()) continue;
        ++cases;
        std::string row = Format("%d", line_no);
        std::vector<std::string> fields;
        std::string error;
        try {
            fields = SplitCsv(line);
            if (fields.size() != columns.size())
                throw UsageError(Format("%d fields for %d columns", static_cast<long>(fields.size()),
                                        static_cast<long>(columns.size())));
            CaseInput c;
            for (size_t k = 0; k < columns.size(); ++k)
                if (!fields[k].empty()) SetOption(c, columns[k], fields[k]);
            auto doc = MakeDocument(c);
            doc->Solve();
            const Rating r = Collect(*doc);
            for (size_t k = 0; k < columns.size(); ++k) {
                row += ',';
                row += CsvField(fields[k]);
            }
            const MoistAirState& off = doc->OffCoilAir();
            const TEvapCoil& coil = doc->Coil();
            for (double v : {static_cast<double>(r.state), r.Qt, r.Qs, r.SHR, off.db, off.wb, off.wa,
                             r.ADP, r.BypassFactor, r.CondensateRate, r.AirDP, r.FluidDP}) {
                row += ',';
                row += FormatRoundTrip(v);
            }
            row += Format(",%d", r.PipeConnection);
            for (double v : {r.mr, coil.InletAirflow, coil.AirFaceVelocity}) {
                row += ',';
                row += FormatRoundTrip(v);
            }
            row += ',';
        } catch (const std::exception& e) {
            error = e.what();
        }
        if (!error.empty()) {
            ++failed;
            std::fprintf(stderr, "ovrel-cli rate: batch line %ld: %s\n", line_no, error.c_str());
            row = Format("%d", line_no);
            for (size_t k = 0; k < columns.size(); ++k) {
                row += ',';
                if (k < fields.size()) row += CsvField(fields[k]);
            }
            row.append(kBatchResultCount, ',');
            row += CsvField(error);
        }
        out += row;
        out += "\n";
        if (out.size() > (1 << 16)) {
            Print(out);
            out.clear();
        }
        if (progress && cases % 10000 == 0) std::fprintf(stderr, "\r%ld cases...", cases);
    }
    Print(out);
    if (progress && cases >= 10000) std::fprintf(stderr, "\r%ld cases done\n", cases);
    return failed == 0 ? 0 : 1;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Commands

int RunRate(const Args& args) {
    const auto specs = WithCommon({{"batch", 1, "FILE", "one case per CSV line (- for stdin)"}});
    CommandLine cl(args, specs);
    if (cl.Has("help")) {
        Print(HelpText("rate", "[options]",
                       "Rates the coil of the default document (\"Cooling Duty\") with the given "
                       "changes and prints the results.\nWith --batch, each CSV line after the "
                       "header is one case; the header names the columns\n(any rate options "
                       "without the dashes, e.g. velocity,evap,air-on); one result line per case\n"
                       "is written to stdout, bad lines carry their message in the error column "
                       "(exit status 1).",
                       specs));
        return 0;
    }
    if (cl.Has("batch")) {
        for (const auto& s : kRateOptions)
            if (cl.Has(s.name))
                throw UsageError(std::string("--") + s.name + " cannot be given with --batch; "
                                 "put it in a batch column");
        if (cl.Has("json")) throw UsageError("--json cannot be given with --batch");
        return RunBatch(cl.Value("batch"));
    }
    auto doc = MakeDocument(CaseFromCommandLine(cl));
    SolveDocument(*doc);
    const Rating r = Collect(*doc);
    if (cl.Has("json")) {
        JsonWriter j;
        j.BeginObject();
        WriteInputsJson(j, *doc);
        WriteRatingJson(j, *doc, r);
        j.EndObject();
        Print(j.str());
    } else {
        Print(RatingText(*doc, r));
    }
    return 0;
}

int RunSize(const Args& args) {
    const auto specs = WithCommon({
        {"duty", 1, "KW", "design duty, kW (required)"},
        {"by", 1, "face|height|length|rows|fins|rows-fins", "what to size (default face)"},
        {"keep-airflow", 1, "M3/S", "keep this air volume flow instead of the design velocity"},
    });
    CommandLine cl(args, specs);
    if (cl.Has("help")) {
        Print(HelpText("size", "--duty KW [options]",
                       "Sizes the coil of the default document for the design duty (default: the "
                       "face area,\nthe \"Coil Size\" mode), then prints the sized designation and "
                       "its rating.",
                       specs));
        return 0;
    }
    const double duty = PositiveNumber("duty", cl.Value("duty"));
    const std::string by = cl.Value("by", "face");
    static const char* kBy[] = {"face", "height", "length", "rows", "fins", "rows-fins"};
    if (std::find(std::begin(kBy), std::end(kBy), by) == std::end(kBy))
        throw UsageError("bad value for '--by': '" + by +
                         "' is not face, height, length, rows, fins or rows-fins");
    const double keep =
        cl.Has("keep-airflow") ? PositiveNumber("keep-airflow", cl.Value("keep-airflow")) : 0.0;
    auto doc = MakeDocument(CaseFromCommandLine(cl));
    TEvapCoil& coil = doc->Coil();
    doc->SetDesignDuty(duty);
    std::uint8_t sized;
    if (by == "face" && keep == 0) {
        // The document's "Coil Size" mode: size the face area, then rate.
        doc->SetCalcMode(cmCoilSize);
        SolveDocument(*doc);
        sized = doc->SizingState();
    } else {
        if (by == "face")
            sized = coil.SizeFaceArea(keep, duty);
        else if (by == "height")
            sized = coil.SizeHeight(keep, duty);
        else if (by == "length")
            sized = coil.SizeLength(keep, duty);
        else if (by == "rows")
            sized = coil.SizeRows(keep, duty);
        else if (by == "fins")
            sized = coil.SizeFinSpacing(keep, duty);
        else
            sized = coil.SizeRowsAndFins(keep, duty);
        if (sized != csDataError) SolveDocument(*doc);
    }
    if (sized == csDataError)
        throw Error(Format("the coil cannot be sized for %0.6g kW (sizing ended %s)", duty,
                           CalcStateName(sized)));
    const Rating r = Collect(*doc);
    if (cl.Has("json")) {
        JsonWriter j;
        j.BeginObject();
        WriteInputsJson(j, *doc);
        j.Field("TargetDuty", duty).Field("SizeBy", by).Field("KeepAirflow", keep);
        j.Field("SizingState", static_cast<int>(sized)).Field("SizingStateName", CalcStateName(sized));
        j.Field("DutyPerAirflow", coil.DutyPerAirflow);
        WriteRatingJson(j, *doc, r);
        j.EndObject();
        Print(j.str());
    } else {
        std::string t = Line("Sized designation", coil.GetModel());
        t += Line("Target duty", Format("%0.3f", duty), "kW");
        t += Line("Sizing state", Format("%d %s", sized, CalcStateName(sized)));
        t += "\n";
        Print(t + RatingText(*doc, r));
    }
    return 0;
}

int RunSimulate(const Args& args) {
    const auto specs = WithCommon({{"csv", 0, "", "print the section table as CSV"}});
    CommandLine cl(args, specs);
    if (cl.Has("help")) {
        Print(HelpText("simulate", "[options]",
                       "Rates the coil, then marches 100 sections against the air stream and prints "
                       "the total\nduty and the section table (refrigerant temperature, air dry "
                       "bulb, surface temperature,\nair dew point per section, degC).",
                       specs));
        return 0;
    }
    if (cl.Has("csv") && cl.Has("json")) throw UsageError("give either --csv or --json, not both");
    auto doc = MakeDocument(CaseFromCommandLine(cl));
    SolveDocument(*doc);
    TEvapCoil& coil = doc->Coil();
    double total = 0;
    try {
        coil.SimulateSections(total);
    } catch (const DataError& e) {
        throw Error(std::string("the sections cannot be simulated: ") + e.what());
    }
    const auto& t = coil.SectionTable;
    static const char* kRows[] = {"tr", "db", "ts", "td"};
    if (cl.Has("json")) {
        JsonWriter j;
        j.BeginObject();
        WriteInputsJson(j, *doc);
        j.Field("CalcState", static_cast<int>(coil.CalcState));
        j.Field("Qt", coil.Qt).Field("Total", total);
        j.Key("SectionTable").BeginObject();
        for (int r = 0; r < 4; ++r) {
            j.Key(kRows[r]).BeginArray();
            for (double v : t[r]) j.Value(v);
            j.EndArray();
        }
        j.EndObject();
        j.EndObject();
        Print(j.str());
    } else if (cl.Has("csv")) {
        std::string s = "section,tr,db,ts,td\n";
        for (int c = 0; c < TEvapCoil::kSectionColumns; ++c)
            s += Format("%d,", c) + FormatRoundTrip(t[0][c]) + "," + FormatRoundTrip(t[1][c]) + "," +
                 FormatRoundTrip(t[2][c]) + "," + FormatRoundTrip(t[3][c]) + "\n";
        Print(s);
    } else {
        std::string s = Line("Coil", coil.GetModel());
        s += Line("Rated duty Qt", Format("%0.3f", coil.Qt), "kW");
        s += Line("Section total", Format("%0.3f", total), "kW");
        s += "\nsection      tr      db      ts      td  (degC)\n";
        for (int c = 0; c < TEvapCoil::kSectionColumns; ++c)
            s += Format("%7d %7.2f %7.2f %7.2f %7.2f\n", c, t[0][c], t[1][c], t[2][c], t[3][c]);
        Print(s);
    }
    return 0;
}

}  // namespace ovrel::cli
