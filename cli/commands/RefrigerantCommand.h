#pragma once
// refrigerants and refrigerant as typed calls: the names of the refrigerant database, and one
// refrigerant's identity, limits and saturation properties (at a temperature, with a
// superheat, or as a table) in the refrigerant library's units.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "cli/commands/ResultWriter.h"
#include "core/fluids/RefrigLib.h"
#include "io/Error.h"

namespace ovrel::cli {

// The refrigerant database to read: the library's own when not given. A database given as
// "-" (stdin) is refused (UsageError).
struct RefrigerantDatabase {
    std::optional<std::string> file;
};

struct RefrigerantsRequest {
    RefrigerantDatabase database;
};

struct RefrigerantEntry {
    std::string name, rnumber;
    int internal_number = 0;
};

struct RefrigerantsResult {
    std::string database;  // the file the library read (or would read)
    std::vector<RefrigerantEntry> refrigerants;  // in the library's order; none: built-in R22
};

RefrigerantsResult Refrigerants(const RefrigerantsRequest& request);
void WriteRefrigerantsResult(ResultWriter& w, const RefrigerantsResult& r);
std::string RefrigerantsText(const RefrigerantsResult& r);

struct RefrigerantRequest {
    std::string name;
    // Exactly one of the two: the properties at t (degC, below the critical temperature),
    // optionally superheated by `superheat` K; or a saturation table.
    std::optional<double> t;
    std::optional<double> superheat;
    struct Table {
        double from = 0, to = 0, step = 0;
    };
    std::optional<Table> table;
    RefrigerantDatabase database;
};

// The saturation properties of a temperature, in the order of the output.
constexpr int kSatPropertyCount = 9;
using SatProperties = std::array<double, kSatPropertyCount>;
struct SatPropertyName {
    const char* name;
    const char* unit;
};
extern const SatPropertyName kSatPropertyNames[kSatPropertyCount];

struct RefrigerantResult {
    std::string name;  // the library's name of the refrigerant
    int index = -1;    // its section of the database (-1: the built-in R22)
    TRefrigData data;
    double min_temperature = 0, max_temperature = 0, critical_temperature = 0;
    // The point form.
    std::optional<double> t;
    bool in_range = false;  // t within the correlations' range
    SatProperties at_t{};
    std::optional<double> superheat;
    double pressure = 0;  // SatPressure at t, Pa
    double vapour_enthalpy = 0, vapour_volume = 0;  // at t + superheat
    // The table form.
    struct Row {
        double t;
        SatProperties properties;
    };
    std::vector<Row> rows;
};

// A name that is no refrigerant of the database: "no refrigerant ... in FILE; known: ...".
class NoRefrigerantError : public Error {
public:
    using Error::Error;
};

// Bad values (not finite, at or above the critical temperature, a bad table) raise UsageError
// with the command line's message; an unknown name raises NoRefrigerantError.
RefrigerantResult Refrigerant(const RefrigerantRequest& request);
void WriteRefrigerantResult(ResultWriter& w, const RefrigerantResult& r);
// The text of the point form or the table (`csv`: comma-separated values).
std::string RefrigerantText(const RefrigerantResult& r, bool csv);

}  // namespace ovrel::cli
