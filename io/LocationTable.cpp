#include "io/LocationTable.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <sstream>
#include <unordered_map>

#include "io/AtomicFile.h"
#include "io/CsvBatchReader.h"
#include "io/Error.h"
#include "io/Format.h"
#include "io/IniFile.h"
#include "io/SafeText.h"

namespace ovrel {

namespace fs = std::filesystem;

namespace {

// One value column of a table: its name, the record's field and the range it must lie in.
struct ValueColumn {
    const char* name;
    float TLocationRecord::*field;
    double low;
    double high;
};
constexpr double kAnyValue = 1e6;
constexpr ValueColumn kValueColumns[] = {
    {"lat", &TLocationRecord::latitude, -90, 90},
    {"lon", &TLocationRecord::longitude, -180, 180},
    {"tz", &TLocationRecord::time_zone, -14, 14},
    {"alt_m", &TLocationRecord::altitude, -kAnyValue, kAnyValue},
    {"cool_db", &TLocationRecord::cool_db, -kAnyValue, kAnyValue},
    {"cool_wb", &TLocationRecord::cool_wb, -kAnyValue, kAnyValue},
    {"heat_db", &TLocationRecord::heat_db, -kAnyValue, kAnyValue},
    {"wind_ms", &TLocationRecord::wind_speed, -kAnyValue, kAnyValue},
    {"max_db", &TLocationRecord::max_db, -kAnyValue, kAnyValue},
    {"min_db", &TLocationRecord::min_db, -kAnyValue, kAnyValue},
    {"range_db", &TLocationRecord::daily_range, -kAnyValue, kAnyValue},
};

// Every text of the table that a message quotes (the file's name too) is escaped: it cannot
// act on the terminal the message is shown on.
[[noreturn]] void Fail(const std::string& file, size_t line, const std::string& what) {
    throw InputError(Format("%s, line %d: %s", TerminalText(file, false), static_cast<long long>(line),
                            TerminalText(what, false)));
}

// The longest name of a country: its data file's name must fit a file name (255 bytes).
constexpr size_t kMaxCountryBytes = 200;

// Why a name from the table cannot be kept (not UTF-8, a control character), or empty.
std::string NameProblem(const char* what, std::string_view name) {
    if (std::string p = PlainTextProblem(name); !p.empty())
        return Format("the %s \"%s\" cannot be used: %s", what, name, p);
    return "";
}

// Why a name cannot be a database (an index section and a file name of its own), or empty.
std::string CountryProblem(std::string_view name) {
    if (name.empty()) return "the country is empty";
    if (EqualNoCase(name, kAllDatabase)) return "\"+All\" is no country name";
    if (std::string p = NameProblem("country", name); !p.empty()) return p;
    // A name that is not a plain file name of its own: a folder on the way, the folder itself
    // or its parent, a hidden file, spaces the file name would hide.
    if (name.find_first_of("]/\\") != std::string_view::npos || name.front() == ';' ||
        name.front() == '[' || name.front() == '.' || name.front() == ' ' || name.back() == ' ' ||
        name.find("..") != std::string_view::npos || name.size() > kMaxCountryBytes ||
        LocationFileName(name).empty())
        return Format("the country \"%s\" cannot name a database", name);
    return "";
}

std::string RegionProblem(std::string_view name) {
    if (name.empty()) return "";
    if (EqualNoCase(name, kAllDatabase)) return "\"+All\" is no region name";
    if (std::string p = NameProblem("region", name); !p.empty()) return p;
    if (name.find('=') != std::string_view::npos || name.front() == ';' || name.front() == '[')
        return Format("the region \"%s\" cannot be listed in the index", name);
    return "";
}

std::string EntryKey(const LocationEntry& e) {
    return ToLower(e.country) + '\n' + ToLower(e.region) + '\n' + ToLower(e.record.place);
}

}  // namespace

std::vector<LocationEntry> ReadLocationTable(const std::string& path) {
    std::string text;
    if (!ReadWholeFile(path, text)) throw FileError("Error reading file " + TerminalText(path, false));
    return ParseLocationTable(text, path);
}

std::vector<LocationEntry> ParseLocationTable(std::string_view text, const std::string& path) {
    std::istringstream in{std::string(text)};
    CsvBatchReader reader(in);
    std::vector<BatchLine> rows;
    for (BatchLine line; reader.Next(line);) {
        if (!line.Error.empty()) Fail(path, line.Number, line.Error);
        rows.push_back(line);
    }
    if (rows.empty()) Fail(path, 1, "the table is empty");

    // Columns by name, in any order.
    const std::vector<std::string>& header = rows.front().Fields;
    auto column = [&](const char* name) -> size_t {
        for (size_t i = 0; i < header.size(); ++i)
            if (EqualNoCase(header[i], name)) return i;
        std::string what = Format("the column \"%s\" is missing", name);
        if (header.size() == 1 && header[0].find(';') != std::string::npos)
            what += " (the cells must be separated by commas)";
        Fail(path, rows.front().Number, what);
    };
    const size_t country_col = column("country");
    const size_t region_col = column("region");
    const size_t place_col = column("place");
    size_t value_cols[std::size(kValueColumns)];
    for (size_t i = 0; i < std::size(kValueColumns); ++i)
        value_cols[i] = column(kValueColumns[i].name);

    std::vector<LocationEntry> entries;
    std::unordered_map<std::string, size_t> seen;
    for (size_t r = 1; r < rows.size(); ++r) {
        const BatchLine& row = rows[r];
        // A row of fewer cells would store its missing values as not known, one of more has
        // cells no column names: either is a mistake in the table (often a comma in a name
        // without quotes around it).
        if (row.Fields.size() != header.size())
            Fail(path, row.Number,
                 Format("the row has %d cells where the header names %d columns%s",
                        static_cast<long long>(row.Fields.size()), static_cast<long long>(header.size()),
                        row.Fields.size() > header.size()
                            ? " (a name that holds a comma must be in double quotes)"
                            : ""));
        auto cell = [&](size_t i) -> const std::string& { return row.Fields[i]; };
        LocationEntry e;
        e.country = cell(country_col);
        e.region = cell(region_col);
        e.record.place = cell(place_col);
        if (std::string p = CountryProblem(e.country); !p.empty()) Fail(path, row.Number, p);
        if (std::string p = RegionProblem(e.region); !p.empty()) Fail(path, row.Number, p);
        if (e.record.place.empty()) Fail(path, row.Number, "the place is empty");
        if (std::string p = NameProblem("place", e.record.place); !p.empty()) Fail(path, row.Number, p);
        if (e.record.place.size() > kPlaceNameMaxBytes)
            Fail(path, row.Number,
                 Format("the place name \"%s\" is longer than %d bytes", e.record.place,
                        int(kPlaceNameMaxBytes)));
        for (size_t i = 0; i < std::size(kValueColumns); ++i) {
            const ValueColumn& c = kValueColumns[i];
            const std::string& v = cell(value_cols[i]);
            if (v.empty()) continue;  // not known: stays NaN
            const std::optional<double> x = ParseDouble(v);
            if (!x) Fail(path, row.Number, Format("%s \"%s\" is not a number", c.name, v));
            if (*x < c.low || *x > c.high)
                Fail(path, row.Number,
                     Format("%s %s is outside %s...%s", c.name, v, FormatRoundTrip(c.low),
                            FormatRoundTrip(c.high)));
            e.record.*(c.field) = static_cast<float>(*x);
        }
        const auto [it, fresh] = seen.emplace(EntryKey(e), row.Number);
        if (!fresh)
            Fail(path, row.Number,
                 Format("\"%s\" is listed on line %d already", e.record.place,
                        static_cast<long long>(it->second)));
        entries.push_back(std::move(e));
    }
    return entries;
}

std::vector<LocationEntry> ReadLocationDatabase(const std::string& folder_in) {
    std::string folder = folder_in;
    if (!folder.empty() && folder.back() != '/') folder += '/';
    TMemIniFile index(folder + std::string(kRegionIndexFile));
    std::vector<LocationEntry> entries;
    for (const std::string& database : index.ReadSections()) {
        if (EqualNoCase(database, kAllDatabase)) continue;
        const std::string name = LocationFileName(database);
        std::error_code ec;
        if (name.empty() || !fs::is_regular_file(folder + name, ec)) continue;
        std::map<long long, std::string> regions;
        for (const std::string& key : index.ReadSection(database)) {
            const long long code = index.ReadInteger(database, key, 0);
            if (code != 0) regions.emplace(code, key);
        }
        for (TLocationRecord& r : ReadLocationFile(folder + name)) {
            LocationEntry e;
            e.country = database;
            if (auto it = regions.find(r.region); it != regions.end()) e.region = it->second;
            e.record = std::move(r);
            entries.push_back(std::move(e));
        }
    }
    return entries;
}

MergeCount MergeLocations(std::vector<LocationEntry>& into, const std::vector<LocationEntry>& add) {
    std::unordered_map<std::string, size_t> at;
    for (size_t i = 0; i < into.size(); ++i) at.emplace(EntryKey(into[i]), i);
    MergeCount count;
    for (const LocationEntry& e : add) {
        const auto it = at.find(EntryKey(e));
        if (it != at.end()) {
            LocationEntry& listed = into[it->second];
            listed.record = e.record;
            ++count.replaced;
        } else {
            at.emplace(EntryKey(e), into.size());
            into.push_back(e);
            ++count.added;
        }
    }
    return count;
}

void WriteLocationDatabase(const std::string& folder_in,
                           const std::vector<LocationEntry>& entries) {
    if (entries.empty()) throw InputError("A locations database needs at least one place");
    std::string folder = folder_in;
    if (!folder.empty() && folder.back() != '/') folder += '/';

    // Countries and their regions, each spelt as first met, coded in name order.
    struct Country {
        std::string name;
        std::vector<std::string> regions;             // names in code order (code = index + 1)
        std::map<std::string, std::string> spelling;  // lower-case name -> first spelling
        std::vector<size_t> members;                  // entries, in order
    };
    std::map<std::string, Country> by_key;
    for (size_t i = 0; i < entries.size(); ++i) {
        const LocationEntry& e = entries[i];
        if (std::string p = CountryProblem(e.country); !p.empty()) throw InputError(p);
        if (std::string p = RegionProblem(e.region); !p.empty()) throw InputError(p);
        Country& c = by_key[ToLower(e.country)];
        if (c.name.empty()) c.name = e.country;
        if (!e.region.empty()) c.spelling.emplace(ToLower(e.region), e.region);
        c.members.push_back(i);
    }
    std::vector<Country*> countries;
    std::map<std::string, std::string> files;
    for (auto& [key, c] : by_key) {
        for (const auto& [lower, spelt] : c.spelling) c.regions.push_back(spelt);
        std::stable_sort(
            c.regions.begin(), c.regions.end(),
            [](const std::string& a, const std::string& b) { return LocationNameLess(a, b); });
        const std::string file = LocationFileName(c.name);
        if (auto [it, fresh] = files.emplace(file, c.name); !fresh)
            throw InputError(Format("The countries \"%s\" and \"%s\" would share the data file %s",
                                    it->second, c.name, file));
        countries.push_back(&c);
    }
    std::stable_sort(countries.begin(), countries.end(), [](const Country* a, const Country* b) {
        return LocationNameLess(a->name, b->name);
    });

    std::error_code ec;
    fs::create_directories(folder, ec);
    auto index = TMemIniFile::FromText("", folder + std::string(kRegionIndexFile));
    index->WriteInteger(kAllDatabase, kAllDatabase, 0);
    std::string all;
    for (size_t ci = 0; ci < countries.size(); ++ci) {
        const Country& c = *countries[ci];
        const auto country_code = static_cast<std::int32_t>(ci + 1);
        index->WriteInteger(kAllDatabase, c.name, country_code);
        std::string bytes;
        for (size_t i : c.members) {
            TLocationRecord r = entries[i].record;
            r.country = country_code;
            r.region = 0;
            for (size_t k = 0; k < c.regions.size(); ++k)
                if (EqualNoCase(c.regions[k], entries[i].region))
                    r.region = static_cast<std::int32_t>(k + 1);
            bytes += EncodeLocationRecord(r);
        }
        WriteFileAtomically(folder + LocationFileName(c.name), bytes);
        all += bytes;
    }
    WriteFileAtomically(folder + LocationFileName(kAllDatabase), all);
    for (const Country* c : countries) {
        index->WriteInteger(c->name, kAllDatabase, 0);
        for (size_t k = 0; k < c->regions.size(); ++k)
            index->WriteInteger(c->name, c->regions[k], static_cast<long long>(k + 1));
    }
    index->UpdateFile();
}

}  // namespace ovrel
