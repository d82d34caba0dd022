#pragma once
// The tool window tests' common set-up: the refrigerant and coil makers databases of the
// source tree (the user's copy of the makers in a temporary folder), a settings store of the
// test's own, the units at their defaults and a fresh default document.

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "core/coil/DocumentCoilAccess.h"
#include "core/coil/CoilDocument.h"
#include "core/fluids/RefrigLib.h"
#include "core/geometry/CoilMakers.h"
#include "core/units/UnitSelections.h"
#include "io/Folders.h"
#include "tests/io/TempDir.h"

namespace ovrel::test {

class ToolsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        OpenRefrigLib(std::string(OVREL_SOURCE_DATA_DIR) + "/Common Files/RefLib8.rdf");
    }
    void SetUp() override {
        // The windows keep their places and choices in the program's settings: each test has
        // a store of its own, so tests run side by side never see each other's.
        ::setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
        ReloadFolders();
        Units().ResetDefaults();
        RefrigLib().SelectRefrigerant("R22");
        SetCoilMakersFiles(dir / "user/CoilMakers.xml", InstalledMakers());
        InstallCoilMakers();
        doc = std::make_unique<TCoilDocument>();
    }
    void TearDown() override {
        ::unsetenv("XDG_CONFIG_HOME");
        ReloadFolders();
    }
    static std::string InstalledMakers() {
        return std::string(OVREL_SOURCE_DATA_DIR) + "/Common Files/CoilMakers.xml";
    }
    TEvapCoil& coil() { return DocumentCoilAccess::Coil(*doc); }
    // The five little-endian doubles of a calibration file (zeros and a failure when the
    // file is not 40 bytes long).
    static std::array<double, 5> ReadFactorsFile(const std::string& path) {
        const std::string bytes = TempDir::Read(path);
        std::array<double, 5> f{};
        EXPECT_EQ(bytes.size(), 40u);
        if (bytes.size() != 40u) return f;
        for (int i = 0; i < 5; ++i) {
            std::uint64_t bits = 0;
            for (int b = 7; b >= 0; --b) bits = bits << 8 | static_cast<unsigned char>(bytes[i * 8 + b]);
            f[i] = std::bit_cast<double>(bits);
        }
        return f;
    }

    TempDir dir;
    std::unique_ptr<TCoilDocument> doc;
};

}  // namespace ovrel::test
