#include "io/WindowPosition.h"

#include <gtest/gtest.h>

#include "tests/io/TempDir.h"

namespace ovrel {
namespace {

using test::TempDir;

const ScreenSize kScreen{1920, 1080};

TEST(WindowPosition, HeldOnTheScreen) {
    struct Case {
        int left, top, expected_left, expected_top;
    };
    const Case cases[] = {
        {3000, 100, 1720, 100}, {-50, -50, 0, 0}, {1820, 980, 1820, 980},
        {1821, 981, 1720, 880}, {0, 0, 0, 0},     {100, 5000, 100, 880},
    };
    for (const auto& c : cases) {
        WindowPlacement p = HoldOnScreen({c.left, c.top, 400, 300}, kScreen);
        EXPECT_EQ(p.Left, c.expected_left) << c.left;
        EXPECT_EQ(p.Top, c.expected_top) << c.top;
        EXPECT_EQ(p.Width, 400);
    }
}

class WindowPositionStore : public ::testing::Test {
protected:
    WindowPositionStore() {
        folders.SettingsFolder = dir / "cfg/";
    }
    TempDir dir;
    TFolders folders;
    const WindowPlacement current{10, 20, 500, 400, false, 0};
};

TEST_F(WindowPositionStore, SavedPositionsRestoreClamped) {
    Settings key("Software\\Pellucor\\ovrel", folders);
    SavePosition(key, "OvrelForm", {3000, -50, 640, 480, true, 2});
    WindowPlacement p = RestorePosition(key, "ovrelform", current, kScreen, true, true);
    EXPECT_EQ(p.Left, 1720);
    EXPECT_EQ(p.Top, 0);
    EXPECT_EQ(p.Width, 640);
    EXPECT_EQ(p.Height, 480);
    EXPECT_TRUE(p.Visible);
    EXPECT_EQ(p.WinState, 2);
    // Without size and visible flag those stay as they are.
    p = RestorePosition(key, "OvrelForm", current, kScreen, false, false);
    EXPECT_EQ(p.Width, 500);
    EXPECT_FALSE(p.Visible);
    EXPECT_EQ(p.Left, 1720);
}

TEST_F(WindowPositionStore, MissingOrNonsenseValuesKeepTheCurrentOnes) {
    Settings key("Software\\Pellucor\\ovrel", folders);
    WindowPlacement p = RestorePosition(key, "ReportForm", current, kScreen, true, true);
    EXPECT_EQ(p.Left, 10);
    EXPECT_EQ(p.Height, 400);
    TempDir::Write(key.FileName(), "[ReportForm]\nWidth=-5\nHeight=abc\nWinState=7\nLeft=99999999999\n");
    p = RestorePosition(key, "ReportForm", current, kScreen, true, true);
    EXPECT_EQ(p.Width, 500);
    EXPECT_EQ(p.Height, 400);
    EXPECT_EQ(p.WinState, 0);
    EXPECT_EQ(p.Left, 10);
}

TEST_F(WindowPositionStore, SharedPositionsHaveNoVisibleFlag) {
    Settings shared(std::string(kSharedKey), folders);
    SaveSharedPosition(shared, "UnitsForm", {50, 60, 300, 200, true, 1});
    EXPECT_FALSE(shared.ValueExists("UnitsForm", "Visible"));
    WindowPlacement p = RestoreSharedPosition(shared, "UnitsForm", current, kScreen);
    EXPECT_EQ(p.Left, 50);
    EXPECT_EQ(p.Width, 300);
    EXPECT_EQ(p.WinState, 1);
    EXPECT_FALSE(p.Visible);
}

}  // namespace
}  // namespace ovrel
