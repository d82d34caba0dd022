#include "core/fluids/RefrigLib.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <filesystem>
#include <vector>

#include "core/numerics/Solvers.h"
#include "io/AtomicFile.h"
#include "io/Error.h"
#include "io/Folders.h"
#include "io/Format.h"
#include "io/IniFile.h"

namespace ovrel {

// ---------------------------------------------------------------------------------------------
// Number lists of INI files

void ReadFloatList(const CustomIniFile& file, std::string_view section, std::string_view key,
                   double* values, int n) {
    // A fallback no INI line can hold tells a missing key from an empty one.
    static constexpr std::string_view kMissing = "\n<missing>\n";
    const std::string text = file.ReadString(section, key, kMissing);
    if (text == kMissing) return;
    std::vector<std::string> entries;
    size_t start = 0;
    for (;;) {
        const size_t comma = text.find(',', start);
        entries.push_back(Trim(std::string_view(text).substr(start, comma - start)));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    bool all_zero = true;
    for (const auto& e : entries) all_zero = all_zero && e == "0";
    if (all_zero) return;
    if (n < 0 || entries.size() < static_cast<size_t>(n))
        throw InputError(Format("List index out of bounds (%d): [%s] %s holds %d values, %d needed",
                                static_cast<int>(entries.size()), std::string(section),
                                std::string(key), static_cast<int>(entries.size()), n));
    std::vector<double> read(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        const auto v = ParseDouble(entries[static_cast<size_t>(i)]);
        if (!v)
            throw InputError(Format("'%s' is not a valid floating point value ([%s] %s)",
                                    entries[static_cast<size_t>(i)], std::string(section),
                                    std::string(key)));
        read[static_cast<size_t>(i)] = *v;
    }
    for (int i = 0; i < n; ++i) values[i] = read[static_cast<size_t>(i)];
}

namespace {

TRefrigData MakeBuiltIn() {
    TRefrigData d;
    d.InternalNumber = 0;
    d.RNumber = "R22";
    d.Formula = "CHClF2";
    d.ChemicalName = "chlorodifluoromethane";
    d.CASNumber = "";
    d.Components = 1;
    d.RefState = "IIR";
    d.SourceFile = "R22.FLD";
    d.FluidType = "Halocarbon-Methane Series";
    d.TCrit = 96.1;
    d.PCrit = 4990;
    d.DCrit = 523.842;
    d.wm = 86.468;
    d.TTrip = -157.42;
    d.TBoil = -40.8;
    d.TMax = 60;
    d.TMin = -60;
    d.dp = {21.39916, -2103.23, 254.0905};
    d.bp = {21.39916, -2103.23, 254.0905};
    d.lh = {200005.4, 1169.513, 1.346602, 0.01149432};
    d.th = {-184.4358, 0.0008925503, 6.406324e-10, -2.462772e-15};
    d.vh = {251040.6, 373.4119, -1.685585, -0.01689365, 154002.2};
    d.sh = {0.002846625, 6.958993e-07, 1.108134e-05, -5.134816e-08, 1.497383e-07, -7.479003e-10};
    d.vv = {-11.92094, 2418.916, 1.009912, 0.000931342, -1.615272e-05, -2.761813e-07};
    d.sv = {0.005239268, -4.672763e-06, 2.254271e-05, -1.07398e-07, 3.083406e-07, -7.039037e-10};
    d.ic = {1.135672,      -0.001607226, -5.582052e-06, -4.64092e-06,
            -1.812148e-07, 2.579754e-08, 2.212816e-09,  -0.0004593027};
    d.sc = {0.0002879333, -2.264442e-06, 1.550121e-05, -7.615213e-08};
    d.lv = {0.0007803834, 2.02297e-06, 1.027511e-08, 1.380161e-10};
    d.cl = {1169.949, 2.800445, 0.01805555, 9.210114e-05, 8.627718e-06};
    d.cv = {739.9727, 4.333812, 0.0249997, 0.0001732778, 1.181484e-05};
    d.ul = {215.9089, -2.368515, 0.01461229, -9.02754e-05};
    d.uv = {11.36384, 0.04225998, 8.919252e-05, 1.776812e-06};
    d.kl = {94.74255, -0.4489948, 5.499795e-05, -4.30647e-06};
    d.kv = {9.414686, 0.0641507, 0.0002790965, 7.05162e-06};
    d.si = {11.6939363, -0.149722876, 0.000187963205, 5.52245508e-07};
    return d;
}

template <size_t N>
double Cubic(const std::array<double, N>& c, double t) {
    return c[0] + t * (c[1] + t * (c[2] + t * c[3]));
}

template <size_t N>
void ReadList(const CustomIniFile& ini, const std::string& section, const char* key,
              std::array<double, N>& values) {
    // An empty list keeps the values already there, like a missing key.
    if (Trim(ini.ReadString(section, key, "")).empty()) return;
    try {
        ReadFloatList(ini, section, key, values.data(), static_cast<int>(N));
    } catch (const std::exception& e) {
        throw DataError(Format("Refrigerant database %s, section [%s], key %s: %s",
                               ini.FileName(), section, key, e.what()));
    }
}

// Reads one section over the built-in data set (absent keys keep the built-in values).
TRefrigData ReadData(const CustomIniFile& ini, const std::string& s) {
    TRefrigData d = TRefrigData::BuiltIn();
    auto integer = [&](const char* key, std::int32_t& v) {
        long long x = ini.ReadInteger(s, key, v);
        if (x >= INT32_MIN && x <= INT32_MAX) v = static_cast<std::int32_t>(x);
    };
    auto text = [&](const char* key, std::string& v) { v = ini.ReadString(s, key, v); };
    auto number = [&](const char* key, double& v) { v = ini.ReadFloat(s, key, v); };
    integer("InternalNumber", d.InternalNumber);
    text("RNumber", d.RNumber);
    text("Formula", d.Formula);
    text("ChemicalName", d.ChemicalName);
    d.CASNumber = ini.ReadString(s, "CASNumber", "");
    integer("Components", d.Components);
    text("RefState", d.RefState);
    text("SourceFile", d.SourceFile);
    text("FluidType", d.FluidType);
    number("TCrit", d.TCrit);
    number("PCrit", d.PCrit);
    number("DCrit", d.DCrit);
    number("wm", d.wm);
    number("TTrip", d.TTrip);
    number("TBoil", d.TBoil);
    number("TMax", d.TMax);
    number("TMin", d.TMin);
    ReadList(ini, s, "dp", d.dp);
    ReadList(ini, s, "bp", d.bp);
    ReadList(ini, s, "lh", d.lh);
    ReadList(ini, s, "th", d.th);
    ReadList(ini, s, "vh", d.vh);
    ReadList(ini, s, "sh", d.sh);
    ReadList(ini, s, "vv", d.vv);
    ReadList(ini, s, "sv", d.sv);
    ReadList(ini, s, "ic", d.ic);
    ReadList(ini, s, "sc", d.sc);
    ReadList(ini, s, "lv", d.lv);
    ReadList(ini, s, "cl", d.cl);
    ReadList(ini, s, "cv", d.cv);
    ReadList(ini, s, "ul", d.ul);
    ReadList(ini, s, "uv", d.uv);
    ReadList(ini, s, "kl", d.kl);
    ReadList(ini, s, "kv", d.kv);
    ReadList(ini, s, "si", d.si);
    return d;
}

}  // namespace

const TRefrigData& TRefrigData::BuiltIn() {
    return *BuiltInShared();
}

const std::shared_ptr<const TRefrigData>& TRefrigData::BuiltInShared() {
    static const std::shared_ptr<const TRefrigData> data =
        std::make_shared<const TRefrigData>(MakeBuiltIn());
    return data;
}

TRefrigLib::TRefrigLib(const std::string& database_file)
    : TRefrigLib(database_file.empty() ? nullptr
                                       : std::make_unique<TMemIniFile>(database_file)) {}

TRefrigLib::TRefrigLib(std::unique_ptr<CustomIniFile> database) : ini_(std::move(database)) {
    if (ini_) file_name_ = ini_->FileName();
    ReadSections();
    SelectRefrigerant(TRefrigData::BuiltIn().RNumber);
}

TRefrigLib::~TRefrigLib() = default;

void TRefrigLib::ReadSections() {
    sections_.clear();
    data_.clear();
    index_.clear();
    internal_numbers_.clear();
    if (!ini_) return;
    sections_ = ini_->ReadSections();
    std::stable_sort(sections_.begin(), sections_.end(),
                     [](const std::string& a, const std::string& b) {
                         return ToLower(a) < ToLower(b);
                     });
    // Every section read now, once: the catalogue never changes after, and is read from any
    // thread without a lock. A malformed section keeps its message for whoever selects it.
    data_.resize(sections_.size());
    internal_numbers_.resize(sections_.size());
    for (size_t i = 0; i < sections_.size(); ++i) {
        index_.try_emplace(ToLower(sections_[i]), static_cast<int>(i));
        internal_numbers_[i] = ini_->ReadInteger(sections_[i], "InternalNumber", -1);
        try {
            data_[i].data = std::make_shared<const TRefrigData>(ReadData(*ini_, sections_[i]));
        } catch (const DataError& e) {
            data_[i].error = e.what();
        }
    }
}

int TRefrigLib::SectionIndex(std::string_view name) const {
    if (sections_.empty()) return -1;
    const auto it = index_.find(ToLower(name));
    return it == index_.end() ? -1 : it->second;
}

bool TRefrigLib::Lists(std::string_view name) const {
    if (sections_.empty()) return EqualNoCase(name, TRefrigData::BuiltIn().RNumber);
    return SectionIndex(name) >= 0;
}

std::shared_ptr<const TRefrigData> TRefrigLib::SectionData(int index, bool fresh) const {
    if (index < 0 || index >= static_cast<int>(sections_.size()))
        throw InputError(Format("Refrigerant index %d is outside the list of %d refrigerants",
                                index, static_cast<int>(sections_.size())));
    // The library's own selection reads its section again; the catalogue stays as read.
    if (fresh) return std::make_shared<const TRefrigData>(ReadData(*ini_, sections_[static_cast<size_t>(index)]));
    const Section& section = data_[static_cast<size_t>(index)];
    if (!section.data) throw DataError(section.error);
    return section.data;
}

int TRefrigLib::SectionOfInternalNumber(int number) const {
    for (size_t i = 0; i < internal_numbers_.size(); ++i)
        if (internal_numbers_[i] == number) return static_cast<int>(i);
    return -1;
}

// ---------------------------------------------------------------------------------------
// TRefrigSelection

void TRefrigSelection::Select(const TRefrigLib& lib, std::string_view name, bool fresh) {
    // The name of the current selection: nothing to do, unless the current data are the
    // built-in ones left by a name that had no section.
    if (EqualNoCase(name, name_) && data_from_name_) return;
    const int index = lib.SectionIndex(name);
    if (index >= 0) {
        props_ = TRefrigProperties(lib.SectionData(index, fresh));
        name_ = props_.Data().RNumber;
        data_from_name_ = EqualNoCase(name_, name);
    } else {
        // The built-in data; the name stays that of the previous selection (the built-in
        // name when there was none, so that a library without database reports "R22").
        props_ = TRefrigProperties();
        if (name_.empty()) name_ = props_.Data().RNumber;
        data_from_name_ = false;
    }
    index_ = index;
}

void TRefrigSelection::SelectByIndex(const TRefrigLib& lib, int index, bool fresh) {
    const auto& sections = lib.SectionNames();
    if (index < 0 || index >= static_cast<int>(sections.size()))
        throw InputError(Format("Refrigerant index %d is outside the list of %d refrigerants",
                                index, static_cast<int>(sections.size())));
    Select(lib, sections[index], fresh);
}

void TRefrigSelection::SelectByInternalNumber(const TRefrigLib& lib, int number, bool fresh) {
    const int index = lib.SectionOfInternalNumber(number);
    if (index >= 0) Select(lib, lib.SectionNames()[index], fresh);
}

// ---------------------------------------------------------------------------------------
// TRefrigProperties

double TRefrigProperties::SatPressure(double t) const {
    return std::exp(data_->dp[0] + data_->dp[1] / (t + data_->dp[2]));
}

double TRefrigProperties::SatTemperature(double p) const {
    if (!(p > 0) || !std::isfinite(p))
        throw DataError(Format("No saturation temperature for the pressure %0.6g Pa", p));
    return data_->dp[1] / (std::log(p) - data_->dp[0]) - data_->dp[2];
}

double TRefrigProperties::MinTemperature() const {
    return std::max(data_->TMin, -273.0);
}

double TRefrigProperties::MaxTemperature() const {
    return 0.8 * data_->TCrit + 0.2 * data_->TMax;
}

double TRefrigProperties::LiquidEnthalpy(double t) const {
    return Cubic(data_->lh, t);
}

double TRefrigProperties::SatVapourEnthalpy(double t) const {
    return Cubic(data_->vh, t) + data_->vh[4];
}

double TRefrigProperties::VapourEnthalpy(double tsat, double t) const {
    return Cubic(data_->vh, tsat) * (1 + Poly2D(data_->sh.data(), t - tsat, tsat)) + data_->vh[4];
}

double TRefrigProperties::SatVapourVolume(double t) const {
    const auto& v = data_->vv;
    return std::exp(v[0] + v[1] / (t + 273.15)) * (v[2] + t * (v[3] + t * (v[4] + t * v[5])));
}

double TRefrigProperties::VapourVolume(double p, double t) const {
    double tsat = SatTemperature(p);
    return (1 + Poly2D(data_->sv.data(), t - tsat, tsat)) * SatVapourVolume(tsat);
}

double TRefrigProperties::LiquidVolume(double t) const {
    return Cubic(data_->lv, t);
}

double TRefrigProperties::LiquidSpecificHeat(double t) const {
    const auto& c = data_->cl;
    return c[0] + t * (c[1] + t * (c[2] + t * (c[3] + t * c[4])));
}

// The transport polynomials fall back to the built-in coefficients where they give exactly 0.
double TRefrigProperties::LiquidViscosity(double t) const {
    double v = Cubic(data_->ul, t);
    if (v == 0) v = Cubic(TRefrigData::BuiltIn().ul, t);
    return v * 1e-6;
}

double TRefrigProperties::VapourViscosity(double t) const {
    double v = Cubic(data_->uv, t);
    if (v == 0) v = Cubic(TRefrigData::BuiltIn().uv, t);
    return v * 1e-6;
}

double TRefrigProperties::LiquidConductivity(double t) const {
    double v = Cubic(data_->kl, t);
    if (v == 0) v = Cubic(TRefrigData::BuiltIn().kl, t);
    return v * 0.001;
}

std::string RefrigDatabasePath() {
    const std::string relative = std::string("Common Files/") + kRefrigDatabaseName;
    try {
        return FindDataFile(relative);
    } catch (const Error&) {
        // No home folder to work the folders out from: the source tree's copy for a program
        // run from its build tree, else the installed one.
        return FallbackDataFolder(FolderEnvironment::FromProcess()) + relative;
    }
}

namespace {

// The key every refrigerant's section holds.
constexpr const char* kRNumberKey = "RNumber";
std::unique_ptr<TRefrigLib>& LibraryHolder() {
    static std::unique_ptr<TRefrigLib> library;
    return library;
}

// The library in use, read without a lock once it exists.
std::atomic<TRefrigLib*> g_library{nullptr};

std::mutex& LibraryMutex() {
    static std::mutex mutex;
    return mutex;
}
}  // namespace

namespace {
// The database of a named file, which must read and hold a refrigerant: a missing or unreadable
// database raises FileError naming the file, never stands in for it with other numbers.
std::unique_ptr<TRefrigLib> CheckedLibrary(const std::string& database_file) {
    const std::string quoted = "\"" + database_file + "\"";
    std::string text, why;
    if (database_file.empty()) throw FileError("No refrigerant database named");
    if (!ReadWholeFile(database_file, text, &why))
        throw FileError("The refrigerant database " + quoted + " cannot be read: " + why);
    std::unique_ptr<TMemIniFile> ini = TMemIniFile::FromText(text, database_file);
    const auto sections = ini->ReadSections();
    if (std::none_of(sections.begin(), sections.end(),
                     [&](const std::string& s) { return ini->ValueExists(s, kRNumberKey); }))
        throw FileError(quoted + " is not a refrigerant database (no section holds a refrigerant)");
    return std::make_unique<TRefrigLib>(std::move(ini));
}
}  // namespace

TRefrigLib& RefrigLib() {
    if (TRefrigLib* lib = g_library.load(std::memory_order_acquire)) return *lib;
    std::lock_guard<std::mutex> lock(LibraryMutex());
    auto& library = LibraryHolder();
    if (!library) {
        library = CheckedLibrary(RefrigDatabasePath());
        g_library.store(library.get(), std::memory_order_release);
    }
    return *library;
}

namespace {
void UseLibrary(std::unique_ptr<TRefrigLib> library) {
    std::lock_guard<std::mutex> lock(LibraryMutex());
    g_library.store(library.get(), std::memory_order_release);
    LibraryHolder() = std::move(library);
}
}  // namespace

void OpenRefrigLib(const std::string& database_file) {
    UseLibrary(std::make_unique<TRefrigLib>(database_file));
}

void OpenNamedRefrigLib(const std::string& database_file) {
    UseLibrary(CheckedLibrary(database_file));
}

}  // namespace ovrel
