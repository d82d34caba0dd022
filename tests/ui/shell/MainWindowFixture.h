#pragma once
// A fixture for tests of the main window: settings of its own, the default units, the
// refrigerant database of the source tree with R22 selected and the coil makers of the
// source tree behind a user's copy in the fixture's folder.

#include <string>

#include "core/fluids/RefrigLib.h"
#include "core/geometry/CoilMakers.h"
#include "core/units/UnitSelections.h"
#include "tests/ui/shell/OwnSettings.h"

namespace ovrel::ui::test {

class MainWindowTest : public OwnSettingsTest {
protected:
    static void SetUpTestSuite() {
        OpenRefrigLib(std::string(OVREL_SOURCE_DATA_DIR) + "/Common Files/RefLib8.rdf");
    }
    void SetUp() override {
        OwnSettingsTest::SetUp();
        Units().ResetDefaults();
        RefrigLib().SelectRefrigerant("R22");
        SetCoilMakersFiles(Dir() / "user/CoilMakers.xml",
                           std::string(OVREL_SOURCE_DATA_DIR) + "/Common Files/CoilMakers.xml");
        InstallCoilMakers();
    }
};

}  // namespace ovrel::ui::test
