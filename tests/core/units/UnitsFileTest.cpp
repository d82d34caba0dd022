// units.ini: reading, writing, the installed copy and the refrigerant keys on an INI.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/units/UnitSelections.h"
#include "io/Folders.h"
#include "io/IniFile.h"
#include "io/Settings.h"
#include "tests/core/units/TempHome.h"
#include "tests/io/TempDir.h"

namespace ovrel {
namespace {

using test::TempDir;
using test::TempHome;

// The shipped copy, beside the tests in the source tree.
const std::string kInstalled =
    (std::filesystem::path(OVREL_TEST_DATA_DIR) / "../../data/Coils/units.ini").lexically_normal().string();

TEST(UnitsFile, SaveThenLoadRestoresEverySelection) {
    TempDir dir;
    const std::string file = dir / "deep/er/Coils/units.ini";  // folders made with their parents
    UnitRegistry saved;
    for (std::size_t i = 0; i < saved.size(); ++i) saved[i].Selected = static_cast<int>(i % 3);
    ASSERT_TRUE(SaveUnitSelections(saved, file));

    UnitRegistry loaded;
    ASSERT_TRUE(LoadUnitSelections(loaded, file));
    for (std::size_t i = 0; i < saved.size(); ++i) EXPECT_EQ(loaded[i].Selected, saved[i].Selected);
    EXPECT_EQ(loaded.Get("air/t").UnitName, UnitName(utTemperature, loaded.Get("air/t").Selected));

    TMemIniFile ini(file);
    EXPECT_EQ(ini.ReadInteger("general", "ice_rate", -1), 74 % 3);
}

TEST(UnitsFile, PickedUnitsAreKeptAcrossRuns) {
    TempDir dir;
    const std::string file = dir / "Coils/units.ini";
    UnitRegistry saved;
    PickUnit(saved.Get("fat/height"), 3);
    ASSERT_TRUE(SaveUnitSelections(saved, file));

    UnitRegistry loaded;
    ASSERT_TRUE(LoadUnitSelections(loaded, file));
    EXPECT_TRUE(loaded.Get("fat/height").Picked);
    EXPECT_FALSE(loaded.Get("fat/length").Picked);
    UnitSystemTable metric;
    ApplyUnitSystem(loaded, metric);
    EXPECT_EQ(loaded.Get("fat/height").UnitName, "inch");  // the user's pick
    EXPECT_EQ(loaded.Get("fat/length").UnitName, "mm");

    // The installed file names no picks: every quantity follows the session.
    UnitRegistry installed;
    ASSERT_TRUE(LoadUnitSelections(installed, kInstalled));
    ApplyUnitSystem(installed, metric);
    EXPECT_EQ(installed.Get("fat/height").UnitName, "mm");
}

TEST(UnitsFile, MissingFileOrKeysKeepTheCurrentUnits) {
    TempDir dir;
    UnitRegistry registry;
    registry.Get("air/t").Selected = 2;
    EXPECT_FALSE(LoadUnitSelections(registry, dir / "none.ini"));
    EXPECT_EQ(registry.Get("air/t").Selected, 2);

    TempDir::Write(dir / "partial.ini", "[air]\nv=1\nt=oops\n[ref]\np=1\n");
    ASSERT_TRUE(LoadUnitSelections(registry, dir / "partial.ini"));
    EXPECT_EQ(registry.Get("air/v").UnitName, "fpm");
    EXPECT_EQ(registry.Get("air/t").Selected, 2);  // unreadable: kept
    EXPECT_EQ(registry.Get("ref/p").UnitName, "Pa");
    EXPECT_EQ(registry.Get("fat/height").Selected, 3);
}

TEST(UnitsFile, IndexesAreTakenAsTheyStandAndShownClamped) {
    TempDir dir;
    TempDir::Write(dir / "u.ini", "[air]\nt=7\ndp=-4\n");
    UnitRegistry registry;
    LoadUnitSelections(registry, dir / "u.ini");
    EXPECT_EQ(registry.Get("air/t").Selected, 7);
    EXPECT_EQ(registry.Get("air/t").UnitName, "K");
    EXPECT_EQ(registry.Get("air/dp").UnitName, "kPa");
}

TEST(UnitsFile, UserCopyFirstThenTheInstalledCopy) {
    TempDir dir;
    const std::string user = dir / "user/Coils/units.ini";
    const std::string installed = dir / "inst/Coils/units.ini";
    TempDir::Write(installed, "[air]\nt=1\n");
    UnitRegistry registry;
    ASSERT_TRUE(LoadUnitSelections(registry, user, installed));
    EXPECT_EQ(registry.Get("air/t").Selected, 1);

    TempDir::Write(user, "[air]\nt=2\n");
    UnitRegistry again;
    ASSERT_TRUE(LoadUnitSelections(again, user, installed));
    EXPECT_EQ(again.Get("air/t").Selected, 2);
}

TEST(UnitsFile, AFolderThatCannotBeMadeSavesNothing) {
    TempDir dir;
    TempDir::Write(dir / "blocker", "a file, not a folder");
    UnitRegistry registry;
    EXPECT_FALSE(SaveUnitSelections(registry, dir / "blocker/Coils/units.ini"));
    EXPECT_FALSE(std::filesystem::exists(dir / "blocker/Coils"));
}

TEST(UnitsFile, InstalledFileHoldsEveryRegisteredDefault) {
    TMemIniFile ini(kInstalled);
    const UnitRegistry defaults;
    for (const auto& s : defaults) {
        SCOPED_TRACE(s.Path());
        ASSERT_TRUE(ini.ValueExists(s.Section, s.Key));
        EXPECT_EQ(ini.ReadInteger(s.Section, s.Key, -1), s.Selected);
    }
}

TEST(UnitsFile, RefrigerantKeysOnSectionCoils) {
    TempDir dir;
    TMemIniFile ini(dir / "shared.ini");
    UnitRegistry registry;
    registry.Get("ref/p").Selected = 2;
    registry.Get("hex/pipe_conn").Selected = 3;
    WriteRefrigUnitChoices(registry, ini);
    EXPECT_EQ(ini.ReadSection("Coils").size(), 9u);
    EXPECT_EQ(ini.ReadInteger("Coils", "UnitsRefrigPress", -1), 2);
    EXPECT_EQ(ini.ReadInteger("Coils", "UnitsRefrigPipeConn", -1), 3);

    UnitRegistry other;
    ReadRefrigUnitChoices(other, ini);
    EXPECT_EQ(other.Get("ref/p").UnitName, "Psi");
    EXPECT_EQ(other.Get("hex/pipe_conn").UnitName, "inch");
    EXPECT_EQ(other.Get("ref/mass_flow").Selected, 2);
}

TEST(UnitsFile, ProgramFoldersWriteTheUsersCopy) {
    TempDir dir;
    TempHome home(dir);
    UnitRegistry registry;
    registry.Get("air/v").Selected = 1;
    ASSERT_TRUE(SaveUnitSelections(registry));
    const std::string user = dir / "data/Pellucor/Coils/units.ini";
    ASSERT_TRUE(std::filesystem::exists(user));
    EXPECT_EQ(TMemIniFile(user).ReadInteger("air", "v", -1), 1);
    UnitRegistry loaded;
    ASSERT_TRUE(LoadUnitSelections(loaded));
    EXPECT_EQ(loaded.Get("air/v").UnitName, "fpm");
}

TEST(UnitsFile, RefrigerantKeysInTheSharedSettings) {
    TempDir dir;
    TempHome home(dir);
    Settings shared = Settings::Shared();
    UnitRegistry registry;
    registry.Get("ref/dp").Selected = 2;
    WriteRefrigUnitChoices(registry, shared);
    EXPECT_EQ(Settings::Shared().ReadInteger("Coils", "UnitsRefrigPressDrop", -1), 2);
    UnitRegistry other;
    ReadRefrigUnitChoices(other, Settings::Shared());
    EXPECT_EQ(other.Get("ref/dp").UnitName, "Psi");
}

TEST(UnitsFile, UnitSystemTableInTheSharedSettings) {
    TempDir dir;
    TempHome home(dir);
    UnitSystemTable table;
    LoadUnitSystem(table, Settings::Shared());  // nothing saved yet: the metric units
    EXPECT_EQ(table.Get(utAirPressDrop), MetricUnit(utAirPressDrop));
    table.SetImperial();
    table.Set(utTemperature, 7);  // taken as it stands
    Settings shared = Settings::Shared();
    SaveUnitSystem(table, shared);
    EXPECT_EQ(Settings::Shared().ValueNames("SetUnitsForm").size(), 57u);
    EXPECT_EQ(Settings::Shared().ReadInteger("SetUnitsForm", "Temperature", -1), 7);
    UnitSystemTable back;
    LoadUnitSystem(back, Settings::Shared());
    EXPECT_EQ(back.entries(), table.entries());
}

}  // namespace
}  // namespace ovrel
