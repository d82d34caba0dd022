// Window places in the settings store: restored on the screen, saved only when they changed.
#include <gtest/gtest.h>

#include <QDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <sys/stat.h>

#include <tuple>

#include "io/Settings.h"
#include "tests/ui/shell/OwnSettings.h"
#include "ui/shell/ReportForm.h"
#include "ui/shell/RootForm.h"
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
    // Held on the screen, then wholly inside it.
    EXPECT_EQ(sized.pos(), QPoint(screen.width() - 333, 0));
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

TEST(FittedGeometry, TheFrameEndsInsideTheAvailableArea) {
    const QRect area(0, 0, 1600, 1000);
    const QMargins frame(4, 30, 4, 4);
    const QRect second(1600, 0, 1280, 1024);  // a screen right of the first
    struct Case {
        const char* what;
        QRect window;
        QMargins frame;
        QRect available;
        QRect fitted;
    };
    const Case cases[] = {
        {"inside: as it is", {100, 100, 400, 300}, frame, area, {100, 100, 400, 300}},
        {"off the right", {1400, 100, 400, 300}, frame, area, {1196, 100, 400, 300}},
        {"off the bottom", {100, 900, 400, 300}, frame, area, {100, 696, 400, 300}},
        {"above and left", {-50, -20, 400, 300}, frame, area, {4, 30, 400, 300}},
        {"taller than the area", {100, 40, 400, 1200}, frame, area, {100, 30, 400, 966}},
        {"larger both ways", {-10, -10, 2000, 2000}, frame, area, {4, 30, 1592, 966}},
        {"no frame", {1400, 900, 400, 300}, QMargins(), area, {1200, 700, 400, 300}},
        {"on a second screen", {2700, 100, 400, 300}, frame, second, {2476, 100, 400, 300}},
        {"no screen area: as it is", {5000, 5000, 400, 300}, frame, QRect(), {5000, 5000, 400, 300}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QRect fitted = FittedGeometry(c.window, c.frame, c.available);
        EXPECT_EQ(fitted, c.fitted);
        if (!c.available.isEmpty()) {
            EXPECT_TRUE(c.available.contains(fitted.marginsAdded(c.frame)));
        }
    }
}

TEST(PlaceBeside, NarrowedToTheRoomBesideTheOwner) {
    const QRect area(0, 0, 800, 500);
    struct Case {
        const char* what;
        QRect owner;
        QRect placed;
    };
    const Case cases[] = {
        {"room at the right", {0, 0, 300, 200}, {300, 0, 460, 400}},
        {"less room at the right: narrowed", {0, 0, 404, 200}, {404, 0, 396, 400}},
        {"no room at the right: at the left", {600, 10, 200, 200}, {140, 10, 460, 400}},
        {"little room either side: right, to be moved in", {150, 0, 500, 200}, {650, 0, 460, 400}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(PlaceBeside(c.owner, QSize(460, 400), 230, area), c.placed);
    }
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

// Windows open inside the screen: a report window whose saved size is taller than the screen
// (a scale of 2 halves the screen), a window of the framework made too large, the report
// window placed beside a main window at the screen's right edge.
TEST_F(WindowSettings, WindowsOpenInsideTheAvailableArea) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    Settings key = Settings::Program();
    key.WriteInteger("ReportForm", "Left", 10);
    key.WriteInteger("ReportForm", "Top", 10);
    key.WriteInteger("ReportForm", "Width", 460);
    key.WriteInteger("ReportForm", "Height", screen.height() * 2);
    TReportForm report;
    EXPECT_TRUE(screen.contains(report.frameGeometry())) << report.height() << " of " << screen.height();
    report.show();
    EXPECT_TRUE(screen.contains(report.frameGeometry()));
    report.hide();
    report.move(screen.right() - 20, screen.top());  // beside a window at the right edge
    report.show();
    EXPECT_TRUE(screen.contains(report.frameGeometry())) << report.x();
    EXPECT_EQ(report.width(), 460);

    TRootForm root(nullptr, Qt::Window);
    root.setGeometry(screen.left() - 100, screen.top() + 50, screen.width() + 300, screen.height() + 300);
    root.show();
    EXPECT_TRUE(screen.contains(root.frameGeometry()));

    // Any other window of the program (a tool's dialog) while the program's filter stands.
    QDialog dialog;
    {
        QObject owner;
        FitWindowsWhenShown(owner);
        dialog.setGeometry(screen.right() - 50, screen.bottom() - 50, 400, screen.height() + 100);
        dialog.show();
        EXPECT_TRUE(screen.contains(dialog.frameGeometry()));
    }
}

}  // namespace
}  // namespace ovrel::ui
