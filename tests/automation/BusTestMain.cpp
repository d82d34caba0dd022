// The main of the bus tests: a home of their own, the Qt event loop's application, a private
// session bus for the run, then the GoogleTest cases (listing them needs no bus).
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "tests/TestEnvironment.h"
#include "tests/automation/PrivateBus.h"

int main(int argc, char** argv) {
    ovrel::test::UseTestHome();
    ::testing::InitGoogleTest(&argc, argv);
    // A runtime folder of this run alone (mode 0700), for its local sockets and those of the
    // programs it starts.
    QTemporaryDir runtime;
    if (runtime.isValid())
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    QCoreApplication app(argc, argv);
    ::testing::AddGlobalTestEnvironment(new ovrel::test::PrivateBus);
    return RUN_ALL_TESTS();
}
