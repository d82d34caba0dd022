// The main window over the coil document: start-up with the stored defaults, the edit of every
// row, Solve in both modes, the report, files (save, reopen, overwrite, failed writes and
// reads), the close question, the unit systems, Copy to XML, the tool hooks and the window
// framework's plain rules. Answers to message boxes and file dialogs are scripted.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QLineEdit>
#include <QMenuBar>
#include <QTextEdit>
#include <QRegularExpression>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <filesystem>
#include <memory>

#include "core/coil/CoilReport.h"
#include "core/coil/DocumentFile.h"
#include "core/fluids/RefrigLib.h"
#include "core/geometry/CoilMakers.h"
#include "core/units/UnitSelections.h"
#include "io/Settings.h"
#include "tests/io/TempDir.h"
#include "tests/ui/shell/OwnSettings.h"
#include "ui/grid/EntryGrid.h"
#include "ui/shell/MessageBoxes.h"
#include "ui/shell/OvrelForm.h"
#include "ui/shell/PropertiesForm.h"
#include "ui/shell/ReportForm.h"
#include "ui/shell/SetUnitsForm.h"
#include "ui/shell/WindowAlign.h"

namespace ovrel::ui {
namespace {

using ovrel::test::TempDir;

int Row(DocInput input) { return MainRowOf(input); }

class OvrelFormTest : public test::OwnSettingsTest {
protected:
    static void SetUpTestSuite() {
        OpenRefrigLib(std::string(OVREL_SOURCE_DATA_DIR) + "/Common Files/RefLib8.rdf");
    }
    void SetUp() override {
        test::OwnSettingsTest::SetUp();
        Units().ResetDefaults();
        RefrigLib().SelectRefrigerant("R22");
        SetCoilMakersFiles(Dir() / "user/CoilMakers.xml",
                           std::string(OVREL_SOURCE_DATA_DIR) + "/Common Files/CoilMakers.xml");
        InstallCoilMakers();
    }
    // A main window whose file dialogs answer from `chosen` (each dialog takes the next).
    std::unique_ptr<TOvrelForm> NewWindow(TSetUnitsForm* units = nullptr) {
        auto w = std::make_unique<TOvrelForm>(units);
        w->SetFileChooser([this](QWidget*, const FileDialogRequest& r) {
            dialogs.push_back(r);
            if (chosen.empty()) return QString();
            const QString c = chosen.front();
            chosen.erase(chosen.begin());
            return c;
        });
        return w;
    }
    // Commits a text into a row as the grid does after an edit.
    static void Commit(TOvrelForm& w, int row, const GridValue& value) {
        w.Grid()->SetValue(1, row, value);
        emit w.Grid()->OnDoSetData(1, row);
    }
    static QString Panel(const TOvrelForm& w, int i) { return w.PanelText(i); }
    QString File(const char* name) const { return QString::fromStdString(Dir() / name); }

    // Every message box of a test is answered from this script (its default button unless
    // the test queued another), so that no test can wait on a real one.
    MessageScript& Boxes() {
        boxes_.Clear();
        return boxes_;
    }

    std::vector<QString> chosen;
    std::vector<FileDialogRequest> dialogs;

private:
    MessageScript boxes_;
};

TEST_F(OvrelFormTest, StartsWithTheStoredDefaults) {
    Settings key = Settings::Program();
    key.WriteFloat("OvrelForm", "Pressure", 95.0);
    key.WriteString("OvrelForm", "AirOn", "27/19");
    key.WriteFloat("Default", "Suction", 4.5);
    key.WriteInteger("OvrelForm", "CalcMode", 1);
    auto w = NewWindow();
    TEntryGrid* g = w->Grid();
    EXPECT_EQ(w->objectName(), "OvrelForm");
    EXPECT_EQ(g->RowCount(), 10);
    EXPECT_EQ(g->Cell(0, 0), "Property");
    EXPECT_EQ(g->Cell(1, Row(DocInput::Model)), QString::fromStdString(w->Document().Coil().GetModel()));
    EXPECT_EQ(g->Cell(2, Row(DocInput::Model)), "Typical");
    EXPECT_EQ(g->Cell(1, Row(DocInput::Barometer)), "95.000");
    EXPECT_EQ(g->Cell(1, Row(DocInput::AirOn)), "27.0/19.0");
    EXPECT_EQ(g->Cell(1, Row(DocInput::Refrigerant)), "R22");
    EXPECT_EQ(g->Cell(1, Row(DocInput::EvapTemp)), "4.5");
    EXPECT_EQ(g->Cell(1, Row(DocInput::CalcMode)), "Coil Size");
    EXPECT_EQ(g->Cell(0, Row(DocInput::DesignDuty)), "Design Duty  ");
    // "Coil Size" mode: the model is worked out, the duty is typed.
    EXPECT_FALSE(g->RowEnabled(Row(DocInput::Model)));
    EXPECT_TRUE(g->RowEnabled(Row(DocInput::DesignDuty)));
    EXPECT_EQ(Panel(*w, 0), "Ready...");
    EXPECT_EQ(Panel(*w, 1), "Not Solved");
    EXPECT_EQ(Panel(*w, 2), "");
    EXPECT_TRUE(w->FileName().isEmpty());
}

TEST_F(OvrelFormTest, EveryRowEditsTheDocument) {
    auto w = NewWindow();
    TCoilDocument& doc = w->Document();
    struct Case {
        DocInput row;
        GridValue value;
        std::function<bool(TCoilDocument&)> took;
    };
    const std::vector<Case> cases = {
        {DocInput::Barometer, 90.0, [](TCoilDocument& d) { return d.Barometer() == 90.0; }},
        {DocInput::AirOn, std::string("27/19"), [](TCoilDocument& d) { return d.AirOnText() == "27.0/19.0"; }},
        {DocInput::AirVolume, 2.0, [](TCoilDocument& d) { return std::abs(d.Coil().InletAirflow - 2.0) < 1e-9; }},
        {DocInput::FaceVelocity, 2.0, [](TCoilDocument& d) { return d.Coil().AirFaceVelocity == 2.0; }},
        {DocInput::Refrigerant, static_cast<long long>(RefrigLib().SectionIndex("R134a")),
         [](TCoilDocument& d) { return d.Refrigerant().RefrigerantName() == "R134a"; }},
        {DocInput::EvapTemp, 3.0, [](TCoilDocument& d) { return d.Coil().RefrigState->GetTe() == 3.0; }},
        {DocInput::CalcMode, 1LL, [](TCoilDocument& d) { return d.CalcMode() == cmCoilSize; }},
        {DocInput::DesignDuty, 30.0, [](TCoilDocument& d) { return d.DesignDuty() == 30.0; }},
        {DocInput::Model, std::string("600 x 1000 3r 10f 8c"),
         [](TCoilDocument& d) { return d.Coil().GetModel().find("600") != std::string::npos; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Input(c.row).Caption);
        if (c.row == DocInput::Model) Commit(*w, Row(DocInput::CalcMode), 0LL);
        w->SetSaved(true);
        Commit(*w, Row(c.row), c.value);
        EXPECT_TRUE(c.took(doc));
        EXPECT_EQ(Panel(*w, 0), "Modified");
        EXPECT_EQ(Panel(*w, 1), "Not Solved");
        EXPECT_FALSE(w->Saved());
    }
    // The airflow rows follow each other; a new barometer keeps the air texts.
    Commit(*w, Row(DocInput::FaceVelocity), 2.5);
    EXPECT_EQ(w->Grid()->Cell(1, Row(DocInput::AirVolume)),
              QString::asprintf("%0.3f", doc.Coil().InletAirflow));
    Commit(*w, Row(DocInput::Barometer), 100.0);
    EXPECT_EQ(w->Grid()->Cell(1, Row(DocInput::AirOn)), "27.0/19.0");

    // A designation that does not read puts the previous one back without a word.
    const QString before = w->Grid()->Cell(1, Row(DocInput::Model));
    MessageScript& script = Boxes();
    Commit(*w, Row(DocInput::Model), std::string("no coil"));
    EXPECT_EQ(w->Grid()->Cell(1, Row(DocInput::Model)), before);
    EXPECT_TRUE(script.Texts().isEmpty());
    EXPECT_EQ(Settings::Program().ReadString("OvrelForm", "CoilModel", ""), doc.Coil().GetModel());
}

TEST_F(OvrelFormTest, ClosingWritesTheDefaultsOfTheNextStart) {
    {
        auto w = NewWindow();
        Commit(*w, Row(DocInput::Barometer), 97.5);
        Commit(*w, Row(DocInput::EvapTemp), 3.0);
        Commit(*w, Row(DocInput::Refrigerant), static_cast<long long>(RefrigLib().SectionIndex("R134a")));
        Commit(*w, Row(DocInput::FaceVelocity), 2.2);
        Boxes().Answer(QMessageBox::No);
        w->show();
        ASSERT_TRUE(w->close());
    }
    const Settings key = Settings::Program();
    EXPECT_EQ(key.ReadFloat("OvrelForm", "Pressure", 0), 97.5);
    EXPECT_EQ(key.ReadFloat("Default", "Suction", 0), 3.0);
    EXPECT_EQ(key.ReadString("Default", "RNumber", ""), "R134a");
    EXPECT_EQ(key.ReadString("OvrelForm", "AirOn", ""), "25.0000/17.0000");
    EXPECT_TRUE(key.ValueExists("OvrelForm", "Col1"));
    auto next = NewWindow();
    EXPECT_EQ(next->Grid()->Cell(1, Row(DocInput::Barometer)), "97.500");
    EXPECT_EQ(next->Grid()->Cell(1, Row(DocInput::Refrigerant)), "R134a");
    EXPECT_EQ(next->Document().Coil().AirFaceVelocity, 2.2);
    EXPECT_TRUE(next->FileName().isEmpty());  // the next start opens no file of its own
}

TEST_F(OvrelFormTest, EditsMadeElsewhereShowAtOnce) {
    auto w = NewWindow();
    w->Document().SetEvapTemp(2.0);
    EXPECT_EQ(w->Grid()->Cell(1, Row(DocInput::EvapTemp)), "2.0");
    EXPECT_EQ(Panel(*w, 0), "Modified");
    w->Document().SetFactor(DocInput::DutyFactor, 0.9);
    EXPECT_EQ(w->Grid()->Cell(0, Row(DocInput::DesignDuty)), QString::fromUtf8("Design Duty \u00a7"));
    w->Document().SetFactor(DocInput::DutyFactor, 1.1);
    EXPECT_EQ(w->Grid()->Cell(0, Row(DocInput::DesignDuty)), QString::fromUtf8("Design Duty \u00a7"));
    w->Document().SetFactor(DocInput::DutyFactor, 1.0);
    EXPECT_EQ(w->Grid()->Cell(0, Row(DocInput::DesignDuty)), "Design Duty  ");
}

TEST_F(OvrelFormTest, SolveInBothModesAndTheReport) {
    auto w = NewWindow();
    w->show();
    ASSERT_NE(w->ReportWindow(), nullptr);
    EXPECT_EQ(w->ReportWindow()->PlainText().trimmed(), "Not Solved");
    EXPECT_EQ(w->ReportWindow()->ReportTitle(), "Ovrel Report");

    // "Cooling Duty": the duty row takes the calculated duty.
    w->Action(TechAction::Solve)->trigger();
    EXPECT_EQ(Panel(*w, 1), "Solved...");
    const double qt = w->Document().Coil().Qt;
    EXPECT_GT(qt, 1.0);
    EXPECT_EQ(w->Grid()->Cell(1, Row(DocInput::DesignDuty)).toDouble(), QString::number(qt, 'f', 3).toDouble());
    const QString report = w->ReportWindow()->PlainText().trimmed();
    EXPECT_TRUE(report.startsWith("Evaporator Coil")) << report.toStdString();
    EXPECT_TRUE(report.contains("Total Duty")) << report.toStdString();
    EXPECT_TRUE(report.endsWith(w->ReportFooter())) << report.toStdString();

    // An edit makes it "Not Solved" again, in the status and the report.
    Commit(*w, Row(DocInput::EvapTemp), 5.0);
    EXPECT_EQ(Panel(*w, 1), "Not Solved");
    EXPECT_EQ(w->ReportWindow()->PlainText().trimmed(), "Not Solved");

    // "Coil Size": the coil is sized for the design duty.
    Commit(*w, Row(DocInput::CalcMode), 1LL);
    Commit(*w, Row(DocInput::DesignDuty), 40.0);
    const std::string model_before = w->Document().Coil().GetModel();
    w->Solve();
    EXPECT_EQ(Panel(*w, 1), "Solved...");
    EXPECT_NE(w->Document().Coil().GetModel(), model_before);
    EXPECT_NEAR(w->Document().Coil().Qt, 40.0, 0.5);
    EXPECT_EQ(w->Grid()->Cell(1, Row(DocInput::Model)), QString::fromStdString(w->Document().Coil().GetModel()));

    // "Typical Airconditioning Conditions" from "Coil Size" mode: back to rating, solved.
    w->SetTypicalConditions();
    EXPECT_EQ(w->Document().CalcMode(), cmCoolingDuty);
    EXPECT_TRUE(w->Grid()->RowEnabled(Row(DocInput::Model)));
    EXPECT_FALSE(w->Grid()->RowEnabled(Row(DocInput::DesignDuty)));
    EXPECT_EQ(w->Grid()->Cell(1, Row(DocInput::AirOn)), "25.0/17.0");
    EXPECT_EQ(Panel(*w, 1), "Solved...");

    // Copy puts the result text on the clipboard; View hides and shows the report.
    w->Action(TechAction::Copy)->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), QString::fromStdString(DataText(w->Document().Coil())));
    w->ToggleReport();
    EXPECT_TRUE(w->ReportWindow()->isVisible());
    w->ToggleReport();
    EXPECT_FALSE(w->ReportWindow()->isVisible());
    MessageScript& script = Boxes();
    script.Answer(QMessageBox::No);
    w->close();
}

TEST_F(OvrelFormTest, AnUnsolvableCoilSaysDataErrorAndKeepsTheDocument) {
    auto w = NewWindow();
    // A coil without airflow (no input row allows it) cannot be worked out.
    w->Document().Coil().SetAirMassflow(0);
    const QString model = w->Grid()->Cell(1, Row(DocInput::Model));
    w->Solve();
    EXPECT_EQ(Panel(*w, 1), "Data Error...");
    EXPECT_FALSE(w->Solved());
    EXPECT_EQ(w->Grid()->Cell(1, Row(DocInput::Model)), model);
    EXPECT_EQ(w->ReportWindow(), nullptr);
    Boxes().Answer(QMessageBox::No);
}

// Inputs the document refuses to solve: the Solve command says why in a box, a Solve that a
// program or a tool window asks for in the status bar only.
TEST_F(OvrelFormTest, SolveTellsWhyItRefusesTheInputs) {
    auto w = NewWindow();
    Commit(*w, Row(DocInput::AirOn), std::string("10/8"));
    Commit(*w, Row(DocInput::EvapTemp), 15.0);
    const QString why =
        QStringLiteral("the evaporating temperature 15 degC is not below the entering dry bulb 10 degC");
    MessageScript& script = Boxes();
    w->Action(TechAction::Solve)->trigger();
    EXPECT_EQ(Panel(*w, 1), "Data Error...");
    EXPECT_FALSE(w->Solved());
    EXPECT_EQ(script.Texts(), QStringList{why});
    script.Clear();
    w->Solve();
    EXPECT_TRUE(script.Asked().empty());
    EXPECT_EQ(Panel(*w, 2), why);
    EXPECT_EQ(Panel(*w, 1), "Data Error...");
    script.Answer(QMessageBox::No);
}

TEST_F(OvrelFormTest, DiagnosticsAndManufacturingReportShowInTheViewer) {
    auto w = NewWindow();
    QString shown;
    auto closeViewer = [&shown] {
        QTimer::singleShot(0, [&shown] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal == nullptr) return;
            if (auto* text = modal->findChild<QTextEdit*>()) shown = modal->windowTitle() + "\n" + text->toPlainText();
            modal->close();
        });
    };
    closeViewer();
    w->findChild<QAction*>("Diagnostics1")->trigger();
    EXPECT_TRUE(shown.startsWith("Diagnostics\n")) << shown.toStdString();
    EXPECT_EQ(Panel(*w, 1), "Solved...");  // solved first
    closeViewer();
    w->findChild<QAction*>("ViewCoilDetails")->trigger();
    EXPECT_TRUE(shown.startsWith("Manufacturing Report\n")) << shown.toStdString();
    EXPECT_GT(shown.size(), 100);
    // The row helpers' count check.
    MessageScript& script = Boxes();
    w->SetRowValues({1.0});
    EXPECT_EQ(script.Texts(), QStringList{"DataCount<>LineCount"});
    Boxes().Answer(QMessageBox::No);
}

TEST_F(OvrelFormTest, SaveReopenAndOverwrite) {
    auto w = NewWindow();
    Commit(*w, Row(DocInput::EvapTemp), 3.5);
    chosen = {File("coil")};
    ASSERT_TRUE(w->SaveAsCommand());
    const QString saved = File("coil.dqx");
    EXPECT_EQ(w->FileName(), saved);
    EXPECT_EQ(Panel(*w, 2), "coil.dqx");
    EXPECT_EQ(Panel(*w, 0), "Ready...");
    EXPECT_TRUE(w->Saved());
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_TRUE(dialogs[0].save);
    EXPECT_EQ(dialogs[0].filter, "Ovrel Data File (*.dqx)");
    EXPECT_EQ(w->RecentFiles().Files().front(), saved.toStdString());

    // Saving onto the file again asks first; No leaves it as it was.
    const std::string bytes = TempDir::Read(saved.toStdString());
    Commit(*w, Row(DocInput::EvapTemp), 4.0);
    {
        MessageScript& script = Boxes();
        script.Answer(QMessageBox::No);
        chosen = {saved};
        EXPECT_FALSE(w->SaveAsCommand());
        ASSERT_EQ(script.Texts().size(), 1);
        EXPECT_EQ(script.Texts()[0], "OK to overwrite " + saved + " ?");
    }
    EXPECT_EQ(TempDir::Read(saved.toStdString()), bytes);
    EXPECT_FALSE(w->Saved());

    // Another window opens the file through the Open command.
    auto other = NewWindow();
    chosen = {saved};
    other->OpenCommand();
    EXPECT_EQ(other->FileName(), saved);
    EXPECT_EQ(other->Grid()->Cell(1, Row(DocInput::EvapTemp)), "3.5");
    EXPECT_EQ(Panel(*other, 0), "Ready...");
    EXPECT_EQ(Panel(*other, 1), "Not Solved");
    EXPECT_TRUE(other->Saved());
}

TEST_F(OvrelFormTest, FilePropertiesGoIntoTheFile) {
    auto w = NewWindow();
    w->Solve();
    QTimer::singleShot(0, [] {
        auto* form = qobject_cast<TPropertiesForm*>(QApplication::activeModalWidget());
        if (form == nullptr) return;
        form->ProjectNameEdit()->setText("Cold store 3");
        form->accept();
    });
    w->findChild<QAction*>("FileProperties1")->trigger();
    EXPECT_EQ(w->FileProps().ProjectName, "Cold store 3");
    EXPECT_EQ(Panel(*w, 0), "Modified");  // to be saved again
    EXPECT_EQ(Panel(*w, 1), "Solved...");  // the results stand
    chosen = {File("props.dqx")};
    ASSERT_TRUE(w->SaveAsCommand());
    TCoilDocument reread;
    TFileProps props;
    SilentNotifier quiet;
    ASSERT_TRUE(OpenDocument(File("props.dqx").toStdString(), reread, props, quiet).Ok());
    EXPECT_EQ(props.ProjectName, "Cold store 3");
}

TEST_F(OvrelFormTest, CloseAsksOnlyForUnsavedWork) {
    struct Case {
        const char* what;
        bool named, edited;
        QMessageBox::StandardButton answer;
        bool closes;
    };
    const Case cases[] = {
        {"untouched", false, false, QMessageBox::NoButton, true},
        {"unnamed, cancel", false, true, QMessageBox::Cancel, false},
        {"unnamed, no", false, true, QMessageBox::No, true},
        {"named, cancel", true, true, QMessageBox::Cancel, false},
        {"named, no", true, true, QMessageBox::No, true},
        {"named, yes", true, true, QMessageBox::Yes, true},
    };
    const QString file = File("close.dqx");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(file.toStdString());
        auto w = NewWindow();
        if (c.named) {
            chosen = {file};
            ASSERT_TRUE(w->SaveAsCommand());
        }
        if (c.edited) Commit(*w, Row(DocInput::EvapTemp), 2.0);
        MessageScript& script = Boxes();
        if (c.answer != QMessageBox::NoButton) script.Answer(c.answer);
        w->show();
        EXPECT_EQ(w->close(), c.closes);
        if (c.answer == QMessageBox::NoButton) {
            EXPECT_TRUE(script.Texts().isEmpty());
            continue;
        }
        ASSERT_EQ(script.Texts().size(), 1);
        EXPECT_EQ(script.Texts()[0], (c.named ? "close.dqx" : "Untitled") + QString(" not saved.\rSave now?"));
        if (c.answer == QMessageBox::Yes) {
            TCoilDocument reread;
            TFileProps props;
            SilentNotifier quiet;
            ASSERT_TRUE(OpenDocument(file.toStdString(), reread, props, quiet).Ok());
            EXPECT_EQ(reread.Coil().RefrigState->GetTe(), 2.0);
        }
        if (!c.closes) {
            script.Answer(QMessageBox::No);
            w->close();
        }
    }
}

TEST_F(OvrelFormTest, UnnamedDocumentSavesThroughTheDialogOnClose) {
    auto w = NewWindow();
    Commit(*w, Row(DocInput::EvapTemp), 2.0);
    MessageScript& script = Boxes();
    script.Answer(QMessageBox::Yes);
    chosen = {File("fresh.dqx")};
    w->show();
    EXPECT_TRUE(w->close());
    EXPECT_TRUE(std::filesystem::exists(Dir() / "fresh.dqx"));
    // A dialog the user cancels keeps the window open.
    auto again = NewWindow();
    Commit(*again, Row(DocInput::EvapTemp), 2.0);
    script.Answer(QMessageBox::Yes);
    again->show();
    EXPECT_FALSE(again->close());
    script.Answer(QMessageBox::No);
    again->close();
}

TEST_F(OvrelFormTest, AFailedSaveKeepsTheDocumentModifiedUnderItsOldName) {
    auto w = NewWindow();
    chosen = {File("good.dqx")};
    ASSERT_TRUE(w->SaveAsCommand());
    Commit(*w, Row(DocInput::EvapTemp), 2.0);
    MessageScript& script = Boxes();
    const QString bad = File("no-such-folder/sub/x.dqx");
    std::filesystem::create_directories(Dir() / "no-such-folder");
    TempDir::Write(Dir() / "no-such-folder/sub", "a file where the folder should be");
    EXPECT_FALSE(w->SaveToFile(bad));
    ASSERT_EQ(script.Texts().size(), 1);
    EXPECT_TRUE(script.Texts()[0].contains("could not be saved")) << script.Texts()[0].toStdString();
    EXPECT_EQ(w->FileName(), File("good.dqx"));
    EXPECT_EQ(Panel(*w, 0), "Modified");
    EXPECT_FALSE(w->Saved());
    script.Answer(QMessageBox::No);
}

TEST_F(OvrelFormTest, AFailedReadLeavesTheOpenDocumentAsItWas) {
    // A whole file, then the same file broken off in the coil's values.
    TCoilDocument source;
    source.SetEvapTemp(1.5);
    TFileProps props;
    ASSERT_TRUE(SaveDocument(source, props, Dir() / "whole.dqx"));
    std::string text = TempDir::Read(Dir() / "whole.dqx");
    const auto cut = text.find("<ovrel");
    ASSERT_NE(cut, std::string::npos);
    TempDir::Write(Dir() / "broken.dqx", text.substr(0, cut + 200));
    TempDir::Write(Dir() / "garbage.dqx", "this is no data file at all");
    std::filesystem::create_directories(Dir() / "folder.dqx");

    for (const char* name : {"broken.dqx", "garbage.dqx", "folder.dqx"}) {
        SCOPED_TRACE(name);
        std::filesystem::remove(Dir() / "mine.dqx");
        auto w = NewWindow();
        chosen = {File("mine.dqx")};
        Commit(*w, Row(DocInput::Barometer), 92.0);
        ASSERT_TRUE(w->SaveAsCommand());
        Commit(*w, Row(DocInput::EvapTemp), 7.0);
        const std::string model = w->Document().Coil().GetModel();
        MessageScript& script = Boxes();
        script.Answer(QMessageBox::No);  // the save question before opening
        chosen = {File(name)};
        w->OpenCommand();
        ASSERT_EQ(script.Texts().size(), 2);  // the question, then what was wrong
        if (std::string(name) == "folder.dqx") {
            EXPECT_TRUE(script.Texts().back().endsWith(QStringLiteral("\" is a folder")))
                << script.Texts().back().toStdString();
        }
        EXPECT_EQ(w->Document().Coil().GetModel(), model);
        EXPECT_EQ(w->Document().Barometer(), 92.0);
        EXPECT_EQ(w->Document().Coil().RefrigState->GetTe(), 7.0);
        EXPECT_EQ(w->Grid()->Cell(1, Row(DocInput::EvapTemp)), "7.0");
        EXPECT_EQ(w->FileName(), File("mine.dqx"));
        EXPECT_EQ(Panel(*w, 0), "Modified");
        script.Answer(QMessageBox::No);
    }
}

TEST_F(OvrelFormTest, UnitSystemsSwitchEveryRow) {
    TSetUnitsForm units;
    auto w = NewWindow(&units);
    w->SetImperial();
    EXPECT_EQ(w->Grid()->Cell(2, Row(DocInput::AirOn)), QString::fromUtf8("°F"));
    EXPECT_EQ(w->Grid()->Cell(1, Row(DocInput::AirOn)), "77.0/62.6");
    EXPECT_EQ(UnitSel("air/t").Selected, w->Grid()->RowUnitsValue(Row(DocInput::AirOn)));
    EXPECT_EQ(w->Document().Barometer(), 101.325);  // values stay in base units
    w->SetMetric();
    EXPECT_EQ(w->Grid()->Cell(2, Row(DocInput::AirOn)), QString::fromUtf8("°C"));
    EXPECT_EQ(w->Grid()->Cell(1, Row(DocInput::Barometer)), "101.325");

    // A unit chosen in one row is remembered in the shared settings at close.
    w->Grid()->SetRowUnitsValue(Row(DocInput::AirVolume), 1);
    emit w->Grid()->OnAfterRightClick(Row(DocInput::AirVolume));
    EXPECT_EQ(UnitSel("air/vol_flow").Selected, 1);
    w->close();
    EXPECT_EQ(Settings::Shared().ReadInteger("Coils", "UnitsAirVol", -1), 1);
}

TEST_F(OvrelFormTest, AnImperialSessionReachesTheReportDiagnosticsAndXml) {
    TSetUnitsForm units;
    auto w = NewWindow(&units);
    w->SetImperial();
    w->show();
    w->Action(TechAction::Solve)->trigger();
    ASSERT_EQ(Panel(*w, 1), "Solved...");
    const QString report = w->ReportWindow()->PlainText();
    // Quantities without a grid row follow too: the condensate was left in g/s.
    EXPECT_TRUE(report.contains(QRegularExpression("Cond Rate\\s+[0-9.]+\\s+lb/hr"))) << report.toStdString();
    EXPECT_TRUE(report.contains("Btu/hr")) << report.toStdString();
    QString shown;
    QTimer::singleShot(0, [&shown] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr) return;
        if (auto* text = modal->findChild<QTextEdit*>()) shown = text->toPlainText();
        modal->close();
    });
    w->findChild<QAction*>("Diagnostics1")->trigger();
    EXPECT_TRUE(shown.contains(QString::fromUtf8("ft²"))) << shown.toStdString();
    EXPECT_FALSE(shown.contains(QString::fromUtf8(" m²"))) << shown.toStdString();
    // The grid shows the engineers' name; the XML text keeps the stored one.
    EXPECT_EQ(w->Grid()->Cell(2, Row(DocInput::Barometer)), "inHg");
    EXPECT_TRUE(w->XmlText().contains("<Barometer Units=\"InchHg\">")) << w->XmlText().toStdString();

    // A unit picked on a row stays through Customise Units, not through Metric.
    w->Grid()->SetRowUnitsValue(Row(DocInput::AirOn), 2);  // K
    emit w->Grid()->OnAfterRightClick(Row(DocInput::AirOn));
    EXPECT_TRUE(UnitSel("air/t").Picked);
    w->SetMetric();
    EXPECT_FALSE(UnitSel("air/t").Picked);
    EXPECT_EQ(UnitSel("general/cond_rate").UnitName, "g/s");
    EXPECT_EQ(UnitSel("fat/height").UnitName, "mm");
}

TEST_F(OvrelFormTest, AnImperialSessionStartsImperialWhateverUnitsTheLastRunLeft) {
    // Settings an earlier run left: the refrigerant temperature and the air on in °C.
    Settings shared = Settings::Shared();
    shared.WriteInteger("Coils", "UnitsRefrigTemp", 0);
    shared.WriteInteger("Coils", "UnitsAirOn", 0);
    TSetUnitsForm units;
    units.SetImperial();
    auto w = NewWindow(&units);
    EXPECT_EQ(UnitSel("ref/t").UnitName, "°F");
    EXPECT_EQ(w->Grid()->Cell(2, Row(DocInput::AirOn)), QString::fromUtf8("°F"));
    EXPECT_EQ(UnitSel("general/cond_rate").UnitName, "lb/hr");
    // A unit the user picked on a row is kept into the next run.
    w->Grid()->SetRowUnitsValue(Row(DocInput::AirOn), 2);  // K
    emit w->Grid()->OnAfterRightClick(Row(DocInput::AirOn));
    w->close();
    w.reset();
    auto again = NewWindow(&units);
    EXPECT_EQ(again->Grid()->Cell(2, Row(DocInput::AirOn)), "K");
    EXPECT_EQ(again->Grid()->Cell(2, Row(DocInput::EvapTemp)), QString::fromUtf8("°F"));
    ClearPickedUnits(Units());
}

TEST_F(OvrelFormTest, CopyToXmlNamesTheRootAfterTheModel) {
    Settings::Program().WriteString("OvrelForm", "CoilModel", "544 920 4r 12f 7c");
    auto w = NewWindow();
    w->Grid()->SetValue(1, Row(DocInput::Model), std::string("544 920 4r 12f 7c"));
    const QString xml = w->XmlText();
    EXPECT_TRUE(xml.startsWith("<?xml version=\"1.0\"?>\r\n<!DOCTYPE html PUBLIC")) << xml.toStdString();
    EXPECT_TRUE(xml.contains("\r\n<544_920_4r_12f_7c>\r\n")) << xml.toStdString();
    EXPECT_TRUE(xml.contains("  <Barometer Units=\"kPa\">101.325</Barometer>\r\n"));
    EXPECT_TRUE(xml.contains("  <Air_Volume Units=\"m³/s\">"));
    EXPECT_TRUE(xml.endsWith("</544_920_4r_12f_7c>"));
    QApplication::clipboard()->clear();
    w->findChild<QAction*>("CopytoXML1")->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), xml);
}

TEST_F(OvrelFormTest, ToolsComeThroughTheirHooks) {
    auto w = NewWindow();
    // Without a launcher the command says the tool comes later.
    w->findChild<QAction*>("CalibrateCoil1")->trigger();
    EXPECT_TRUE(Panel(*w, 2).endsWith("comes later")) << Panel(*w, 2).toStdString();
    GridValue v = std::string();
    EXPECT_EQ(w->EditCoilModel(v), mrCancel);

    // A fin and tube editor that changes the geometry through the document.
    int calls = 0;
    w->Tools().editCoilModel = [&](CoilWindowHost& host) {
        ++calls;
        host.Document().Coil().SetRows(6);
        host.Document().GeometryChanged();
        return true;
    };
    w->Tools().moistAirState = [&](CoilWindowHost& host) { host.ShowStatus("moist air"); };
    ASSERT_TRUE(w->Grid()->SetCurrentCell(1, Row(DocInput::Model)));
    EXPECT_TRUE(w->Grid()->RunPropertyEditor());
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(w->Grid()->Cell(1, Row(DocInput::Model)).contains("6r"));
    EXPECT_EQ(Panel(*w, 0), "Modified");
    // The editor's call-back after a change: the designation shows and the coil is solved.
    const double velocity = w->Document().Coil().AirFaceVelocity;
    w->Document().Coil().SetRows(3);
    w->FatEditorChanged();
    EXPECT_TRUE(w->Grid()->Cell(1, Row(DocInput::Model)).contains("3r"));
    EXPECT_EQ(w->Document().Coil().AirFaceVelocity, velocity);
    EXPECT_EQ(Panel(*w, 1), "Solved...");
    w->findChild<QAction*>("MoistAirState1")->trigger();
    EXPECT_EQ(Panel(*w, 2), "moist air");
    // Every command of the window is in the menu bar.
    QStringList menus;
    for (QAction* a : w->menuBar()->actions()) menus << a->text();
    EXPECT_EQ(menus, QStringList({"&File", "&Edit", "&Coil", "&Units", "&Help"}));
    MessageScript& script = Boxes();
    script.Answer(QMessageBox::No);
}

TEST_F(OvrelFormTest, ASizingIsWorkToKeep) {
    Settings::Program().WriteInteger("OvrelForm", "CalcMode", 1);
    auto w = NewWindow();
    ASSERT_EQ(Panel(*w, 0), "Ready...");
    w->Solve();
    ASSERT_EQ(Panel(*w, 1), "Solved...");
    EXPECT_EQ(Panel(*w, 0), "Modified");  // closing asks about the sized coil
    EXPECT_TRUE(w->Document().Modified());
    MessageScript& script = Boxes();
    script.Answer(QMessageBox::No);
    w->close();
    EXPECT_EQ(script.Asked().size(), 1u);
}

TEST_F(OvrelFormTest, AboutIsInTheHelpMenuThoughItHasNoButton) {
    auto w = NewWindow();
    w->show();
    auto* about = w->findChild<QAction*>("About1");
    ASSERT_NE(about, nullptr);
    EXPECT_TRUE(about->isVisible() && about->isEnabled());
    MessageScript& script = Boxes();
    about->trigger();
    ASSERT_EQ(script.Texts().size(), 1);
    EXPECT_TRUE(script.Texts().front().contains("evaporator coils"));
    // Status tips would cover the status panels while the pointer rests on a command.
    for (QAction* a : w->ToolBar()->actions()) EXPECT_TRUE(a->statusTip().isEmpty()) << a->text().toStdString();
    script.Answer(QMessageBox::No);
}

TEST_F(OvrelFormTest, ToolButtonsStandInOrderAndHiddenOnesTakeNoRoom) {
    auto w = NewWindow();
    w->show();
    QStringList shown;
    for (QAction* a : w->ToolBar()->actions())
        if (a->isVisible()) shown << a->iconText();
    EXPECT_EQ(shown, QStringList({"Open", "Save", "Copy", "Solve", "View", "Align", "Reset", "Help"}));
    EXPECT_EQ(w->Action(TechAction::Copy)->toolTip(), "Copy result to clipboard");
    EXPECT_EQ(w->Action(TechAction::Reset)->toolTip(), "Set Imperial or Metric Units");
    EXPECT_EQ(w->Action(TechAction::Solve)->shortcut(), QKeySequence(Qt::Key_F9));
    EXPECT_EQ(w->Action(TechAction::Copy)->shortcut(), QKeySequence("Ctrl+Shift+C"));
    // Align leaves the window wide enough that no button hides behind the overflow arrow.
    w->Align();
    QApplication::processEvents();
    auto* more = w->ToolBar()->findChild<QToolButton*>("qt_toolbar_ext_button");
    ASSERT_NE(more, nullptr);
    EXPECT_FALSE(more->isVisible()) << "window " << w->width() << " px, tool bar wants "
                                    << w->ToolBar()->sizeHint().width();
}

TEST(OvrelFormLogic, CommandLineFile) {
    TempDir dir;
    TempDir::Write(dir / "a-coil.dqx", "x");
    TempDir::Write(dir / "two words.dqx", "x");
    const QString prog = "ovrel";
    const QString hyphen = QString::fromStdString(dir / "a-coil.dqx");
    EXPECT_EQ(CommandLineFile({prog}), "");
    EXPECT_EQ(CommandLineFile({prog, "-x"}), "");
    EXPECT_EQ(CommandLineFile({prog, QString::fromStdString(dir / "missing.dqx")}), "");
    EXPECT_EQ(CommandLineFile({prog, hyphen}), hyphen);  // a hyphen inside a name is no switch
    EXPECT_EQ(CommandLineFile({prog, QString::fromStdString(dir / "two"), "words.dqx"}),
              QString::fromStdString(dir / "two words.dqx"));
}

TEST(OvrelFormLogic, AlignArithmetic) {
    EXPECT_EQ(AlignedColumnWidths({10, 10, 10}), (std::vector<int>{90, 75, 65}));
    EXPECT_EQ(AlignedColumnWidths({120, 100, 60}), (std::vector<int>{130, 125, 75}));
    AlignInput in;
    in.columns = {90, 126, 65};
    in.row_height = 17;
    in.row_count = 10;
    in.tool_bar = 30;
    in.status_bar = 20;
    in.frame_width = 8;
    in.frame_height = 30;
    AlignedSize s = AlignedWindowSize(in);
    EXPECT_EQ(s.height, 180 + 30 + 20 + 30 + 2 + 3);
    EXPECT_EQ(s.width, 90 + 126 + 65 + 3 + 8 + 3);
    EXPECT_FALSE(s.cut_off);
    in.row_count = 30;
    in.single_border = false;
    s = AlignedWindowSize(in);
    EXPECT_EQ(s.height, kAlignMaxHeight);
    EXPECT_TRUE(s.cut_off);
    EXPECT_EQ(s.width, 90 + 126 + 65 + 3 + 8 - 1 + kAlignScrollBar);
}

}  // namespace
}  // namespace ovrel::ui
