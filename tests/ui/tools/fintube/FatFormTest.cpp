// The Fin & Tube Editor window driven as a user drives it: typing and leaving the edits, the
// spin buttons and their keys, Accept, Cancel and the window's close, the summary as the view
// shows it, the auto-size links, and the coil maker and design settings windows it opens.
#include "ui/tools/fintube/FatForm.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QLabel>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTableView>
#include <QTimer>
#include <QToolButton>

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>

#include "io/Format.h"
#include "tests/ui/tools/ToolsFixture.h"
#include "ui/grid/FmtEdit.h"
#include "ui/shell/MessageBoxes.h"
#include "ui/tools/fintube/CircuitPictures.h"
#include "ui/tools/coilmaker/CoilMakerForm.h"
#include "ui/tools/designsettings/CoilSettingsForm.h"
#include "ui/tools/ToolWidgets.h"

namespace ovrel::ui {
namespace {

using test::ToolsTest;
using ::testing::StartsWith;
constexpr auto Up = SpinDirection::Up;
constexpr auto Down = SpinDirection::Down;

class FatFormTest : public ToolsTest {
protected:
    void SetUp() override {
        ToolsTest::SetUp();
        doc->Solve();
        form = std::make_unique<TFatForm>();
        OpenForm();
    }
    void OpenForm() {
        FatEditOptions options;
        // As the main window does: the document is told again and solved.
        options.Changed = [this] {
            ++changed;
            doc->GeometryChanged();
            doc->Solve();
        };
        form->Open(*doc, options);
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
    TCustomFmtEdit* Ed(FatEdit e) const { return form->Edit(e); }
    // Types a display-unit text into an edit and leaves it with the key.
    void Type(FatEdit e, const QString& text, Qt::Key leave = Qt::Key_Return) {
        TCustomFmtEdit* edit = Ed(e);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, leave);
    }
    // A base value as the edit's display unit shows it, to type.
    QString Display(FatEdit e, double base) const {
        return QString::number(Ed(e)->Offset() + Ed(e)->Factor() * base, 'g', 10);
    }
    void Click(FatSpinControl s, SpinDirection dir) {
        TSpinButton* spin = form->Spin(s);
        QTest::mouseClick(dir == Up ? spin->UpButton() : spin->DownButton(), Qt::LeftButton);
    }
    double Shown(FatEdit e) const { return *ValueNumber(Ed(e)->GetValue()); }
    // The colour of the summary line that starts with the text, as the view shows it.
    QString ItemColour(const QString& start) const {
        const QTextDocument* d = form->SummaryView()->document();
        for (QTextBlock b = d->begin(); b.isValid(); b = b.next()) {
            if (b.text().startsWith(start)) return b.begin().fragment().charFormat().foreground().color().name().toUpper();
        }
        return {};
    }
    bool HasItem(const QString& start) const { return !ItemColour(start).isEmpty(); }

    MessageScript script;
    std::unique_ptr<TFatForm> form;
    int changed = 0;
};

TEST_F(FatFormTest, ShowsTheCoilWithItsUnitsAndFormats) {
    const TFinAndTube& g = coil().Geometry;
    EXPECT_EQ(form->windowTitle().toStdString(), coil().GetModel());
    // A Metric session: the fin height in millimetres like the other lengths.
    EXPECT_EQ(Ed(FatEdit::FinHeight)->text(), QString::fromStdString(FormatFixed(g.fHeight() * 1000, 1)));
    EXPECT_EQ(Ed(FatEdit::FinnedLength)->text(), QString::fromStdString(FormatFixed(g.fLength() * 1000, 1)));
    EXPECT_EQ(Ed(FatEdit::FinPitch)->text(), QString::fromStdString(FormatFixed(25.4 / g.fpi(), 4)));
    EXPECT_EQ(Ed(FatEdit::DesignDuty)->text(), QString::fromStdString(FormatFixed(doc->DesignDuty(), 3)));
    EXPECT_EQ(Ed(FatEdit::FinHeight)->UnitsLabel()->text(), "mm");
    EXPECT_EQ(Ed(FatEdit::FinnedLength)->UnitsLabel()->text(), "mm");
    EXPECT_EQ(Ed(FatEdit::FinPitch)->UnitsLabel()->text(), "mm");
    EXPECT_EQ(form->MaterialList(FatMaterialList::Casing)->currentText(), "GI");
    EXPECT_EQ(form->MaterialList(FatMaterialList::Tube)->count(), 8);
    EXPECT_EQ(form->SerpentineLink()->text().toStdString(), form->Editor()->Controls().Serpentine);
    EXPECT_FALSE(form->KeepAirflowBox()->isChecked());
    EXPECT_EQ(form->StatusLabel()->text(), "");
    EXPECT_TRUE(HasItem("Face Area = "));
    // Every control a user reaches has its name.
    for (QWidget* w : form->findChildren<QWidget*>()) {
        if (w->focusPolicy() == Qt::NoFocus || !w->isVisibleTo(form.get())) continue;
        if (w->parentWidget() && w->parentWidget()->inherits("QTextBrowser")) continue;
        EXPECT_FALSE(w->accessibleName().isEmpty()) << w->objectName().toStdString();
    }
}

TEST_F(FatFormTest, SpinsByTheirButtons) {
    const double sy = coil().Geometry.Sy();
    const struct {
        const char* what;
        FatEdit edit;
        double typed;  // base units (the pitch in mm)
        FatSpinControl spin;
        SpinDirection dir;
        double shown;  // base units
    } cases[] = {
        {"height at 2 Sy stays", FatEdit::FinHeight, 2 * sy, FatSpinControl::FinHeight, Down, 2 * sy},
        {"height up a step", FatEdit::FinHeight, 2 * sy, FatSpinControl::FinHeight, Up, 4 * sy},
        {"length up", FatEdit::FinnedLength, 0.74, FatSpinControl::FinnedLength, Up, 0.8},
        {"rows 6 up", FatEdit::Rows, 6, FatSpinControl::Rows, Up, 8},
        {"rows 8 down", FatEdit::Rows, 8, FatSpinControl::Rows, Down, 6},
        {"rows 20 up stays", FatEdit::Rows, 20, FatSpinControl::Rows, Up, 20},
        {"density 12 up", FatEdit::FinDensity, 12, FatSpinControl::FinDensity, Up, 14},
        {"density 2 down stays", FatEdit::FinDensity, 2, FatSpinControl::FinDensity, Down, 2},
        {"pitch 2.5 up", FatEdit::FinPitch, 2.5, FatSpinControl::FinPitch, Up, 3},
        {"pitch 2.5 down", FatEdit::FinPitch, 2.5, FatSpinControl::FinPitch, Down, 2},
        {"pitch 1.05 down stays", FatEdit::FinPitch, 1.05, FatSpinControl::FinPitch, Down, 1.05},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Type(c.edit, Display(c.edit, c.typed));
        const int before = changed;
        Click(c.spin, c.dir);
        EXPECT_NEAR(Shown(c.edit), c.shown, 1e-4 * c.shown);
        EXPECT_EQ(changed, before + 1);  // the change runs even when the step is refused
    }
    EXPECT_DOUBLE_EQ(coil().GetFinsPerInch(), 25.4 / Shown(FatEdit::FinPitch));
    // The rows, density and pitch spins take the focus to their edit.
    Ed(FatEdit::FinnedLength)->setFocus();
    Click(FatSpinControl::Rows, Up);
    EXPECT_EQ(QApplication::focusWidget(), Ed(FatEdit::Rows));
}

TEST_F(FatFormTest, CircuitsOfAFourRowCoil24HighByButtonsAndKeys) {
    Type(FatEdit::FinHeight, Display(FatEdit::FinHeight, 24 * coil().Geometry.Sy()));
    Type(FatEdit::Rows, "4");
    ASSERT_EQ(coil().GetTubesHigh(), 24);
    Type(FatEdit::Circuits, "14");
    Click(FatSpinControl::Circuits, Up);
    EXPECT_EQ(Ed(FatEdit::Circuits)->text(), "16.0");
    Type(FatEdit::Circuits, "14");
    Click(FatSpinControl::Circuits, Down);
    EXPECT_EQ(Ed(FatEdit::Circuits)->text(), "12.0");
    EXPECT_EQ(coil().GetCircuits(), 12);
    EXPECT_EQ(form->SerpentineLink()->text().toStdString(), form->Editor()->Controls().Serpentine);

}

TEST_F(FatFormTest, EnterAndArrowsMoveBetweenControls) {
    const double sy = coil().Geometry.Sy();
    // Below two tube pitches: the editor holds the height there; Enter goes on to the next
    // edit and never closes the window.
    Type(FatEdit::FinHeight, Display(FatEdit::FinHeight, sy));
    EXPECT_EQ(QApplication::focusWidget(), Ed(FatEdit::FinnedLength));
    EXPECT_DOUBLE_EQ(coil().GetHeight(), 2 * sy);
    EXPECT_NEAR(Shown(FatEdit::FinHeight), 2 * sy, 1e-4);
    EXPECT_TRUE(form->isVisible());
    // Beyond the edit's range: not taken, a beep and the limit said in a box of the window;
    // the typed text stays and the focus with it, whether Enter or Down tries to leave.
    const double height = coil().GetHeight();
    Type(FatEdit::FinHeight, "50000");
    EXPECT_EQ(QApplication::focusWidget(), Ed(FatEdit::FinHeight));
    EXPECT_EQ(Ed(FatEdit::FinHeight)->text(), "50000");
    EXPECT_EQ(script.Beeps(), 1);
    ASSERT_EQ(script.Texts(), QStringList{"9144 mm is the upper limit"});
    EXPECT_EQ(script.Asked().back().kind, MessageKind::Information);
    QTest::qWait(10);  // the user's next key comes after the events of this one
    QTest::keyClick(Ed(FatEdit::FinHeight), Qt::Key_Down);
    QTest::qWait(10);
    EXPECT_EQ(QApplication::focusWidget(), Ed(FatEdit::FinHeight));
    EXPECT_EQ(Ed(FatEdit::FinHeight)->text(), "50000");
    EXPECT_EQ(script.Texts().size(), 2);
    EXPECT_EQ(coil().GetHeight(), height);
    // Corrected, it is taken and the keys go on.
    Type(FatEdit::FinHeight, Display(FatEdit::FinHeight, 1.2));
    EXPECT_EQ(QApplication::focusWidget(), Ed(FatEdit::FinnedLength));
    EXPECT_NEAR(coil().GetHeight(), 1.2, 1e-3);

    // The keys go from edit to edit past the maker button, the auto-size links and the spin
    // buttons, and on to the lists after the last edit.
    const struct {
        FatEdit from;
        Qt::Key key;
        QWidget* to;
    } moves[] = {
        {FatEdit::DesignDuty, Qt::Key_Return, Ed(FatEdit::FinHeight)},
        {FatEdit::FinHeight, Qt::Key_Down, Ed(FatEdit::FinnedLength)},
        {FatEdit::FinnedLength, Qt::Key_Up, Ed(FatEdit::FinHeight)},
        {FatEdit::FinHeight, Qt::Key_Up, Ed(FatEdit::DesignDuty)},
        {FatEdit::Rows, Qt::Key_Up, Ed(FatEdit::FinnedLength)},
        {FatEdit::FinDensity, Qt::Key_Enter, Ed(FatEdit::FinPitch)},
        {FatEdit::FinPitch, Qt::Key_Down, Ed(FatEdit::Circuits)},
        {FatEdit::Circuits, Qt::Key_Return, form->MaterialList(FatMaterialList::Tube)},
    };
    for (const auto& m : moves) {
        SCOPED_TRACE(Ed(m.from)->objectName().toStdString() + " " + std::to_string(m.key));
        const double height = coil().GetHeight();
        Ed(m.from)->setFocus();
        QTest::keyClick(Ed(m.from), m.key);
        EXPECT_EQ(QApplication::focusWidget(), m.to);
        EXPECT_EQ(coil().GetHeight(), height);  // no key steps a value
    }
    // A typed value goes on with its Enter and is taken.
    Type(FatEdit::Rows, "3");
    EXPECT_EQ(QApplication::focusWidget(), Ed(FatEdit::FinDensity));
    EXPECT_EQ(coil().GetRows(), 3);

    // The spin buttons are for the mouse; Tab reaches the links, and Enter or Space works them.
    for (int s = 0; s < 6; ++s) {
        TSpinButton* spin = form->Spin(static_cast<FatSpinControl>(s));
        EXPECT_EQ(spin->focusPolicy(), Qt::NoFocus);
        EXPECT_EQ(spin->UpButton()->focusPolicy(), Qt::NoFocus);
    }
    Ed(FatEdit::FinHeight)->setFocus();
    QTest::keyClick(Ed(FatEdit::FinHeight), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), form->AutoSizeLink(FatAutoSize::Length));
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Space}) {
        const int before = changed;
        QTest::keyClick(form->AutoSizeLink(FatAutoSize::Length), key);
        EXPECT_EQ(changed, before + 1) << key;
    }
    EXPECT_TRUE(form->isVisible());
}

TEST_F(FatFormTest, CancelRestoresGeometryAndAirflowExactlyAcceptKeeps) {
    const TModelRec record = coil().Geometry.ModelRecord();
    const double airflow = coil().InletAirflow, velocity = coil().AirFaceVelocity;
    auto change_everything = [&] {
        Click(FatSpinControl::FinHeight, Up);
        QTest::mouseClick(form->KeepAirflowBox(), Qt::LeftButton);
        Click(FatSpinControl::FinnedLength, Up);
        Click(FatSpinControl::Rows, Up);
        Click(FatSpinControl::FinPitch, Down);
        QComboBox* fins = form->MaterialList(FatMaterialList::Fin);
        fins->setFocus();
        QTest::keyClick(fins, Qt::Key_Down);
        QTest::mouseClick(form->AutoSizeLink(FatAutoSize::Length), Qt::LeftButton);
        Type(FatEdit::Circuits, "3", Qt::Key_Tab);
        ASSERT_NE(coil().Geometry.ModelRecord(), record);
        ASSERT_NE(coil().InletAirflow, airflow);
    };
    const struct {
        const char* how;
        std::function<void()> close;
    } closes[] = {
        {"Cancel button", [&] { QTest::mouseClick(form->findChild<QWidget*>("CancelButton"), Qt::LeftButton); }},
        {"Escape", [&] { QTest::keyClick(form->MaterialList(FatMaterialList::Tube), Qt::Key_Escape); }},
        {"window close", [&] { form->close(); }},
    };
    for (const auto& c : closes) {
        SCOPED_TRACE(c.how);
        OpenForm();
        change_everything();
        c.close();
        EXPECT_FALSE(form->isVisible());
        EXPECT_EQ(form->result(), QDialog::Rejected);
        EXPECT_EQ(coil().Geometry.ModelRecord(), record);
        EXPECT_EQ(coil().InletAirflow, airflow);
        EXPECT_EQ(coil().AirFaceVelocity, velocity);
    }

    OpenForm();
    change_everything();
    const TModelRec edited = coil().Geometry.ModelRecord();
    // A typed value is taken when Accept is clicked.
    Ed(FatEdit::Circuits)->setFocus();
    Ed(FatEdit::Circuits)->selectAll();
    QTest::keyClicks(Ed(FatEdit::Circuits), "2");
    QTest::mouseClick(form->findChild<QWidget*>("AcceptButton"), Qt::LeftButton);
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_EQ(coil().GetCircuits(), 2);
    EXPECT_EQ(coil().Geometry.Mf(), edited.Mf);
    EXPECT_EQ(coil().GetRows(), edited.Rows);
    EXPECT_NE(coil().Geometry.ModelRecord(), record);
}

TEST_F(FatFormTest, SummaryColoursInTheView) {
    const struct {
        double v;
        const char* colour;
    } cases[] = {{2.4, "#000000"}, {2.75, "#602820"}, {3.1, "#FF4500"}};
    for (const auto& c : cases) {
        doc->SetFaceVelocity(c.v);
        Type(FatEdit::Rows, "4");
        EXPECT_EQ(ItemColour("Air Vf = "), c.colour) << c.v;
    }
    // A dark theme: figures in range take its text colour, warnings keep theirs.
    QPalette dark = form->palette();
    dark.setColor(QPalette::Text, QColor(230, 230, 230));
    dark.setColor(QPalette::Base, QColor(30, 30, 32));
    form->setPalette(dark);
    EXPECT_EQ(ItemColour("Air Vf = "), "#FF4500");
    EXPECT_EQ(ItemColour("0 unlinked tubes"), "#E6E6E6");
    doc->SetFaceVelocity(2.0);
    Type(FatEdit::Rows, "4");
    EXPECT_EQ(ItemColour("Air Vf = "), "#E6E6E6");
}

TEST_F(FatFormTest, CircuitPictureOnTheSerpentineLink) {
    Type(FatEdit::Rows, "4");
    Type(FatEdit::Circuits, QString::number(coil().GetTubesHigh() / 2));  // 8 tubes a circuit
    QTest::mouseClick(form->SerpentineLink(), Qt::LeftButton);
    const QTextDocument* d = form->SummaryView()->document();
    const QTextCharFormat f = d->begin().begin().fragment().charFormat();
    ASSERT_TRUE(f.isImageFormat());
    EXPECT_EQ(f.toImageFormat().height(), 220);
    EXPECT_FALSE(d->resource(QTextDocument::ImageResource, QUrl(f.toImageFormat().name())).isNull());
    EXPECT_FALSE(HasItem("Face Area = "));
    Click(FatSpinControl::FinnedLength, Up);  // the next change brings the summary back
    EXPECT_TRUE(HasItem("Face Area = "));
}

TEST_F(FatFormTest, AutoSizeShowsAShortfallUntilTheNextChange) {
    Type(FatEdit::DesignDuty, "100000");
    EXPECT_EQ(form->Editor()->DesignDuty(), 100000);
    QTest::mouseClick(form->KeepAirflowBox(), Qt::LeftButton);
    for (const char* link : {"AutoFaceArea", "FinPitchLabel"}) {
        SCOPED_TRACE(link);
        QTest::mouseClick(form->findChild<QWidget*>(link), Qt::LeftButton);
        EXPECT_THAT(form->StatusLabel()->text().toStdString(), StartsWith("Duty not reached: "));
        EXPECT_NEAR(Shown(FatEdit::FinHeight), coil().GetHeight(), 1e-4);
        EXPECT_NEAR(Shown(FatEdit::FinDensity), coil().GetFinsPerInch(), 1e-4);
        Click(FatSpinControl::Rows, Up);
        EXPECT_EQ(form->StatusLabel()->text(), "");
    }
    // A sizing that reaches the duty says nothing.
    QTest::mouseClick(form->KeepAirflowBox(), Qt::LeftButton);
    Type(FatEdit::DesignDuty, QString::number(coil().Qt * 1.1));
    QTest::mouseClick(form->AutoSizeLink(FatAutoSize::FaceArea), Qt::LeftButton);
    EXPECT_EQ(form->StatusLabel()->text(), "");
    EXPECT_NEAR(coil().Qt, form->Editor()->DesignDuty(), 0.01 * coil().Qt);
}

TEST_F(FatFormTest, CoilMakerAndDesignSettingsWindowsThroughTheirButtons) {
    CoilMakers().LoadMaker(coil().Geometry.Mnf());
    const MakerModel chosen = CoilMakers().Models().back();
    bool edit_button_shown = true, maker_list_enabled = false;
    QTimer::singleShot(0, [&] {
        auto* maker = qobject_cast<TCoilMakerForm*>(QApplication::activeModalWidget());
        ASSERT_NE(maker, nullptr);
        edit_button_shown = maker->findChild<QWidget*>("SpeedButton1")->isVisible();
        maker_list_enabled = maker->MakerList()->isEnabled();
        maker->SelectRow(maker->ReportList()->model()->rowCount() - 1);
        QTest::mouseClick(maker->findChild<QWidget*>("AcceptButton"), Qt::LeftButton);
    });
    QTest::mouseClick(form->findChild<QWidget*>("MnfButton"), Qt::LeftButton);
    EXPECT_FALSE(edit_button_shown);
    EXPECT_TRUE(maker_list_enabled);
    EXPECT_EQ(coil().Geometry.ModelRecord().Model, chosen.Name);
    EXPECT_EQ(form->findChild<QLineEdit*>("TubeSizeEd")->text().toStdString(), chosen.Name);
    const double steps = coil().GetHeight() / (2 * chosen.Sy);
    EXPECT_NEAR(steps, std::round(steps), 1e-9);
    EXPECT_NEAR(Shown(FatEdit::FinHeight), coil().GetHeight(), 1e-4);

    // The settings button hands the coil to the design settings, which apply when closed.
    QTimer::singleShot(0, [&] {
        auto* settings = qobject_cast<TCoilSettingsForm*>(QApplication::activeModalWidget());
        ASSERT_EQ(settings, form->SettingsForm());
        TCustomFmtEdit* aspect = settings->FieldEdit(DesignField::Aspect);
        aspect->setFocus();
        aspect->selectAll();
        QTest::keyClicks(aspect, "2");
        settings->close();
    });
    QTest::mouseClick(form->findChild<QWidget*>("SettingsBtn"), Qt::LeftButton);
    EXPECT_EQ(coil().DesignAspect, 2);
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(script.Asked().empty());
}

TEST_F(FatFormTest, UnitChoicesFollowTheSessionExceptAPickedOne) {
    UnitSystemTable imperial;
    imperial.SetImperial();
    SetUnitSystemTable(&imperial);
    ApplyUnitSystem(Units());
    form->UnitSystemChanged();
    const char* shown[] = {"Btu/hr", "inch", "inch", "fpi", "Thou\""};
    const FatEdit edits[] = {FatEdit::DesignDuty, FatEdit::FinHeight, FatEdit::FinnedLength,
                             FatEdit::FinDensity, FatEdit::FinPitch};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(UnitName(FatEditOf(edits[i]).Units, Ed(edits[i])->UnitsValue()), shown[i]) << i;
    EXPECT_EQ(Ed(FatEdit::FinPitch)->UnitsLabel()->text(), "thou");  // as engineers write it

    // The user picks feet for the fin height on its label: the quantity keeps it when the
    // unit system changes (not on the Metric and Imperial commands).
    Ed(FatEdit::FinHeight)->SetUnitsValue(4);
    emit Ed(FatEdit::FinHeight)->UnitsEdited();
    EXPECT_TRUE(UnitSel("fat/height").Picked);
    UnitSystemTable metric;
    SetUnitSystemTable(&metric);
    ApplyUnitSystem(Units());
    form->UnitSystemChanged();
    EXPECT_EQ(Ed(FatEdit::FinHeight)->UnitsLabel()->text(), "ft");
    EXPECT_EQ(Ed(FatEdit::FinnedLength)->UnitsLabel()->text(), "mm");
    form->close();
    {
        TFatForm again;
        EXPECT_EQ(again.Edit(FatEdit::FinHeight)->UnitsLabel()->text(), "ft");
        EXPECT_EQ(again.Edit(FatEdit::DesignDuty)->UnitsLabel()->text(), "kW");
    }
    ClearPickedUnits(Units());
    ApplyUnitSystem(Units());
    TFatForm after;
    EXPECT_EQ(after.Edit(FatEdit::FinHeight)->UnitsLabel()->text(), "mm");
    SetUnitSystemTable(nullptr);
    Units().ResetDefaults();
}

TEST(FatEditUnits, EachEditTakesItsQuantitysSessionUnit) {
    struct Case {
        FatEdit edit;
        bool imperial;
        const char* unit;
    };
    const Case cases[] = {
        {FatEdit::DesignDuty, false, "kW"},      {FatEdit::DesignDuty, true, "Btu/hr"},
        {FatEdit::FinHeight, false, "mm"},       {FatEdit::FinHeight, true, "inch"},
        {FatEdit::FinnedLength, false, "mm"},    {FatEdit::FinnedLength, true, "inch"},
        {FatEdit::FinDensity, false, "fins/m"},  {FatEdit::FinDensity, true, "fpi"},
        {FatEdit::FinPitch, false, "mm"},        {FatEdit::FinPitch, true, "Thou\""},
    };
    for (const Case& c : cases) {
        UnitRegistry units;
        UnitSystemTable table;
        if (c.imperial) table.SetImperial();
        const FatEditDef& def = FatEditOf(c.edit);
        EXPECT_EQ(UnitName(def.Units, FatEditUnit(def, units, table)), c.unit)
            << def.Caption << (c.imperial ? " Imperial" : " Metric");
    }
    // A picked unit wins over the session's.
    UnitRegistry units;
    PickUnit(units.Get("fat/height"), 3);
    EXPECT_EQ(FatEditUnit(FatEditOf(FatEdit::FinHeight), units, UnitSystemTable()), 3);
}

TEST_F(FatFormTest, CancelWithNothingChangedLeavesTheDocumentAsItWas) {
    // A solved, saved document: the editor opened and closed without a change leaves it
    // unmodified and solved, and the main window is not told of a change.
    doc->SetModified(false);
    ASSERT_TRUE(doc->Solved());
    OpenForm();
    const int before = changed;
    QTest::mouseClick(form->findChild<QWidget*>("CancelButton"), Qt::LeftButton);
    EXPECT_EQ(form->result(), QDialog::Rejected);
    EXPECT_FALSE(doc->Modified());
    EXPECT_TRUE(doc->Solved());
    EXPECT_EQ(changed, before);

    // A change taken back by Cancel still puts the coil back and tells the window.
    OpenForm();
    const TModelRec record = coil().Geometry.ModelRecord();
    Click(FatSpinControl::Rows, Up);
    const int after_change = changed;
    QTest::mouseClick(form->findChild<QWidget*>("CancelButton"), Qt::LeftButton);
    EXPECT_EQ(coil().Geometry.ModelRecord(), record);
    EXPECT_EQ(changed, after_change + 1);
    EXPECT_TRUE(doc->Solved());
}

TEST_F(FatFormTest, TabOrderFollowsTheEntriesTopToBottom) {
    // The entry widgets (edits, lists, the check box) in the order Tab reaches them, from the
    // first edit round the window once.
    const auto is_entry = [](QWidget* w) {
        return qobject_cast<QLineEdit*>(w) != nullptr || qobject_cast<QComboBox*>(w) != nullptr ||
               qobject_cast<QCheckBox*>(w) != nullptr;
    };
    QList<QWidget*> entries;
    for (QWidget* w : form->findChildren<QWidget*>()) {
        if (is_entry(w) && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) &&
            w->window() == form.get())
            entries << w;
    }
    ASSERT_GE(entries.size(), 11);
    // Their visual order: top to bottom, then left to right.
    QList<QWidget*> visual = entries;
    std::sort(visual.begin(), visual.end(), [this](QWidget* a, QWidget* b) {
        const QPoint pa = a->mapTo(form.get(), QPoint(0, 0)), pb = b->mapTo(form.get(), QPoint(0, 0));
        const int ca = pa.y() + a->height() / 2, cb = pb.y() + b->height() / 2;
        if (std::abs(ca - cb) > std::min(a->height(), b->height()) / 2) return ca < cb;
        return pa.x() < pb.x();
    });
    QWidget* first = visual.front();
    first->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), first);
    QStringList walked{first->objectName()};
    for (int i = 0; i < 60; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* w = QApplication::focusWidget();
        if (w == first) break;
        if (entries.contains(w) && !walked.contains(w->objectName())) walked << w->objectName();
    }
    QStringList expected;
    for (QWidget* w : visual) expected << w->objectName();
    EXPECT_EQ(walked, expected);
    // Shift+Tab walks the same entries backwards.
    QStringList back{first->objectName()};
    for (int i = 0; i < 60; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QWidget* w = QApplication::focusWidget();
        if (w == first) break;
        if (entries.contains(w) && !back.contains(w->objectName())) back << w->objectName();
    }
    std::reverse(back.begin() + 1, back.end());
    EXPECT_EQ(back, expected);

    // A value typed after Tab lands in the edit that follows on the screen.
    Ed(FatEdit::FinnedLength)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(Ed(FatEdit::FinnedLength), Qt::Key_Tab);  // the Rows Deep link
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), Ed(FatEdit::Rows));
}

}  // namespace
}  // namespace ovrel::ui
