#pragma once
// The refrigerant property library: thermodynamic and transport properties of one refrigerant
// at a time, from correlations whose coefficients are kept, one section per refrigerant, in
// the refrigerant database "RefLib8.rdf" (an INI file in the shared data folder).
//
// Units: t degC, p Pa, h J/kg, v m3/kg, cp J/(kg K), viscosity Pa s, conductivity W/(m K).
// One library serves the whole process (RefrigLib()); every user shares its selection.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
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

    // Selection. SelectRefrigerant of a name that is no section leaves the built-in R22 data
    // in force with index -1. SelectByIndex raises ovrel::InputError for an index outside
    // the section list and then changes nothing. SelectByInternalNumber selects the first
    // section (in sorted order) whose InternalNumber is the number; none: nothing changes.
    // A malformed coefficient list raises ovrel::DataError naming the file, section and key;
    // the selection is then unchanged.
    void SelectRefrigerant(std::string_view name);
    void SelectByIndex(int index);
    void SelectByInternalNumber(int number);

    const std::string& RefrigerantName() const { return name_; }
    int RefrigerantIndex() const { return index_; }
    int InternalNumber() const { return data_.InternalNumber; }
    // The database's section names, sorted without regard to case (the refrigerant pick list).
    const std::vector<std::string>& SectionNames() const { return sections_; }
    const TRefrigData& Data() const { return data_; }
    // The database file ("" when built from memory without a name).
    const std::string& FileName() const { return file_name_; }

    // Properties of the current refrigerant.
    double SatPressure(double t) const;     // Pa
    double SatTemperature(double p) const;  // degC; raises DataError for p <= 0
    double CriticalTemperature() const { return data_.TCrit; }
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
    void ReadSections();

    std::unique_ptr<CustomIniFile> ini_;
    std::string file_name_;
    TRefrigData data_;
    std::string name_;
    bool data_from_name_ = false;  // data_ was read from the section of name_
    int index_ = -1;
    std::vector<std::string> sections_;
};

// The file name of the refrigerant database.
inline constexpr const char* kRefrigDatabaseName = "RefLib8.rdf";

// The refrigerant database of the shared data folder: "Common Files/RefLib8.rdf", the user's
// own copy when there is one (see io/Folders.h).
std::string RefrigDatabasePath();

// The process's refrigerant library, opened on first use with RefrigDatabasePath().
TRefrigLib& RefrigLib();
// Replaces the process's library by one on another database file ("" or a missing file:
// no database, the built-in R22 only). For start-up options and tests.
void OpenRefrigLib(const std::string& database_file);

}  // namespace ovrel
