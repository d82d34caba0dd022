// The Python module's native part: the ovrel-cli commands run with argument lists and their
// output taken, the coil document with its edit operations, and rate_many, which rates many
// cases on all cores with the interpreter lock released.

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <mutex>
#include <string_view>
#include <cstdio>
#include <functional>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "cli/CommandLine.h"
#include "cli/DocumentReport.h"
#include "cli/Commands.h"
#include "cli/Json.h"
#include "cli/Parallel.h"
#include "cli/RateOptions.h"
#include "core/Version.h"
#include "core/coil/Coil.h"
#include "core/coil/DocumentFile.h"
#include "io/DataFile.h"
#include "io/Error.h"
#include "io/FileProps.h"
#include "io/Folders.h"
#include "io/Format.h"
#include "io/Settings.h"

namespace py = pybind11;
using namespace ovrel;
using namespace ovrel::cli;

namespace {

using CommandFn = int (*)(const Args&);

struct NamedCommand {
    const char* name;
    CommandFn run;
};
// The commands the module runs; the others (folders, fileprops, makers) are the program's
// own affairs.
constexpr NamedCommand kCommands[] = {
    {"rate", RunRate},         {"size", RunSize},
    {"simulate", RunSimulate}, {"psychro", RunPsychro},
    {"refrigerant", RunRefrigerant}, {"refrigerants", RunRefrigerants},
    {"geometry", RunGeometry}, {"report", RunReport},
    {"open", RunOpen},         {"barometer", RunBarometer},
    {"locations", RunLocations},
};

// What a call writes to the standard error stream (file descriptor 2), the call's own output
// left as it is. Held under the interpreter lock, so no Python thread writes meanwhile.
std::string StandardErrorOf(const std::function<void()>& call) {
    std::fflush(stderr);
    std::FILE* sink = std::tmpfile();
    const int saved = sink ? ::dup(STDERR_FILENO) : -1;
    if (saved < 0 || ::dup2(::fileno(sink), STDERR_FILENO) < 0) {
        if (saved >= 0) ::close(saved);
        if (sink) std::fclose(sink);
        call();
        return {};
    }
    try {
        call();
    } catch (...) {
    }
    std::fflush(stderr);
    ::dup2(saved, STDERR_FILENO);
    ::close(saved);
    std::string text;
    std::rewind(sink);
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, sink)) > 0;) text.append(buffer, n);
    std::fclose(sink);
    return text;
}

// A command's output. Every solve starts from the same values, so a result never depends on
// what this thread computed before. A command that ends with status 1 after saying why on
// stderr raises Error with what it said (the commands the module runs only read, so the
// command runs again to take the message).
std::string RunCommand(const std::string& name, const std::vector<std::string>& args) {
    for (const NamedCommand& c : kCommands) {
        if (name != c.name) continue;
        std::string out;
        int status;
        {
            py::gil_scoped_release unlocked;
            OutputCapture capture(out);
            status = c.run(args);
        }
        if (status == 0) return out;
        std::string said = StandardErrorOf([&] {
            std::string ignored;
            OutputCapture capture(ignored);
            c.run(args);
        });
        const std::string prefix = "ovrel-cli " + name + ": ";
        std::string message;
        for (size_t at = 0; at < said.size();) {
            size_t end = said.find('\n', at);
            if (end == std::string::npos) end = said.size();
            std::string line = said.substr(at, end - at);
            if (line.starts_with(prefix)) line = line.substr(prefix.size());
            if (!line.empty()) message += (message.empty() ? "" : "; ") + line;
            at = end + 1;
        }
        if (message.empty()) message = "ovrel-cli " + name + " ended with status " + std::to_string(status);
        throw Error(message);
    }
    throw InputError("unknown command '" + name + "'");
}

// ---------------------------------------------------------------------------------------
// JSON text to Python values

// Reads the JSON that the commands write (JsonWriter) into Python values, as json.loads
// would: objects to dicts in their order, whole numbers to int, other numbers to float
// (read back to the same double), null to None.
class JsonReader {
public:
    explicit JsonReader(std::string_view text) : s_(text) {}

    py::object Document() {
        py::object v = Value();
        Blank();
        if (at_ != s_.size()) Fail();
        return v;
    }

private:
    [[noreturn]] void Fail() const {
        throw Error("the command wrote JSON that cannot be read at character " + std::to_string(at_));
    }
    void Blank() {
        while (at_ < s_.size() && (s_[at_] == ' ' || s_[at_] == '\n' || s_[at_] == '\r' || s_[at_] == '\t'))
            ++at_;
    }
    bool Take(char c) {
        Blank();
        if (at_ < s_.size() && s_[at_] == c) {
            ++at_;
            return true;
        }
        return false;
    }
    void Expect(char c) {
        if (!Take(c)) Fail();
    }
    bool Word(std::string_view w) {
        if (s_.substr(at_, w.size()) != w) return false;
        at_ += w.size();
        return true;
    }

    py::object Value() {
        Blank();
        if (at_ >= s_.size()) Fail();
        const char c = s_[at_];
        if (c == '{') {
            ++at_;
            py::dict d;
            if (Take('}')) return d;
            do {
                Blank();
                py::str key = String();
                Expect(':');
                d[key] = Value();
            } while (Take(','));
            Expect('}');
            return d;
        }
        if (c == '[') {
            ++at_;
            py::list l;
            if (Take(']')) return l;
            do l.append(Value());
            while (Take(','));
            Expect(']');
            return l;
        }
        if (c == '"') return String();
        if (Word("true")) return py::bool_(true);
        if (Word("false")) return py::bool_(false);
        if (Word("null")) return py::none();
        return Number();
    }

    py::str String() {
        if (at_ >= s_.size() || s_[at_] != '"') Fail();
        ++at_;
        std::string out;
        while (true) {
            if (at_ >= s_.size()) Fail();
            const char c = s_[at_++];
            if (c == '"') break;
            if (c != '\\') {
                out += c;
                continue;
            }
            if (at_ >= s_.size()) Fail();
            const char e = s_[at_++];
            switch (e) {
                case 'n': out += '\n'; break;
                case 't': out += '\t'; break;
                case 'r': out += '\r'; break;
                case 'b': out += '\b'; break;
                case 'f': out += '\f'; break;
                case 'u': {
                    unsigned code = Hex4();
                    if (code >= 0xD800 && code < 0xDC00 && Word("\\u")) {
                        const unsigned low = Hex4();
                        code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                    }
                    AppendUtf8(out, code);
                    break;
                }
                default: out += e; break;  // " \ /
            }
        }
        return py::str(out);
    }
    unsigned Hex4() {
        if (at_ + 4 > s_.size()) Fail();
        unsigned v = 0;
        for (int i = 0; i < 4; ++i) {
            const char h = s_[at_++];
            v <<= 4;
            if (h >= '0' && h <= '9') v |= h - '0';
            else if (h >= 'a' && h <= 'f') v |= h - 'a' + 10;
            else if (h >= 'A' && h <= 'F') v |= h - 'A' + 10;
            else Fail();
        }
        return v;
    }
    py::object Number() {
        const std::size_t start = at_;
        bool whole = true;
        while (at_ < s_.size()) {
            const char c = s_[at_];
            if (c == '.' || c == 'e' || c == 'E') whole = false;
            else if (!(c == '-' || c == '+' || (c >= '0' && c <= '9'))) break;
            ++at_;
        }
        const char* first = s_.data() + start;
        const char* last = s_.data() + at_;
        if (at_ == start) Fail();
        if (whole) {
            for (const char* p = first + (*first == '-' ? 1 : 0); p < last; ++p)
                if (*p < '0' || *p > '9') Fail();
            if (last - first == (*first == '-' ? 1 : 0)) Fail();
            long long v = 0;
            const auto r = std::from_chars(first, last, v);
            if (r.ec == std::errc() && r.ptr == last) return py::int_(v);
            // Beyond a long long: Python reads it.
            return py::int_(py::str(std::string(first, last)));
        }
        double v = 0;
        const auto r = std::from_chars(first, last, v);
        if (r.ec != std::errc() || r.ptr != last) Fail();
        return py::float_(v);
    }

    std::string_view s_;
    std::size_t at_ = 0;
};

py::object RunJson(const std::string& name, std::vector<std::string> args) {
    args.push_back("--json");
    const std::string text = RunCommand(name, args);
    return JsonReader(text).Document();
}

// The rate options with what the input table says of them.
py::dict RateInputs() {
    py::dict inputs;
    for (const OptionDef& o : RateOptions()) {
        py::dict d;
        d["help"] = o.help;
        d["metavar"] = o.metavar;
        if (const InputDef* in = FindInput(o.name)) {
            d["key"] = in->Key;
            d["unit"] = std::string(in->Range.unit);
            d["lo"] = in->Range.low;
            d["hi"] = in->Range.high;
            d["lo_open"] = in->Range.above_low;
            d["range"] = RangeText(*in);
            if (!std::isnan(in->Default))
                d["default"] = in->Default;
            else if (*in->DefaultText)
                d["default"] = in->DefaultText;
            else
                d["default"] = py::none();
        }
        inputs[o.name] = std::move(d);
    }
    return inputs;
}

CaseInput CaseFromTexts(const std::vector<std::pair<std::string, std::string>>& inputs) {
    CaseInput c;
    for (const auto& [name, value] : inputs) SetOption(c, name, value);
    return c;
}

// ---------------------------------------------------------------------------------------
// Many cases

// A column of cases: numbers (formatted so that they read back to the same double) or texts.
struct Column {
    std::string name;
    std::vector<double> numbers;
    std::vector<std::string> texts;
    std::string Text(std::size_t i) const {
        return texts.empty() ? FormatRoundTrip(numbers[i]) : texts[i];
    }
};

enum class CaseFailure : std::uint8_t { None, Input, Calculation };

py::dict RateMany(const std::vector<std::pair<std::string, py::object>>& given,
                  std::optional<unsigned> jobs_given) {
    std::vector<Column> columns;
    std::size_t count = 0;
    bool sized = false;
    for (const auto& [name, values] : given) {
        Column col{name, {}, {}};
        if (py::isinstance<py::str>(values))
            throw InputError("column \"" + name + "\" is a text, not a sequence of cases");
        const py::array arr = py::array::ensure(values);
        if (arr && arr.ndim() == 1 && (arr.dtype().kind() == 'f' || arr.dtype().kind() == 'i' ||
                                       arr.dtype().kind() == 'u')) {
            auto d = py::array_t<double, py::array::c_style | py::array::forcecast>::ensure(arr);
            col.numbers.assign(d.data(), d.data() + d.size());
        } else {
            for (py::handle v : values) {
                // A long list is read with the lock held: Ctrl+C is looked for as it goes.
                if ((col.texts.size() & 0xFFFF) == 0xFFFF && PyErr_CheckSignals() != 0)
                    throw py::error_already_set();
                if (py::isinstance<py::str>(v))
                    col.texts.push_back(v.cast<std::string>());
                else if (py::isinstance<py::float_>(v) || py::isinstance<py::int_>(v))
                    col.texts.push_back(FormatRoundTrip(v.cast<double>()));
                else
                    col.texts.push_back(py::str(v).cast<std::string>());
            }
        }
        const std::size_t n = col.texts.empty() ? col.numbers.size() : col.texts.size();
        if (sized && n != count)
            throw InputError("column \"" + name + "\" holds " + std::to_string(n) +
                             " cases, the others " + std::to_string(count));
        count = n;
        sized = true;
        columns.push_back(std::move(col));
    }
    const std::span<const ResultColumn> keys = ResultColumns();
    // The results go straight into the arrays returned (the threads write their elements, which
    // needs no interpreter lock): a case takes one number per result key and one warning slot.
    std::vector<py::array> arrays;
    std::vector<double*> reals(keys.size(), nullptr);
    std::vector<std::int64_t*> wholes(keys.size(), nullptr);
    for (std::size_t k = 0; k < keys.size(); ++k) {
        if (keys[k].integer) {
            py::array_t<std::int64_t> a(static_cast<py::ssize_t>(count));
            wholes[k] = a.mutable_data();
            arrays.push_back(std::move(a));
        } else {
            py::array_t<double> a(static_cast<py::ssize_t>(count));
            reals[k] = a.mutable_data();
            arrays.push_back(std::move(a));
        }
    }
    py::list w(count);
    const py::str none("");  // most cases have no warning: one text serves them all

    // The first failing case, whatever the order the threads took them in.
    std::mutex failure_mutex;
    std::size_t first_failure = count;
    CaseFailure failure = CaseFailure::None;
    std::string message;
    const auto failed = [&](std::size_t i, CaseFailure kind, const char* what) {
        std::lock_guard<std::mutex> lock(failure_mutex);
        if (i >= first_failure) return;
        first_failure = i;
        failure = kind;
        message = what;
    };

    // The cases go in chunks, in order; between chunks the interpreter lock is taken to check
    // for an interrupt (Ctrl+C raises KeyboardInterrupt there), and after a chunk with a failing
    // case the rest are not computed (its first failing case is the first of all). A chunk
    // grows while it takes less than a tenth of a second, so that a check comes about that
    // often whatever a case costs; the results do not depend on the chunks.
    const unsigned jobs = jobs_given ? *jobs_given : std::max(1u, std::thread::hardware_concurrency());
    std::size_t chunk = std::size_t{16} * jobs;
    std::vector<std::string> warnings;
    for (std::size_t begin = 0; begin < count && first_failure == count;) {
        const std::size_t n = std::min(chunk, count - begin);
        warnings.assign(n, std::string());
        const auto started = std::chrono::steady_clock::now();
        {
            py::gil_scoped_release unlocked;
            ParallelFor(n, jobs, [&](std::size_t j) {
                const std::size_t i = begin + j;
                try {
                    CaseInput c;
                    for (const Column& col : columns) SetOption(c, col.name, col.Text(i));
                    auto doc = MakeDocument(c);
                    SolveDocument(*doc);
                    const Rating r = Collect(*doc);
                    for (std::size_t k = 0; k < keys.size(); ++k) {
                        const double v = keys[k].get(*doc, r);
                        if (wholes[k])
                            wholes[k][i] = static_cast<std::int64_t>(v);
                        else
                            reals[k][i] = v;
                    }
                    warnings[j] = JoinWarnings(r.Warnings);
                } catch (const InputError& e) {
                    failed(i, CaseFailure::Input, e.what());
                } catch (const std::exception& e) {
                    failed(i, CaseFailure::Calculation, e.what());
                }
            });
        }
        for (std::size_t j = 0; j < n; ++j)
            w[begin + j] = warnings[j].empty() ? none : py::str(warnings[j]);
        begin += n;
        if (PyErr_CheckSignals() != 0) throw py::error_already_set();
        if (std::chrono::steady_clock::now() - started < std::chrono::milliseconds(100))
            chunk = std::min<std::size_t>(chunk * 2, std::size_t{1} << 20);
    }
    if (first_failure < count) {
        const std::string text = "case " + std::to_string(first_failure) + ": " + message;
        if (failure == CaseFailure::Input) throw InputError(text);
        throw Error(text);
    }
    py::dict result;
    for (std::size_t k = 0; k < keys.size(); ++k) result[keys[k].key] = std::move(arrays[k]);
    result["Warnings"] = py::module_::import("numpy").attr("array")(w, "object");
    return result;
}

// ---------------------------------------------------------------------------------------
// The document

class Document {
public:
    explicit Document(const std::vector<std::pair<std::string, std::string>>& inputs)
        : doc_(MakeDocument(CaseFromTexts(inputs))) {}

    static Document Open(const std::string& file) {
        Document d;
        DocumentOpenResult opened;
        d.doc_ = OpenDocumentFile(file, d.props_, opened);
        d.props_loaded_ = true;
        return d;
    }

    // Returns the warning of a save that leaves something of the document out, "" when none.
    std::string Save(const std::string& file) {
        if (!props_loaded_) {
            props_.LoadDefaults(Settings(ProgramKey(DocumentProgramName())));
            props_loaded_ = true;
        }
        RecordingNotifier notes;
        if (!SaveDocument(*doc_, props_, file, &notes))
            throw FileError(notes.messages.empty() ? "the file was not written" : notes.messages.front());
        return FactorsNotKeptWarning(*doc_);
    }

    unsigned Solve() {
        return SolveDocument(*doc_);
    }

    // The inputs and the results as they stand, as 'rate --json' writes them.
    py::object Results() { return JsonReader(Json()).Document(); }

    std::string Json() {
        const Rating r = Collect(*doc_);
        JsonWriter j;
        j.BeginObject();
        WriteInputsJson(j, *doc_);
        WriteRatingJson(j, *doc_, r);
        j.EndObject();
        return j.str();
    }

    // As 'ovrel-cli report' does, a document not solved is solved first, so the report never
    // shows results that do not belong to the inputs.
    std::string Report(const std::string& kind, const std::string& units, bool html) {
        UnitRegistry registry = ReportUnitsNamed(units);
        if (!doc_->Solved()) Solve();
        return DocumentReport(*doc_, ReportKindNamed(kind), registry, html);
    }

    TCoilDocument& doc() { return *doc_; }

private:
    Document() = default;

    std::unique_ptr<TCoilDocument> doc_;
    TFileProps props_;
    bool props_loaded_ = false;
};

DocInput FactorNamed(const std::string& key) {
    for (DocInput f : kFactorInputs)
        if (key == Input(f).Key) return f;
    throw InputError("unknown factor \"" + key +
                     "\": give DutyFactor, hoFactor, hiFactor, AirDPFactor or FluidDPFactor");
}

}  // namespace

PYBIND11_MODULE(_ovrel, m) {
    m.doc() = "The native part of the ovrel module.";
    // The module is a face of the desktop program: same data folder and settings.
    ActAsProgram(kProgramName);

    static py::exception<Error> error(m, "Error", PyExc_RuntimeError);
    py::register_exception_translator([](std::exception_ptr p) {
        try {
            if (p) std::rethrow_exception(p);
        } catch (const InputError& e) {
            PyErr_SetString(PyExc_ValueError, e.what());
        } catch (const FileError& e) {
            PyErr_SetString(PyExc_OSError, e.what());
        } catch (const Error& e) {
            PyErr_SetString(error.ptr(), e.what());
        }
    });

    m.attr("__version__") = ProgramVersion();
    m.attr("MAX_JOBS") = kMaxJobs;
    m.def("run", &RunCommand, py::arg("command"), py::arg("args"),
          "Runs an ovrel-cli command with the arguments and returns what it prints.");
    m.def("run_json", &RunJson, py::arg("command"), py::arg("args"),
          "Runs an ovrel-cli command with --json added and returns its object as Python values.");
    m.def("json", [](const std::string& text) { return JsonReader(text).Document(); });
    m.def("rate_inputs", &RateInputs, "The rate options with their ranges and defaults.");
    m.def("rate_many", &RateMany, py::arg("columns"), py::arg("jobs") = py::none());
    m.def("result_keys", [] {
        std::vector<std::string> keys;
        for (const ResultColumn& c : ResultColumns()) keys.push_back(c.key);
        return keys;
    });

    py::class_<Document>(m, "Document")
        .def(py::init<const std::vector<std::pair<std::string, std::string>>&>(), py::arg("inputs"))
        .def_static("open", &Document::Open, py::arg("path"))
        .def("save", &Document::Save, py::arg("path"))
        .def("solve", &Document::Solve)
        .def("json", &Document::Json)
        .def("results", &Document::Results)
        .def("report", &Document::Report, py::arg("kind") = "report", py::arg("units") = "",
             py::arg("html") = false)
        .def("set_model",
             [](Document& d, const std::string& text) {
                 if (!d.doc().SetModel(text))
                     throw InputError("\"" + text + "\" is not a coil designation");
             })
        .def("set_maker", [](Document& d, const std::string& v) { d.doc().SetMaker(v); })
        .def("set_barometer", [](Document& d, double v) { d.doc().SetBarometer(v); })
        .def("set_air_on", [](Document& d, const std::string& v) { d.doc().SetAirOn(v); })
        .def("set_air_volume", [](Document& d, double v) { d.doc().SetAirVolume(v); })
        .def("set_face_velocity", [](Document& d, double v) { d.doc().SetFaceVelocity(v); })
        .def("set_refrigerant", [](Document& d, const std::string& v) { d.doc().SetRefrigerant(v); })
        .def("set_evap_temp", [](Document& d, double v) { d.doc().SetEvapTemp(v); })
        .def("set_superheat", [](Document& d, double v) { d.doc().SetSuperheat(v); })
        .def("set_condensing_temp", [](Document& d, double v) { d.doc().SetCondensingTemp(v); })
        .def("set_subcooling", [](Document& d, double v) { d.doc().SetSubcooling(v); })
        .def("set_factor",
             [](Document& d, const std::string& key, double v) { d.doc().SetFactor(FactorNamed(key), v); })
        .def("set_factors",
             [](Document& d, const std::array<double, 5>& f) { d.doc().SetFactors(f); })
        .def("set_design_duty", [](Document& d, double v) { d.doc().SetDesignDuty(v); })
        .def("set_calc_mode",
             [](Document& d, int mode) {
                 if (mode < 0 || mode >= static_cast<int>(kCalcModeNames.size()))
                     throw InputError("calculation mode " + std::to_string(mode) + " is not 0 or 1");
                 d.doc().SetCalcMode(static_cast<std::uint8_t>(mode));
             })
        .def("refrigerant_problem", [](Document& d) { return d.doc().RefrigerantInputProblem(); })
        .def_property_readonly("modified", [](Document& d) { return d.doc().Modified(); })
        .def_property_readonly("solved", [](Document& d) { return d.doc().Solved(); })
        .def_property_readonly("calc_mode", [](Document& d) { return static_cast<int>(d.doc().CalcMode()); })
        .def_property_readonly("sizing_state", [](Document& d) { return static_cast<int>(d.doc().SizingState()); })
        .def_property_readonly("air_on", [](Document& d) { return d.doc().AirOnText(); });
}
