// The main of the test programs without windows: a home of their own, then the cases.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/TestEnvironment.h"

int main(int argc, char** argv) {
    ovrel::test::UseTestHome();
    ::testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
