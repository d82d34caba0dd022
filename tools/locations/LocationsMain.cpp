// ovrel-locations: builds the world locations database from tables of places, and adds a
// user's own tables to the user's copy of it.

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "core/Version.h"
#include "io/Error.h"
#include "io/Folders.h"
#include "io/Format.h"
#include "io/LocationDb.h"
#include "io/LocationTable.h"
#include "io/SafeText.h"

namespace {

using namespace ovrel;

const char kUsage[] =
    "Usage: ovrel-locations build --out FOLDER TABLE.csv...\n"
    "       ovrel-locations add TABLE.csv...\n"
    "\n"
    "build  writes a new world locations database (Regions.idx and one .wdb file per\n"
    "       country, with the combined +All) into FOLDER from the tables.\n"
    "add    adds the places of the tables to your own copy of the database, which the\n"
    "       location window reads before the installed one; a place of the same country,\n"
    "       region and place name replaces the one listed. The installed files are never\n"
    "       written.\n"
    "\n"
    "A table is a CSV file whose first line names its columns: country, region, place, lat,\n"
    "lon, tz, alt_m, cool_db, cool_wb, heat_db, wind_ms, max_db, min_db, range_db (degrees,\n"
    "hours, m, degrees C, m/s, K); an empty cell is a value that is not known. Every row has\n"
    "one cell for each column of the first line; names are UTF-8 without control characters.\n";

int Usage(const char* problem) {
    if (problem) std::fprintf(stderr, "ovrel-locations: %s\n\n", problem);
    std::fputs(kUsage, problem ? stderr : stdout);
    return problem ? 2 : 0;
}

std::vector<LocationEntry> ReadTables(const std::vector<std::string>& tables, MergeCount* count,
                                      std::vector<LocationEntry> entries = {}) {
    for (const std::string& table : tables) {
        const MergeCount c = MergeLocations(entries, ReadLocationTable(table));
        count->added += c.added;
        count->replaced += c.replaced;
    }
    return entries;
}

size_t CountDatabases(const std::vector<LocationEntry>& entries) {
    std::vector<std::string> countries;
    for (const LocationEntry& e : entries) {
        bool listed = false;
        for (const std::string& c : countries) listed = listed || EqualNoCase(c, e.country);
        if (!listed) countries.push_back(e.country);
    }
    return countries.size();
}

int Build(const std::vector<std::string>& args) {
    std::string out;
    std::vector<std::string> tables;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--out") {
            if (++i >= args.size()) return Usage("--out needs a folder");
            out = args[i];
        } else if (args[i].starts_with("--")) {
            return Usage(("unknown option " + args[i]).c_str());
        } else {
            tables.push_back(args[i]);
        }
    }
    if (out.empty()) return Usage("build needs --out FOLDER");
    if (tables.empty()) return Usage("build needs at least one table");
    MergeCount count;
    const std::vector<LocationEntry> entries = ReadTables(tables, &count);
    WriteLocationDatabase(out, entries);
    std::printf("%zu places in %zu databases written to %s\n", entries.size(),
                CountDatabases(entries), out.c_str());
    return 0;
}

int Add(const std::vector<std::string>& args) {
    for (const std::string& a : args)
        if (a.starts_with("--")) return Usage(("unknown option " + a).c_str());
    if (args.empty()) return Usage("add needs at least one table");
    // The user's copy shares the desktop program's folders.
    ActAsProgram(kProgramName);
    const std::string source = LocationFolder();
    const std::string target = UserLocationFolder();
    MergeCount count;
    std::vector<LocationEntry> entries = ReadTables(args, &count, ReadLocationDatabase(source));
    WriteLocationDatabase(target, entries);
    std::printf("%zu places added and %zu replaced: %s holds %zu places in %zu databases\n",
                count.added, count.replaced, target.c_str(), entries.size(),
                CountDatabases(entries));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) return Usage("no command given");
    const std::string& command = args.front();
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    try {
        if (command == "--help" || command == "-h" || command == "help") return Usage(nullptr);
        if (command == "build") return Build(rest);
        if (command == "add") return Add(rest);
    } catch (const std::exception& e) {
        // A message may quote a table's texts: it cannot act on the terminal.
        std::fprintf(stderr, "ovrel-locations %s: %s\n", command.c_str(), TerminalText(e.what()).c_str());
        return 1;
    }
    return Usage(("unknown command " + command).c_str());
}
