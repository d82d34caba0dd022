#pragma once
// locations as a typed call: the places of the world locations database (the user's copy when
// there is one, else the installed one) with their climatic design data, sorted by name.

#include <optional>
#include <string>
#include <vector>

#include "cli/commands/ResultWriter.h"
#include "io/Error.h"
#include "io/LocationDb.h"

namespace ovrel::cli {

struct LocationsRequest {
    std::optional<std::string> database;  // a country, or "+All" (the default)
    std::optional<std::string> region;    // a region of the database ("+All": all, the default)
    std::optional<std::string> search;    // only the places whose name holds it (any case)
};

struct LocationsResult {
    std::string database, region, search;  // as the selection has them
    struct Place {
        std::string location;  // the location text, as the location window shows it
        TLocationRecord record;
    };
    std::vector<Place> places;
};

// A database or region that is not there, or a database that cannot be read: the message as
// the location window would show it, with its line breaks those of a terminal.
class LocationsError : public Error {
public:
    using Error::Error;
};

LocationsResult Locations(const LocationsRequest& request);
void WriteLocationsResult(ResultWriter& w, const LocationsResult& r);
// The table of the places: the location text, then the details as the location window shows
// them, in aligned columns.
std::string LocationsText(const LocationsResult& r);

}  // namespace ovrel::cli
