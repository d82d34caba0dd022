#pragma once
// The refrigerant property library: thermodynamic and transport properties of one refrigerant
// at a time, from correlations whose coefficients are kept, one section per refrigerant, in
// the refrigerant database "RefLib8.rdf" (an INI file in the shared data folder).
//
// Units: t degC, p Pa, h J/kg, v m3/kg, cp J/(kg K), viscosity Pa s, conductivity W/(m K).
// One library serves the whole process (RefrigLib()) as the catalogue of refrigerants; it also
// keeps a selection of its own for the callers that ask it for properties directly. Each fluid
// holds the data set of its own refrigerant (TRefrigProperties over an immutable TRefrigData
// shared with the library's cache), so that selecting a refrigerant for one coil never changes
// another coil's properties.
//
// Threads: every section is read when the library is opened and never changes after; the
// library's catalogue (SectionIndex, SectionData, SectionOfInternalNumber, SectionNames) is
// used from any thread at once without a lock. The library's own selection belongs to one
// thread, and OpenRefrigLib is for start-up.

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace ovrel {

class CustomIniFile;

// The data set of one refrigerant; the keys of a database section carry the field names.
struct TRefrigData {
    std::int32_t InternalNumber = 0;
    std::string RNumber;
    std::string Formula;
    std::string ChemicalName;
    std::string CASNumber;
    std::int32_t Components = 1;
    std::string RefState;
    std::string SourceFile;
    std::string FluidType;
    double TCrit = 0;  // degC
    double PCrit = 0;  // kPa
    double DCrit = 0;  // kg/m3
    double wm = 0;     // molar mass, g/mol
    double TTrip = 0;  // degC
    double TBoil = 0;  // degC
    double TMax = 0;   // degC, upper temperature of the correlations
    double TMin = 0;   // degC, lower temperature of the correlations
    std::array<double, 3> dp{};  // saturation pressure
    std::array<double, 3> bp{};  // kept, not used
    std::array<double, 4> lh{};  // saturated liquid enthalpy
    std::array<double, 4> th{};  // kept, not used
    std::array<double, 5> vh{};  // saturated vapour enthalpy: cubic and additive constant
    std::array<double, 6> sh{};  // superheated vapour enthalpy factor
    std::array<double, 6> vv{};  // saturated vapour specific volume
    std::array<double, 6> sv{};  // superheated vapour specific volume factor
    std::array<double, 8> ic{};  // kept, not used
    std::array<double, 4> sc{};  // kept, not used
    std::array<double, 4> lv{};  // saturated liquid specific volume
    std::array<double, 5> cl{};  // liquid specific heat
    std::array<double, 5> cv{};  // kept, not used
    std::array<double, 4> ul{};  // liquid viscosity
    std::array<double, 4> uv{};  // vapour viscosity
    std::array<double, 4> kl{};  // liquid thermal conductivity
    std::array<double, 4> kv{};  // kept, not used
    std::array<double, 4> si{};  // kept, not used

    // The built-in data set (R22): the start of every selection and the data used when a
    // refrigerant is missing from the database.
    static const TRefrigData& BuiltIn();
    static const std::shared_ptr<const TRefrigData>& BuiltInShared();
};

// The properties of one refrigerant from its data set.
class TRefrigProperties {
public:
    TRefrigProperties() : data_(TRefrigData::BuiltInShared()) {}
    explicit TRefrigProperties(std::shared_ptr<const TRefrigData> data) : data_(std::move(data)) {}

    const TRefrigData& Data() const { return *data_; }
    const std::shared_ptr<const TRefrigData>& SharedData() const { return data_; }

    double SatPressure(double t) const;     // Pa
    double SatTemperature(double p) const;  // degC; raises DataError for p <= 0
    double CriticalTemperature() const { return data_->TCrit; }
    double MinTemperature() const;          // TMin, not below -273
    double MaxTemperature() const;          // 0.8 TCrit + 0.2 TMax
    double LiquidEnthalpy(double t) const;     // J/kg
    double SatVapourEnthalpy(double t) const;  // J/kg
    // Vapour at t superheated above its saturation temperature tsat, J/kg.
    double VapourEnthalpy(double tsat, double t) const;
    double SatVapourVolume(double t) const;  // m3/kg
    // Vapour at pressure p (Pa) and temperature t, m3/kg.
    double VapourVolume(double p, double t) const;
    double LiquidVolume(double t) const;        // m3/kg
    double LiquidSpecificHeat(double t) const;  // J/(kg K)
    double LiquidViscosity(double t) const;     // Pa s
    double VapourViscosity(double t) const;     // Pa s
    double LiquidConductivity(double t) const;  // W/(m K)

private:
    std::shared_ptr<const TRefrigData> data_;
};

class TRefrigLib;

// A selection of one refrigerant from a library's catalogue: its properties, name and index.
// Selecting a name that is no section leaves the built-in R22 data in force with index -1 and
// keeps the previous name (the built-in name when there was none). SelectByIndex raises
// ovrel::InputError for an index outside the section list and then changes nothing.
// SelectByInternalNumber selects the first section (in sorted order) whose InternalNumber is
// the number; none: nothing changes. A malformed coefficient list raises ovrel::DataError
// naming the file, section and key; the selection is then unchanged.
class TRefrigSelection {
public:
    // fresh: read the section again (the library's own selection) instead of taking the
    // data set already read.
    void Select(const TRefrigLib& lib, std::string_view name, bool fresh = false);
    void SelectByIndex(const TRefrigLib& lib, int index, bool fresh = false);
    void SelectByInternalNumber(const TRefrigLib& lib, int number, bool fresh = false);

    const TRefrigProperties& Properties() const { return props_; }
    const std::string& Name() const { return name_; }
    int Index() const { return index_; }

private:
    TRefrigProperties props_;
    std::string name_;
    bool data_from_name_ = false;  // the data were read from the section of name_
    int index_ = -1;
};

class TRefrigLib {
public:
    // Reads the section names of the database file (a missing file gives an empty list),
    // then selects "R22".
    explicit TRefrigLib(const std::string& database_file);
    // The same from an INI held in memory (nullptr: no database).
    explicit TRefrigLib(std::unique_ptr<CustomIniFile> database);
    ~TRefrigLib();
    TRefrigLib(const TRefrigLib&) = delete;
    TRefrigLib& operator=(const TRefrigLib&) = delete;

    // The library's own selection (see TRefrigSelection).
    // A selection reads the section again; fluids take the data set the catalogue read when
    // the library was opened.
    void SelectRefrigerant(std::string_view name) { selection_.Select(*this, name, true); }
    void SelectByIndex(int index) { selection_.SelectByIndex(*this, index, true); }
    void SelectByInternalNumber(int number) {
        selection_.SelectByInternalNumber(*this, number, true);
    }

    const std::string& RefrigerantName() const { return selection_.Name(); }
    int RefrigerantIndex() const { return selection_.Index(); }
    int InternalNumber() const { return Data().InternalNumber; }
    // The database's section names, sorted without regard to case (the refrigerant pick list).
    const std::vector<std::string>& SectionNames() const { return sections_; }
    const TRefrigData& Data() const { return selection_.Properties().Data(); }
    const TRefrigProperties& Properties() const { return selection_.Properties(); }
    // The database file ("" when built from memory without a name).
    const std::string& FileName() const { return file_name_; }

    // The catalogue. The index of the section of that name (without regard to case), -1 when
    // none; the data set of a section, read when the library was opened and then shared
    // (DataError for a malformed list; `fresh`: the section read again, for this call only —
    // the catalogue keeps what it read); the first section whose InternalNumber is the
    // number, -1 when none.
    int SectionIndex(std::string_view name) const;
    // True for a section's name, and for the built-in refrigerant when there is no database.
    bool Lists(std::string_view name) const;
    std::shared_ptr<const TRefrigData> SectionData(int index, bool fresh = false) const;
    int SectionOfInternalNumber(int number) const;

    // Properties of the library's current refrigerant.
    double SatPressure(double t) const { return Properties().SatPressure(t); }
    double SatTemperature(double p) const { return Properties().SatTemperature(p); }
    double CriticalTemperature() const { return Properties().CriticalTemperature(); }
    double MinTemperature() const { return Properties().MinTemperature(); }
    double MaxTemperature() const { return Properties().MaxTemperature(); }
    double LiquidEnthalpy(double t) const { return Properties().LiquidEnthalpy(t); }
    double SatVapourEnthalpy(double t) const { return Properties().SatVapourEnthalpy(t); }
    double VapourEnthalpy(double tsat, double t) const {
        return Properties().VapourEnthalpy(tsat, t);
    }
    double SatVapourVolume(double t) const { return Properties().SatVapourVolume(t); }
    double VapourVolume(double p, double t) const { return Properties().VapourVolume(p, t); }
    double LiquidVolume(double t) const { return Properties().LiquidVolume(t); }
    double LiquidSpecificHeat(double t) const { return Properties().LiquidSpecificHeat(t); }
    double LiquidViscosity(double t) const { return Properties().LiquidViscosity(t); }
    double VapourViscosity(double t) const { return Properties().VapourViscosity(t); }
    double LiquidConductivity(double t) const { return Properties().LiquidConductivity(t); }

private:
    void ReadSections();

    std::unique_ptr<CustomIniFile> ini_;
    std::string file_name_;
    // One read section: its data set, or why it could not be read.
    struct Section {
        std::shared_ptr<const TRefrigData> data;
        std::string error;
    };
    std::vector<std::string> sections_;
    std::vector<Section> data_;                   // by section index
    std::vector<long long> internal_numbers_;     // the key "InternalNumber", -1 when absent
    std::unordered_map<std::string, int> index_;  // the lower-case name: its first section
    TRefrigSelection selection_;
};

// Reads a comma list of numbers from one key. Nothing happens when the key is missing or when
// every entry is "0"; otherwise the first n entries are converted into values. An entry that
// is no number raises InputError; a list of fewer than n entries raises InputError too.
void ReadFloatList(const CustomIniFile& file, std::string_view section, std::string_view key,
                   double* values, int n);
inline void ReadFloatList(const CustomIniFile& file, std::string_view section, std::string_view key,
                          std::span<double> values) {
    ReadFloatList(file, section, key, values.data(), static_cast<int>(values.size()));
}

// The file name of the refrigerant database.
inline constexpr const char* kRefrigDatabaseName = "RefLib8.rdf";

// The refrigerant database of the shared data folder: "Common Files/RefLib8.rdf", the user's
// own copy when there is one (see io/Folders.h).
std::string RefrigDatabasePath();

// The process's refrigerant library, opened on first use with RefrigDatabasePath(). A database
// that is missing, cannot be read or holds no refrigerant raises FileError naming the file
// (never the built-in R22 in its place); a later call tries again.
TRefrigLib& RefrigLib();
// Replaces the process's library by one on another database file ("" or a missing file:
// no database, the built-in R22 only). For start-up options and tests.
void OpenRefrigLib(const std::string& database_file);
// Replaces the process's library by one on a database the user named: raises FileError with
// the reason, leaving the library as it was, when the file cannot be read (missing, a folder,
// no permission) or holds no refrigerant (no section with an "RNumber").
void OpenNamedRefrigLib(const std::string& database_file);

}  // namespace ovrel
