// The coil document: its defaults, the edit operations, the solve in both modes and the
// typical-conditions command.

#include "core/coil/CoilDocument.h"

#include <gtest/gtest.h>

#include <functional>

#include "core/fluids/RefrigLib.h"
#include "io/Error.h"
#include "tests/core/coil/CoilFixture.h"

namespace ovrel::test {
namespace {

using CoilDocument = CoilTest;

TEST_F(CoilDocument, Defaults) {
    EXPECT_DOUBLE_EQ(doc->Barometer(), 101.325);
    EXPECT_DOUBLE_EQ(on().db, 25);
    EXPECT_DOUBLE_EQ(on().wb, 17);
    EXPECT_DOUBLE_EQ(on().pa, 101.325);
    EXPECT_DOUBLE_EQ(off().db, 11);
    EXPECT_DOUBLE_EQ(off().wb, 10);
    EXPECT_EQ(coil().GetModel(), "544 x 920  4r  12f  7c");
    EXPECT_DOUBLE_EQ(coil().AirFaceVelocity, 2.5);
    EXPECT_DOUBLE_EQ(doc->Refrigerant().t, 6);
    EXPECT_EQ(doc->Refrigerant().Caption, "Boiling Refrig");
    EXPECT_EQ(RefrigLib().RefrigerantName(), "R22");
    EXPECT_DOUBLE_EQ(doc->DesignDuty(), 20);
    EXPECT_EQ(doc->CalcMode(), cmCoolingDuty);
    EXPECT_DOUBLE_EQ(coil().DutyFactor, 1);
    EXPECT_FALSE(doc->Modified());
    EXPECT_FALSE(doc->Solved());
    EXPECT_EQ(CalcModeName(cmCoilSize), "Coil Size");
}

TEST_F(CoilDocument, StoredDefaultsAreApplied) {
    CoilDocumentDefaults d;
    d.Pressure = 95;
    d.AirOn = "27";  // a dry bulb alone: 50 % rh
    d.Suction = 3;
    d.CoilHeight = 0.6096;
    d.CoilLength = 1.2;
    d.AirVelocity = 2;
    d.DesignDuty = 35;
    d.CalcMode = cmCoilSize;
    d.DutyFactor = 0.9;
    d.AirDPFactor = 1.2;
    TCoilDocument custom(d);
    EXPECT_DOUBLE_EQ(custom.OnCoilAir().pa, 95);
    EXPECT_NEAR(custom.OnCoilAir().rh, 0.5, 1e-6);
    EXPECT_DOUBLE_EQ(custom.Refrigerant().t, 3);
    EXPECT_DOUBLE_EQ(custom.Coil().GetHeight(), 0.6096);
    EXPECT_DOUBLE_EQ(custom.Coil().Geometry.fLength(), 1.2);
    EXPECT_DOUBLE_EQ(custom.Coil().AirFaceVelocity, 2);
    EXPECT_DOUBLE_EQ(custom.DesignDuty(), 35);
    EXPECT_EQ(custom.CalcMode(), cmCoilSize);
    EXPECT_DOUBLE_EQ(custom.Coil().DutyFactor, 0.9);
    EXPECT_DOUBLE_EQ(custom.Coil().AirDPFactor, 1.2);
}

TEST_F(CoilDocument, EditsMarkModifiedAndNotSolved) {
    doc->Solve();
    ASSERT_TRUE(doc->Solved());
    const std::function<void()> edits[] = {
        [&] { doc->SetModel("600 x 900 4r 10f 8c"); },
        [&] { doc->SetBarometer(95); },
        [&] { doc->SetAirOn("26/18"); },
        [&] { doc->SetAirVolume(1.1); },
        [&] { doc->SetFaceVelocity(2.2); },
        [&] { doc->SetRefrigerant("R22"); },
        [&] { doc->SetEvapTemp(4); },
        [&] { doc->SetDesignDuty(30); },
        [&] { doc->SetCalcMode(cmCoilSize); },
    };
    for (const auto& edit : edits) {
        doc->Solve();
        doc->SetModified(false);
        edit();
        EXPECT_TRUE(doc->Modified());
        EXPECT_FALSE(doc->Solved());
    }
}

TEST_F(CoilDocument, ModelEdit) {
    EXPECT_TRUE(doc->SetModel("600 x 900 4r 10f 8c"));
    EXPECT_EQ(coil().GetModel(), "600 x 900  4r  10f  8c");
    EXPECT_DOUBLE_EQ(coil().AirFaceVelocity, 2.5);  // the airflow follows the face area
    EXPECT_NEAR(coil().InletAirflow, 2.5 * 0.54, 1e-12);
    EXPECT_FALSE(doc->SetModel("600 x 900"));  // does not read: the model stays
    EXPECT_EQ(coil().GetModel(), "600 x 900  4r  10f  8c");
    EXPECT_TRUE(coil().ModelValid);
}

TEST_F(CoilDocument, AirEdits) {
    doc->SetAirVolume(1.0);
    EXPECT_DOUBLE_EQ(coil().InletAirflow, 1.0);
    EXPECT_NEAR(coil().AirFaceVelocity, 1.0 / coil().FaceArea(), 1e-12);
    doc->SetAirOn("28.04/19.96");
    EXPECT_DOUBLE_EQ(on().db, 28.04);
    EXPECT_EQ(doc->AirOnText(), "28.0/20.0");
    EXPECT_NEAR(coil().AirFaceVelocity, 1.0 / coil().FaceArea(), 1e-12);  // face velocity kept
    // A new barometer keeps the dry and wet bulb texts of both states.
    doc->SetBarometer(90);
    EXPECT_DOUBLE_EQ(doc->Barometer(), 90);
    EXPECT_DOUBLE_EQ(on().pa, 90);
    EXPECT_DOUBLE_EQ(off().pa, 90);
    EXPECT_DOUBLE_EQ(on().db, 28);
    EXPECT_DOUBLE_EQ(on().wb, 20);
    EXPECT_DOUBLE_EQ(off().db, 11);
    EXPECT_DOUBLE_EQ(off().wb, 10);
    EXPECT_DOUBLE_EQ(coil().GetBarometer(), 90);
    EXPECT_THROW(doc->SetAirOn("warm"), InputError);
    EXPECT_THROW(doc->SetCalcMode(2), InputError);
}

TEST_F(CoilDocument, CoolingDutySolve) {
    EXPECT_EQ(doc->Solve(), csNone);
    EXPECT_TRUE(doc->Solved());
    EXPECT_DOUBLE_EQ(doc->DesignDuty(), coil().Qt);  // the design duty takes the result
    EXPECT_EQ(coil().GetModel(), "544 x 920  4r  12f  7c");
}

TEST_F(CoilDocument, CoilSizeSolve) {
    doc->SetCalcMode(cmCoilSize);
    doc->SetDesignDuty(35);
    EXPECT_EQ(doc->Solve(), csNone);
    EXPECT_EQ(doc->SizingState(), csNone);
    EXPECT_TRUE(doc->Solved());
    EXPECT_NEAR(coil().Qt, 35, 0.1);
    EXPECT_DOUBLE_EQ(doc->DesignDuty(), coil().Qt);
    EXPECT_NE(coil().GetModel(), "544 x 920  4r  12f  7c");
}

TEST_F(CoilDocument, CoilSizeThatCannotBeMetIsNotSolved) {
    doc->SetCalcMode(cmCoilSize);
    doc->SetDesignDuty(100000);  // beyond the size limits
    EXPECT_EQ(doc->Solve(), csDataError);
    EXPECT_EQ(doc->SizingState(), csDataError);
    EXPECT_EQ(coil().CalcState, csNone);  // the coil as left by the search is rated
    EXPECT_FALSE(doc->Solved());
    EXPECT_DOUBLE_EQ(doc->DesignDuty(), coil().Qt);
    EXPECT_LE(coil().GetHeight(), coil().MaxHeight);
}

TEST_F(CoilDocument, FailedSolveRaisesAndLeavesNotSolved) {
    coil().SetAirMassflow(0);
    EXPECT_THROW(doc->Solve(), DataError);
    EXPECT_FALSE(doc->Solved());
}

TEST_F(CoilDocument, TypicalConditions) {
    doc->SetBarometer(85);
    doc->SetAirOn("30/22");
    doc->SetFaceVelocity(3);
    doc->SetEvapTemp(2);
    doc->SetCalcMode(cmCoilSize);
    EXPECT_EQ(doc->SetTypicalConditions(), csNone);
    EXPECT_EQ(doc->CalcMode(), cmCoolingDuty);
    EXPECT_DOUBLE_EQ(doc->Barometer(), 101.325);
    EXPECT_DOUBLE_EQ(on().pa, 101.325);
    EXPECT_DOUBLE_EQ(on().db, 25);
    EXPECT_DOUBLE_EQ(on().wb, 17);
    EXPECT_DOUBLE_EQ(coil().AirFaceVelocity, 2.5);
    EXPECT_DOUBLE_EQ(doc->Refrigerant().t, 5.5);
    EXPECT_TRUE(doc->Solved());
    EXPECT_DOUBLE_EQ(doc->DesignDuty(), coil().Qt);
}

}  // namespace
}  // namespace ovrel::test
