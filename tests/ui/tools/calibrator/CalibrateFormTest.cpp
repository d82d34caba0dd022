// The Coil Calibrator window: the up-down steps by button and key, the result boxes, leaving a
// factor edit (the calibration file), Update, Reset, Accept and Cancel.
#include "ui/tools/calibrator/CalibrateForm.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <gmock/gmock.h>

#include <filesystem>
#include <functional>

#include "io/Format.h"
#include "tests/ui/tools/ToolsFixture.h"
#include "ui/grid/FmtEdit.h"
#include "ui/shell/MessageBoxes.h"
#include "ui/tools/ToolWidgets.h"

namespace ovrel::ui {
namespace {

using test::ToolsTest;
namespace fs = std::filesystem;

enum Row { kDuty, kHo, kHi, kAirDP, kFluidDP };

class CalibrateFormTest : public ToolsTest {
protected:
    void SetUp() override {
        ToolsTest::SetUp();
        file = dir / "data/ovrel.cal";
        form = std::make_unique<TCalibrateForm>();
        form->SetCalibrationFile(file);
        OpenForm();
    }
    void OpenForm() {
        form->SetFluidDPEnabled(true);
        form->Open(*doc);
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
    void Click(int row, bool up, int times = 1) {
        TSpinButton* spin = form->UpDown(row);
        for (int i = 0; i < times; ++i) QTest::mouseClick(up ? spin->UpButton() : spin->DownButton(), Qt::LeftButton);
    }
    void Type(int row, const QString& text, Qt::Key leave) {
        TCustomFmtEdit* edit = form->FactorEdit(row);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, leave);
    }
    QString Result(int row) const { return form->ResultBox(row)->text(); }
    QString Factor(int row) const { return form->FactorEdit(row)->text(); }
    void ClickButton(const char* name) { QTest::mouseClick(form->findChild<QWidget*>(name), Qt::LeftButton); }

    MessageScript script;
    std::string file;
    std::unique_ptr<TCalibrateForm> form;
};

TEST_F(CalibrateFormTest, StepsByTheUpDownsShowTheSolvedCoil) {
    EXPECT_EQ(form->StatusLabel()->text().toStdString(), coil().GetModel());
    const double qt = coil().Qt;
    Click(kDuty, true, 10);
    double expected = 1;
    for (int i = 0; i < 10; ++i) expected *= 1.0001;
    EXPECT_EQ(Factor(kDuty), "1.0010");
    EXPECT_DOUBLE_EQ(coil().DutyFactor, expected);  // the edit's text does not cut the factor
    // The figures are those of a solve on trial: the document's own coil is not solved.
    EXPECT_FALSE(doc->Solved());
    {
        const TCoilDocument::WorkingCopy trial = doc->TrialSolve();
        const TEvapCoil& t = trial.Coil();
        EXPECT_GT(t.Qt, qt);
        EXPECT_EQ(Result(kDuty).toStdString(), Format("%0.3f", t.Qt));
        EXPECT_EQ(Result(kHo).toStdString(), Format("%0.3f", t.Qs));
        EXPECT_EQ(Result(kHi).toStdString(), Format("%0.4g", t.Qs / t.Qt));
    }

    Click(kAirDP, false);
    EXPECT_EQ(Factor(kAirDP), "0.9990");
    EXPECT_EQ(Result(kAirDP).toStdString(), Format("%0.1f", doc->TrialSolve().Coil().AirDP()));
    EXPECT_FALSE(fs::exists(file));  // steps do not write the file
    // A step while a factor edit has the focus leaves it there (leaving the first edit for it
    // wrote the file).
    form->FactorEdit(kFluidDP)->setFocus();
    Click(kFluidDP, true);
    EXPECT_EQ(QApplication::focusWidget(), form->FactorEdit(kFluidDP));
    EXPECT_DOUBLE_EQ(coil().GetFluidDPFactor(), 1.001);
    EXPECT_EQ(Result(kFluidDP).toStdString(),
              Format("%0.1f", doc->TrialSolve().Coil().FluidPressureDrop()));
    EXPECT_EQ(ReadFactorsFile(file)[kDuty], expected);
    // The up-downs are for the mouse.
    EXPECT_EQ(form->UpDown(kDuty)->focusPolicy(), Qt::NoFocus);
    // The results are not in the tab order.
    EXPECT_EQ(form->ResultBox(kDuty)->focusPolicy(), Qt::NoFocus);
    form->SetFluidDPEnabled(false);
    EXPECT_FALSE(form->FactorEdit(kFluidDP)->isEnabled());
    EXPECT_FALSE(form->UpDown(kFluidDP)->isEnabled());
}

TEST_F(CalibrateFormTest, LeavingAFactorWritesTheFileEveryTime) {
    Type(kDuty, "1.05", Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), form->FactorEdit(kHo));  // Enter goes on
    EXPECT_EQ(ReadFactorsFile(file), (CalibrationFactors{1.05, 1, 1, 1, 1}));
    EXPECT_EQ(coil().DutyFactor, 1.05);
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::owner_write, fs::perms::none);
    // The second write replaces the read-only file.
    Type(kFluidDP, "0.9", Qt::Key_Tab);
    EXPECT_EQ(ReadFactorsFile(file), (CalibrationFactors{1.05, 1, 1, 1, 0.9}));
    // A stepped factor goes into the file at full precision with Update.
    Click(kHo, true);
    ClickButton("UpdateButton");
    EXPECT_EQ(ReadFactorsFile(file)[kHo], 1.0001);
    // A factor the coil refuses is said in the status line, and the edit takes it back.
    Type(kHi, "0", Qt::Key_Tab);
    EXPECT_EQ(Factor(kHi), "1.0000");
    EXPECT_THAT(form->StatusLabel()->text().toStdString(), ::testing::HasSubstr("factor"));
    EXPECT_TRUE(script.Asked().empty());
}

TEST_F(CalibrateFormTest, EnterAndArrowsGoFromFactorToFactor) {
    // What is typed goes on with its Enter; an untouched edit passes Enter on; Up goes back;
    // after the last factor Enter comes round to the first.
    const struct {
        const char* typed;  // nullptr: nothing typed
        Qt::Key key;
        int to;
    } steps[] = {
        {"1.05", Qt::Key_Return, kHo},     {"1.2", Qt::Key_Return, kHi},
        {nullptr, Qt::Key_Return, kAirDP}, {nullptr, Qt::Key_Down, kFluidDP},
        {nullptr, Qt::Key_Enter, kDuty},   {nullptr, Qt::Key_Up, kFluidDP},
        {"0.95", Qt::Key_Up, kAirDP},
    };
    form->FactorEdit(kDuty)->setFocus();
    for (const auto& s : steps) {
        auto* edit = qobject_cast<TCustomFmtEdit*>(QApplication::focusWidget());
        ASSERT_NE(edit, nullptr);
        if (s.typed != nullptr) {
            edit->selectAll();
            QTest::keyClicks(edit, s.typed);
        }
        QTest::keyClick(edit, s.key);
        EXPECT_EQ(QApplication::focusWidget(), form->FactorEdit(s.to)) << s.to;
    }
    EXPECT_EQ(coil().DutyFactor, 1.05);
    EXPECT_EQ(coil().hoFactor, 1.2);
    EXPECT_EQ(coil().hiFactor, 1);
    EXPECT_EQ(coil().GetFluidDPFactor(), 0.95);
    EXPECT_EQ(Factor(kHo), "1.2000");
}

TEST_F(CalibrateFormTest, ResetAcceptAndCancel) {
    Click(kDuty, true, 3);
    Click(kAirDP, false, 2);
    ClickButton("ResetButton");
    for (int row = 0; row < kFactorCount; ++row) EXPECT_EQ(Factor(row), "1.0000") << row;
    EXPECT_EQ(coil().DutyFactor, 1);
    EXPECT_EQ(coil().GetAirDPFactor(), 1);
    EXPECT_FALSE(fs::exists(file));  // Reset does not write
    ClickButton("AcceptButton");
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_FALSE(form->isVisible());

    // Cancel puts back the factors the coil had when the window opened, and the document is
    // as it was: not marked modified, whether anything was changed, typed or nothing at all.
    doc->SetFactor(DocInput::HoFactor, 1.0001);
    doc->SetModified(false);
    const struct {
        const char* what;
        std::function<void()> change;
        std::function<void()> cancel;
    } cases[] = {
        {"nothing", [] {}, [&] { ClickButton("CancelButton"); }},
        {"steps",
         [&] {
             Click(kHo, true);
             Click(kDuty, false);
         },
         [&] { ClickButton("CancelButton"); }},
        {"typed", [&] { Type(kAirDP, "1.3", Qt::Key_Return); }, [&] { form->close(); }},
        {"left typing",
         [&] {
             Type(kHi, "1.1", Qt::Key_Return);
             QTest::keyClicks(form->FactorEdit(kAirDP), "2");
         },
         [&] {
             QTest::keyClick(form->FactorEdit(kAirDP), Qt::Key_Escape);
             QTest::keyClick(form->FactorEdit(kAirDP), Qt::Key_Escape);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        OpenForm();
        c.change();
        EXPECT_FALSE(doc->Modified());  // the window's edits are on trial
        c.cancel();
        EXPECT_EQ(form->result(), QDialog::Rejected);
        EXPECT_FALSE(form->isVisible());
        EXPECT_EQ(coil().hoFactor, 1.0001);
        EXPECT_EQ(coil().DutyFactor, 1);
        EXPECT_EQ(coil().hiFactor, 1);
        EXPECT_EQ(coil().GetAirDPFactor(), 1);
        EXPECT_FALSE(doc->Modified());
    }
    // The next opening shows the coil's factors.
    OpenForm();
    EXPECT_EQ(Factor(kHo), "1.0001");
}

TEST_F(CalibrateFormTest, CancelLeavesASolvedDocumentSolved) {
    // The factors tried in the window leave the document not solved while it is open; Cancel
    // brings a document that was solved back to solved, with the figures of its own factors.
    const struct {
        const char* what;
        std::function<void()> change;
    } cases[] = {
        {"nothing", [] {}},
        {"steps", [&] { Click(kDuty, true, 4); }},
        {"typed", [&] { Type(kHo, "1.2", Qt::Key_Return); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        form->close();
        doc->Solve();
        doc->SetModified(false);
        ASSERT_TRUE(doc->Solved());
        const double qt = coil().Qt;
        OpenForm();
        c.change();
        ClickButton("CancelButton");
        EXPECT_EQ(form->result(), QDialog::Rejected);
        EXPECT_TRUE(doc->Solved());
        EXPECT_FALSE(doc->Modified());
        EXPECT_NEAR(coil().Qt, qt, 1e-6 * qt);  // solved again from its own factors
        EXPECT_EQ(coil().DutyFactor, 1);
        EXPECT_EQ(coil().hoFactor, 1);
    }
    // A document that was not solved stays so.
    form->close();
    doc->SetEvapTemp(6);
    ASSERT_FALSE(doc->Solved());
    OpenForm();
    Click(kDuty, true);
    ClickButton("CancelButton");
    EXPECT_FALSE(doc->Solved());
}

}  // namespace
}  // namespace ovrel::ui
