// ovrel-cli locations: the places of the world locations database with their design data.

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "cli/CommandLine.h"
#include "cli/Commands.h"
#include "cli/Json.h"
#include "io/Format.h"
#include "io/LocationDb.h"

namespace ovrel::cli {

namespace {

const OptionDef kOptions[] = {
    {"database", 1, "NAME", "the database (a country, or +All for all of them; default +All)"},
    {"region", 1, "NAME", "a region of the database (in +All a country; default +All: all)"},
    {"search", 1, "TEXT", "only the places whose name holds TEXT (without regard to case)"},
    kJsonOption,
    kHelpOption,
};

const char* const kDescription =
    "Lists places of the world locations database (the user's copy when there is one, else "
    "the installed one) with their climatic design data, sorted by name, as the location "
    "window shows them: position, time zone, altitude, cooling design dry bulb with its "
    "coincident wet bulb, heating design dry bulb, wind speed, extreme dry bulbs and daily "
    "range. A value that is not known is n/a (null in JSON). ovrel-locations adds tables of "
    "places of your own.";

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

struct Row {
    std::string location;
    TLocationRecord record;
};

}  // namespace

int RunLocations(const Args& args) { return RunLocations(args, nullptr); }

int RunLocations(const Args& args, ResultWriter* into) {
    CommandLine cl(args, kOptions);
    if (cl.Has("help")) {
        Print(HelpText("locations", "[--database NAME] [--region NAME] [--search TEXT] [--json]",
                       kDescription, kOptions));
        return 0;
    }
    RecordingNotifier notes;
    LocationSelection sel(LocationFolder(), notes);
    const std::string database = cl.Value("database", std::string(kAllDatabase));
    const std::string region = cl.Value("region", std::string(kAllDatabase));
    sel.Restore(database, region, "");
    sel.Activate();
    auto fail = [into](const std::string& text) {
        // A message box's line breaks become the terminal's.
        std::string line;
        for (char c : text)
            if (c != '\r') line += c;
        return Failed("locations", into, line);
    };
    if (sel.DatabaseIndex() < 0 || !EqualNoCase(sel.Database(), database)) {
        if (sel.Databases().empty()) return fail(MissingDatabaseMessage(""));
        return fail(Format("there is no database \"%s\"; the databases are: %s", database,
                           ListOf(sel.Databases())));
    }
    for (const std::string& m : notes.messages) return fail(m);
    if (!EqualNoCase(sel.Region(), region))
        return fail(Format("the database \"%s\" has no region \"%s\"; its regions are: %s",
                           sel.Database(), region, ListOf(sel.Regions())));
    sel.SetFilter(cl.Value("search", ""));

    std::vector<Row> rows;
    for (size_t i = 0; i < sel.Places().size(); ++i) {
        sel.SelectPlace(static_cast<int>(i));
        rows.push_back({sel.LocationText(), *sel.Shown()});
    }

    if (cl.Has("json") || into) {
        JsonWriter text;
        ResultWriter& w = into ? *into : text;
        w.BeginObject()
            .Field("database", sel.Database())
            .Field("region", sel.Region())
            .Field("search", sel.Filter())
            .Field("count", static_cast<long long>(rows.size()));
        w.Key("places").BeginArray();
        for (const Row& r : rows) {
            w.BeginObject().Field("place", r.record.place).Field("location", r.location);
            for (const JsonValue& v : kJsonValues) w.Field(v.key, AsDecimal(r.record.*(v.field)));
            w.EndObject();
        }
        w.EndArray().EndObject();
        if (!into) Print(text.str());
        return 0;
    }

    // A table: the location text, then the details as the location window shows them.
    std::vector<std::vector<std::string>> cells;
    std::vector<std::string> header = {"Location"};
    for (const auto& d : LocationDetails(TLocationRecord())) header.push_back(d[0]);
    cells.push_back(header);
    for (const Row& r : rows) {
        std::vector<std::string> line = {r.location};
        for (const auto& d : LocationDetails(r.record)) line.push_back(d[1]);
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
    Print(out);
    std::fprintf(stderr, rows.size() == 1 ? "%zu place\n" : "%zu places\n", rows.size());
    return 0;
}

}  // namespace ovrel::cli
