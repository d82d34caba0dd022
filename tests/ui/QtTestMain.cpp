// The main of every window test: a home of its own, one QApplication (offscreen unless a
// platform is set), a fixed application name for window titles and settings, then the
// GoogleTest cases.
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "tests/TestEnvironment.h"

int main(int argc, char** argv) {
    ovrel::test::UseTestHome();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // A runtime folder of this run alone (mode 0700), for its local sockets and those of the
    // programs it starts.
    QTemporaryDir runtime;
    if (runtime.isValid())
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ovrel"));
    QApplication::setApplicationDisplayName(QStringLiteral("Ovrel"));
    QApplication::setOrganizationName(QStringLiteral("Pellucor"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
