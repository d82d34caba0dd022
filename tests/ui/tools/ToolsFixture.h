#pragma once
// The tool window tests' common set-up: the refrigerant and coil makers databases of the
// source tree (the user's copy of the makers in a temporary folder), the units at their
// defaults and a fresh default document.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/coil/CoilDocument.h"
#include "core/fluids/RefrigLib.h"
#include "core/geometry/CoilMakers.h"
#include "core/units/UnitSelections.h"
#include "tests/io/TempDir.h"

namespace ovrel::test {

class ToolsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        OpenRefrigLib(std::string(OVREL_SOURCE_DATA_DIR) + "/Common Files/RefLib8.rdf");
    }
    void SetUp() override {
        SharedAdp::Reset();
        Units().ResetDefaults();
        RefrigLib().SelectRefrigerant("R22");
        SetCoilMakersFiles(dir / "user/CoilMakers.xml", InstalledMakers());
        InstallCoilMakers();
        doc = std::make_unique<TCoilDocument>();
    }
    static std::string InstalledMakers() {
        return std::string(OVREL_SOURCE_DATA_DIR) + "/Common Files/CoilMakers.xml";
    }
    TEvapCoil& coil() { return doc->Coil(); }

    TempDir dir;
    std::unique_ptr<TCoilDocument> doc;
};

}  // namespace ovrel::test
