// The design settings and the coil calibrator without their windows.
#include <gmock/gmock.h>

#include <cmath>
#include <filesystem>

#include "core/fluids/Psychro.h"
#include "io/Format.h"
#include "io/Error.h"
#include "io/Settings.h"
#include "tests/ui/tools/ToolsFixture.h"
#include "ui/tools/calibrator/Calibration.h"
#include "ui/tools/designsettings/DesignSettings.h"

namespace ovrel::ui {
namespace {

using test::ToolsTest;
namespace fs = std::filesystem;

class DesignSettingsTest : public ToolsTest {
protected:
    Settings Store() const { return Settings("Software\\Pellucor\\ovrel", Folders()); }
    TFolders Folders() const {
        TFolders f;
        f.SettingsFolder = dir / "config/";
        return f;
    }
};

TEST_F(DesignSettingsTest, FirstHandOverAppliesTheDefaults) {
    coil().DesignAspect = 3;
    coil().DesignVf = 4;
    coil().DesignRows = 6;
    coil().DesignFins = 12;
    doc->SetModified(false);
    const DesignSettingsValues v = HandOverDesignSettings(Store(), *doc);
    EXPECT_EQ(coil().DesignAspect, 1.4);
    EXPECT_EQ(coil().DesignVf, coil().DefaultDesignVf);
    EXPECT_EQ(coil().DesignRows, 4);
    EXPECT_EQ(coil().DesignFins, 10);
    EXPECT_EQ(v.AirOn, "24.0/16.0");
    EXPECT_EQ(v.FluidIn, 5.5);
    EXPECT_TRUE(doc->Modified());
    // A second hand-over changes nothing, so the document stays as it is.
    doc->SetModified(false);
    HandOverDesignSettings(Store(), *doc);
    EXPECT_FALSE(doc->Modified());
}

TEST(DesignFields, ClampsWhenLeft) {
    const struct {
        DesignField field;
        double typed, shown;
    } cases[] = {
        {DesignField::Aspect, 0.3, 0.5}, {DesignField::Aspect, 7, 5},  {DesignField::Aspect, 1.25, 1.25},
        {DesignField::FaceVelocity, 0.5, 1}, {DesignField::FaceVelocity, 2.75, 2.75},
        {DesignField::Rows, 4.6, 5},     {DesignField::Rows, 1, 3},    {DesignField::Rows, 4.5, 4},
        {DesignField::Fins, 9.5, 10},    {DesignField::Fins, 10.5, 10}, {DesignField::Fins, 20, 12},
        {DesignField::FluidIn, 6.4, 6},  {DesignField::FluidIn, 5.5, 6},  {DesignField::FluidIn, -75, -60}, {DesignField::FluidIn, 300, 250},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DesignFieldValue(c.field, c.typed), c.shown)
            << DesignFieldOf(c.field).Caption << " " << c.typed;
    }
}

TEST(DesignFields, InletAirText) {
    const double pa = 101.325;
    EXPECT_EQ(NormalisedAirOn("25", pa), "25.0/" + FormatFixed(SetState(pa, 25, 0.45, 3).wb, 1));
    EXPECT_EQ(NormalisedAirOn("24/16", pa), "24.0/16.0");
    EXPECT_THROW(NormalisedAirOn("warm", pa), InputError);
}

TEST_F(DesignSettingsTest, RestoreDefaultsThenCloseStoresAndApplies) {
    Settings store = Store();
    DesignSettingsValues typed;
    typed.Aspect = 2;
    typed.FaceVelocity = 3;
    typed.Rows = 6;
    typed.Fins = 8;
    typed.AirOn = "27.0/19.0";
    typed.FluidIn = 3;
    typed.UseFouling = false;
    CloseDesignSettings(store, *doc, typed);
    EXPECT_EQ(LoadDesignSettings(store, coil()), typed);
    EXPECT_EQ(coil().DesignFins, 8);
    EXPECT_FALSE(coil().UseFouling);

    // The window has no cancel: the defaults are stored when it closes.
    const DesignSettingsValues defaults = DesignDefaults(coil());
    EXPECT_EQ(defaults.Aspect, 1.4);
    EXPECT_EQ(defaults.AirOn, "24.0/16.0");
    EXPECT_FALSE(defaults.UseFouling);  // the coil's present value
    CloseDesignSettings(store, *doc, defaults);
    EXPECT_EQ(store.ReadFloat(kDesignSettingsSection, "DesignAspect", 0), 1.4);
    EXPECT_EQ(store.ReadString(kDesignSettingsSection, "DesignAirOn", ""), "24.0/16.0");
    EXPECT_EQ(coil().DesignAspect, 1.4);
    EXPECT_EQ(coil().DesignRows, 4);
}

TEST_F(DesignSettingsTest, StoredValuesOutsideTheirRangesAreHeld) {
    Settings store = Store();
    store.WriteFloat(kDesignSettingsSection, "DesignAspect", 40);
    store.WriteString(kDesignSettingsSection, "DesignRows", "many");
    const DesignSettingsValues v = HandOverDesignSettings(store, *doc);
    EXPECT_EQ(v.Aspect, 5);
    EXPECT_EQ(v.Rows, 4);
    EXPECT_EQ(coil().DesignAspect, 5);
}

// ---- calibrator ----

class CalibratorTest : public ToolsTest {
protected:
    void SetUp() override {
        ToolsTest::SetUp();
        file = dir / "data/ovrel.cal";
        cal = std::make_unique<Calibrator>(*doc, file);
        cal->Activate();
    }
    static CalibrationFactors Read(const std::string& path) { return ReadFactorsFile(path); }
    std::string file;
    std::unique_ptr<Calibrator> cal;
};

TEST_F(CalibratorTest, StepsAreGeometric) {
    const double qt = cal->Results().TotalDuty;
    EXPECT_EQ(cal->StatusText(), coil().GetModel());
    for (int i = 0; i < 10; ++i) cal->Step(0, true);
    double expected = 1;
    for (int i = 0; i < 10; ++i) expected *= 1.0001;
    EXPECT_DOUBLE_EQ(cal->Factors()[0], expected);
    EXPECT_NEAR(cal->Factors()[0], 1.0010, 1e-4);
    EXPECT_EQ(coil().DutyFactor, cal->Factors()[0]);
    EXPECT_GT(cal->Results().TotalDuty, qt);

    const double dp = cal->Results().AirDP;
    cal->Step(3, false);
    EXPECT_DOUBLE_EQ(cal->Factors()[3], 1 / 1.001);
    EXPECT_NEAR(cal->Results().AirDP, dp / 1.001, 1e-9 * dp);
    cal->Step(4, true);
    EXPECT_DOUBLE_EQ(coil().GetFluidDPFactor(), 1.001);
    cal->Step(2, true);
    EXPECT_DOUBLE_EQ(coil().hiFactor, 1.0001);
    EXPECT_FALSE(fs::exists(file));  // steps do not write the file
}

TEST_F(CalibratorTest, LeavingAFactorWritesTheFileReadOnly) {
    cal->SetFactor(0, 1.05);
    EXPECT_EQ(Read(file), (CalibrationFactors{1.05, 1, 1, 1, 1}));
    const fs::perms perms = fs::status(file).permissions();
    EXPECT_EQ(perms & fs::perms::owner_write, fs::perms::none);
    // The second write replaces the read-only file.
    cal->SetFactor(4, 0.9);
    EXPECT_EQ(Read(file), (CalibrationFactors{1.05, 1, 1, 1, 0.9}));
    EXPECT_EQ(coil().GetFluidDPFactor(), 0.9);
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::owner_write, fs::perms::none);
}

TEST_F(CalibratorTest, ResetGivesOnesWithoutWriting) {
    cal->Step(1, true);
    cal->Step(3, true);
    cal->Reset();
    EXPECT_EQ(cal->Factors(), (CalibrationFactors{1, 1, 1, 1, 1}));
    EXPECT_EQ(coil().hoFactor, 1);
    EXPECT_EQ(coil().GetAirDPFactor(), 1);
    EXPECT_FALSE(fs::exists(file));
    cal->Update();
    EXPECT_EQ(Read(file), (CalibrationFactors{1, 1, 1, 1, 1}));
}

TEST_F(CalibratorTest, OnlyARealChangeTouchesTheDocumentAndCancelPutsItBack) {
    // A fresh document, opened and left alone (Update writes the file only).
    EXPECT_FALSE(doc->Modified());
    cal->Update();
    EXPECT_FALSE(doc->Modified());
    EXPECT_TRUE(fs::exists(file));

    // The edits reach the coil at once but leave the modified mark to the opener.
    int told = 0;
    struct Counter : DocumentObserver {
        int* told;
        void InputsChanged(const TCoilDocument&, const InputSet&) override { ++*told; }
    } counter;
    counter.told = &told;
    doc->AddObserver(&counter);
    cal->Update();
    EXPECT_EQ(told, 0);  // nothing changed, nothing said
    cal->Step(1, true);
    cal->SetFactor(3, 1.2);
    EXPECT_EQ(coil().hoFactor, 1.0001);
    EXPECT_EQ(coil().GetAirDPFactor(), 1.2);
    EXPECT_GT(told, 0);
    EXPECT_FALSE(doc->Modified());
    cal->Cancel();
    EXPECT_EQ(cal->Factors(), (CalibrationFactors{1, 1, 1, 1, 1}));
    EXPECT_EQ(coil().hoFactor, 1);
    EXPECT_EQ(coil().GetAirDPFactor(), 1);
    EXPECT_FALSE(doc->Modified());
    // A document modified before stays so.
    doc->SetModified(true);
    cal->Activate();
    cal->Step(0, true);
    cal->Cancel();
    EXPECT_TRUE(doc->Modified());
    doc->RemoveObserver(&counter);
}

TEST_F(CalibratorTest, RefusedFactorAndUnwritableFolder) {
    cal->SetFactor(1, 0);  // not above 0: refused, and not written
    EXPECT_THAT(cal->Problem(), ::testing::HasSubstr("factor"));
    EXPECT_EQ(cal->Factors()[1], 1);
    EXPECT_EQ(coil().hoFactor, 1);
    EXPECT_FALSE(fs::exists(file));

    // A folder that cannot be made (a file stands in its place): false, nothing raised.
    test::TempDir::Write(dir / "blocked", "");
    EXPECT_FALSE(WriteCalibrationFile(dir / "blocked/ovrel.cal", {1, 1, 1, 1, 1}));
}

TEST(CalibrationResults, InTheSessionsUnitsWithTheUnitInTheCaption) {
    const CalibrationResults r{20.0, 15.0, 0.75, 125.0, 40.0};
    struct Case {
        bool imperial;
        std::array<std::string, 5> captions;
        std::array<std::string, 5> texts;
    };
    const Case cases[] = {
        {false,
         {"Total Duty, kW", "Sensible Duty, kW", "Sensible Heat Ratio", "Air Pressure Drop, Pa",
          "Fluid Pressure Drop, kPa"},
         {"20.000", "15.000", "0.75", "125.0", "40.0"}},
        {true,
         {"Total Duty, Btu/hr", "Sensible Duty, Btu/hr", "Sensible Heat Ratio",
          "Air Pressure Drop, in. w.g.", "Fluid Pressure Drop, psi"},
         {"68243", "51182", "0.75", "0.5018", "5.8015"}},
    };
    for (const Case& c : cases) {
        UnitRegistry units;
        UnitSystemTable table;
        if (c.imperial) table.SetImperial();
        ApplyUnitSystem(units, table);
        EXPECT_EQ(r.Texts(units), c.texts) << c.imperial;
        for (int i = 0; i < kFactorCount; ++i) EXPECT_EQ(ResultCaptionText(i, units), c.captions[i]);
    }
}

TEST(CalibrationResults, Texts) {
    CalibrationResults r{12.3456, 9.87654, 0.8, 123.45, 45.67};
    EXPECT_EQ(r.Texts(), (std::array<std::string, 5>{"12.346", "9.877", "0.8", "123.5", "45.7"}));
    EXPECT_EQ(CalibrationRows()[3].Caption, std::string("Air dP Factor"));  // not the apparatus dew point
    TFolders f;
    f.UserDataFolder = "/home/u/.local/share/Pellucor/";
    f.ProgramName = "ovrel";
    EXPECT_EQ(CalibrationFile(f), "/home/u/.local/share/Pellucor/ovrel.cal");
}

}  // namespace
}  // namespace ovrel::ui
