#include "core/fluids/AirStateDlgSettings.h"

#include <gtest/gtest.h>

#include "tests/io/TempDir.h"

namespace ovrel {
namespace {

using test::TempDir;

constexpr ScreenSize kScreen{1280, 800};

TFolders SettingsIn(const TempDir& dir) {
    TFolders f;
    f.SettingsFolder = dir / "settings/";
    return f;
}

class DlgSettings : public ::testing::Test {
protected:
    TempDir dir;
    TFolders folders = SettingsIn(dir);
    Settings program{"Software\\Pellucor\\ovrel", folders};
};

TEST_F(DlgSettings, DefaultsAreTheDialogsOwn) {
    const TAirStateDlgSettings v = ReadAirStateDlgSettings(program, "OnCoilDlg", kScreen);
    EXPECT_EQ(v.FormLeft, kPositionNotSet);
    EXPECT_EQ(v.FormWidth, 216);
    EXPECT_EQ(v.FormHeight, 295);
    EXPECT_EQ(v.ColWidths, (std::array<int, 3>{85, 70, 52}));
    for (int row = 0; row < TAirStateDlgSettings::kRows; ++row)
        EXPECT_EQ(v.Units[row], row == 6 || row == 7 ? 1 : 0) << row;
}

TEST_F(DlgSettings, ReadValuesAreHeldOnTheScreen) {
    struct Case {
        int left, top, pressure_unit;
        int want_left, want_top, want_unit;
    };
    const Case cases[] = {
        {-99, -99, 4, -99, -99, 4},    // not set stays not set
        {-98, -1, 5, 0, 0, 0},         // half set: 0; an unknown pressure unit: the first
        {1181, 701, 1, 1080, 600, 1},  // beyond the screen less 100
        {1180, 700, 0, 1180, 700, 0},
    };
    for (const Case& c : cases) {
        TAirStateDlgSettings v;
        v.FormLeft = c.left;
        v.FormTop = c.top;
        v.Units[TAirStateDlgSettings::kPressureRow] = c.pressure_unit;
        v.ColWidths = {90, 71, 60};
        v.Picked[3] = true;
        WriteAirStateDlgSettings(program, "OnCoilDlg", v);
        const TAirStateDlgSettings back = ReadAirStateDlgSettings(program, "OnCoilDlg", kScreen);
        EXPECT_EQ(back.FormLeft, c.want_left) << c.left;
        EXPECT_EQ(back.FormTop, c.want_top) << c.top;
        EXPECT_EQ(back.Units[TAirStateDlgSettings::kPressureRow], c.want_unit);
        EXPECT_EQ(back.ColWidths, v.ColWidths);
        EXPECT_EQ(back.Units[6], 1);
        EXPECT_EQ(back.Picked, v.Picked);  // which units the user picked
    }
    EXPECT_NE(TempDir::Read(program.FileName()).find("Row12=0"), std::string::npos);
}

}  // namespace
}  // namespace ovrel
