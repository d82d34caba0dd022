#pragma once
// A fixture whose settings store is a fresh folder of its own: the windows save their places
// and fonts there, so tests run side by side never see each other's settings.

#include <gtest/gtest.h>

#include <cstdlib>

#include "io/Folders.h"
#include "tests/io/TempDir.h"

namespace ovrel::ui::test {

class OwnSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("XDG_CONFIG_HOME", dir_.path().c_str(), 1);
        ReloadFolders();
    }
    void TearDown() override {
        ::unsetenv("XDG_CONFIG_HOME");
        ReloadFolders();
    }
    const ovrel::test::TempDir& Dir() const { return dir_; }

private:
    ovrel::test::TempDir dir_;
};

}  // namespace ovrel::ui::test
