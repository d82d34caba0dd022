#include <gtest/gtest.h>

#include <string>

#include "tests/cli/CliRunner.h"

namespace ovrel {
namespace {

using test::JsonNumber;
using test::JsonRaw;
using test::JsonText;
using test::Lines;
using test::RunCli;

bool Has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST(LocationsCli, ListsThePlacesOfADatabaseAndRegion) {
    const auto all = RunCli({"locations", "--json"});
    ASSERT_EQ(all.status, 0) << all.err;
    EXPECT_EQ(JsonNumber(all.out, "count"), 907);
    EXPECT_EQ(JsonText(all.out, "database"), "+All");

    const auto co = RunCli({"locations", "--database", "united states", "--region", "CO"});
    ASSERT_EQ(co.status, 0) << co.err;
    const auto lines = Lines(co.out);
    ASSERT_EQ(lines.size(), 27u);  // the header and 26 places
    EXPECT_TRUE(lines[0].starts_with("Location")) << lines[0];
    EXPECT_TRUE(Has(co.out, "Denver Intl AP, CO")) << co.out;
    EXPECT_TRUE(Has(co.out, "39.83N    104.65W    7W        1650 m    34.4/15.0 °C")) << co.out;

    // A country of the combined database, and a place without a region named by its country.
    const auto cuba = RunCli({"locations", "--region", "Cuba", "--json"});
    ASSERT_EQ(cuba.status, 0) << cuba.err;
    EXPECT_TRUE(Has(cuba.out, "\"location\":\"Guantanamo Bay NAS, Cuba\"")) << cuba.out;
    EXPECT_EQ(JsonNumber(cuba.out, "latitude"), 19.9);
    EXPECT_EQ(JsonNumber(cuba.out, "time_zone"), -6);
}

TEST(LocationsCli, SearchFindsPlacesByNameAndUnknownValuesAreNull) {
    const auto r = RunCli({"locations", "--search", "CARLSBAD", "--json"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(JsonNumber(r.out, "count"), 2);
    EXPECT_TRUE(Has(r.out, "\"location\":\"Carlsbad, CA\"")) << r.out;
    EXPECT_EQ(JsonRaw(r.out, "min_db"), "null");  // not known

    const auto text = RunCli({"locations", "--search", "Carlsbad"});
    ASSERT_EQ(text.status, 0);
    EXPECT_TRUE(Has(text.out, "n/a")) << text.out;

    const auto none = RunCli({"locations", "--search", "no such place", "--json"});
    ASSERT_EQ(none.status, 0);
    EXPECT_EQ(JsonNumber(none.out, "count"), 0);
}

TEST(LocationsCli, UnknownDatabasesAndRegionsAreNamed) {
    const auto db = RunCli({"locations", "--database", "Atlantis"});
    EXPECT_EQ(db.status, 1);
    EXPECT_TRUE(Has(db.err, "there is no database \"Atlantis\"; the databases are: +All, Cuba"))
        << db.err;
    const auto region = RunCli({"locations", "--database", "Guam", "--region", "XX"});
    EXPECT_EQ(region.status, 1);
    EXPECT_TRUE(Has(region.err, "its regions are: +All, GU")) << region.err;
    EXPECT_EQ(RunCli({"locations", "--radius", "5"}).status, 2);
}

TEST(LocationsCli, FoldersNameTheIndexTheProgramReads) {
    const auto r = RunCli({"folders"});
    ASSERT_EQ(r.status, 0) << r.err;
    bool listed = false;
    for (const std::string& line : Lines(r.out)) {
        if (line.find("Common Files/Regions.idx") == std::string::npos) continue;
        listed = true;
        EXPECT_EQ(line.find("(missing)"), std::string::npos) << line;
    }
    EXPECT_TRUE(listed) << r.out;
}

}  // namespace
}  // namespace ovrel
