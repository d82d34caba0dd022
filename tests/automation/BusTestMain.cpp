// The main of the bus tests: the Qt event loop's application, a private session bus for the
// run, then the GoogleTest cases (listing them needs no bus).
#include <QCoreApplication>

#include <gtest/gtest.h>

#include "tests/automation/PrivateBus.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    QCoreApplication app(argc, argv);
    ::testing::AddGlobalTestEnvironment(new ovrel::test::PrivateBus);
    return RUN_ALL_TESTS();
}
