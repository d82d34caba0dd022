// The coil document: its defaults, the edit operations, the solve in both modes and the
// typical-conditions command.

#include "core/coil/CoilDocument.h"
#include "core/coil/DocumentCoilAccess.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "core/fluids/RefrigLib.h"
#include "core/geometry/CoilMakers.h"
#include "io/Error.h"
#include "io/Format.h"
#include "tests/ErrorText.h"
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
    EXPECT_EQ(doc->Refrigerant().RefrigerantName(), "R22");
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
    // A new barometer keeps the dry and wet bulbs of both states exactly.
    doc->SetBarometer(90);
    EXPECT_DOUBLE_EQ(doc->Barometer(), 90);
    EXPECT_DOUBLE_EQ(on().pa, 90);
    EXPECT_DOUBLE_EQ(off().pa, 90);
    EXPECT_EQ(on().db, 28.04);
    EXPECT_EQ(on().wb, 19.96);
    EXPECT_DOUBLE_EQ(off().db, 11);
    EXPECT_DOUBLE_EQ(off().wb, 10);
    EXPECT_DOUBLE_EQ(coil().GetBarometer(), 90);
    EXPECT_EQ(test::ErrorText<InputError>([&] { doc->SetAirOn("warm"); }),
              "'warm' is not a valid floating point value");
    EXPECT_EQ(test::ErrorText<InputError>([&] { doc->SetCalcMode(2); }),
              "calculation mode 2 is not 0 or 1");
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
    EXPECT_EQ(doc->DesignDuty(), 35);  // the duty sized for stays as entered
    EXPECT_NE(coil().GetModel(), "544 x 920  4r  12f  7c");
}

TEST_F(CoilDocument, CoilSizeThatCannotBeMetIsNotSolved) {
    doc->SetCalcMode(cmCoilSize);
    // Beyond the size limits: the largest duty the document takes on a coil kept small.
    coil().MaxHeight = coil().MaxLength = 0.5;
    doc->SetDesignDuty(500);
    EXPECT_EQ(doc->Solve(), csDataError);
    EXPECT_EQ(doc->SizingState(), csDataError);
    EXPECT_EQ(coil().CalcState, csNone);  // the coil as left by the search is rated
    EXPECT_FALSE(doc->Solved());
    EXPECT_EQ(doc->DesignDuty(), 500);
    EXPECT_LE(coil().GetHeight(), coil().MaxHeight);
}

// What the engineer sees of a solve, to the last bit.
struct Outcome {
    std::string model;
    double Qt, Qs, ADP, height, length, velocity;
    bool operator==(const Outcome&) const = default;
};
Outcome OutcomeOf(const TCoilDocument& d) {
    const TEvapCoil& c = d.Coil();
    return {c.GetModel(), c.Qt, c.Qs, c.ADP, c.GetHeight(), c.Geometry.fLength(), c.AirFaceVelocity};
}
std::ostream& operator<<(std::ostream& os, const Outcome& o) {
    return os << o.model << " Qt " << FormatRoundTrip(o.Qt) << " Qs " << FormatRoundTrip(o.Qs);
}

// The same inputs give the same coil and the same duties whatever the document did before:
// a result depends only on its inputs, in both modes. 80/67 degF air at 45 degF evaporating
// (as the window converts them) and 7 degC, sized for 20 kW.
TEST_F(CoilDocument, AResultDependsOnlyOnItsInputs) {
    const std::string air = "26.666666666666668/19.444444444444443";
    auto inputs = [&](TCoilDocument& d, std::uint8_t mode, double te) {
        d.SetAirOn(air);
        d.SetEvapTemp(te);
        d.SetDesignDuty(20);
        d.SetCalcMode(mode);
    };
    // The histories that change the coil's size count only where the size is worked out.
    const struct {
        const char* what;
        bool sizing_only;
        std::function<void(TCoilDocument&)> before;
    } histories[] = {
        {"solved once before", false, [](TCoilDocument& d) { d.Solve(); }},
        {"sized at the defaults first", true,
         [](TCoilDocument& d) {
             d.SetCalcMode(cmCoilSize);
             d.Solve();
         }},
        {"rated at other inputs first", false,
         [](TCoilDocument& d) {
             d.SetAirOn("30/24");
             d.SetEvapTemp(2);
             d.Solve();
         }},
        {"another designation of the same rows and fins", true,
         [](TCoilDocument& d) { ASSERT_TRUE(d.SetModel("700 x 1500 4r 12f 12c")); }},
        {"a barometer changed and put back", false,
         [&](TCoilDocument& d) {
             d.SetAirOn(air);
             d.SetBarometer(83.4);
             d.SetBarometer(101.325);
         }},
        {"start values a data file left", false,
         [](TCoilDocument& d) {
             d.Refrigerant().Flux = 40;
             DocumentCoilAccess::Coil(d).ADP = -5;
             DocumentCoilAccess::Coil(d).DutyPerAirflow = 33;
         }},
    };
    for (const std::uint8_t mode : {cmCoolingDuty, cmCoilSize}) {
        for (const double te : {7.222222222222222, 7.0}) {
            SCOPED_TRACE(testing::Message() << CalcModeName(mode) << " at " << te << " degC");
            TCoilDocument alone;
            inputs(alone, mode, te);
            ASSERT_EQ(alone.Solve(), csNone);
            const Outcome expected = OutcomeOf(alone);
            // Solving (or sizing) again with nothing changed gives the same bits.
            ASSERT_EQ(alone.Solve(), csNone);
            EXPECT_EQ(OutcomeOf(alone), expected) << "solved twice";
            for (const auto& h : histories) {
                if (h.sizing_only && mode != cmCoilSize) continue;
                TCoilDocument d;
                h.before(d);
                inputs(d, mode, te);
                ASSERT_EQ(d.Solve(), csNone) << h.what;
                EXPECT_EQ(OutcomeOf(d), expected) << h.what;
            }
        }
    }
}

// A change of pressure keeps the entered dry and wet bulbs exactly; the other properties
// follow the new pressure. 80/67 degF, then the barometer of a high town.
TEST_F(CoilDocument, ABarometerChangeKeepsTheEnteredBulbs) {
    doc->SetAirOn("26.666666666666668/19.444444444444443");
    doc->Solve();
    const MoistAirState on_before = on(), off_before = off();
    const double velocity = coil().AirFaceVelocity;
    for (const double kpa : {83.4, 70.0, 120.0, 101.325}) {
        SCOPED_TRACE(kpa);
        doc->SetBarometer(kpa);
        EXPECT_EQ(on().db, on_before.db);
        EXPECT_EQ(on().wb, on_before.wb);
        EXPECT_EQ(off().db, off_before.db);
        EXPECT_EQ(off().wb, off_before.wb);
        EXPECT_EQ(on().pa, kpa);
        EXPECT_EQ(off().pa, kpa);
        const MoistAirState expected = SetState(kpa, on_before.db, on_before.wb, kDbWb);
        EXPECT_EQ(on().wa, expected.wa);  // worked out at the new pressure
        EXPECT_EQ(on().ha, expected.ha);
        EXPECT_DOUBLE_EQ(coil().AirFaceVelocity, velocity);
    }
    EXPECT_EQ(on().wa, on_before.wa);  // back at the start: the same state
}

TEST_F(CoilDocument, FailedSolveRaisesAndLeavesNotSolved) {
    coil().SetAirMassflow(0);
    EXPECT_EQ(test::ErrorText<DataError>([&] { doc->Solve(); }),
              "Data Error: air-side j factor (zero airflow)");
    EXPECT_FALSE(doc->Solved());
}

// Inputs the solve cannot work out are refused in both modes before anything is computed (a
// duty factor that lifts the effectiveness above 1 after the solve), the design duty kept.
TEST_F(CoilDocument, SolveRefusesInputsItCannotWorkOut) {
    const struct {
        std::function<void()> edit;
        const char* message;
    } cases[] = {
        {[&] { doc->SetAirOn("10/8"); doc->SetEvapTemp(15); },
         "the evaporating temperature 15 degC is not below the entering dry bulb 10 degC"},
        {[&] { doc->SetAirOn("10/8"); doc->SetEvapTemp(10); },
         "the evaporating temperature 10 degC is not below the entering dry bulb 10 degC"},
        {[&] { doc->SetRefrigerant("R744"); doc->SetEvapTemp(-10); },
         "the condensing temperature 45 degC is at or above the critical temperature of R744 "
         "(30.9782 degC)"},
        {[&] { doc->SetEvapTemp(15); doc->SetCondensingTemp(10); },
         "the condensing temperature 10 degC is not above the evaporating temperature 15 degC"},
        // The sized coil's effectiveness differs from the rated one's (1.231).
        {[&] { doc->SetFactor(DocInput::DutyFactor, 2); },
         "the duty correction factor 2 makes the coil effectiveness 1.2"},
    };
    for (const std::uint8_t mode : {cmCoolingDuty, cmCoilSize}) {
        for (const auto& c : cases) {
            doc = std::make_unique<TCoilDocument>();
            doc->SetCalcMode(mode);
            doc->SetDesignDuty(30);
            c.edit();
            const std::string said = test::ErrorText<InputError>([&] { doc->Solve(); });
            EXPECT_TRUE(said.starts_with(c.message)) << said;
            EXPECT_FALSE(doc->Solved());
            EXPECT_DOUBLE_EQ(doc->DesignDuty(), 30);
        }
    }
    // A duty factor above 1 that keeps the effectiveness below it solves.
    doc = std::make_unique<TCoilDocument>();
    doc->SetFactor(DocInput::DutyFactor, 1.05);
    EXPECT_EQ(doc->Solve(), csNone);
    EXPECT_LT(coil().e, 1);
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

// Records what a document told it; may make an edit of its own from a notification.
struct Recorder : DocumentObserver {
    std::vector<InputSet> changes;
    std::vector<std::uint8_t> solves;
    std::vector<std::string> opened, saved;
    void InputsChanged(const TCoilDocument&, const InputSet& changed) override {
        changes.push_back(changed);
    }
    void Solved(const TCoilDocument&, std::uint8_t state) override { solves.push_back(state); }
    void FileOpened(const TCoilDocument&, const std::string& f) override { opened.push_back(f); }
    void FileSaved(const TCoilDocument&, const std::string& f) override { saved.push_back(f); }
};

TEST_F(CoilDocument, ObserversSeeEveryEdit) {
    Recorder grid, editor;
    doc->AddObserver(&grid);
    doc->AddObserver(&editor);
    doc->AddObserver(&grid);  // once only
    doc->SetAirVolume(1.2);
    ASSERT_EQ(grid.changes.size(), 1u);
    EXPECT_TRUE(grid.changes[0].test(static_cast<size_t>(DocInput::AirVolume)));
    EXPECT_TRUE(grid.changes[0].test(static_cast<size_t>(DocInput::FaceVelocity)));
    EXPECT_FALSE(grid.changes[0].test(static_cast<size_t>(DocInput::EvapTemp)));
    // What one editor changes, the others see.
    coil().SetRows(6);
    doc->GeometryChanged();
    EXPECT_EQ(grid.changes.size(), 2u);
    EXPECT_TRUE(grid.changes[1].test(static_cast<size_t>(DocInput::Model)));
    doc->Solve();
    EXPECT_EQ(editor.solves, std::vector<std::uint8_t>{csNone});
    doc->RemoveObserver(&editor);
    doc->SetSuperheat(6);
    EXPECT_EQ(grid.changes.size(), 3u);
    EXPECT_EQ(editor.changes.size(), 2u);
}

TEST_F(CoilDocument, ObserverMayRemoveItself) {
    struct Once : Recorder {
        TCoilDocument* doc = nullptr;
        void InputsChanged(const TCoilDocument& d, const InputSet& c) override {
            Recorder::InputsChanged(d, c);
            doc->RemoveObserver(this);
        }
    } once;
    Recorder other;
    once.doc = doc.get();
    doc->AddObserver(&once);
    doc->AddObserver(&other);
    doc->SetEvapTemp(4);
    doc->SetEvapTemp(3);
    EXPECT_EQ(once.changes.size(), 1u);
    EXPECT_EQ(other.changes.size(), 2u);
}

TEST_F(CoilDocument, EveryInputHasAnOperation) {
    doc->SetMaker("Typical");
    EXPECT_EQ(coil().GetModel(), "544 x 920  4r  12f  7c");  // the designation stays
    doc->SetSuperheat(5);
    doc->SetCondensingTemp(40);
    doc->SetSubcooling(3);
    doc->SetFactors({0.9, 1.1, 1.2, 0.8, 1.3});
    EXPECT_DOUBLE_EQ(coil().RefrigState->sh, 5);
    EXPECT_DOUBLE_EQ(coil().RefrigState->GetTc(), 40);
    EXPECT_DOUBLE_EQ(coil().RefrigState->sc, 3);
    const double factors[] = {coil().DutyFactor, coil().hoFactor, coil().hiFactor,
                              coil().GetAirDPFactor(), coil().GetFluidDPFactor()};
    const double expected[] = {0.9, 1.1, 1.2, 0.8, 1.3};
    for (size_t i = 0; i < kFactorInputs.size(); ++i) {
        EXPECT_DOUBLE_EQ(factors[i], expected[i]);
        EXPECT_DOUBLE_EQ(doc->Factor(kFactorInputs[i]), expected[i]);
    }
    EXPECT_TRUE(doc->Modified());
}

TEST_F(CoilDocument, OutOfRangeEditsAreRefusedAndChangeNothing) {
    const struct {
        std::function<void()> edit;
        const char* message;
    } cases[] = {
        {[&] { doc->SetBarometer(130); }, "barometric pressure 130 is outside 70...120 kPa"},
        {[&] { doc->SetAirVolume(0.05); }, "air volume flow 0.05 is outside 0.1...20 m3/s"},
        {[&] { doc->SetFaceVelocity(12); }, "face velocity 12 is outside 0.5...10 m/s"},
        {[&] { doc->SetEvapTemp(-41); }, "evaporating temperature -41 is outside -40...15 degC"},
        {[&] { doc->SetSuperheat(-1); }, "superheat -1 is outside 0...100 K"},
        {[&] { doc->SetDesignDuty(0); }, "design duty 0 is outside 0.1...500 kW"},
        {[&] {
             doc->SetFactors({1, 1, 0, 1, 1});
         },
         "refrigerant-side coefficient factor 0 is not above 0"},
        {[&] { doc->SetAirOn("50/20"); },
         "entering air 50/20 is outside -30...45 degC for each of db and wb"},
        // A dry bulb alone takes the wet bulb of half saturation, here below the range.
        {[&] { doc->SetAirOn("-30"); },
         "entering air -30 gives -30/-30.3101 degC, outside -30...45 degC for each of db and wb"},
        {[&] { doc->SetRefrigerant("R9999"); }, "unknown refrigerant \"R9999\""},
        {[&] { doc->SetDBon(50); }, "entering dry bulb 50 is outside -30...45 degC"},
        {[&] { doc->SetDBon(10); },  // below the dew point: more vapour than the air holds
         "entering dry bulb 10 gives no valid air state (Wet Bulb > Dry Bulb °C...)"},
        {[&] { doc->SetWBon(-31); }, "entering wet bulb -31 is outside -30...45 degC"},
        {[&] { doc->SetWBon(40); },  // the dry bulb at the same humidity is too hot
         "entering wet bulb 40 gives 53.4392/40 degC, outside -30...45 degC for each of db and wb"},
        {[&] { doc->SetAirMassflow(30); },
         "air mass flow 30 kg/s is 25.6997 m3/s, outside 0.1...20 m3/s"},
        {[&] { doc->SetAirMassflow(std::nan("")); }, "air mass flow nan kg/s is not above 0"},
        // A flow in its own range that the coil's face cannot take.
        {[&] { doc->SetAirVolume(20); },
         "air volume flow 20 m3/s gives a face velocity of 39.9616 m/s on the coil's 0.50048 m2 "
         "face, outside 0.5...10 m/s"},
        {[&] { doc->SetAirMassflow(0.2); },
         "air mass flow 0.2 kg/s (0.171331 m3/s) gives a face velocity of 0.342334 m/s on the "
         "coil's 0.50048 m2 face, outside 0.5...10 m/s"},
        {[&] { doc->SetModelText(std::string(256, '4')); },
         "coil designation: longer than 255 bytes"},
        {[&] { doc->SetModelText("544 x 920\n4r"); },
         "coil designation: holds a control character"},
        {[&] { doc->SetModelText("544 x 920 \xff"); }, "coil designation: not UTF-8 text"},
        {[&] { doc->SetMaker(" "); }, "coil maker: empty name"},
    };
    Recorder seen;
    doc->AddObserver(&seen);
    for (const auto& c : cases) {
        try {
            c.edit();
            ADD_FAILURE() << "no error: " << c.message;
        } catch (const InputError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
    EXPECT_TRUE(seen.changes.empty());
    EXPECT_FALSE(doc->Modified());
    EXPECT_DOUBLE_EQ(coil().hoFactor, 1);  // the factors before the bad one were kept too
    EXPECT_DOUBLE_EQ(doc->Barometer(), 101.325);
}

TEST_F(CoilDocument, EnteringAirAndMassFlowEdits) {
    doc->SetAirVolume(1.2);
    const double wa = on().wa, rh = on().rh;
    doc->SetDBon(27);
    EXPECT_DOUBLE_EQ(on().db, 27);
    EXPECT_DOUBLE_EQ(on().wa, wa);  // the moisture content stays
    EXPECT_NEAR(coil().InletAirflow, 1.2, 1e-12);  // and so does the airflow
    doc->SetAirOn("25/17");
    doc->SetWBon(19);
    EXPECT_DOUBLE_EQ(on().wb, 19);
    EXPECT_NEAR(on().rh, rh, 1e-9);  // the relative humidity stays: the dry bulb moved
    EXPECT_GT(on().db, 25.5);
    EXPECT_NEAR(coil().InletAirflow, 1.2, 1e-12);
    doc->SetAirMassflow(1.5);
    EXPECT_DOUBLE_EQ(coil().AirMassflow, 1.5);
    EXPECT_NEAR(coil().InletAirflow, 1.5 / DryAirDensity(on()), 1e-12);
    EXPECT_NEAR(coil().AirFaceVelocity * coil().FaceArea(), coil().InletAirflow, 1e-12);
}

TEST_F(CoilDocument, RejectedModelTextIsKeptWithTheOldSize) {
    const double area = coil().FaceArea();
    const std::string model = coil().GetModel();
    EXPECT_FALSE(doc->SetModelText("not a coil"));
    EXPECT_EQ(coil().GetModel(), "not a coil");
    EXPECT_FALSE(coil().ModelValid);
    EXPECT_DOUBLE_EQ(coil().FaceArea(), area);
    EXPECT_TRUE(doc->SetModelText(model));
    EXPECT_TRUE(coil().ModelValid);
    EXPECT_TRUE(doc->SetModelText("600 x 900 4r 10f 8c"));
    EXPECT_EQ(coil().GetModel(), "600 x 900  4r  10f  8c");
}

TEST_F(CoilDocument, UnmarkedEditsKeepTheModifiedFlag) {
    doc->Solve();
    {
        TCoilDocument::UnmarkedEdits unmarked(*doc);
        doc->SetEvapTemp(4);
        EXPECT_FALSE(doc->Modified());
        EXPECT_FALSE(doc->Solved());  // the result no longer belongs to the inputs
    }
    doc->SetEvapTemp(3);
    EXPECT_TRUE(doc->Modified());
    TCoilDocument::UnmarkedEdits unmarked(*doc);
    doc->SetEvapTemp(2);
    EXPECT_TRUE(doc->Modified());  // an earlier edit of the user's stays marked
}

TEST_F(CoilDocument, RefrigerantInputsSuitTheRefrigerant) {
    const struct {
        const char* refrigerant;
        double te, tc;
        const char* problem;
    } cases[] = {
        {"R22", 6, 45, ""},
        {"R744", -10, 25, ""},
        {"R744", 6, 45,
         "the condensing temperature 45 degC is at or above the critical temperature of R744 "
         "(30.9782 degC)"},
        {"R134a", 6, 6,
         "the condensing temperature 6 degC is not above the evaporating temperature 6 degC"},
    };
    for (const auto& c : cases) {
        doc->SetRefrigerant(c.refrigerant);
        doc->SetEvapTemp(c.te);
        doc->SetCondensingTemp(c.tc);
        EXPECT_EQ(doc->RefrigerantInputProblem(), c.problem) << c.refrigerant;
    }
}

// A script's air text: taken as it stands, as SetAirOn takes it, or refused with what the
// reading would change, the document unchanged.
TEST_F(CoilDocument, SetAirOnExactTakesATextAsItStandsOrRefusesIt) {
    for (const char* text : {"27/19", "24", "30/22.5"}) {
        SCOPED_TRACE(text);
        TCoilDocument lenient, exact;
        lenient.SetAirOn(text);
        exact.SetAirOnExact(text);
        EXPECT_EQ(std::memcmp(&exact.OnCoilAir(), &lenient.OnCoilAir(), sizeof(MoistAirState)), 0);
        EXPECT_EQ(exact.Coil().AirFaceVelocity, lenient.Coil().AirFaceVelocity);
        EXPECT_FALSE(exact.Solved());
    }
    const MoistAirState before = doc->OnCoilAir();
    EXPECT_EQ(test::ErrorText<InputError>([&] { doc->SetAirOnExact("24/30"); }),
              "24/30: the wet bulb 30 degC is above the dry bulb 24 degC");
    EXPECT_EQ(test::ErrorText<InputError>([&] { doc->SetAirOnExact("44/50"); }),
              "44/50: the wet bulb 50 degC is above the dry bulb 44 degC");
    EXPECT_EQ(test::ErrorText<InputError>([&] { doc->SetAirOnExact("50/20"); }),
              test::ErrorText<InputError>([&] { doc->SetAirOn("50/20"); }));  // the range
    EXPECT_THROW(doc->SetAirOnExact("warm"), InputError);
    EXPECT_EQ(std::memcmp(&doc->OnCoilAir(), &before, sizeof before), 0);
}

// Everything a rating reports, bit for bit.
std::vector<double> RatingOf(TCoilDocument& d) {
    d.Solve();
    TEvapCoil& c = DocumentCoilAccess::Coil(d);
    const MoistAirState& off = d.OffCoilAir();
    return {static_cast<double>(c.CalcState), c.Qt, c.Qs, c.ADP, c.BypassFactor, c.ho, c.hi, c.Uo,
            off.db, off.wb, off.wa, off.ha, d.Refrigerant().m, d.Refrigerant().hfg,
            c.InletAirflow, c.AirFaceVelocity, c.AirDP(), c.FluidPressureDrop(), c.RefrigState->Vr,
            static_cast<double>(c.PipeConnection()), c.CondensateRate()};
}

bool SameBits(const std::vector<double>& a, const std::vector<double>& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0;
}

struct CountingObserver : DocumentObserver {
    int told = 0;
    void InputsChanged(const TCoilDocument&, const InputSet&) override { ++told; }
    void Solved(const TCoilDocument&, std::uint8_t) override { ++told; }
};

// A prototype document per maker, model and refrigerant, copied for each case: the copy rates
// exactly as a document built for the case, shares no changing state with its prototype and
// has no observers.
TEST_F(CoilDocument, ACopyRatesExactlyLikeAFreshlyBuiltDocument) {
    SetCoilMakersFiles("", std::string(OVREL_SOURCE_DATA_DIR) + "/Common Files/CoilMakers.xml");
    InstallCoilMakers();
    struct Case {
        const char *maker, *model, *refrigerant, *air;
        double velocity, te;
    } cases[] = {
        {"Typical", "544 920 4r 12f 7c", "R22", "27/19", 2.5, 6},
        {"Dorvane", "305 x 610 2r 8f 2c", "R134a", "24/17", 1.8, 2},
        {"ZQ", "1000 2000 6r 14f 20c", "R410A", "30/22", 3.1, -3},
        {"PLM", "600 x 900 8r 10f 8c", "R717", "25", 2.0, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.maker);
        CoilDocumentDefaults d;
        d.CoilMaker = k.maker;
        d.CoilModel = k.model;
        d.RNumber = k.refrigerant;
        TCoilDocument prototype(d);
        CountingObserver recorder;
        prototype.AddObserver(&recorder);
        const std::vector<double> prototype_rating = [&] {
            TCoilDocument probe(prototype);
            return RatingOf(probe);
        }();
        const auto edit = [&](TCoilDocument& doc) {
            doc.SetAirOn(k.air);
            doc.SetFaceVelocity(k.velocity);
            doc.SetEvapTemp(k.te);
        };
        TCoilDocument fresh(d);
        edit(fresh);
        TCoilDocument copy(prototype);
        edit(copy);
        const std::vector<double> expected = RatingOf(fresh);
        EXPECT_TRUE(SameBits(RatingOf(copy), expected));
        EXPECT_EQ(copy.Coil().GetModel(), fresh.Coil().GetModel());
        EXPECT_FALSE(SameBits(expected, prototype_rating));  // the edits changed the rating

        // The copy works on its own air, refrigerant and state; the prototype is untouched
        // and was told nothing.
        EXPECT_EQ(copy.Coil().AirOn, &copy.OnCoilAir());
        EXPECT_EQ(copy.Coil().AirOff, &copy.OffCoilAir());
        EXPECT_EQ(copy.Coil().RefrigState->Fluid, &copy.Refrigerant());
        EXPECT_NE(copy.Coil().RefrigState, prototype.Coil().RefrigState);
        EXPECT_EQ(prototype.Coil().AirOn, &prototype.OnCoilAir());
        EXPECT_EQ(recorder.told, 0);
        EXPECT_FALSE(prototype.Solved());
        TCoilDocument again(prototype);
        EXPECT_TRUE(SameBits(RatingOf(again), prototype_rating));
        // A solved document copies with its results.
        const TCoilDocument solved_copy(fresh);
        EXPECT_TRUE(solved_copy.Solved());
        EXPECT_EQ(solved_copy.Coil().Qt, fresh.Coil().Qt);
        prototype.RemoveObserver(&recorder);
    }
    SetMakerLookup(nullptr);
    const CoilMakersFiles files = DefaultCoilMakersFiles();
    SetCoilMakersFiles(files.user, files.installed);
}

}  // namespace
}  // namespace ovrel::test
