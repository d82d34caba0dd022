// The automation members on a coil document without the bus: what each member does to the
// document, which puts redraw the rows, the modified flag, the rejected model, the wet bulb
// put, Solve's answer whatever the solve ended with, and the calls while a window waits.

#include "automation/DxCoil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "automation/DxCoilObject.h"
#include "core/coil/CoilDocument.h"
#include "io/Error.h"
#include "tests/core/coil/CoilFixture.h"

namespace ovrel::test {
namespace {

using automation::TDxCoil;

// The main window's part: counts its row redraws and the document's notifications; its Solve
// command is the document's unless a test gives another.
class FakeHost : public automation::AutomationHost, public DocumentObserver {
public:
    explicit FakeHost(TCoilDocument& doc) : doc_(doc) { doc_.AddObserver(this); }
    ~FakeHost() override { doc_.RemoveObserver(this); }
    TCoilDocument& Document() override { return doc_; }
    void ShowData() override { ++show_data; }
    void Solve() override { solve ? solve() : void(doc_.Solve()); }
    void InputsChanged(const TCoilDocument&, const InputSet&) override { ++changes; }
    std::string ModalWindow() const override { return modal; }

    std::function<void()> solve;
    std::string modal;  // the title of a window that waits for the user
    int show_data = 0;
    int changes = 0;

private:
    TCoilDocument& doc_;
};

class DxCoil : public CoilTest {
protected:
    void SetUp() override {
        CoilTest::SetUp();
        host = std::make_unique<FakeHost>(*doc);
        dx = std::make_unique<TDxCoil>(*host);
    }
    std::unique_ptr<FakeHost> host;
    std::unique_ptr<TDxCoil> dx;
};

TEST_F(DxCoil, EveryPutReachesTheDocumentWithoutMarkingItModified) {
    const struct {
        const char* member;
        std::function<void()> put;
        std::function<bool()> took;
        bool shows_rows;
    } cases[] = {
        {"Model", [&] { dx->SetModel("600 x 900 4r 10f 8c"); },
         [&] {
             return dx->Model() == "600 x 900  4r  10f  8c" &&
                    std::abs(coil().FaceArea() - 0.54) < 1e-12;
         },
         true},
        {"DBon", [&] { dx->SetDBon(27); }, [&] { return dx->DBon() == 27 && on().db == 27; }, true},
        {"WBon", [&] { dx->SetWBon(18); }, [&] { return dx->WBon() == 18 && on().wb == 18; },
         false},
        {"InletAirflow", [&] { dx->SetInletAirflow(1.1); },
         [&] { return dx->InletAirflow() == 1.1 && coil().InletAirflow == 1.1; }, false},
        {"AirFaceVelocity", [&] { dx->SetAirFaceVelocity(2.2); },
         [&] { return dx->AirFaceVelocity() == 2.2 && coil().AirFaceVelocity == 2.2; }, false},
        {"EvapTemp", [&] { dx->SetEvapTemp(3); },
         [&] { return dx->EvapTemp() == 3 && coil().RefrigState->GetTe() == 3; }, false},
        {"AirMassflow", [&] { dx->SetAirMassflow(1.3); },
         [&] { return dx->AirMassflow() == 1.3 && coil().AirMassflow == 1.3; }, false},
    };
    for (const auto& c : cases) {
        doc->Solve();
        const int shown = host->show_data, changes = host->changes;
        c.put();
        EXPECT_TRUE(c.took()) << c.member;
        EXPECT_EQ(host->show_data - shown, c.shows_rows ? 1 : 0) << c.member;
        EXPECT_GT(host->changes, changes) << c.member << ": the window is told";
        EXPECT_FALSE(doc->Modified()) << c.member;
        EXPECT_FALSE(doc->Solved()) << c.member << ": the result is of the old inputs";
    }
}

TEST_F(DxCoil, ResultsAreTheCoilsAfterSolve) {
    dx->SetDBon(27);
    dx->SetWBon(19);
    const double duty = dx->Solve();
    EXPECT_EQ(dx->CalcState(), csNone);
    EXPECT_DOUBLE_EQ(duty, coil().Qt);
    EXPECT_DOUBLE_EQ(dx->Qt(), coil().Qt);
    EXPECT_DOUBLE_EQ(dx->Qs(), coil().Qs);
    EXPECT_GT(dx->Qt(), dx->Qs());
    EXPECT_DOUBLE_EQ(dx->DBo(), doc->OffCoilAir().db);
    EXPECT_DOUBLE_EQ(dx->WBo(), doc->OffCoilAir().wb);
    EXPECT_LT(dx->DBo(), dx->DBon());
    EXPECT_FALSE(doc->Modified());
}

TEST_F(DxCoil, RejectedModelIsKeptAsTextWithTheSizeAndResultsUnchanged) {
    dx->Solve();
    const double area = coil().FaceArea(), qt = dx->Qt(), qs = dx->Qs();
    const double airflow = dx->InletAirflow();
    EXPECT_NO_THROW(dx->SetModel("544 x"));
    EXPECT_EQ(dx->Model(), "544 x");
    EXPECT_FALSE(coil().ModelValid);
    EXPECT_DOUBLE_EQ(coil().FaceArea(), area);
    EXPECT_DOUBLE_EQ(dx->InletAirflow(), airflow);
    EXPECT_DOUBLE_EQ(dx->Qt(), qt);
    EXPECT_DOUBLE_EQ(dx->Qs(), qs);
    EXPECT_EQ(host->show_data, 1);
}

TEST_F(DxCoil, WetBulbPutKeepsTheRelativeHumidity) {
    const double rh = on().rh, db = dx->DBon();
    dx->SetWBon(18);
    EXPECT_DOUBLE_EQ(dx->WBon(), 18);
    EXPECT_NEAR(on().rh, rh, 1e-9);
    EXPECT_GT(dx->DBon(), db + 0.5);  // the dry bulb moved with it
}

TEST_F(DxCoil, RefusedPutRaisesTheDocumentsMessageAndChangesNothing) {
    const double db = dx->DBon();
    try {
        dx->SetDBon(50);
        FAIL() << "no error";
    } catch (const InputError& e) {
        EXPECT_STREQ(e.what(), "entering dry bulb 50 is outside -30...45 degC");
    }
    EXPECT_DOUBLE_EQ(dx->DBon(), db);
    EXPECT_EQ(host->show_data, 0);
    EXPECT_THROW(dx->SetEvapTemp(20), InputError);
    EXPECT_FALSE(doc->Modified());
}

TEST_F(DxCoil, WhileAWindowWaitsForTheUserPutsAreRefusedAndSolveLeavesTheCoil) {
    ASSERT_EQ(dx->Solve(), coil().Qt);
    const double duty = coil().Qt, db = dx->DBon();
    const std::string model = dx->Model();
    host->modal = "Fin and Tube Editor";
    const std::function<void()> puts[] = {
        [&] { dx->SetModel("600 x 900 4r 10f 8c"); }, [&] { dx->SetDBon(30); },
        [&] { dx->SetWBon(20); },          [&] { dx->SetInletAirflow(2); },
        [&] { dx->SetAirFaceVelocity(3); }, [&] { dx->SetEvapTemp(2); },
        [&] { dx->SetAirMassflow(1); },
    };
    for (const auto& put : puts) {
        try {
            put();
            ADD_FAILURE() << "a put went through";
        } catch (const automation::BusyError& e) {
            EXPECT_STREQ(e.what(), "The coil cannot be changed while the window \"Fin and Tube "
                                   "Editor\" is open; try again when it is closed");
            EXPECT_STREQ(automation::ErrorNameOf(e), "org.pellucor.Ovrel.Error.Busy");
        }
    }
    int solves = 0;
    host->solve = [&] { ++solves; };
    EXPECT_EQ(dx->Solve(), duty);
    EXPECT_EQ(solves, 0);
    EXPECT_EQ(host->changes, 0);
    EXPECT_EQ(dx->Model(), model);
    EXPECT_EQ(dx->DBon(), db);
    // Once the window has closed, the same put goes through.
    host->modal.clear();
    dx->SetDBon(30);
    EXPECT_DOUBLE_EQ(dx->DBon(), 30);
}

TEST_F(DxCoil, SolveAnswersTheDutyWhateverTheSolveEndedWith) {
    const struct {
        const char* name;
        std::function<void()> solve;
        double duty;  // 0: the coil's own result
        std::uint8_t state;
    } cases[] = {
        {"converged", nullptr, 0, csNone},
        {"pass limit", [&] { coil().Qt = 12.5, coil().CalcState = csCountOut; }, 12.5, csCountOut},
        {"failure escaping the window",
         [&] {
             coil().Qt = 7, coil().CalcState = csDataError;
             throw DataError("overflow");
         },
         7, csDataError},
    };
    for (const auto& c : cases) {
        host->solve = c.solve;
        double duty = 0;
        ASSERT_NO_THROW(duty = dx->Solve()) << c.name;
        EXPECT_DOUBLE_EQ(duty, c.duty != 0 ? c.duty : coil().Qt) << c.name;
        EXPECT_DOUBLE_EQ(duty, dx->Qt()) << c.name;
        EXPECT_EQ(dx->CalcState(), c.state) << c.name;
    }
}

}  // namespace
}  // namespace ovrel::test
