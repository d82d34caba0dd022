// The Python module's native part: the commands as typed calls, keyword arguments made into
// their requests and their results into Python objects (dicts, lists, floats, ints and texts,
// as the JSON form of ovrel-cli has them), the coil document with its edit operations, and
// rate_many, which rates many cases on all cores with the interpreter lock released.

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <deque>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

#include "cli/CommandLine.h"
#include "cli/Commands.h"
#include "cli/DocumentReport.h"
#include "cli/Parallel.h"
#include "cli/RateOptions.h"
#include "cli/commands/BarometerCommand.h"
#include "cli/commands/GeometryCommand.h"
#include "cli/commands/LocationsCommand.h"
#include "cli/commands/PsychroCommand.h"
#include "cli/commands/RateCommand.h"
#include "cli/commands/RefrigerantCommand.h"
#include "cli/commands/ResultWriter.h"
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

// ---------------------------------------------------------------------------------------
// Results to Python objects

// Writes the values of a result as Python objects, as json.loads reads the JSON form: objects
// to dicts in their order, arrays to lists, whole numbers to int, numbers to float (NaN and
// infinity to None, as the JSON form writes null), texts to str. Needs the interpreter lock.
class PythonValues : public ResultWriter {
public:
    PythonValues() = default;
    PythonValues(const PythonValues&) = delete;
    PythonValues& operator=(const PythonValues&) = delete;
    ~PythonValues() override {
        for (PyObject* o : open_) Py_DECREF(o);
        Py_XDECREF(key_);
        Py_XDECREF(root_);
    }

    // The value written (None when nothing was).
    py::object Take() {
        if (!root_) return py::none();
        PyObject* r = root_;
        root_ = nullptr;
        return py::reinterpret_steal<py::object>(r);
    }

protected:
    // The outermost object of a result holds about a hundred fields: made at that size, it
    // is not grown step by step.
    void DoBeginObject() override { Open(open_.empty() ? _PyDict_NewPresized(100) : PyDict_New()); }
    void DoEndObject() override { Close(); }
    void DoBeginArray() override { Open(PyList_New(0)); }
    void DoEndArray() override { Close(); }
    void DoKey(std::string_view key) override {
        Py_XDECREF(key_);
        key_ = KeyObject(key);
    }
    void DoNumber(double v) override {
        if (!std::isfinite(v)) return DoNull();
        // The JSON form writes a whole number without a point or an exponent where that is
        // its shortest text, which json.loads reads as an int: so does this.
        if (v == std::trunc(v)) {
            char text[32];
            const auto end = std::to_chars(text, text + sizeof text - 1, v).ptr;
            if (std::find(text, end, 'e') == end) {
                if (std::fabs(v) < 9007199254740992.0)  // 2^53: the double is the number
                    return Put(PyLong_FromLongLong(static_cast<long long>(v)));
                *end = '\0';
                return Put(PyLong_FromString(text, nullptr, 10));
            }
        }
        Put(PyFloat_FromDouble(v));
    }
    void DoInteger(long long v) override { Put(PyLong_FromLongLong(v)); }
    void DoBool(bool v) override { Put(PyBool_FromLong(v ? 1 : 0)); }
    void DoText(std::string_view v) override {
        Put(PyUnicode_DecodeUTF8(v.data(), static_cast<Py_ssize_t>(v.size()), "replace"));
    }
    void DoNull() override {
        Py_INCREF(Py_None);
        Put(Py_None);
    }

private:
    // Keys repeat from call to call: each is made once and kept (a new reference returned).
    // Most keys are the same literals each time: a slot per place of a key's text finds them
    // without hashing the text; the text is compared, so a key from anywhere is right.
    static PyObject* KeyObject(std::string_view key) {
        struct Slot {
            const char* at = nullptr;
            std::string text;
            PyObject* object = nullptr;
        };
        constexpr std::size_t kSlots = 1024, kWays = 4;
        static Slot slots[kSlots + kWays];
        // Literals lie a few bytes apart: the slot comes from all the bits of the place, and a
        // key takes the first free one of four slots from there.
        const std::uint64_t place = reinterpret_cast<std::uintptr_t>(key.data());
        Slot* const first = &slots[(place * 0x9E3779B97F4A7C15ull) >> 54];
        Slot* free_slot = nullptr;
        for (Slot* slot = first; slot != first + kWays; ++slot) {
            if (slot->at == key.data() && slot->text == key) {
                Py_INCREF(slot->object);
                return slot->object;
            }
            if (!slot->at && !free_slot) free_slot = slot;
        }
        Slot& slot = free_slot ? *free_slot : *first;
        struct Hash {
            using is_transparent = void;
            size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
        };
        static std::unordered_map<std::string, PyObject*, Hash, std::equal_to<>> keys;
        auto found = keys.find(key);
        if (found == keys.end()) {
            PyObject* k = PyUnicode_DecodeUTF8(key.data(), static_cast<Py_ssize_t>(key.size()), "replace");
            if (!k) throw py::error_already_set();
            PyUnicode_InternInPlace(&k);
            found = keys.emplace(std::string(key), k).first;
        }
        slot.at = key.data();
        slot.text = found->first;
        slot.object = found->second;
        Py_INCREF(found->second);
        return found->second;
    }
    // Takes the reference v.
    void Put(PyObject* v) {
        if (!v) throw py::error_already_set();
        if (open_.empty()) {
            Py_XDECREF(root_);
            root_ = v;
            return;
        }
        PyObject* into = open_.back();
        int failed;
        if (PyDict_Check(into)) {
            failed = key_ ? PyDict_SetItem(into, key_, v) : -1;
            Py_XDECREF(key_);
            key_ = nullptr;
        } else {
            failed = PyList_Append(into, v);
        }
        Py_DECREF(v);
        if (failed != 0) {
            if (!PyErr_Occurred()) throw Error("a value without its key");
            throw py::error_already_set();
        }
    }
    void Open(PyObject* container) {
        if (!container) throw py::error_already_set();
        Py_INCREF(container);
        Put(container);
        open_.push_back(container);
    }
    void Close() {
        Py_DECREF(open_.back());
        open_.pop_back();
    }

    std::vector<PyObject*> open_;  // the containers being written, each a reference held
    PyObject* key_ = nullptr;
    PyObject* root_ = nullptr;
};

template <class Result>
py::object ValuesOf(void (*write)(ResultWriter&, const Result&), const Result& r) {
    PythonValues v;
    write(v, r);
    return v.Take();
}

// ---------------------------------------------------------------------------------------
// Keyword arguments to requests

[[noreturn]] void NotNumberOrText(py::handle value) {
    throw InputError(py::repr(value).cast<std::string>() + " is not a number or a text");
}

bool IsNumpyScalar(py::handle value) {
    if (!py::hasattr(value, "dtype")) return false;
    py::object shape = py::getattr(value, "shape", py::none());
    return !shape.is_none() && py::isinstance<py::tuple>(shape) && py::len(shape) == 0;
}

// A value as the command line would be given it: texts as they are, numbers as Python writes
// them (they read back to the same double), NumPy scalars as their Python values, a list or a
// tuple as its items joined by commas; anything else (True and False among them) is refused.
std::string TextOf(py::handle value) {
    PyObject* o = value.ptr();
    if (PyBool_Check(o)) NotNumberOrText(value);
    if (PyUnicode_Check(o)) return value.cast<std::string>();
    if (PyLong_Check(o)) return py::reinterpret_steal<py::object>(PyLong_Type.tp_repr(o)).cast<std::string>();
    if (PyFloat_Check(o)) return py::reinterpret_steal<py::object>(PyFloat_Type.tp_repr(o)).cast<std::string>();
    if (IsNumpyScalar(value)) return TextOf(value.attr("item")());
    if (PyList_Check(o) || PyTuple_Check(o)) {
        std::string joined;
        bool first = true;
        for (py::handle item : value) {
            if (!first) joined += ',';
            joined += TextOf(item);
            first = false;
        }
        return joined;
    }
    NotNumberOrText(value);
}

// A Python number as a double, or nothing for a value that is not a Python float or int.
std::optional<double> NumberOf(py::handle value) {
    PyObject* o = value.ptr();
    if (PyBool_Check(o)) return std::nullopt;
    if (PyFloat_Check(o)) return PyFloat_AS_DOUBLE(o);
    if (PyLong_Check(o)) {
        const double v = PyLong_AsDouble(o);
        if (v == -1.0 && PyErr_Occurred()) {
            PyErr_Clear();  // beyond a double: read from its text, as the command line does
            return std::nullopt;
        }
        return v;
    }
    return std::nullopt;
}

// One input of a case from a Python value; numbers go in as numbers. set and detail take a
// dict of names and values ({"OD": 0.009525}, {"bends": False}), each as the command line's
// "NAME=VALUE".
void SetInput(RateRequest& r, RateField f, py::handle value) {
    if (f == RateField::Set || f == RateField::Detail) {
        const char* name = f == RateField::Set ? "set" : "detail";
        if (!py::isinstance<py::dict>(value))
            throw InputError(std::string(name) + " takes a dict of " +
                             (f == RateField::Set ? "model record fields" : "settings") +
                             " and their values, e.g. " +
                             (f == RateField::Set ? "{\"OD\": 0.009525}" : "{\"boiling\": \"shah\"}"));
        for (auto [key, item] : py::reinterpret_borrow<py::dict>(value)) {
            std::string text;
            if (PyBool_Check(item.ptr()))
                text = item.ptr() == Py_True ? (f == RateField::Set ? "true" : "on")
                                             : (f == RateField::Set ? "false" : "off");
            else
                text = TextOf(item);
            SetText(r, f, py::str(key).cast<std::string>() + "=" + text);
        }
        return;
    }
    if (IsNumberField(f)) {
        // A number that is not finite goes as its text, which the command line refuses.
        if (const std::optional<double> v = NumberOf(value); v && std::isfinite(*v)) {
            if (NumberFits(f, *v))
                SetNumber(r, f, *v);
            else
                SetNumber(r, f, *v, TextOf(value));  // the message shows it as Python writes it
            return;
        }
    }
    SetText(r, f, TextOf(value));
}

std::string InputNames() {
    std::string names;
    for (const OptionDef& o : RateOptions()) names += (names.empty() ? "" : ", ") + std::string(o.name);
    return names;
}

// The field of a keyword (air_on or air-on); another name is refused.
RateField FieldOfKeyword(py::handle key) {
    const std::string given = py::str(key).cast<std::string>();
    std::string name = given;
    std::replace(name.begin(), name.end(), '_', '-');
    const std::optional<RateField> f = RateFieldNamed(name);
    if (!f) throw InputError("unknown input '" + given + "': give " + InputNames());
    return *f;
}

// The case of keyword arguments, in their order; None leaves an input as it is.
RateRequest RequestOf(const py::dict& inputs) {
    RateRequest r;
    for (auto [key, value] : inputs) {
        const RateField f = FieldOfKeyword(key);
        if (!value.is_none()) SetInput(r, f, value);
    }
    return r;
}

// A number argument of option --name: a Python number, or a text read as the command line
// reads it.
double NumberArgument(const char* name, py::handle value) {
    if (const std::optional<double> v = NumberOf(value); v && std::isfinite(*v)) return *v;
    return CommandLine::ToNumber(name, TextOf(value));
}

// A range check whose message shows the value as it was given.
void CheckAsGiven(void (*check)(double, std::string_view), double v, py::handle given) {
    try {
        check(v, {});
    } catch (const InputError&) {
        check(v, TextOf(given));
    }
}

// ---------------------------------------------------------------------------------------
// The commands

py::object RateCall(const py::dict& inputs) {
    const RateRequest request = RequestOf(inputs);
    RateResult r;
    {
        py::gil_scoped_release unlocked;
        r = Rate(request);
    }
    return ValuesOf(WriteRateResult, r);
}

py::object SizeCall(py::handle duty, py::handle by, py::handle keep, const py::dict& inputs) {
    for (auto [key, value] : inputs) {
        const RateField f = FieldOfKeyword(key);
        if ((f == RateField::Velocity || f == RateField::Volume) && !value.is_none())
            RefuseSizeAirflow(std::string(OptionName(f)));
    }
    SizeRequest request;
    request.duty = NumberArgument("duty", duty);
    CheckAsGiven(CheckDuty, request.duty, duty);
    request.by = SizeByNamed(TextOf(by));
    if (!keep.is_none()) {
        request.keep_airflow = NumberArgument("keep-airflow", keep);
        CheckAsGiven(CheckKeepAirflow, request.keep_airflow, keep);
    }
    request.coil = RequestOf(inputs);
    SizeResult r;
    {
        py::gil_scoped_release unlocked;
        r = Size(request);
    }
    // As the command line, a sizing that misses its target fails with the reason.
    if (!r.TargetMissed.empty()) throw Error(r.TargetMissed);
    return ValuesOf(WriteSizeResult, r);
}

py::object SimulateCall(const py::dict& inputs) {
    const RateRequest request = RequestOf(inputs);
    SimulateResult r;
    {
        py::gil_scoped_release unlocked;
        r = Simulate(request);
    }
    return ValuesOf(WriteSimulateResult, r);
}

py::object BarometerCall(py::handle altitude, py::handle pressure) {
    if (altitude.is_none() == pressure.is_none())
        throw UsageError("give exactly one of --altitude and --pressure");
    BarometerRequest request;
    if (!altitude.is_none()) request.altitude = NumberArgument("altitude", altitude);
    if (!pressure.is_none()) request.pressure = NumberArgument("pressure", pressure);
    return ValuesOf(WriteBarometerResult, Barometer(request));
}

py::object PsychroCall(py::handle pair, py::handle x, py::handle y, py::handle pa) {
    // In the command line's order: the pressure, then the pair.
    PsychroRequest request;
    request.pa = NumberArgument("pa", pa);
    CheckPsychroPressure(request.pa);
    PyObject* code = pair.ptr();
    if (PyLong_Check(code) && !PyBool_Check(code)) {
        int overflow = 0;
        request.pair = PyLong_AsLongLongAndOverflow(code, &overflow);
        if (overflow != 0) request.pair = CommandLine::ToInteger("pair", TextOf(pair));
    } else {
        request.pair = CommandLine::ToInteger("pair", TextOf(pair));
    }
    request.x = NumberArgument("pair", x);
    request.y = NumberArgument("pair", y);
    const PsychroResult r = Psychro(request);
    // As the command line, a state that does not pass its validation fails with the reason.
    if (!r.validation.empty()) throw Error(r.validation);
    return ValuesOf<PsychroResult>([](ResultWriter& w, const PsychroResult& p) { WritePsychroResult(w, p); }, r);
}

py::object RefrigerantsCall() {
    return ValuesOf(WriteRefrigerantsResult, Refrigerants(RefrigerantsRequest{}));
}

// refrigerant --name NAME --t T [--superheat K]: the point form (superheat None: not given).
py::object RefrigerantCall(py::handle name, py::handle t, py::handle superheat) {
    RefrigerantRequest request;
    request.name = TextOf(name);
    request.t = NumberArgument("t", t);
    if (!superheat.is_none()) request.superheat = NumberArgument("superheat", superheat);
    return ValuesOf(WriteRefrigerantResult, Refrigerant(request));
}

// An optional text argument as the command line would be given it (None: not given).
std::optional<std::string> OptionalText(py::handle value) {
    if (value.is_none()) return std::nullopt;
    return TextOf(value);
}

py::object LocationsCall(py::handle database, py::handle region, py::handle search) {
    LocationsRequest request;
    request.database = OptionalText(database);
    request.region = OptionalText(region);
    request.search = OptionalText(search);
    return ValuesOf(WriteLocationsResult, Locations(request));
}

// geometry: the options as the command line reads them (a tube or code given as 6.0 is
// refused as there), each keyword field a FIELD=VALUE edit in its order.
py::object GeometryCall(py::handle model, py::handle maker, py::handle tube, py::handle code,
                        const py::dict& fields) {
    GeometryRequest request;
    request.model = TextOf(model);
    if (!maker.is_none()) request.maker = KnownMaker(TextOf(maker));
    if (!tube.is_none()) request.tube = CommandLine::ToInteger("tube", TextOf(tube));
    if (!code.is_none()) request.code = CommandLine::ToInteger("code", TextOf(code));
    for (auto [field, value] : fields)
        request.edits.sets.push_back(py::str(field).cast<std::string>() + "=" + TextOf(value));
    const GeometryResult r = Geometry(request);
    // As the command line, a geometry that cannot be worked out fails with the reason.
    if (const std::string problem = GeometryProblem(r); !problem.empty()) throw Error(problem);
    return ValuesOf(WriteGeometryResult, r);
}

// The rate options with what the input table says of them.
py::dict RateInputs() {
    py::dict inputs;
    for (const OptionDef& o : RateOptions()) {
        py::dict d;
        d["help"] = o.help;
        d["metavar"] = o.metavar;
        if (const InputDef* in = FindInput(o.name)) {
            d["kind"] = in->Kind == InputKind::Number ? "number"
                        : in->Kind == InputKind::AirPair ? "air" : "text";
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
        } else if (o.name == std::string_view("method")) {
            // Not given: the standard method, and no "Method" key in the result (as the command
            // line without --method).
            d["kind"] = "method";
            d["default"] = py::none();
        } else if (o.name == std::string_view("tube")) {
            d["kind"] = "tube";
            d["default"] = py::none();
        } else if (o.name == std::string_view("set") || o.name == std::string_view("detail")) {
            // A dict of FIELD: VALUE or KEY: VALUE, as the repeated option takes them.
            d["kind"] = o.name;
            d["default"] = py::none();
        } else {  // --factors: the five correction factors
            const InputDef& first = Input(kFactorInputs[0]);
            py::list defaults;
            for (DocInput f : kFactorInputs) defaults.append(Input(f).Default);
            d["kind"] = "factors";
            d["unit"] = std::string(first.Range.unit);
            d["lo"] = first.Range.low;
            d["hi"] = first.Range.high;
            d["lo_open"] = first.Range.above_low;
            d["range"] = RangeText(first);
            d["default"] = py::tuple(defaults);
        }
        inputs[o.name] = std::move(d);
    }
    return inputs;
}

// ---------------------------------------------------------------------------------------
// Many cases

// A column of cases. Numbers go into the cases as numbers; each distinct text is read once
// (into a case of its own, whose input is copied into every case that has that text) or
// refused once (its message given for every case that has it).
struct Column {
    RateField field;
    std::vector<double> numbers;  // per case, when the column is numbers
    std::vector<std::int32_t> texts;  // per case, the distinct text's index or -1 for numbers[i]
    struct Text {
        RateRequest read;
        std::string error;
        bool input_error = true;
    };
    std::vector<Text> distinct;
    std::string key;  // the FIELD of a set.FIELD column, the KEY of a detail.KEY one

    std::int32_t TextIndex(std::unordered_map<std::string_view, std::int32_t>& seen,
                           std::deque<std::string>& kept, std::string_view text) {
        if (auto at = seen.find(text); at != seen.end()) return at->second;
        Text t;
        try {
            SetColumn(t.read, {field, key}, std::string(text));
        } catch (const InputError& e) {
            t.error = e.what();
        } catch (const std::exception& e) {
            t.error = e.what();
            t.input_error = false;
        }
        const auto index = static_cast<std::int32_t>(distinct.size());
        distinct.push_back(std::move(t));
        kept.emplace_back(text);
        seen.emplace(kept.back(), index);
        return index;
    }

    std::size_t size() const { return texts.empty() ? numbers.size() : texts.size(); }

    // The column's input of case i into the case.
    void Into(RateRequest& c, std::size_t i) const {
        if (texts.empty() || texts[i] < 0) {
            const double v = numbers[i];
            // A number that is not finite is given as its text, as the command line reads it.
            if (IsNumberField(field) && std::isfinite(v))
                SetNumber(c, field, v);
            else
                SetColumn(c, {field, key}, FormatRoundTrip(v));
            return;
        }
        const Text& t = distinct[static_cast<std::size_t>(texts[i])];
        if (!t.error.empty()) {
            if (t.input_error) throw InputError(t.error);
            throw Error(t.error);
        }
        CopyField(c, t.read, field);
    }
};

enum class CaseFailure : std::uint8_t { None, Input, Calculation };

Column ColumnOf(const std::string& name, py::handle values) {
    // The columns of a batch: the inputs, and set.FIELD and detail.KEY.
    const std::optional<RateColumn> column = RateColumnNamed(name);
    if (!column) throw InputError("unknown input '" + name + "': give " + InputNames());
    Column col{column->field, {}, {}, {}, column->key};
    if (py::isinstance<py::str>(values))
        throw InputError("column \"" + name + "\" is a text, not a sequence of cases");
    const py::array arr = py::array::ensure(values);
    if (arr && arr.ndim() == 1 &&
        (arr.dtype().kind() == 'f' || arr.dtype().kind() == 'i' || arr.dtype().kind() == 'u')) {
        auto d = py::array_t<double, py::array::c_style | py::array::forcecast>::ensure(arr);
        col.numbers.assign(d.data(), d.data() + d.size());
        return col;
    }
    std::unordered_map<std::string_view, std::int32_t> seen;
    std::deque<std::string> kept;  // the distinct texts, where the keys of `seen` point
    std::size_t n = 0;
    for (py::handle v : values) {
        // A long list is read with the lock held: Ctrl+C is looked for as it goes.
        if ((n & 0xFFFF) == 0xFFFF && PyErr_CheckSignals() != 0) throw py::error_already_set();
        ++n;
        PyObject* o = v.ptr();
        if (PyFloat_Check(o) || PyLong_Check(o)) {
            // True and False count as 1 and 0.
            col.numbers.push_back(v.cast<double>());
            col.texts.push_back(-1);
            continue;
        }
        col.numbers.push_back(0);
        if (PyUnicode_Check(o)) {
            Py_ssize_t size = 0;
            const char* text = PyUnicode_AsUTF8AndSize(o, &size);
            if (!text) throw py::error_already_set();
            col.texts.push_back(col.TextIndex(seen, kept, std::string_view(text, static_cast<std::size_t>(size))));
        } else {
            const std::string text = py::str(v).cast<std::string>();
            col.texts.push_back(col.TextIndex(seen, kept, text));
        }
    }
    return col;
}

// errors "raise": the first failing case raises (the cases after its chunk are not computed);
// "skip": a failing case gets NaN results and its message in the column Error (empty for the
// cases rated), as the error column of a command-line batch holds it.
py::dict RateMany(const std::vector<std::pair<std::string, py::object>>& given,
                  std::optional<unsigned> jobs_given, const std::string& errors) {
    if (errors != "raise" && errors != "skip")
        throw InputError("errors must be \"raise\" or \"skip\", not \"" + errors + "\"");
    const bool skip = errors == "skip";
    std::vector<Column> columns;
    std::size_t count = 0;
    bool sized = false;
    for (const auto& [name, values] : given) {
        Column col = ColumnOf(name, values);
        const std::size_t n = col.size();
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
        // With skipped cases a whole-number column holds NaN for them: it is one of floats.
        if (keys[k].integer && !skip) {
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
    std::vector<std::string> warnings, case_errors;
    py::list error_texts(skip ? count : 0);
    for (std::size_t begin = 0; begin < count && first_failure == count;) {
        const std::size_t n = std::min(chunk, count - begin);
        warnings.assign(n, std::string());
        if (skip) case_errors.assign(n, std::string());
        const auto skipped = [&](std::size_t j, const char* what) {
            for (std::size_t k = 0; k < keys.size(); ++k)
                reals[k][begin + j] = std::numeric_limits<double>::quiet_NaN();
            case_errors[j] = *what ? what : "the case failed";
        };
        const auto started = std::chrono::steady_clock::now();
        {
            py::gil_scoped_release unlocked;
            ParallelFor(n, jobs, [&](std::size_t j) {
                const std::size_t i = begin + j;
                try {
                    RateRequest c;
                    for (const Column& col : columns) col.Into(c, i);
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
                    if (skip) skipped(j, e.what());
                    else failed(i, CaseFailure::Input, e.what());
                } catch (const std::exception& e) {
                    if (skip) skipped(j, e.what());
                    else failed(i, CaseFailure::Calculation, e.what());
                }
            });
        }
        for (std::size_t j = 0; j < n; ++j) {
            w[begin + j] = warnings[j].empty() ? none : py::str(warnings[j]);
            if (skip) error_texts[begin + j] = case_errors[j].empty() ? none : py::str(case_errors[j]);
        }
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
    const py::object numpy_array = py::module_::import("numpy").attr("array");
    result["Warnings"] = numpy_array(w, "object");
    if (skip) result["Error"] = numpy_array(error_texts, "object");
    return result;
}

// ---------------------------------------------------------------------------------------
// The document

class Document {
public:
    explicit Document(const py::dict& inputs) : doc_(MakeDocument(RequestOf(inputs))) {}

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
    py::object Results() {
        PythonValues v;
        v.BeginObject();
        WriteDocumentResults(v, *doc_);
        v.EndObject();
        return v.Take();
    }

    // As 'ovrel-cli report' does, a document not solved is solved first, so the report never
    // shows results that do not belong to the inputs.
    std::string Report(const std::string& kind, const std::string& units, bool html) {
        UnitRegistry registry = ReportUnitsNamed(units);
        if (!doc_->Solved()) Solve();
        return DocumentReport(*doc_, ReportKindNamed(kind), registry, html);
    }

    TCoilDocument& doc() { return *doc_; }

    // A copy sharing nothing that changes with this one (copy.deepcopy).
    Document Copy() const {
        Document d;
        d.doc_ = std::make_unique<TCoilDocument>(*doc_);
        d.props_ = props_;
        d.props_loaded_ = props_loaded_;
        return d;
    }

    void SetDetail(const std::string& key, py::handle value) {
        RateRequest r;
        py::dict one;
        one[py::str(key)] = value;
        SetInput(r, RateField::Detail, one);
        detailed::DetailedSettings settings = doc_->DetailedSettings();
        for (const std::string& d : r.details) ApplyDetail(settings, d);
        doc_->SetDetailedSettings(settings);
    }

    // The detailed rating of the inputs as they stand: none when the document is not solved
    // or the method is the standard one.
    const detailed::DetailedResult* Detailed() const {
        if (!doc_->Solved() || doc_->Method() != CalcMethod::Detailed) return nullptr;
        return doc_->DetailedResult();
    }

    py::dict DetailedSettings() const {
        const detailed::DetailedSettings& s = doc_->DetailedSettings();
        py::dict d;
        d["segments"] = s.Segments;
        d["boiling"] = std::string(detailed::BoilingKey(s.Boiling));
        d["friction"] = std::string(detailed::FrictionKey(s.Friction));
        d["saturation"] = std::string(detailed::SaturationKey(s.Saturation));
        d["bends"] = s.Bends ? "on" : "off";
        return d;
    }

    // The per-tube table of the last detailed rating as NumPy arrays of one value per tube
    // under the column names of the "Tubes" object of rate --json (ready for a data frame);
    // None when the coil was not rated by the detailed method.
    py::object Tubes() const {
        const detailed::DetailedResult* result = Detailed();
        if (!result) return py::none();
        const auto& tubes = result->Tubes;
        const auto n = static_cast<py::ssize_t>(tubes.size());
        py::dict arrays;
        for (const auto& [key, member] : TubeWholeColumns()) {
            py::array_t<std::int64_t> a(n);
            auto out = a.mutable_unchecked<1>();
            for (py::ssize_t i = 0; i < n; ++i) out(i) = tubes[static_cast<size_t>(i)].*member;
            arrays[key] = a;
        }
        for (const auto& [key, member] : TubeNumberColumns()) {
            py::array_t<double> a(n);
            auto out = a.mutable_unchecked<1>();
            for (py::ssize_t i = 0; i < n; ++i) out(i) = tubes[static_cast<size_t>(i)].*member;
            arrays[key] = a;
        }
        return arrays;
    }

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
    m.def("rate", &RateCall, py::arg("inputs"), "The rate --json object of the inputs.");
    m.def("size", &SizeCall, py::arg("duty"), py::arg("by"), py::arg("keep_airflow"),
          py::arg("inputs"), "The size --json object of the inputs.");
    m.def("simulate", &SimulateCall, py::arg("inputs"), "The simulate --json object of the inputs.");
    m.def("barometer", &BarometerCall, py::arg("altitude"), py::arg("pressure"));
    m.def("psychro", &PsychroCall, py::arg("pair"), py::arg("x"), py::arg("y"), py::arg("pa"));
    m.def("refrigerants", &RefrigerantsCall, "The refrigerants --json object.");
    m.def("refrigerant", &RefrigerantCall, py::arg("name"), py::arg("t"), py::arg("superheat"),
          "The refrigerant --name --t [--superheat] --json object (superheat None: not given).");
    m.def("locations", &LocationsCall, py::arg("database"), py::arg("region"), py::arg("search"),
          "The locations --json object (None: the option not given).");
    m.def("geometry", &GeometryCall, py::arg("model"), py::arg("maker"), py::arg("tube"),
          py::arg("code"), py::arg("fields"), "The geometry --json object (None: not given).");
    m.def("rate_inputs", &RateInputs, "The rate options with their ranges and defaults.");
    m.def("rate_many", &RateMany, py::arg("columns"), py::arg("jobs") = py::none(),
          py::arg("errors") = "raise");
    m.def("result_keys", [] {
        std::vector<std::string> keys;
        for (const ResultColumn& c : ResultColumns()) keys.push_back(c.key);
        return keys;
    });

    py::class_<Document>(m, "Document")
        .def(py::init<const py::dict&>(), py::arg("inputs"))
        .def_static("open", &Document::Open, py::arg("path"))
        .def("save", &Document::Save, py::arg("path"))
        .def("solve", &Document::Solve)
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
        .def("set_method", [](Document& d, const std::string& name) { d.doc().SetMethod(MethodNamed(name)); })
        .def("set_detail", &Document::SetDetail, py::arg("key"), py::arg("value"))
        .def("tubes", &Document::Tubes)
        .def_property_readonly("method",
                               [](Document& d) { return std::string(CalcMethodName(d.doc().Method())); })
        .def_property_readonly("detailed_settings", &Document::DetailedSettings)
        .def_property_readonly("charge", [](Document& d) -> py::object {
            const detailed::DetailedResult* r = d.Detailed();
            if (!r) return py::none();
            return py::float_(r->Charge);
        })
        .def("refrigerant_problem", [](Document& d) { return d.doc().RefrigerantInputProblem(); })
        .def("copy", &Document::Copy, "A copy that shares nothing that changes with this one.")
        .def_property("modified", [](Document& d) { return d.doc().Modified(); },
                      [](Document& d, bool modified) { d.doc().SetModified(modified); })
        .def_property_readonly("solved", [](Document& d) { return d.doc().Solved(); })
        .def_property_readonly("calc_mode", [](Document& d) { return static_cast<int>(d.doc().CalcMode()); })
        .def_property_readonly("sizing_state", [](Document& d) { return static_cast<int>(d.doc().SizingState()); })
        .def_property_readonly("air_on", [](Document& d) { return d.doc().AirOnText(); });
}
