#include "io/LocationDb.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "io/Error.h"
#include "io/Format.h"
#include "tests/io/TempDir.h"

namespace ovrel {
namespace {

using test::TempDir;

TLocationRecord Place(int country, int region, const char* name, float lat = 10.0f) {
    TLocationRecord r;
    r.country = country;
    r.region = region;
    r.place = name;
    r.latitude = lat;
    r.altitude = 100.0f * country + region;
    return r;
}

TEST(LocationRecord, EncodesTheEightyFourByteLayout) {
    TLocationRecord r = Place(7, -3, "Kwajalein Atoll", -12.25f);
    r.cool_wb = 23.1f;
    const std::string bytes = EncodeLocationRecord(r);
    ASSERT_EQ(bytes.size(), kLocationRecordSize);
    std::int32_t country, region;
    std::memcpy(&country, bytes.data(), 4);
    std::memcpy(&region, bytes.data() + 4, 4);
    EXPECT_EQ(country, 7);
    EXPECT_EQ(region, -3);
    EXPECT_EQ(bytes[8], 15);
    EXPECT_EQ(bytes.substr(9, 15), "Kwajalein Atoll");
    float lat, wb, range;
    std::memcpy(&lat, bytes.data() + 40, 4);
    std::memcpy(&wb, bytes.data() + 60, 4);
    std::memcpy(&range, bytes.data() + 80, 4);
    EXPECT_EQ(lat, -12.25f);
    EXPECT_EQ(wb, 23.1f);
    EXPECT_TRUE(std::isnan(range));  // not known

    const auto back = DecodeLocationRecord(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->place, r.place);
    EXPECT_EQ(back->region, -3);
    EXPECT_EQ(EncodeLocationRecord(*back), bytes);

    std::string broken = bytes;
    broken[8] = 32;  // a name longer than the field
    EXPECT_FALSE(DecodeLocationRecord(broken));
    EXPECT_FALSE(DecodeLocationRecord(bytes.substr(1)));
    EXPECT_THROW(EncodeLocationRecord(Place(1, 0, "A place name of thirty-two bytes")), InputError);
}

TEST(LocationRecord, DataFileNamesStayInTheFolder) {
    const std::pair<const char*, const char*> cases[] = {
        {"United States", "United States.wdb"},
        {"+All", "+All.wdb"},
        {"Virgin Islands, U.S.", "Virgin Islands, U.S.wdb"},
        {"../etc/passwd", ""},
        {"a/b", ""},
        {"..", ""},
    };
    for (const auto& [name, file] : cases) EXPECT_EQ(LocationFileName(name), file) << name;
}

TEST(LocationDetails, FormatsHemispheresUnitsAndUnknownValues) {
    TLocationRecord r = Place(1, 0, "X", -12.25f);
    r.longitude = 45.5f;
    r.time_zone = -5.0f;
    r.altitude = 1608.6f;
    r.cool_db = 32.5f;
    r.cool_wb = 23.1f;
    r.heat_db = -17.84f;
    r.wind_speed = 4.44f;
    r.max_db = 38.0f;
    // min_db and the daily range are not known
    const std::vector<std::array<std::string, 2>> want = {
        {"Latitude", "12.25S"},    {"Longitude", "45.50E"},     {"TimeZone", "5W"},
        {"Altitude", "1609 m"},    {"Cooling", "32.5/23.1 °C"}, {"Heating", "-17.8 °C"},
        {"Wind Speed", "4.4 m/s"}, {"Max DryBulb", "38.0 °C"},  {"Min DryBulb", "n/a"},
        {"DB Range", "n/a"},
    };
    EXPECT_EQ(LocationDetails(r), want);

    EXPECT_EQ(FormatHemisphere(0.0, 2, 'N', 'S'), "0.00N");
    EXPECT_EQ(FormatHemisphere(-122.38, 2, 'E', 'W'), "122.38W");
    EXPECT_EQ(FormatHemisphere(9.5, 0, 'E', 'W'), "10E");
    TLocationRecord unknown;
    EXPECT_EQ(LocationDetails(unknown)[0][1], "n/a");
    EXPECT_EQ(LocationDetails(unknown)[4][1], "n/a");
    unknown.cool_db = 30;
    EXPECT_EQ(LocationDetails(unknown)[4][1], "30.0/n/a °C");
}

// A small database written by hand: two countries, regions in one of them, a region key 0
// under its own name, and a database listed in the index whose data file is missing.
class LocationFixture : public ::testing::Test {
protected:
    void SetUp() override {
        TempDir::Write(dir / "Regions.idx",
                       "[+All]\n+All=0\nAlpha=1\nBeta=2\n"
                       "[Alpha]\n+All=0\nSouth=2\nNorth=1\nEverything=0\n"
                       "[Beta]\n+All=0\n"
                       "[Gamma]\n+All=0\n");
        const TLocationRecord alpha[] = {Place(1, 1, "Zeta"), Place(1, 2, "alpha Town"),
                                         Place(1, 0, "Mid")};
        const TLocationRecord beta[] = {Place(2, 0, "Beta City")};
        std::string a, b;
        for (const auto& r : alpha) a += EncodeLocationRecord(r);
        for (const auto& r : beta) b += EncodeLocationRecord(r);
        TempDir::Write(dir / "Alpha.wdb", a);
        TempDir::Write(dir / "Beta.wdb", b);
        TempDir::Write(dir / "+All.wdb", a + b);
    }
    std::vector<std::string> Names(const LocationSelection& s) {
        std::vector<std::string> names;
        for (const auto& p : s.Places()) names.push_back(p.name);
        return names;
    }
    TempDir dir;
    RecordingNotifier notes;
};

TEST_F(LocationFixture, TheCombinedDatabaseListsAllAndNamesTheRegionByCountry) {
    LocationSelection s(dir.path().string(), notes);
    s.Activate();
    EXPECT_EQ(s.Databases(), (std::vector<std::string>{"+All", "Alpha", "Beta", "Gamma"}));
    EXPECT_EQ(s.Database(), "+All");
    EXPECT_EQ(s.Regions(), (std::vector<std::string>{"+All", "Alpha", "Beta"}));
    EXPECT_EQ(Names(s), (std::vector<std::string>{"alpha Town", "Beta City", "Mid", "Zeta"}));
    ASSERT_NE(s.Shown(), nullptr);
    EXPECT_EQ(s.LocationText(), "alpha Town, South");  // its country's region
    // The first row of the list, though its record is the file's second.
    EXPECT_EQ(s.ShownIndex(), 1u);
    EXPECT_EQ(s.RecordStatus(), "Record 1 of 4");

    struct Case {
        const char* region;
        const char* place;
        std::vector<std::string> places;
        const char* location;
        const char* status;
    };
    const Case cases[] = {
        {"Beta", "Beta City", {"Beta City"}, "Beta City, Beta", "Record 1 of 1"},
        // A country picked: the region is named by the pick list.
        {"Alpha", "Zeta", {"alpha Town", "Mid", "Zeta"}, "Zeta, Alpha", "Record 3 of 3"},
        // No region: the country.
        {"+All", "Mid", {"alpha Town", "Beta City", "Mid", "Zeta"}, "Mid, Alpha", "Record 3 of 4"},
    };
    for (const Case& c : cases) {
        s.SelectRegion(c.region);
        EXPECT_EQ(Names(s), c.places) << c.region;
        const auto& places = s.Places();
        for (size_t i = 0; i < places.size(); ++i)
            if (places[i].name == c.place) s.SelectPlace(static_cast<int>(i));
        EXPECT_EQ(s.LocationText(), c.location);
        EXPECT_EQ(s.RecordStatus(), c.status);
    }
    EXPECT_TRUE(notes.messages.empty());
}

TEST_F(LocationFixture, OneDatabaseByRegionAndARegionKeyZeroListsEverything) {
    LocationSelection s(dir.path().string(), notes);
    s.Restore("alpha", "north", "");
    s.Activate();
    EXPECT_EQ(s.Database(), "Alpha");
    EXPECT_EQ(s.Regions(), (std::vector<std::string>{"+All", "Everything", "North", "South"}));
    EXPECT_EQ(s.Region(), "North");
    EXPECT_EQ(Names(s), std::vector<std::string>{"Zeta"});
    EXPECT_EQ(s.LocationText(), "Zeta, North");
    EXPECT_EQ(s.RecordStatus(), "Record 1 of 1");

    s.SelectRegion("Everything");
    EXPECT_EQ(Names(s), (std::vector<std::string>{"alpha Town", "Mid", "Zeta"}));
    EXPECT_EQ(s.SavedPlace(), "Zeta");  // the place stays when it is listed
    s.SelectRegion("+All");
    EXPECT_EQ(s.LocationText(), "Zeta, North");
    s.SelectPlace(1);
    EXPECT_EQ(s.LocationText(), "Mid, Alpha");  // no region: the database
}

TEST_F(LocationFixture, PreselectPicksRegionAndPlaceOrTheFirstOnes) {
    struct Case {
        const char* database;
        const char* location;
        const char* region;
        const char* place;
    };
    const Case cases[] = {
        {"Alpha", "  Zeta, North ", "North", "Zeta"},
        {"Alpha", "Zeta,South,extra", "South", "alpha Town"},
        {"Alpha", "Nowhere, Atlantis", "+All", "alpha Town"},
        {"+All", "Beta City, Beta", "Beta", "Beta City"},
        {"+All", "Mid", "+All", "Mid"},
    };
    for (const Case& c : cases) {
        LocationSelection s(dir.path().string(), notes);
        s.Restore(c.database, "North", "Zeta");
        s.Preselect(c.location);
        EXPECT_EQ(s.LocationText(), Trim(c.location));
        s.Activate();
        EXPECT_EQ(s.Region(), c.region) << c.location;
        EXPECT_EQ(s.SavedPlace(), c.place) << c.location;
    }
}

TEST_F(LocationFixture, TheSearchFiltersPlacesAcrossTheCombinedDatabase) {
    LocationSelection s(dir.path().string(), notes);
    s.Activate();
    s.SetFilter("TA");
    EXPECT_EQ(Names(s), (std::vector<std::string>{"Beta City", "Zeta"}));
    EXPECT_EQ(s.LocationText(), "Beta City, Beta");
    EXPECT_EQ(s.RecordStatus(), "Record 1 of 2");  // rows of the filtered list
    s.SelectPlace(1);
    EXPECT_EQ(s.RecordStatus(), "Record 2 of 2");
    s.SetFilter("z");
    EXPECT_EQ(s.SavedPlace(), "Zeta");
    EXPECT_EQ(s.RecordStatus(), "Record 1 of 1");
    s.SetFilter("none such");
    EXPECT_TRUE(s.Places().empty());
    EXPECT_EQ(s.Shown(), nullptr);
    EXPECT_EQ(s.RecordStatus(), "");
    s.SetFilter("");
    EXPECT_EQ(s.Places().size(), 4u);
}

TEST_F(LocationFixture, MissingAndBrokenFilesGiveMessagesAndKeepTheLists) {
    LocationSelection s(dir.path().string(), notes);
    s.Restore("Beta", "", "");
    s.Activate();
    ASSERT_EQ(Names(s), std::vector<std::string>{"Beta City"});

    EXPECT_FALSE(s.SelectDatabase("Gamma"));
    ASSERT_EQ(notes.messages.size(), 1u);
    EXPECT_TRUE(notes.messages[0].starts_with("The Gamma Database has not been installed...\r\n"));
    EXPECT_NE(notes.messages[0].find("ovrel-locations add"), std::string::npos);
    EXPECT_EQ(s.Database(), "Beta");
    EXPECT_EQ(Names(s), std::vector<std::string>{"Beta City"});

    TempDir::Write(dir / "Alpha.wdb", std::string(kLocationRecordSize + 1, '\0'));
    EXPECT_FALSE(s.SelectDatabase("Alpha"));
    EXPECT_EQ(notes.messages.back(), "Error reading file " + (dir / "Alpha.wdb"));

    TempDir empty;
    LocationSelection none(empty.path().string(), notes);
    none.Activate();
    EXPECT_TRUE(none.Databases().empty());
    EXPECT_TRUE(notes.messages.back().starts_with("The World Locations Database has not been"));
}

TEST(LocationFolder, TheUsersCopyIsReadFirst) {
    TempDir dir;
    TFolders f;
    f.UserDataFolder = dir / "user/";
    f.CommonFolder = dir / "common/";
    // Neither holds a database (a program of the build tree then reads the one built there).
    EXPECT_NE(LocationFolder(f), f.UserDataFolder + "Common Files/");
    TempDir::Write(f.CommonFolder + "Regions.idx", "[+All]\n");
    EXPECT_EQ(LocationFolder(f), f.CommonFolder);
    TempDir::Write(f.UserDataFolder + "Common Files/Regions.idx", "[+All]\n");
    EXPECT_EQ(LocationFolder(f), f.UserDataFolder + "Common Files/");
}

TEST(LocationSelectionSettings, KeepTheThreeTexts) {
    TempDir dir;
    TFolders f;
    f.SettingsFolder = dir / "settings/";
    Settings program("Software\\Pellucor\\ovrel", f);
    const LocationSelectionSettings none = ReadLocationSelectionSettings(program);
    EXPECT_EQ(none.database + none.region + none.place, "");
    WriteLocationSelectionSettings(program, {"United States", "CO", "Denver Intl AP"});
    EXPECT_NE(TempDir::Read(program.FileName()).find("[SelectLocationForm]"), std::string::npos);
    const LocationSelectionSettings back = ReadLocationSelectionSettings(program);
    EXPECT_EQ(back.database, "United States");
    EXPECT_EQ(back.region, "CO");
    EXPECT_EQ(back.place, "Denver Intl AP");
}

}  // namespace
}  // namespace ovrel
