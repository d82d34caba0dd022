#include "io/Settings.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "io/IniFile.h"
#include "tests/io/TempDir.h"

namespace ovrel {
namespace {

using test::TempDir;

class SettingsTest : public ::testing::Test {
protected:
    SettingsTest() { folders.SettingsFolder = dir / "config/Pellucor/"; }
    TempDir dir;
    TFolders folders;
};

TEST_F(SettingsTest, EachKeyIsOneFile) {
    struct Case {
        const char* key;
        const char* file;
    };
    const Case cases[] = {
        {"Software\\Pellucor\\ovrel", "ovrel.ini"},
        {"Software\\Pellucor\\Common\\", "Common.ini"},
        {"software\\pellucor\\Common", "Common.ini"},
        {"Software\\", "Software.ini"},
        {"Software\\Pellucor", "Pellucor.ini"},
        {"Software\\Pellucor\\A\\B", "A/B.ini"},
        {"Software\\Other\\..\\x", "Other/x.ini"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SettingsFileOfKey(c.key, folders), folders.SettingsFolder + c.file) << c.key;
}

TEST_F(SettingsTest, AReadOnlySettingsFileIsLeftAsItIs) {
    Settings key("Software\\Pellucor\\ovrel", folders);
    key.WriteString("OvrelForm", "FileName", "kept.dqx");
    const std::string before = TempDir::Read(key.FileName());
    ASSERT_EQ(::chmod(key.FileName().c_str(), 0444), 0);
    key.WriteString("OvrelForm", "FileName", "new.dqx");
    key.WriteInteger("OvrelForm", "Left", 5);
    key.DeleteValue("OvrelForm", "FileName");
    key.EraseSection("OvrelForm");
    EXPECT_EQ(TempDir::Read(key.FileName()), before);
    EXPECT_EQ(key.ReadString("OvrelForm", "FileName", ""), "kept.dqx");
}

TEST_F(SettingsTest, TypedValuesIgnoreCaseAndMissingOnesGiveDefaults) {
    Settings key("Software\\Pellucor\\ovrel", folders);
    EXPECT_EQ(key.ReadFloat("OvrelForm", "Pressure", 101.325), 101.325);  // first start
    key.WriteFloat("OvrelForm", "Pressure", 98.7654321);
    key.WriteString("OvrelForm", "AirOn", "25.0000/17.0000");
    key.WriteInteger("OvrelForm", "CalcMode", 1);
    key.WriteBool("OvrelForm", "Visible", true);
    Settings again("Software\\Pellucor\\ovrel", folders);
    EXPECT_EQ(again.ReadFloat("ovrelform", "PRESSURE", 0), 98.7654321);
    EXPECT_EQ(again.ReadString("OvrelForm", "airon", ""), "25.0000/17.0000");
    EXPECT_EQ(again.ReadInteger("OvrelForm", "CalcMode", 0), 1);
    EXPECT_TRUE(again.ReadBool("OvrelForm", "Visible", false));
    EXPECT_EQ(again.ReadInteger("OvrelForm", "AirOn", -1), -1);  // a text is not an integer
    EXPECT_TRUE(again.ValueExists("OVRELFORM", "calcmode"));
    EXPECT_EQ(again.ValueNames("OvrelForm").size(), 4u);
    again.DeleteValue("OvrelForm", "Visible");
    EXPECT_FALSE(again.ValueExists("OvrelForm", "Visible"));
    again.EraseSection("ovrelform");
    EXPECT_FALSE(again.SectionExists("OvrelForm"));
}

TEST_F(SettingsTest, AFirstStartReadsEveryDefault) {
    Settings key("Software\\Pellucor\\ovrel", folders);
    Settings shared(std::string(kSharedKey), folders);
    for (auto list : {ProgramSettingDefaults(), UnitChoiceDefaults()})
        for (const auto& d : list) {
            const Settings& s = list.data() == UnitChoiceDefaults().data() ? shared : key;
            EXPECT_EQ(s.ReadString(d.section, d.name, d.fallback), d.fallback) << d.name;
        }
    EXPECT_FALSE(std::filesystem::exists(key.FileName()));  // reading writes nothing
    EXPECT_EQ(UnitChoiceDefaults()[6].name, std::string("UnitsPressDrop"));
    EXPECT_EQ(UnitChoiceDefaults()[6].fallback, std::string("1"));
}

TEST_F(SettingsTest, MakerSectionInTheSoftwareKey) {
    TempDir::Write(folders.SettingsFolder + "Software.ini", "[Pellucor]\nuser=Developer\n");
    Settings software(std::string(kSoftwareKey), folders);
    EXPECT_EQ(software.ReadString(kMakerSection, "User", ""), "Developer");
}

TEST(RegisteredOwner, FullNameFromThePasswordDatabase) {
    struct Case {
        const char* gecos;
        const char* expected;
    };
    const Case cases[] = {{"Ann Smith,Room 4,555-1234,,", "Ann Smith"},
                          {"Ann Smith", "Ann Smith"},
                          {"", ""},
                          {",,,", ""},
                          {"& Jones", "Ann Jones"}};
    for (const auto& c : cases) EXPECT_EQ(FullNameFromGecos(c.gecos, "ann"), c.expected) << c.gecos;
    EXPECT_EQ(RegisteredOrganization(), "");
}

}  // namespace
}  // namespace ovrel
