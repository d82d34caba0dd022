#pragma once
// Building the world locations database (io/LocationDb.h) from tables of places.
//
// A table is a CSV file read as the batch files are (io/CsvBatchReader.h: UTF-8, "," between
// cells, cells in double quotes where they hold a comma or a quote, quotes doubled, blank
// lines and lines starting with "#" skipped) whose first line names the columns: country,
// region, place, lat, lon, tz, alt_m, cool_db, cool_wb, heat_db, wind_ms, max_db, min_db, range_db;
// further columns (the source record, its licence) are allowed and not stored. Every row has
// exactly one cell for each column of the first line. An empty value cell is a value that is
// not known. Names (country, region, place) are valid UTF-8 without control characters; a
// country also names its data file, so it holds no "/", "\", "]" or "..", and does not begin
// with "." or end with a space.
//
// The database holds one data file per country, its regions where the table names them, and
// the combined database "+All"; the index names them all. Codes are given in name order:
// countries 1, 2, ... in "+All", regions 1, 2, ... within their country; a place without a
// region has region code 0.

#include <string>
#include <string_view>
#include <vector>

#include "io/LocationDb.h"

namespace ovrel {

struct LocationEntry {
    std::string country;
    std::string region;      // empty: none
    TLocationRecord record;  // the place and its values (the codes are given on writing)
};

// Reads a table from its text (`file` names it in the messages). Raises the InputError of
// ReadLocationTable.
std::vector<LocationEntry> ParseLocationTable(std::string_view text, const std::string& file);
// Reads a table. Raises InputError "<file>, line <n>: ..." for a missing column, a row with
// fewer or more cells than the first line has columns, a value that is not a number, a place
// name longer than 31 bytes, a name that is not plain UTF-8 text or that the index or a file
// name cannot hold, or a place listed twice in its country and region (what the message
// quotes is escaped for a terminal); FileError when the file cannot be read.
std::vector<LocationEntry> ReadLocationTable(const std::string& path);

// Reads a whole database back (the index and every member database's data file) as entries,
// in file order. A member whose data file is missing is left out. Raises FileError when a
// data file cannot be read.
std::vector<LocationEntry> ReadLocationDatabase(const std::string& folder);

// Adds entries to a list: an entry of the same country, region and place (without regard to
// case) replaces the listed one's place name and values in its place (the country and region
// keep the names they are listed by); the others are appended in order.
struct MergeCount {
    size_t added = 0;
    size_t replaced = 0;
};
MergeCount MergeLocations(std::vector<LocationEntry>& into, const std::vector<LocationEntry>& add);

// Writes the database into a folder (created when missing): each country's data file, the
// combined "+All" data file and, last, the index; each file is replaced atomically. Raises
// InputError for an empty list or a name the index cannot hold, FileError when a write fails.
void WriteLocationDatabase(const std::string& folder, const std::vector<LocationEntry>& entries);

}  // namespace ovrel
