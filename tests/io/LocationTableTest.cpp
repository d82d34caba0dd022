#include "io/LocationTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "io/Error.h"
#include "tests/io/TempDir.h"

namespace ovrel {
namespace {

using test::TempDir;

const char kHeader[] =
    "country,region,place,lat,lon,tz,alt_m,cool_db,cool_wb,heat_db,wind_ms,max_db,min_db,"
    "range_db\n";
// With columns that are not stored.
const char kHeaderWithSource[] =
    "country,region,place,lat,lon,tz,alt_m,cool_db,cool_wb,heat_db,wind_ms,max_db,min_db,"
    "range_db,record,licence\n";

bool SameEntry(const LocationEntry& a, const LocationEntry& b) {
    const std::string ra = EncodeLocationRecord(a.record), rb = EncodeLocationRecord(b.record);
    // The codes (the first eight bytes) are given on writing.
    return a.country == b.country && a.region == b.region && ra.substr(8) == rb.substr(8);
}

TEST(LocationTable, ReadsQuotedCellsAndUnknownValues) {
    TempDir dir;
    const std::string file = dir / "t.csv";
    TempDir::Write(file, std::string("\xEF\xBB\xBF") + kHeaderWithSource +
                             "\"Virgin Islands, U.S.\",,\"St. Croix \"\"Henry\"\"\",17.7,-64.8,"
                             "-4,18,32.2,25.6,,5.5,,,,TMY 1,PD\r\n"
                             "\r\n"
                             "Cuba,,Guantanamo Bay NAS,19.90,-75.15,-6.0,17,33.9,26.5,19.4,6.6,"
                             "36.1,17.2,8.5,,\n");
    const std::vector<LocationEntry> e = ReadLocationTable(file);
    ASSERT_EQ(e.size(), 2u);
    EXPECT_EQ(e[0].country, "Virgin Islands, U.S.");
    EXPECT_EQ(e[0].region, "");
    EXPECT_EQ(e[0].record.place, "St. Croix \"Henry\"");
    EXPECT_EQ(e[0].record.time_zone, -4.0f);
    EXPECT_TRUE(std::isnan(e[0].record.heat_db));
    EXPECT_TRUE(std::isnan(e[0].record.daily_range));
    EXPECT_EQ(e[1].record.latitude, 19.90f);
    EXPECT_EQ(e[1].record.daily_range, 8.5f);
}

TEST(LocationTable, RefusesTablesItCannotStore) {
    struct Case {
        std::string text;
        std::string message;
    };
    const Case cases[] = {
        {"country,region,place,lat\nX,,P,1\n", "line 1: the column \"lon\" is missing"},
        {"country;region;place\n",
         "line 1: the column \"country\" is missing (the cells must be "
         "separated by commas)"},
        {"+All,,P,1,2,3,4,5,6,7,8,9,10,11\n", "line 2: \"+All\" is no country name"},
        {"US,+all,P,1,2,3,4,5,6,7,8,9,10,11\n", "line 2: \"+All\" is no region name"},
        {"a/b,,P,1,2,3,4,5,6,7,8,9,10,11\n", "line 2: the country \"a/b\" cannot name"},
        {"US,a=b,P,1,2,3,4,5,6,7,8,9,10,11\n", "line 2: the region \"a=b\" cannot be listed"},
        {"US,,,1,2,3,4,5,6,7,8,9,10,11\n", "line 2: the place is empty"},
        {"US,,A place name of thirty-two bytes,1,2,3,4,5,6,7,8,9,10,11\n", "longer than 31"},
        {"US,,P,north,2,3,4,5,6,7,8,9,10,11\n", "line 2: lat \"north\" is not a number"},
        {"US,,P,91,2,3,4,5,6,7,8,9,10,11\n", "line 2: lat 91 is outside -90...90"},
        {"US,,P,1,2,3,4,5,6,7,8,9,10,11\nUS,,p,1,2,3,4,5,6,7,8,9,10,11\n",
         "line 3: \"p\" is listed on line 2 already"},
        {"US,,\"P,1,2\n", "line 2: unterminated quote"},
        // A row of too few cells would replace a whole record with values not known; one of
        // too many has cells no column names.
        {"US,,P,1,2,3,4,5,6,7,8,9,10\n", "line 2: the row has 13 cells where the header names 14 columns"},
        {"US,,P\n", "line 2: the row has 3 cells where the header names 14 columns"},
        {"US,,Washington, DC,1,2,3,4,5,6,7,8,9,10,11\n",
         "line 2: the row has 15 cells where the header names 14 columns (a name that holds a comma "
         "must be in double quotes)"},
        // Names are plain UTF-8 text; a country names a file of its own.
        {"\xC3\x28land,,P,1,2,3,4,5,6,7,8,9,10,11\n",
         "line 2: the country \"\\xC3(land\" cannot be used: it is not valid UTF-8"},
        {"\xFF,,P,1,2,3,4,5,6,7,8,9,10,11\n",
         "line 2: the country \"\\xFF\" cannot be used: it is not valid UTF-8"},
        {"US,\x1B]0;owned\x07,P,1,2,3,4,5,6,7,8,9,10,11\n",
         "line 2: the region \"\\x1B]0;owned\\x07\" cannot be used: it holds a control character"},
        {"US,,P\x1B[2J,1,2,3,4,5,6,7,8,9,10,11\n",
         "line 2: the place \"P\\x1B[2J\" cannot be used: it holds a control character"},
        {"US,,P\xC2\x9B,1,2,3,4,5,6,7,8,9,10,11\n",
         "line 2: the place \"P\\u009B\" cannot be used: it holds a control character"},
        {"US,,\"P\tQ\",1,2,3,4,5,6,7,8,9,10,11\n", "it holds a control character"},
        {"..,,P,1,2,3,4,5,6,7,8,9,10,11\n", "line 2: the country \"..\" cannot name a database"},
        {"a..b,,P,1,2,3,4,5,6,7,8,9,10,11\n", "the country \"a..b\" cannot name a database"},
        {".hidden,,P,1,2,3,4,5,6,7,8,9,10,11\n", "the country \".hidden\" cannot name a database"},
        {"a\\b,,P,1,2,3,4,5,6,7,8,9,10,11\n", "the country \"a\\b\" cannot name a database"},
        {"\" US\",,P,1,2,3,4,5,6,7,8,9,10,11\n", "the country \" US\" cannot name a database"},
        {"\"US \",,P,1,2,3,4,5,6,7,8,9,10,11\n", "the country \"US \" cannot name a database"},
        {"\"" + std::string(201, 'x') + "\",,P,1,2,3,4,5,6,7,8,9,10,11\n", "cannot name a database"},
        // A value that is not a number is quoted escaped.
        {"US,,P,\x1B[31m,2,3,4,5,6,7,8,9,10,11\n", "line 2: lat \"\\x1B[31m\" is not a number"},
    };
    TempDir dir;
    for (const Case& c : cases) {
        const std::string file = dir / "bad.csv";
        // A case that brings its own first line has no header put before it.
        const bool own_header = c.text.starts_with("country");
        TempDir::Write(file, (own_header ? std::string() : std::string(kHeader)) + c.text);
        try {
            ReadLocationTable(file);
            ADD_FAILURE() << c.text;
        } catch (const InputError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos)
                << e.what() << " / " << c.message;
        }
    }
    EXPECT_THROW(ReadLocationTable(dir / "missing.csv"), FileError);
}

TEST(LocationTable, WritesOneDatabasePerCountryAndMergesAddedTables) {
    TempDir dir;
    const std::string base = dir / "base.csv", more = dir / "more.csv";
    TempDir::Write(base, std::string(kHeader) +
                             "Zland,B,Bee,1,1,1,1,30,20,0,1,35,-5,10\n"
                             "Zland,A,Ay,2,2,2,2,31,21,,,,,\n"
                             "Aland,,Solo,3,3,3,3,32,22,1,1,1,1,1\n");
    TempDir::Write(more, std::string(kHeader) +
                             "ZLAND,b,bee,9,9,9,9,29,19,0,1,35,-5,10\n"
                             "Mland,X,New,4,4,4,4,33,23,1,1,1,1,1\n");
    std::vector<LocationEntry> entries = ReadLocationTable(base);
    const MergeCount count = MergeLocations(entries, ReadLocationTable(more));
    EXPECT_EQ(count.added, 1u);
    EXPECT_EQ(count.replaced, 1u);
    ASSERT_EQ(entries.size(), 4u);
    // Replaced where it stood; the country and region keep the names they are listed by.
    EXPECT_EQ(entries[0].record.latitude, 9.0f);
    EXPECT_EQ(entries[0].record.place, "bee");
    EXPECT_EQ(entries[0].country + entries[0].region, "ZlandB");

    const std::string out = dir / "db";
    WriteLocationDatabase(out, entries);
    EXPECT_EQ(TempDir::Read(out + "/Regions.idx"),
              "[+All]\n+All=0\nAland=1\nMland=2\nZland=3\n\n"
              "[Aland]\n+All=0\n\n"
              "[Mland]\n+All=0\nX=1\n\n"
              "[Zland]\n+All=0\nA=1\nB=2\n");
    const std::vector<TLocationRecord> all = ReadLocationFile(out + "/+All.wdb");
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[0].place, "Solo");
    EXPECT_EQ(all[0].country, 1);
    EXPECT_EQ(all[0].region, 0);
    EXPECT_EQ(all[2].place, "bee");
    EXPECT_EQ(all[2].country, 3);
    EXPECT_EQ(all[2].region, 2);
    EXPECT_EQ(ReadLocationFile(out + "/Zland.wdb").size(), 2u);

    // Read back, the database gives the same places.
    const std::vector<LocationEntry> back = ReadLocationDatabase(out);
    ASSERT_EQ(back.size(), entries.size());
    for (const LocationEntry& e : entries) {
        bool found = false;
        for (const LocationEntry& b : back) found = found || SameEntry(e, b);
        EXPECT_TRUE(found) << e.record.place;
    }
    EXPECT_THROW(WriteLocationDatabase(dir / "none", {}), InputError);
}

// The database the build makes from the shipped table holds every row of it, and the
// combined database lists them all.
TEST(ShippedLocations, TheBuiltDatabaseHoldsEveryRowOfTheTable) {
    const std::vector<LocationEntry> table = ReadLocationTable(OVREL_LOCATIONS_TABLE);
    ASSERT_EQ(table.size(), 907u);
    const std::vector<LocationEntry> built = ReadLocationDatabase(OVREL_BUILT_LOCATIONS);
    ASSERT_EQ(built.size(), table.size());
    for (size_t i = 0; i < table.size(); ++i)
        EXPECT_TRUE(SameEntry(table[i], built[i])) << table[i].record.place;
    EXPECT_EQ(ReadLocationFile(std::string(OVREL_BUILT_LOCATIONS) + "/+All.wdb").size(), 907u);

    RecordingNotifier notes;
    LocationSelection s(OVREL_BUILT_LOCATIONS, notes);
    s.Restore("United States", "CO", "Denver Intl AP");
    s.Activate();
    ASSERT_TRUE(notes.messages.empty());
    EXPECT_EQ(s.Places().size(), 26u);
    EXPECT_EQ(s.LocationText(), "Denver Intl AP, CO");
    EXPECT_EQ(s.Shown()->altitude, 1650.0f);
    s.SelectRegion("+All");
    EXPECT_EQ(s.Places().size(), 894u);
}

}  // namespace
}  // namespace ovrel
