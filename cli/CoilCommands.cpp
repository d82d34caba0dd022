// ovrel-cli rate, size and simulate: the coil document driven from the command line.

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "cli/CommandLine.h"
#include "cli/Commands.h"
#include "cli/Json.h"
#include "cli/Parallel.h"
#include "cli/RateOptions.h"
#include "core/coil/CoilDocument.h"
#include "io/Error.h"
#include "io/Format.h"
#include "io/SafeText.h"

namespace ovrel::cli {
namespace {

// ---------------------------------------------------------------------------------------
// Batch

constexpr const char* kBatchResults =
    "CalcState,Qt,Qs,SHR,AirOff.db,AirOff.wb,AirOff.wa,ADP,BypassFactor,CondensateRate,AirDP,"
    "FluidPressureDrop,PipeConnection,mr,InletAirflow,AirFaceVelocity,warnings,error";
constexpr int kBatchResultCount = 18;

void AppendNumber(std::string& row, double v) {
    row += ',';
    AppendRoundTrip(row, v);
}

// What a worker keeps from case to case: the fields of the line it splits (on cache lines of
// its own, as the workers write theirs at once).
struct alignas(64) BatchWorker {
    std::vector<std::string> fields;
};

// The columns of a batch: a rate input, or one of size's own.
enum class SizeColumn : std::uint8_t { None, Duty, By, KeepAirflow };
struct BatchColumn {
    RateColumn rate{RateField::Model, {}};
    SizeColumn size = SizeColumn::None;
};

constexpr const char* kSizeBatchResults = "Designation,SizingState,DutyPerAirflow,TargetMissed,";
constexpr int kSizeBatchResultCount = 4;

// The fields of the line, each after a comma: the first `count`, those the line has.
void AppendFields(std::string& row, const std::vector<std::string>& fields, size_t count) {
    for (size_t n = 0; n < count; ++n) {
        row += ',';
        if (n < fields.size()) AppendCsvField(row, fields[n]);
    }
}

// The results of a rating in the columns of kBatchResults up to the warnings: the leaving air,
// the inlet airflow and the face velocity beside the rating's own.
void AppendRating(std::string& row, const Rating& r, const MoistAirState& off, double airflow,
                  double velocity) {
    for (double v : {static_cast<double>(r.state), r.Qt, r.Qs, r.SHR, off.db, off.wb, off.wa,
                     r.ADP, r.BypassFactor, r.CondensateRate, r.AirDP, r.FluidDP})
        AppendNumber(row, v);
    row += ',';
    AppendInteger(row, r.PipeConnection);
    for (double v : {r.mr, airflow, velocity}) AppendNumber(row, v);
    row += ',';
    AppendCsvField(row, JoinWarnings(r.Warnings));
    row += ',';
}

// Sizes one case; the row as RateCase's with size's columns before the rating's. A sized coil
// that misses its target is a result (TargetMissed says why), not a failed case.
void SizeCase(const std::vector<std::string>& fields, const std::vector<BatchColumn>& columns,
              std::string& row, std::string& missed) {
    SizeRequest request;
    bool duty = false;
    for (size_t n = 0; n < columns.size(); ++n) {
        const std::string& f = fields[n];
        if (f.empty()) continue;
        switch (columns[n].size) {
            case SizeColumn::None: SetColumn(request.coil, columns[n].rate, f); break;
            case SizeColumn::Duty:
                request.duty = CommandLine::ToNumber("duty", f);
                CheckDuty(request.duty, f);
                duty = true;
                break;
            case SizeColumn::By: request.by = SizeByNamed(f); break;
            case SizeColumn::KeepAirflow:
                request.keep_airflow = CommandLine::ToNumber("keep-airflow", f);
                CheckKeepAirflow(request.keep_airflow, f);
                break;
        }
    }
    if (!duty) throw UsageError("the case gives no duty");
    const SizeResult s = Size(request);
    AppendFields(row, fields, columns.size());
    row += ',';
    AppendCsvField(row, s.rated.Designation);
    row += ',';
    AppendInteger(row, s.SizingState);
    AppendNumber(row, s.DutyPerAirflow);
    row += ',';
    AppendCsvField(row, s.TargetMissed);
    missed = s.TargetMissed;
    AppendRating(row, s.rated.rating, s.rated.AirOff, s.rated.InletAirflow,
                 s.rated.AirFaceVelocity);
}

// Rates one case on a document of its own (every solve starts from the same values, so the
// result is the case's alone, whatever ran before it on this thread).
void RateCase(const CsvBatchReader& reader, const std::vector<BatchColumn>& columns,
              bool sizing, BatchItem& k, BatchWorker& w, std::string& missed) {
    std::vector<std::string>& fields = w.fields;
    fields.clear();
    std::string& row = k.row;
    row.clear();
    k.error.clear();
    missed.clear();
    AppendInteger(row, k.line.Number);
    try {
        if (!k.line.Error.empty()) throw UsageError(k.line.Error);
        if (std::string why = reader.SplitFields(k.line.Text, fields); !why.empty())
            throw UsageError(why);
        if (fields.size() != columns.size())
            throw UsageError(Format("%d fields for %d columns", static_cast<long>(fields.size()),
                                    static_cast<long>(columns.size())));
        if (sizing) {
            SizeCase(fields, columns, row, missed);
        } else {
            RateRequest c;
            for (size_t n = 0; n < columns.size(); ++n)
                if (!fields[n].empty()) SetColumn(c, columns[n].rate, fields[n]);
            auto doc = MakeDocument(c);
            doc->Solve();
            const Rating r = Collect(*doc);
            AppendFields(row, fields, columns.size());
            AppendRating(row, r, doc->OffCoilAir(), doc->Coil().InletAirflow,
                         doc->Coil().AirFaceVelocity);
        }
    } catch (const std::exception& e) {
        k.error = e.what();
        if (k.error.empty()) k.error = "the case failed";
    }
    if (!k.error.empty()) {
        row.clear();
        AppendInteger(row, k.line.Number);
        AppendFields(row, fields, columns.size());
        row.append(kBatchResultCount + (sizing ? kSizeBatchResultCount : 0), ',');
        AppendCsvField(row, k.error);
        missed.clear();
    }
}

// rate --batch, or size --batch (sizing) with the columns duty, by and keep-airflow beside the
// rate inputs other than the airflow.
int RunBatch(const std::string& file, unsigned jobs, bool sizing = false) {
    const char* command = sizing ? "size" : "rate";
    const std::unique_ptr<CsvBatchReader> reader = OpenBatch(file);
    BatchLine header;
    if (!reader->Next(header)) throw UsageError("the batch has no header line");
    if (!header.Error.empty()) {
        const std::string why = Format("batch line %d: %s", header.Number, header.Error);
        if (!reader->IsTable()) throw FileError(why);
        throw UsageError(why);
    }
    std::vector<std::string> names = header.Fields;
    std::vector<BatchColumn> columns;
    bool duty = false;
    for (auto& c : names) {
        c = ToLower(c);
        BatchColumn column;
        if (sizing && c == "duty") column.size = SizeColumn::Duty, duty = true;
        else if (sizing && c == "by") column.size = SizeColumn::By;
        else if (sizing && c == "keep-airflow") column.size = SizeColumn::KeepAirflow;
        if (column.size == SizeColumn::None) {
            const std::optional<RateColumn> f = RateColumnNamed(c);
            if (!f)
                throw UsageError(Format("batch line %d: unknown column \"%s\"", header.Number, c));
            if (sizing && (f->field == RateField::Velocity || f->field == RateField::Volume))
                throw UsageError(Format("batch line %d: column \"%s\" is not taken by size: the "
                                        "airflow follows the design face velocity; give a column "
                                        "keep-airflow to hold an air volume flow",
                                        header.Number, c));
            column.rate = *f;
        }
        columns.push_back(column);
    }
    if (sizing && !duty)
        throw UsageError(Format("batch line %d: size needs a column \"duty\"", header.Number));
    for (size_t a = 0; a < names.size(); ++a)
        for (size_t b = a + 1; b < names.size(); ++b)
            if (names[a] == names[b])
                throw UsageError(Format("batch line %d: column \"%s\" given twice", header.Number,
                                        names[a]));

    // The shared coil makers database exists before the cases run on their threads.
    UseCoilMakers();
    const bool progress = isatty(STDERR_FILENO) == 1;
    std::string out = "line";
    for (const auto& c : names) {
        out += ',';
        out += c;
    }
    out += ",";
    if (sizing) out += kSizeBatchResults;
    out += kBatchResults;
    out += "\n";
    long cases = 0, failed = 0;
    std::string messages;  // for stderr, written in blocks as the rows are
    const WorkerPool::Lease lease = WorkerPool::Shared(jobs);
    WorkerPool& pool = *lease;
    std::vector<BatchWorker> workers(pool.Size());
    RunBatchPipeline(
        pool, [&](RawBatchLine& line) { return reader->NextRaw(line); },
        [&](BatchItem& k, unsigned w) {
            RateCase(*reader, columns, sizing, k, workers[w], k.note);
            // What stderr says of the line, put in words here rather than by the writer.
            if (!k.note.empty())
                k.note = Format("ovrel-cli size: batch line %d: %s\n", k.line.Number,
                                TerminalText(k.note));
            else if (!k.error.empty())
                k.note = Format("ovrel-cli %s: batch line %d: %s\n", command, k.line.Number,
                                TerminalText(k.error));
        },
        [&](const BatchItem& k) {
            ++cases;
            if (!k.note.empty()) {
                ++failed;
                messages += k.note;
            }
            out += k.row;
            out += "\n";
            if (out.size() > (1 << 16)) {
                Print(out);
                out.clear();
            }
            if (progress && cases % 10000 == 0) {
                messages += Format("\r%d cases...", cases);
                WriteMessages(messages);
            }
            if (messages.size() > (1u << 14)) WriteMessages(messages);
        });
    WriteMessages(messages);
    Print(out);
    if (progress && cases >= 10000) std::fprintf(stderr, "\r%ld cases done\n", cases);
    return failed == 0 ? 0 : 1;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Commands

int RunRate(const Args& args) {
    const auto options =
        WithCommon({{"batch", 1, "FILE", "one case per CSV line (- for stdin)"}, kJobsOption});
    CommandLine cl(args, options);
    if (cl.Has("help")) {
        Print(HelpText("rate", "[options]",
                       "Rates the coil of the default document (\"Cooling Duty\") with the given "
                       "changes and prints the results.\nWith --batch, each CSV line after the "
                       "header is one case; the header names the columns\n(any rate options "
                       "without the dashes, e.g. velocity,evap,air-on, and set.FIELD and\n"
                       "detail.KEY for a --set or --detail of each line); one result line per case\n"
                       "is written to stdout, bad lines carry their message in the error column "
                       "(exit status 1).",
                       options));
        return 0;
    }
    if (cl.Has("batch")) {
        for (const auto& s : RateOptions())
            if (cl.Has(s.name))
                throw UsageError(std::string("--") + s.name + " cannot be given with --batch; "
                                 "put it in a batch column");
        if (cl.Has("json")) throw UsageError("--json cannot be given with --batch");
        return RunBatch(cl.Value("batch"), JobsOption(cl));
    }
    if (cl.Has("jobs")) throw UsageError("--jobs goes with --batch");
    const RateResult r = Rate(CaseFromCommandLine(cl));
    if (cl.Has("json")) {
        JsonWriter j;
        WriteRateResult(j, r);
        Print(j.str());
    } else {
        Print(RatingText(r.inputs, r.rated));
    }
    return 0;
}

int RunSize(const Args& args) {
    static const std::string duty_help = std::string(Input(DocInput::DesignDuty).Help) +
                                         " (required; " + RangeText(Input(DocInput::DesignDuty)) +
                                         ")";
    static const std::string keep_help = "keep this air volume flow instead of the design velocity (" +
                                         RangeText(Input(DocInput::AirVolume)) + ")";
    const auto options = WithCommon({
        {"duty", 1, "KW", duty_help.c_str()},
        {"by", 1, "face|height|length|rows|fins|rows-fins", "what to size (default face)"},
        {"keep-airflow", 1, "M3/S", keep_help.c_str()},
        {"batch", 1, "FILE", "one case per CSV line (- for stdin)"},
        kJobsOption,
    });
    CommandLine cl(args, options);
    if (cl.Has("help")) {
        Print(HelpText("size", "--duty KW [options]",
                       "Sizes the coil of the default document for the design duty (default: the "
                       "face area,\nthe \"Coil Size\" mode), then prints the sized designation and "
                       "its rating.\nA sized coil whose duty falls short of the target by more than "
                       "1 % (the nearest candidate\nof rows or fins, or a face held by the limits of "
                       "height and length) is said so on stderr\nand exits with status 1 "
                       "(TargetReached false in --json).\nThe airflow follows the design face "
                       "velocity; --velocity and --volume are refused: give\n--keep-airflow "
                       "M3/S to hold an air volume flow.\nWith --batch, each CSV line after the "
                       "header is one case; the header names the columns\n(duty, by, "
                       "keep-airflow and the rate options but velocity and volume, without the\n"
                       "dashes); one result line per case is written to stdout: the sized "
                       "designation, the\nsizing state, the duty per airflow, why the target is "
                       "missed, then the rating's columns;\nbad lines carry their message in the "
                       "error column (exit status 1, as for a missed target).",
                       options));
        return 0;
    }
    if (cl.Has("batch")) {
        for (const char* own : {"duty", "by", "keep-airflow"})
            if (cl.Has(own))
                throw UsageError(std::string("--") + own + " cannot be given with --batch; "
                                 "put it in a batch column");
        for (const auto& s : RateOptions())
            if (cl.Has(s.name))
                throw UsageError(std::string("--") + s.name + " cannot be given with --batch; "
                                 "put it in a batch column");
        if (cl.Has("json")) throw UsageError("--json cannot be given with --batch");
        return RunBatch(cl.Value("batch"), JobsOption(cl), true);
    }
    if (cl.Has("jobs")) throw UsageError("--jobs goes with --batch");
    // The sizing sets the airflow itself; a face velocity or an air volume given for the case
    // would be dropped without a word.
    for (const char* airflow : {"velocity", "volume"})
        if (cl.Has(airflow)) RefuseSizeAirflow(airflow);
    SizeRequest request;
    const std::string& duty_text = cl.Value("duty");
    request.duty = CommandLine::ToNumber("duty", duty_text);
    CheckDuty(request.duty, duty_text);
    request.by = SizeByNamed(cl.Value("by", "face"));
    // The air volume to keep has the range of the air volume.
    if (cl.Has("keep-airflow")) {
        const std::string& keep_text = cl.Value("keep-airflow");
        request.keep_airflow = CommandLine::ToNumber("keep-airflow", keep_text);
        CheckKeepAirflow(request.keep_airflow, keep_text);
    }
    request.coil = CaseFromCommandLine(cl);
    const SizeResult sized = Size(request);
    if (cl.Has("json")) {
        JsonWriter j;
        WriteSizeResult(j, sized);
        Print(j.str());
    } else {
        std::string t = Line("Sized designation", sized.rated.Designation);
        t += Line("Target duty", Format("%0.3f", sized.TargetDuty), "kW");
        t += Line("Sizing state", Format("%d %s", sized.SizingState, CalcStateName(sized.SizingState)));
        t += Line("Target reached", sized.TargetMissed.empty() ? "yes" : "no");
        t += "\n";
        Print(t + RatingText(sized.inputs, sized.rated));
    }
    if (sized.TargetMissed.empty()) return 0;
    std::fprintf(stderr, "ovrel-cli size: %s\n", sized.TargetMissed.c_str());
    return 1;
}

int RunSimulate(const Args& args) {
    const auto options = WithCommon({{"csv", 0, "", "print the section table as CSV"}});
    CommandLine cl(args, options);
    if (cl.Has("help")) {
        Print(
            HelpText("simulate", "[options]",
                     "Rates the coil, then marches 100 sections against the air stream and prints "
                     "the total\nduty and the section table (refrigerant temperature, air dry "
                     "bulb, surface temperature,\nair dew point per section, degC).",
                     options));
        return 0;
    }
    if (cl.Has("csv") && cl.Has("json")) throw UsageError("give either --csv or --json, not both");
    const SimulateResult sim = Simulate(CaseFromCommandLine(cl));
    const auto& t = sim.SectionTable;
    if (cl.Has("json")) {
        JsonWriter j;
        WriteSimulateResult(j, sim);
        Print(j.str());
    } else if (cl.Has("csv")) {
        std::string s = "section,tr,db,ts,td\n";
        for (size_t c = 0; c < t[0].size(); ++c)
            s += Format("%d,", static_cast<int>(c)) + FormatRoundTrip(t[0][c]) + "," + FormatRoundTrip(t[1][c]) + "," +
                 FormatRoundTrip(t[2][c]) + "," + FormatRoundTrip(t[3][c]) + "\n";
        Print(s);
    } else {
        std::string s = Line("Coil", sim.Designation);
        s += Line("Rated duty Qt", Format("%0.3f", sim.Qt), "kW");
        s += Line("Section total", Format("%0.3f", sim.Total), "kW");
        s += "\nsection      tr      db      ts      td  (degC)\n";
        for (size_t c = 0; c < t[0].size(); ++c)
            s += Format("%7d %7.2f %7.2f %7.2f %7.2f\n", static_cast<int>(c), t[0][c], t[1][c], t[2][c], t[3][c]);
        Print(s);
    }
    return 0;
}

}  // namespace ovrel::cli
