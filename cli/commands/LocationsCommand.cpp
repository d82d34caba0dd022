// locations as a typed call, and its JSON and text forms.

#include "cli/commands/LocationsCommand.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "cli/Commands.h"
#include "io/Format.h"

namespace ovrel::cli {

namespace {

// JSON keys of the record's values, with the value.
struct JsonValue {
    const char* key;
    float TLocationRecord::*field;
};
constexpr JsonValue kJsonValues[] = {
    {"latitude", &TLocationRecord::latitude},       {"longitude", &TLocationRecord::longitude},
    {"time_zone", &TLocationRecord::time_zone},     {"altitude", &TLocationRecord::altitude},
    {"cool_db", &TLocationRecord::cool_db},         {"cool_wb", &TLocationRecord::cool_wb},
    {"heat_db", &TLocationRecord::heat_db},         {"wind_speed", &TLocationRecord::wind_speed},
    {"max_db", &TLocationRecord::max_db},           {"min_db", &TLocationRecord::min_db},
    {"daily_range", &TLocationRecord::daily_range},
};

// A stored single-precision value as the double of its shortest decimal text (13.57f gives
// 13.57, not 13.569999694824219); NaN stays NaN.
double AsDecimal(float v) {
    if (std::isnan(v)) return std::nan("");
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, v).ptr;
    return ParseDouble(std::string_view(text, end - text)).value_or(v);
}

std::string ListOf(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& n : names) out += (out.empty() ? "" : ", ") + n;
    return out;
}

[[noreturn]] void Fail(const std::string& text) {
    // A message box's line breaks become the terminal's.
    std::string line;
    for (char c : text)
        if (c != '\r') line += c;
    throw LocationsError(line);
}

}  // namespace

LocationsResult Locations(const LocationsRequest& request) {
    RecordingNotifier notes;
    LocationSelection sel(LocationFolder(), notes);
    const std::string database = request.database.value_or(std::string(kAllDatabase));
    const std::string region = request.region.value_or(std::string(kAllDatabase));
    sel.Restore(database, region, "");
    sel.Activate();
    if (sel.DatabaseIndex() < 0 || !EqualNoCase(sel.Database(), database)) {
        if (sel.Databases().empty()) Fail(MissingDatabaseMessage(""));
        Fail(Format("there is no database \"%s\"; the databases are: %s", database,
                    ListOf(sel.Databases())));
    }
    if (!notes.messages.empty()) Fail(notes.messages.front());
    if (!EqualNoCase(sel.Region(), region))
        Fail(Format("the database \"%s\" has no region \"%s\"; its regions are: %s",
                    sel.Database(), region, ListOf(sel.Regions())));
    sel.SetFilter(request.search.value_or(""));

    LocationsResult r;
    r.database = sel.Database();
    r.region = sel.Region();
    r.search = sel.Filter();
    r.places.reserve(sel.Places().size());
    for (size_t i = 0; i < sel.Places().size(); ++i) {
        sel.SelectPlace(static_cast<int>(i));
        r.places.push_back({sel.LocationText(), *sel.Shown()});
    }
    return r;
}

void WriteLocationsResult(ResultWriter& w, const LocationsResult& r) {
    w.BeginObject()
        .Field("database", r.database)
        .Field("region", r.region)
        .Field("search", r.search)
        .Field("count", static_cast<long long>(r.places.size()));
    w.Key("places").BeginArray();
    for (const auto& p : r.places) {
        w.BeginObject().Field("place", p.record.place).Field("location", p.location);
        for (const JsonValue& v : kJsonValues) w.Field(v.key, AsDecimal(p.record.*(v.field)));
        w.EndObject();
    }
    w.EndArray().EndObject();
}

std::string LocationsText(const LocationsResult& r) {
    std::vector<std::vector<std::string>> cells;
    std::vector<std::string> header = {"Location"};
    for (const auto& d : LocationDetails(TLocationRecord())) header.push_back(d[0]);
    cells.push_back(header);
    for (const auto& p : r.places) {
        std::vector<std::string> line = {p.location};
        for (const auto& d : LocationDetails(p.record)) line.push_back(d[1]);
        cells.push_back(line);
    }
    std::vector<size_t> widths(header.size(), 0);
    for (const auto& line : cells)
        for (size_t c = 0; c < line.size(); ++c)
            widths[c] = std::max(widths[c], TextWidth(line[c]));
    std::string out;
    for (const auto& line : cells) {
        std::string text;
        for (size_t c = 0; c < line.size(); ++c)
            text += c + 1 < line.size() ? Pad(line[c], widths[c] + 2) : line[c];
        out += text + "\n";
    }
    return out;
}

}  // namespace ovrel::cli
