// Window places in the settings store: restored on the screen, saved only when they changed.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <sys/stat.h>

#include <tuple>

#include "io/Settings.h"
#include "tests/ui/shell/OwnSettings.h"
#include "ui/shell/WindowSettings.h"

namespace ovrel::ui {
namespace {

using WindowSettings = test::OwnSettingsTest;

// Which version of a file is there: an atomic write makes a new file with a new time.
std::tuple<ino_t, long, long> VersionOf(const std::string& file) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) return {0, 0, 0};
    return {st.st_ino, st.st_mtim.tv_sec, st.st_mtim.tv_nsec};
}

TEST_F(WindowSettings, RestoresOnTheScreenWithOrWithoutSize) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    Settings key = Settings::Program();
    key.WriteInteger("ToolForm", "Left", screen.width() + 1000);
    key.WriteInteger("ToolForm", "Top", -50);
    key.WriteInteger("ToolForm", "Width", 333);
    key.WriteInteger("ToolForm", "Height", 222);

    QWidget sized;
    sized.setObjectName("ToolForm");
    sized.resize(100, 100);
    RestoreWindowPosition(sized, key, true);
    EXPECT_EQ(sized.pos(), QPoint(screen.width() - 200, 0));
    EXPECT_EQ(sized.size(), QSize(333, 222));

    QWidget unsized;
    unsized.setObjectName("ToolForm");
    unsized.resize(100, 100);
    RestoreWindowPosition(unsized, key, false);
    EXPECT_EQ(unsized.size(), QSize(100, 100));

    // A first start: the design values stay.
    QWidget fresh;
    fresh.setObjectName("NeverSaved");
    fresh.setGeometry(40, 30, 120, 90);
    RestoreWindowPosition(fresh, key, true);
    EXPECT_EQ(fresh.geometry(), QRect(40, 30, 120, 90));
}

TEST_F(WindowSettings, AWindowLeftWhereItWasWritesNothing) {
    Settings key = Settings::Program();
    QWidget window;
    window.setObjectName("ToolForm");
    window.setGeometry(40, 30, 120, 90);
    SaveWindowPosition(window, key);
    const auto first = VersionOf(key.FileName());
    ASSERT_NE(std::get<0>(first), 0u);
    SaveWindowPosition(window, key);
    EXPECT_EQ(VersionOf(key.FileName()), first);
    window.move(60, 30);
    SaveWindowPosition(window, key);
    EXPECT_NE(VersionOf(key.FileName()), first);
    EXPECT_EQ(key.ReadInteger("ToolForm", "Left", 0), 60);
    EXPECT_EQ(key.ReadInteger("ToolForm", "Width", 0), 120);
}

}  // namespace
}  // namespace ovrel::ui
