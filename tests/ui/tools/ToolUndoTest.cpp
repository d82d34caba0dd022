// Undo and redo over the main window: every change of the document's inputs, from a row of the
// window, a tool accepted through the window's hooks, or a sizing, is one step; undoing it
// puts every input back and, at the saved state, clears the modified mark; redoing makes the
// change again.

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>
#include <QUndoStack>

#include <functional>
#include <memory>
#include <string>

#include "core/coil/CoilDocument.h"
#include "core/fluids/RefrigLib.h"
#include "core/geometry/CoilMakers.h"
#include "core/units/UnitSelections.h"
#include "io/Format.h"
#include "io/Settings.h"
#include "tests/ui/shell/MainWindowFixture.h"
#include "ui/grid/EntryGrid.h"
#include "ui/shell/MessageBoxes.h"
#include "ui/shell/OvrelForm.h"
#include "ui/tools/calibrator/Calibration.h"
#include "ui/tools/designsettings/DesignSettings.h"
#include "ui/tools/fintube/FatEditor.h"

namespace ovrel::ui {
namespace {

// Every input of the document, the coil's geometry and airflow in full precision.
std::string Inputs(const TCoilDocument& d) {
    const TEvapCoil& c = d.Coil();
    const TModelRec r = c.Geometry.ModelRecord();
    std::string s;
    const auto add = [&s](const std::string& part) {
        s += part;
        s += '|';
    };
    add(c.GetModel());
    add(r.Mnf);
    add(r.Model);
    for (double v : {d.Barometer(), d.OnCoilAir().db, d.OnCoilAir().wb, c.AirMassflow,
                     c.RefrigState->GetTe(), d.DesignDuty(), r.fHeight, r.fLength, r.Rows, r.fpi,
                     r.Circ, c.DesignAspect, c.DesignRows, static_cast<double>(r.Mt),
                     static_cast<double>(r.Mf), static_cast<double>(r.Mc)})
        add(FormatRoundTrip(v));
    for (DocInput f : kFactorInputs) add(FormatRoundTrip(d.Factor(f)));
    add(d.Refrigerant().RefrigerantName());
    add(Format("%d", d.CalcMode()));
    add(c.UseFouling ? "fouling" : "clean");
    add(std::string(CalcMethodName(d.Method())));
    const detailed::DetailedSettings& m = d.DetailedSettings();
    add(Format("%d %d %d %d %d", m.Segments, static_cast<int>(m.Boiling), static_cast<int>(m.Friction),
               static_cast<int>(m.Saturation), m.Bends ? 1 : 0));
    return s;
}

class ToolUndoTest : public test::MainWindowTest {
public:
    void SetUp() override {
        test::MainWindowTest::SetUp();
        boxes_.Clear();
        w = std::make_unique<TOvrelForm>();
        // Each tool as its window does it when the user accepts it.
        CoilToolHooks& t = w->Tools();
        t.editCoilModel = [](CoilWindowHost& host) {
            FatEditor editor(host.Document());
            editor.SetChangeNotification([&host] { host.FatEditorChanged(); });
            editor.Activate();
            editor.ChangeRows(6);
            editor.ChangeFinnedLength(1.2);
            editor.ChangeMaterial(FatMaterialList::Fin, 1);
            return true;
        };
        t.designSettings = [](CoilWindowHost& host) {
            Settings key = Settings::Program();
            DesignSettingsValues v = LoadDesignSettings(key, host.Document().Coil());
            v.Aspect = 2.0;
            v.Rows = 5;
            v.UseFouling = !v.UseFouling;
            CloseDesignSettings(key, host.Document(), v);
            host.ShowData();
        };
        t.calibrate = [this](CoilWindowHost& host) {
            Calibrator c(host.Document(), Dir() / "calibration.dat");
            c.Activate();
            c.Step(0, true);
            c.Step(3, false);
            return true;
        };
        t.coilMaker = [](CoilWindowHost& host) {
            TModelRec rec = host.Document().Coil().Geometry.ModelRecord();
            rec.fHeight = 0.9;
            rec.Mt = 1;
            TakeMakerModel(host.Document(), rec);
        };
        t.editOnCoil = [](CoilWindowHost&, const std::string&) -> std::optional<std::string> {
            return std::string("28.0/20.0");
        };
        t.editMethodSettings = [](CoilWindowHost&, const detailed::DetailedSettings& now)
            -> std::optional<detailed::DetailedSettings> {
            detailed::DetailedSettings s = now;
            s.Segments = 24;
            s.Boiling = detailed::TBoiling::GungorWinterton;
            s.Bends = false;
            return s;
        };
        t.editBarometer = [](CoilWindowHost&, double, QPoint) -> std::optional<double> {
            return 92.5;  // a place picked in the pressure calculator's locations
        };
    }
    void TearDown() override {
        w.reset();
        test::OwnSettingsTest::TearDown();
    }
    TCoilDocument& Doc() { return w->Document(); }
    QUndoStack& Stack() { return *w->Undo().Stack(); }
    void Commit(DocInput input, const GridValue& value) {
        w->Grid()->SetValue(1, MainRowOf(input), value);
        emit w->Grid()->OnDoSetData(1, MainRowOf(input));
    }
    void CommitMethod(const GridValue& value) {
        w->Grid()->SetValue(1, kMethodRow, value);
        emit w->Grid()->OnDoSetData(1, kMethodRow);
    }
    void PropertyEditor(DocInput input) {
        ASSERT_TRUE(w->Grid()->SetCurrentCell(1, MainRowOf(input)));
        ASSERT_TRUE(w->Grid()->RunPropertyEditor());
    }
    void Trigger(const char* action) {
        QAction* a = w->findChild<QAction*>(QString::fromUtf8(action));
        ASSERT_NE(a, nullptr) << action;
        a->trigger();
    }

    std::unique_ptr<TOvrelForm> w;

private:
    MessageScript boxes_;
};

struct UndoCase {
    const char* name;
    std::function<void(ToolUndoTest&)> prepare;  // before the saved state, may be empty
    std::function<void(ToolUndoTest&)> change;
};

TEST_F(ToolUndoTest, EveryInputChangeIsOneStepUndoneAndRedone) {
    using T = ToolUndoTest;
    const UndoCase cases[] = {
        {"Coil Model row", {}, [](T& t) { t.Commit(DocInput::Model, GridValue(std::string("610 1220 6r 10f 8c"))); }},
        {"Barometer row", {}, [](T& t) { t.Commit(DocInput::Barometer, 90.0); }},
        {"On Coil row", {}, [](T& t) { t.Commit(DocInput::AirOn, GridValue(std::string("26/18"))); }},
        {"Air Volume row", {}, [](T& t) { t.Commit(DocInput::AirVolume, t.Doc().Coil().InletAirflow * 1.25); }},
        {"Face Velocity row", {}, [](T& t) { t.Commit(DocInput::FaceVelocity, 2.0); }},
        {"Refrigerant row", {}, [](T& t) {
             t.Commit(DocInput::Refrigerant, static_cast<long long>(t.Doc().Refrigerant().RefrigerantIndex() + 1));
         }},
        {"Evaporating temperature row", {}, [](T& t) { t.Commit(DocInput::EvapTemp, 3.0); }},
        {"Design Duty row", {}, [](T& t) { t.Commit(DocInput::DesignDuty, 31.5); }},
        {"Calculation mode row", {}, [](T& t) { t.Commit(DocInput::CalcMode, 1LL); }},
        {"Calculation Method row", {}, [](T& t) { t.CommitMethod(1LL); }},
        {"Calculation Method row back to Standard", [](T& t) { t.Doc().SetMethod(CalcMethod::Detailed); },
         [](T& t) { t.CommitMethod(0LL); }},
        {"method settings of the Calculation Method row", {}, [](T& t) {
             ASSERT_TRUE(t.w->Grid()->SetCurrentCell(1, kMethodRow));
             t.w->Grid()->RunPropertyEditor();
         }},
        {"fin and tube editor", {}, [](T& t) { t.PropertyEditor(DocInput::Model); }},
        {"design settings", {}, [](T& t) { t.Trigger("DesignSettings1"); }},
        {"calibrator", {}, [](T& t) { t.Trigger("CalibrateCoil1"); }},
        {"coil makers", {}, [](T& t) { t.Trigger("CoilMakers1"); }},
        {"moist air state of the On Coil row", {}, [](T& t) { t.PropertyEditor(DocInput::AirOn); }},
        {"pressure calculator of the Barometer row", {}, [](T& t) { t.PropertyEditor(DocInput::Barometer); }},
        {"typical conditions", {}, [](T& t) { t.Trigger("SetIdealFlows1"); }},
        {"sizing (Solve in Coil Size mode)",
         [](T& t) {
             t.Doc().SetCalcMode(cmCoilSize);
             t.Doc().SetDesignDuty(35);
         },
         [](T& t) { t.Trigger("SolveAction"); }},
    };
    for (const UndoCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        if (c.prepare) c.prepare(*this);
        ASSERT_TRUE(w->SaveToFile(QString::fromStdString(Dir() / "undo.xml")));
        ASSERT_FALSE(Doc().Modified());
        const int steps = Stack().count();
        const std::string saved = Inputs(Doc());

        c.change(*this);
        const std::string changed = Inputs(Doc());
        ASSERT_NE(changed, saved) << "the change changed nothing";
        EXPECT_EQ(Stack().count(), steps + 1) << "one step";
        EXPECT_TRUE(Doc().Modified());
        EXPECT_TRUE(w->isWindowModified());
        ASSERT_TRUE(w->UndoAction()->isEnabled());

        w->UndoAction()->trigger();
        EXPECT_EQ(Inputs(Doc()), saved);
        EXPECT_FALSE(Doc().Modified()) << "back at the saved state";
        EXPECT_FALSE(w->isWindowModified());
        EXPECT_FALSE(w->Modified());
        EXPECT_FALSE(Doc().Solved());
        EXPECT_EQ(w->Grid()->Cell(1, MainRowOf(DocInput::Model)).toStdString(), Doc().Coil().GetModel());
        EXPECT_EQ(w->UndoAction()->isEnabled(), steps > 0);

        ASSERT_TRUE(w->RedoAction()->isEnabled());
        w->RedoAction()->trigger();
        EXPECT_EQ(Inputs(Doc()), changed);
        EXPECT_TRUE(Doc().Modified());
        EXPECT_TRUE(w->isWindowModified());
        TearDown();
    }
}

TEST_F(ToolUndoTest, SavingMarksTheCleanStateAndOpeningOrNewClearsTheStack) {
    Commit(DocInput::Barometer, 95.0);
    Commit(DocInput::EvapTemp, 4.0);
    const std::string file = Dir() / "clean.xml";
    ASSERT_TRUE(w->SaveToFile(QString::fromStdString(file)));
    EXPECT_FALSE(Doc().Modified());
    Commit(DocInput::DesignDuty, 25.0);
    EXPECT_TRUE(w->isWindowModified());
    // Back to the saved state: not modified; one more step back: modified again.
    w->UndoAction()->trigger();
    EXPECT_FALSE(Doc().Modified());
    EXPECT_FALSE(w->isWindowModified());
    w->UndoAction()->trigger();
    EXPECT_DOUBLE_EQ(Doc().Coil().RefrigState->GetTe(), Input(DocInput::EvapTemp).Default);
    EXPECT_TRUE(Doc().Modified());
    EXPECT_TRUE(w->isWindowModified());
    w->RedoAction()->trigger();
    EXPECT_FALSE(Doc().Modified());
    EXPECT_EQ(Stack().count(), 3);

    w->OpenFile(QString::fromStdString(file));
    EXPECT_EQ(Stack().count(), 0);
    EXPECT_FALSE(w->UndoAction()->isEnabled());
    Commit(DocInput::DesignDuty, 27.0);
    EXPECT_EQ(Stack().count(), 1);
    Trigger("NewAction");
    EXPECT_EQ(Stack().count(), 0);
    // The new document is recorded too.
    const double te = Doc().Coil().RefrigState->GetTe();
    Commit(DocInput::EvapTemp, 2.0);
    EXPECT_EQ(Stack().count(), 1);
    w->UndoAction()->trigger();
    EXPECT_DOUBLE_EQ(Doc().Coil().RefrigState->GetTe(), te);
}

TEST_F(ToolUndoTest, ASolveIsNoStepAndAnUndoneSolveLeavesTheDocumentNotSolved) {
    Trigger("SolveAction");
    ASSERT_TRUE(Doc().Solved());
    EXPECT_EQ(Stack().count(), 0) << "rating changes no input";
    Commit(DocInput::EvapTemp, 4.0);
    Trigger("SolveAction");
    EXPECT_EQ(Stack().count(), 1);
    w->UndoAction()->trigger();
    EXPECT_FALSE(Doc().Solved());
    EXPECT_DOUBLE_EQ(Doc().Coil().RefrigState->GetTe(), Input(DocInput::EvapTemp).Default);
}

TEST_F(ToolUndoTest, TheWindowsMarksAreTheDocuments) {
    // The window keeps no copy: what the document says is what the window says.
    EXPECT_FALSE(w->Modified());
    Doc().SetModified(true);
    EXPECT_TRUE(w->Modified());
    EXPECT_FALSE(w->Saved());
    Trigger("SolveAction");
    EXPECT_TRUE(Doc().Solved());
    EXPECT_TRUE(w->Solved());
    EXPECT_EQ(w->Flags().SolveStateText(), kSolvedText);
    Doc().SetEvapTemp(4.0);  // an edit by another party (the automation object)
    EXPECT_FALSE(w->Solved());
    EXPECT_EQ(w->PanelText(1).toStdString(), kNotSolvedText);
    EXPECT_EQ(w->PanelText(0).toStdString(), kModifiedText);
}

TEST_F(ToolUndoTest, UndoAndRedoAreInTheEditMenuAndOnTheToolBar) {
    EXPECT_EQ(w->UndoAction()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));
    EXPECT_EQ(w->RedoAction()->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
    QMenu* edit = w->menuBar()->findChild<QMenu*>(QStringLiteral("EditMenu"));
    ASSERT_NE(edit, nullptr);
    EXPECT_TRUE(edit->actions().contains(w->UndoAction()));
    EXPECT_TRUE(edit->actions().contains(w->RedoAction()));
    for (const char* name : {"ButtonUndo", "ButtonRedo"}) {
        auto* button = w->ToolBar()->findChild<QToolButton*>(QString::fromUtf8(name));
        ASSERT_NE(button, nullptr) << name;
        EXPECT_FALSE(button->accessibleName().isEmpty());
    }
    Commit(DocInput::Barometer, 95.0);
    EXPECT_EQ(w->UndoAction()->toolTip(), QStringLiteral("Undo Edit Barometer"));
}

}  // namespace
}  // namespace ovrel::ui
