// ovrel-cli psychro: moist-air states from any pair of properties, air texts, the standard
// atmosphere, and batches of states for scripts.

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "cli/CommandLine.h"
#include "cli/Commands.h"
#include "cli/Json.h"
#include "cli/Parallel.h"
#include "cli/commands/PsychroCommand.h"
#include "core/coil/ConditionLimits.h"
#include "core/fluids/Psychro.h"
#include "io/Error.h"
#include "io/Format.h"
#include "io/SafeText.h"

namespace ovrel::cli {

namespace {

const OptionDef kOptions[] = {
    {"pa", 1, "KPA", "barometric pressure, kPa, for --pair and --air (default 101.325; 60...130 kPa)"},
    {"pair", 3, "CODE X Y", "the state from the two values the pair code names"},
    {"air", 1, "DB/WB", "the state of an air text \"db/wb\" (or a dry bulb alone: 50 % rh)"},
    {"altitude", 1, "M", "the standard-atmosphere pressure at an altitude, m (-1401.35...3063.8 m)"},
    {"pressure-altitude", 1, "KPA", "the standard-atmosphere altitude of a pressure, kPa (70...120 kPa)"},
    {"batch", 1, "FILE", "one \"pa,code,x,y\" per line (FILE or - for stdin) to CSV on stdout"},
    kJobsOption,
    kJsonOption,
    kHelpOption,
};

const char* const kDescription =
    "Moist-air (psychrometric) states. Pair codes: 0 db,wb; 1 db,ha; 2 db,wa; 3 db,rh; "
    "4 db,td; 5 db,pv; 7 db,ro; 8 wb,ha; 9 wb,wa; 10 wb,rh; 11 wb,td; 12 wb,pv; 13 wb,ps; "
    "14 wb,ro; 15 ha,wa; 16 ha,rh; 17 ha,td; 18 ha,pv; 19 ha,ps; 25 wa,rh; 26 wa,ps; 28 rh,td; "
    "29 rh,pv; 30 rh,ps; 31 td,ps; 32 pv,ps. Units: °C, kPa, kJ/kg and kg/kg of dry air, "
    "relative humidity as a fraction, kg/m³, kJ/(kg·K), kW/(m·K), Pa·s.\n"
    "Relative humidity lies within 0...1, moisture content and vapour pressure are at least 0, "
    "a wet bulb is not above its dry bulb; a state that does not pass its validation (a "
    "temperature outside -60...99 °C) exits with status 1 and the validation text.\n"
    "--batch writes a header line and one CSV line per input line, the columns the input line's "
    "number and the JSON keys; a line that cannot be read, worked out or validated gets its "
    "message in the last column, error, and on stderr with its line number, and the rest go on "
    "(exit status 1 when any line failed). Blank lines and lines starting with # are skipped, "
    "and so is a first line \"pa,code,x,y\".";

struct StateField {
    const char* key;
    double MoistAirState::*member;
    const char* unit;
    const char* caption;
};
const StateField kStateFields[] = {
    {"pa", &MoistAirState::pa, "kPa", "barometric pressure"},
    {"db", &MoistAirState::db, "°C", "dry bulb"},
    {"wb", &MoistAirState::wb, "°C", "wet bulb"},
    {"ha", &MoistAirState::ha, "kJ/kg", "enthalpy"},
    {"wa", &MoistAirState::wa, "kg/kg", "moisture content"},
    {"rh", &MoistAirState::rh, "", "relative humidity"},
    {"td", &MoistAirState::td, "°C", "dew point"},
    {"pv", &MoistAirState::pv, "kPa", "vapour pressure"},
    {"ps", &MoistAirState::ps, "kPa", "saturation pressure"},
    {"ro", &MoistAirState::ro, "kg/m³", "density"},
    {"cp", &MoistAirState::cp, "kJ/(kg·K)", "specific heat"},
    {"k", &MoistAirState::k, "kW/(m·K)", "conductivity"},
    {"mu", &MoistAirState::mu, "Pa·s", "viscosity"},
};

// A value of an option within a range; UsageError names the option otherwise.
double CheckInRange(const char* option, const InputRange& range, double v) {
    if (!range.Contains(v))
        throw UsageError(std::string("bad value for '--") + option + "': " + range.Outside(v));
    return v;
}

// The number of an option within a range.
double RangedNumber(const CommandLine& cl, const char* option, const InputRange& range) {
    return CheckInRange(option, range, cl.Number(option));
}

// Whether a pair code names an input pair.
bool IsPairCode(long long code) {
    return code >= 0 && code <= 1000 && PsyPairFields(static_cast<int>(code), nullptr, nullptr);
}

std::string PairCodeError(long long code) {
    return Format("no input pair has the code %d", code);
}

std::string LibraryError(int status) {
    return Format("the moist-air state cannot be worked out: %s (PsyStatus %d)",
                  PsyStatusText(status), status);
}

void PrintState(const MoistAirState& s, const std::string& validation, int status, bool json,
                const std::string& air_text) {
    if (json) {
        JsonWriter w;
        WritePsychroResult(w, {s, validation, status}, air_text);
        Print(w.str());
        return;
    }
    std::string out;
    for (const auto& f : kStateFields)
        out += Format("%-4s %14s ", f.key, FormatGeneral(s.*(f.member), 7)) + Pad(f.unit, 10) +
               " " + f.caption + "\n";
    if (!air_text.empty()) out += "air  " + air_text + "\n";
    out += "validation: " + (validation.empty() ? std::string("valid") : validation) + "\n";
    out += Format("PsyStatus: %d\n", status);
    Print(out);
}

// ---- batch ------------------------------------------------------------------------------------

// Why the inputs of a state are refused: the pressure or a value of the pair outside its
// range, a wet bulb above its dry bulb, an unknown pair code. Empty for sound inputs.
std::string StateInputProblem(double pa, long long code, double x, double y) {
    if (!IsPairCode(code)) return PairCodeError(code);
    if (std::string why = condition_limits::kMoistAirPressure.Outside(pa); !why.empty()) return why;
    return MoistAirPairProblem(static_cast<int>(code), x, y);
}

// One output row for one input line; returns the error message (empty when the row is good).
std::string BatchRow(const BatchLine& line, std::string& row) {
    const std::vector<std::string>& parts = line.Fields;
    std::string error = line.Error;
    int status = 0;
    MoistAirState s;
    bool computed = false;
    if (!error.empty()) {
    } else if (parts.size() != 4) {
        error = Format("expected 4 values \"pa,code,x,y\", found %d",
                       static_cast<int>(parts.size()));
    } else {
        const auto pa = ParseDouble(parts[0]);
        const auto code = ParseInteger(parts[1]);
        const auto x = ParseDouble(parts[2]);
        const auto y = ParseDouble(parts[3]);
        if (!pa) error = Format("pa '%s' is not a number", parts[0]);
        else if (!code) error = Format("code '%s' is not a whole number", parts[1]);
        else if (!x) error = Format("x '%s' is not a number", parts[2]);
        else if (!y) error = Format("y '%s' is not a number", parts[3]);
        else if (error = StateInputProblem(*pa, *code, *x, *y); error.empty()) {
            s = SetState(*pa, *x, *y, static_cast<int>(*code));
            status = PsyStatus();
            if (status != 0) error = LibraryError(status);
            else computed = true;
        }
    }
    std::string validation;
    if (computed) {
        validation = ValidateAirState(s);
        error = validation;  // a state that does not pass is a failed line
    }
    row.clear();
    AppendInteger(row, line.Number);
    row += ',';
    if (computed) {
        for (const auto& f : kStateFields) {
            AppendRoundTrip(row, s.*(f.member));
            row += ',';
        }
        AppendCsvField(row, validation);
        row += ',';
        AppendInteger(row, status);
        row += ',';
        AppendCsvField(row, error);
        row += '\n';
        return error;
    }
    for (size_t i = 0; i < std::size(kStateFields); ++i) row += ',';
    row += ',';
    if (status != 0) row += std::to_string(status);
    row += ',';
    AppendCsvField(row, error);
    row += '\n';
    return error;
}

int RunBatch(const std::string& source, unsigned jobs) {
    const std::unique_ptr<CsvBatchReader> reader = OpenBatch(source);
    // What the writer changes with every row, and whether the reader is at the first line:
    // each on cache lines of its own, apart from what the reader and the workers read.
    struct alignas(64) WriterState {
        std::string out = "line,";
        std::string messages;  // for stderr, written in blocks as the rows are
        int failed = 0;
    } written;
    struct alignas(64) ReaderState {
        bool first = true;
    } reading;
    std::string& out = written.out;
    std::string& messages = written.messages;
    int& failed = written.failed;
    for (const auto& f : kStateFields) out += std::string(f.key) + ",";
    out += "validation,status,error\n";
    const WorkerPool::Lease lease = WorkerPool::Shared(jobs);
    WorkerPool& pool = *lease;
    // Each worker's line, split; each on cache lines of its own.
    struct alignas(64) WorkerLine {
        BatchLine line;
    };
    std::vector<WorkerLine> lines(pool.Size());
    RunBatchPipeline(
        pool,
        [&](RawBatchLine& raw) {
            if (!reader->NextRaw(raw)) return false;
            if (!reading.first) return true;
            reading.first = false;
            if (!raw.Error.empty()) return true;
            // A first line naming the columns is a header.
            std::vector<std::string> f;
            if (reader->SplitFields(raw.Text, f).empty() && f.size() == 4 &&
                EqualNoCase(f[0], "pa") && EqualNoCase(f[1], "code") && EqualNoCase(f[2], "x") &&
                EqualNoCase(f[3], "y"))
                return reader->NextRaw(raw);
            return true;
        },
        [&](BatchItem& item, unsigned w) {
            BatchLine& line = lines[w].line;
            line.Number = item.line.Number;
            line.Fields.clear();
            line.Error = item.line.Error;
            if (line.Error.empty()) line.Error = reader->SplitFields(item.line.Text, line.Fields);
            item.error = BatchRow(line, item.row);
            item.note.clear();
            if (!item.error.empty())
                item.note = Format("ovrel-cli psychro: line %d: %s\n", item.line.Number,
                                   TerminalText(item.error));
        },
        [&](const BatchItem& item) {
            out += item.row;
            if (!item.note.empty()) {
                ++failed;
                messages += item.note;
            }
            if (out.size() > (1u << 16)) {
                Print(out);
                out.clear();
            }
            if (messages.size() > (1u << 14)) WriteMessages(messages);
        });
    WriteMessages(messages);
    Print(out);
    return failed ? 1 : 0;
}

}  // namespace

void CheckPsychroPressure(double pa) { CheckInRange("pa", condition_limits::kMoistAirPressure, pa); }

PsychroResult Psychro(const PsychroRequest& request) {
    CheckPsychroPressure(request.pa);
    const long long code = request.pair;
    if (!IsPairCode(code))
        throw UsageError(PairCodeError(code) + " (codes 0-5, 7-19, 25, 26, 28-32; see --help)");
    if (const std::string why = MoistAirPairProblem(static_cast<int>(code), request.x, request.y);
        !why.empty())
        throw UsageError("bad value for '--pair': " + why);
    PsychroResult r;
    r.state = SetState(request.pa, request.x, request.y, static_cast<int>(code));
    r.status = PsyStatus();
    if (r.status != 0) throw Error(LibraryError(r.status));
    r.validation = ValidateAirState(r.state);
    return r;
}

PsychroAirResult PsychroAir(const PsychroAirRequest& request) {
    CheckPsychroPressure(request.pa);
    PsychroAirResult r;
    try {
        AirTextReading reading = ReadAirTextWithChanges(request.text, request.pa);
        r.result.state = reading.state;
        r.changes = std::move(reading.changes);
    } catch (const InputError& e) {
        throw UsageError(std::string("--air: ") + e.what());
    }
    r.result.status = PsyStatus();
    if (r.result.status != 0) throw Error(LibraryError(r.result.status));
    r.air_text = AirText(r.result.state, "%0.1f");
    r.result.validation = ValidateAirState(r.result.state);
    return r;
}

PsychroAltitudeResult PsychroAltitude(const PsychroAltitudeRequest& request) {
    const bool from_altitude = request.from_altitude;
    const InputRange& range =
        from_altitude ? condition_limits::kAltitude : condition_limits::kBarometer;
    const double in =
        CheckInRange(from_altitude ? "altitude" : "pressure-altitude", range, request.value);
    const double out = from_altitude ? AtmPressure(in) : Altitude(in);
    if (PsyStatus() != 0)
        throw Error(from_altitude ? "no standard-atmosphere pressure at that altitude"
                                  : "no standard-atmosphere altitude for that pressure");
    return from_altitude ? PsychroAltitudeResult{in, out} : PsychroAltitudeResult{out, in};
}

void WritePsychroAltitudeResult(ResultWriter& w, const PsychroAltitudeResult& r) {
    w.BeginObject().Field("altitude", r.altitude).Field("pa", r.pa).EndObject();
}

void WritePsychroResult(ResultWriter& w, const PsychroResult& r, const std::string& air_text) {
    w.BeginObject();
    for (const auto& f : kStateFields) w.Field(f.key, r.state.*(f.member));
    if (!air_text.empty()) w.Field("air", air_text);
    w.Field("validation", r.validation).Field("status", r.status).EndObject();
}

int RunPsychro(const Args& args) {
    CommandLine cl(args, kOptions);
    if (cl.Has("help")) {
        Print(HelpText("psychro",
                       "[--pa KPA] --pair CODE X Y | [--pa KPA] --air DB/WB | "
                       "--altitude M | --pressure-altitude KPA | --batch FILE [--json]",
                       kDescription, kOptions));
        return 0;
    }
    int modes = 0;
    for (const char* m : {"pair", "air", "altitude", "pressure-altitude", "batch"})
        modes += cl.Has(m) ? 1 : 0;
    if (modes != 1)
        throw UsageError("give exactly one of --pair, --air, --altitude, --pressure-altitude, --batch");
    const bool json = cl.Has("json");
    if (cl.Has("jobs") && !cl.Has("batch")) throw UsageError("--jobs goes with --batch");
    if (cl.Has("pa") && !cl.Has("pair") && !cl.Has("air"))
        throw UsageError("--pa goes with --pair or --air");

    if (cl.Has("batch")) {
        if (json) throw UsageError("--batch writes CSV; --json does not apply");
        return RunBatch(cl.Value("batch"), JobsOption(cl));
    }
    if (cl.Has("altitude") || cl.Has("pressure-altitude")) {
        PsychroAltitudeRequest request;
        request.from_altitude = cl.Has("altitude");
        request.value = cl.Number(request.from_altitude ? "altitude" : "pressure-altitude");
        PsychroAltitudeResult r;
        try {
            r = PsychroAltitude(request);
        } catch (const InputError&) {
            throw;
        } catch (const Error& e) {
            return Failed("psychro", e.what());
        }
        if (json) {
            JsonWriter text;
            WritePsychroAltitudeResult(text, r);
            Print(text.str());
        } else {
            Print(Format("altitude %s m, pressure %s kPa\n", FormatGeneral(r.altitude, 7),
                         FormatGeneral(r.pa, 7)));
        }
        return 0;
    }

    const double pa =
        cl.Has("pa") ? RangedNumber(cl, "pa", condition_limits::kMoistAirPressure) : 101.325;
    if (cl.Has("air")) {
        PsychroAirResult air;
        try {
            air = PsychroAir({cl.Value("air"), pa});
        } catch (const InputError&) {
            throw;
        } catch (const Error& e) {  // the library could not work the state out
            return Failed("psychro", e.what());
        }
        const PsychroResult& r = air.result;
        // The text is read leniently: say what was changed.
        if (!air.changes.empty())
            std::fprintf(stderr, "ovrel-cli psychro: the air text %s was read as %s: %s\n",
                         TerminalText(cl.Value("air")).c_str(), air.air_text.c_str(),
                         air.changes.c_str());
        // A state that does not pass its validation is printed with its text, and fails.
        PrintState(r.state, r.validation, r.status, json, air.air_text);
        if (r.validation.empty()) return 0;
        return Failed("psychro", r.validation);
    } else {
        const auto& v = cl.Values("pair");
        PsychroRequest request;
        request.pair = CommandLine::ToInteger("pair", v[0]);
        request.x = CommandLine::ToNumber("pair", v[1]);
        request.y = CommandLine::ToNumber("pair", v[2]);
        request.pa = pa;
        PsychroResult r;
        try {
            r = Psychro(request);
        } catch (const InputError&) {
            throw;
        } catch (const Error& e) {  // the library could not work the state out
            return Failed("psychro", e.what());
        }
        // A state that does not pass its validation is printed with its text, and fails.
        PrintState(r.state, r.validation, r.status, json, "");
        if (r.validation.empty()) return 0;
        return Failed("psychro", r.validation);
    }
}

}  // namespace ovrel::cli
