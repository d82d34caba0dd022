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
#include <QTest>
#include <QTextEdit>
#include <QRegularExpression>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTest>
#include <QMap>
#include <QMimeData>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QUrl>
#include <QUndoStack>

#include <filesystem>
#include <memory>

#include "core/coil/DocumentCoilAccess.h"
#include "core/coil/CoilReport.h"
#include "core/coil/DocumentFile.h"
#include "core/fluids/RefrigLib.h"
#include "core/geometry/CoilMakers.h"
#include "core/units/UnitSelections.h"
#include "io/Format.h"
#include "io/IniFile.h"
#include "io/Settings.h"
#include "tests/io/TempDir.h"
#include "tests/ui/shell/MainWindowFixture.h"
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

class OvrelFormTest : public test::MainWindowTest {
protected:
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
    EXPECT_EQ(g->RowCount(), 11);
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

// The kept defaults are read at once from the whole file, each as the settings read it: names without regard to case, a value cut at the settings' length, a name beyond the
// settings' list of a section's names not found.
TEST(DocumentDefaultTexts, ReadAsTheSettingsReadEachValue) {
    TempDir dir;
    TFolders folders;
    folders.SettingsFolder = dir / "config/";
    const Settings key("Software\\Pellucor\\ovrel", folders);
    std::string text = "[OvrelForm]\npressure = 99.5\nAirOn=" + std::string(3000, 'x') +
                       "\nCoilMaker=Acme\nhoFactor=1.2\n[Default]\n";
    for (int i = 0; i < 2000; ++i) text += Format("Filler%04d=1\n", i);
    text += "RNumber=R134a\n";
    TempDir::Write(key.FileName(), text);

    const std::vector<StoredSetting> read = ReadDocumentDefaultTexts(key);
    ASSERT_EQ(read.size(), 18u);
    for (const StoredSetting& v : read) {
        SCOPED_TRACE(v.section + "/" + v.name);
        EXPECT_EQ(v.exists, key.ValueExists(v.section, v.name));
        EXPECT_EQ(v.text, v.exists ? key.ReadString(v.section, v.name, "") : "");
    }
    auto find = [&](std::string_view name) {
        for (const StoredSetting& v : read)
            if (v.name == name) return v;
        ADD_FAILURE() << name;
        return StoredSetting{};
    };
    EXPECT_EQ(find("Pressure").text, "99.5");
    EXPECT_EQ(find("AirOn").text.size(), TIniFile::kMaxValueChars);
    EXPECT_EQ(find("hoFactor").text, "1.2");
    EXPECT_FALSE(find("CoilModel").exists);
    EXPECT_FALSE(find("RNumber").exists);
    EXPECT_EQ(read.front().section, "OvrelForm");
    EXPECT_EQ(read.back().section, "Default");
}

// What the next start takes as its defaults: a document kept (saved, on the question or
// before) gives its values; one the user discarded with No leaves the defaults as they were,
// the coil model and the calibration it stored while open included.
TEST_F(OvrelFormTest, ClosingWritesTheDefaultsOfTheNextStartOnlyForWorkKept) {
    struct Case {
        const char* what;
        QMessageBox::StandardButton answer;
        bool kept;
    };
    const Case cases[] = {
        {"saved on the question", QMessageBox::Yes, true},
        {"discarded", QMessageBox::No, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Settings::Program().EraseSection("OvrelForm");
        Settings::Program().EraseSection("Default");
        const std::string first_model = NewWindow()->Document().Coil().GetModel();
        {
            auto w = NewWindow();
            Commit(*w, Row(DocInput::Barometer), 97.5);
            Commit(*w, Row(DocInput::EvapTemp), 3.0);
            Commit(*w, Row(DocInput::Refrigerant), static_cast<long long>(RefrigLib().SectionIndex("R134a")));
            Commit(*w, Row(DocInput::FaceVelocity), 2.2);
            Commit(*w, Row(DocInput::Model), std::string("600 x 1000 3r 10f 8c"));
            Boxes().Answer(c.answer);
            chosen = {File("kept.dqx")};
            w->show();
            ASSERT_TRUE(w->close());
        }
        const Settings key = Settings::Program();
        EXPECT_TRUE(key.ValueExists("OvrelForm", "Col1"));  // the window's own settings are kept
        auto next = NewWindow();
        EXPECT_TRUE(next->FileName().isEmpty());  // the next start opens no file of its own
        if (c.kept) {
            EXPECT_EQ(key.ReadFloat("OvrelForm", "Pressure", 0), 97.5);
            EXPECT_EQ(key.ReadFloat("Default", "Suction", 0), 3.0);
            EXPECT_EQ(key.ReadString("Default", "RNumber", ""), "R134a");
            EXPECT_EQ(key.ReadString("OvrelForm", "AirOn", ""), "25.0000/17.0000");
            EXPECT_EQ(next->Grid()->Cell(1, Row(DocInput::Barometer)), "97.500");
            EXPECT_EQ(next->Grid()->Cell(1, Row(DocInput::Refrigerant)), "R134a");
            EXPECT_EQ(next->Document().Coil().AirFaceVelocity, 2.2);
            EXPECT_NE(next->Document().Coil().GetModel().find("600"), std::string::npos);
        } else {
            EXPECT_FALSE(key.ValueExists("OvrelForm", "Pressure"));
            EXPECT_EQ(next->Grid()->Cell(1, Row(DocInput::Barometer)), "101.325");
            EXPECT_EQ(next->Grid()->Cell(1, Row(DocInput::Refrigerant)), "R22");
            EXPECT_EQ(next->Grid()->Cell(1, Row(DocInput::EvapTemp)), "6.0");
            EXPECT_EQ(next->Document().Coil().AirFaceVelocity, 2.5);
            EXPECT_EQ(next->Document().Coil().GetModel(), first_model);
        }
    }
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
    EXPECT_EQ(QApplication::clipboard()->text(), QString::fromStdString(DataText(DocumentCoilAccess::Coil(w->Document()))));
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
    DocumentCoilAccess::Coil(w->Document()).SetAirMassflow(0);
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

// The box of a file that does not open says what was wrong in the program's words, then the
// file and the reason the reader gave.
TEST_F(OvrelFormTest, AnOpeningErrorNamesTheFileAndTheReason) {
    TCoilDocument source;
    ASSERT_TRUE(SaveDocument(source, TFileProps(), Dir() / "whole.dqx"));
    const std::string text = TempDir::Read(Dir() / "whole.dqx");
    // A state the reader refuses, as an older version could save it.
    const auto wbi = text.find("<wbi>");
    ASSERT_NE(wbi, std::string::npos);
    const auto end = text.find("</wbi>", wbi);
    TempDir::Write(Dir() / "cold.dqx", text.substr(0, wbi) + "<wbi>-30.310" + text.substr(end));
    std::filesystem::create_directories(Dir() / "folder.dqx");
    const std::string fixtures = std::string(OVREL_TEST_DATA_DIR) + "/documents/";
    const struct {
        std::string path;
        const char* before;  // the box's text: these words, the file, then the rest
        const char* after;
    } cases[] = {
        {Dir() / "cold.dqx", "Invalid file format...\nFile: ",
         "\nReason: \"wbi\": entering air temperature -30.31 is outside -30...45 degC"},
        {fixtures + "impossible_air.dqx", "Invalid file format...\nFile: ",
         "\nReason: the entering wet bulb 40 degC is above its dry bulb 20 degC"},
        {fixtures + "truncated_binary.dat", "Error reading file...\nFile: ",
         "\nReason: The file ends early: a string at byte 159 needs 7 bytes, 3 are left"},
        {Dir() / "folder.dqx", "\"", "\" is a folder"},  // this one named the file already
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        auto w = NewWindow();
        MessageScript& script = Boxes();
        w->OpenFile(QString::fromStdString(c.path));
        ASSERT_EQ(script.Texts().size(), 1);
        std::string expected = c.before;
        expected += c.path;
        expected += c.after;
        EXPECT_EQ(script.Texts().front().toStdString(), expected);
        EXPECT_TRUE(w->FileName().isEmpty());
    }
}

// A file that fails while it is read (as on a bad disk) is said so in a box, and the window
// keeps its document.
TEST_F(OvrelFormTest, AReadErrorIsShownAndTheDocumentKept) {
    auto w = NewWindow();
    Commit(*w, Row(DocInput::EvapTemp), 7.0);
    w->SetSaved(true);  // nothing to ask about before opening
    MessageScript& script = Boxes();
    chosen = {QStringLiteral("/proc/self/mem")};
    w->OpenCommand();
    EXPECT_EQ(script.Texts(), QStringList{"\"/proc/self/mem\" cannot be read: Input/output error"});
    EXPECT_EQ(w->Document().Coil().RefrigState->GetTe(), 7.0);
    EXPECT_NE(w->FileName(), QStringLiteral("/proc/self/mem"));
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

TEST_F(OvrelFormTest, ATypedValueOutsideItsRangeIsRefusedWithTheLimitInTheRowsUnit) {
    TSetUnitsForm units;
    auto w = NewWindow(&units);
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    TEntryGrid* grid = w->Grid();
    const int row = Row(DocInput::EvapTemp);
    const double te = w->Document().Coil().RefrigState->GetTe();
    const auto type_in = [&](const QString& text) {
        grid->setFocus();
        ASSERT_TRUE(grid->SetCurrentCell(1, row));
        for (const QChar c : text) QTest::keyClicks(QApplication::focusWidget(), QString(c));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    };
    const struct {
        bool imperial;
        const char* typed;
        const char* message;
    } cases[] = {
        {false, "99", "15 °C is the upper limit"},
        {false, "-45", "-40 °C is the lower limit"},
        {true, "99", "59 °F is the upper limit"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        c.imperial ? w->SetImperial() : w->SetMetric();
        MessageScript& boxes = Boxes();
        type_in(QString::fromUtf8(c.typed));
        EXPECT_EQ(boxes.Texts(), QStringList{QString::fromUtf8(c.message)});
        EXPECT_TRUE(grid->IsEditing());
        EXPECT_EQ(w->Document().Coil().RefrigState->GetTe(), te);  // nothing cut, nothing taken
        QTest::keyClick(grid->Editor(), Qt::Key_Escape);
        EXPECT_FALSE(grid->IsEditing());
    }
    // Within the range it is taken; Tab then goes on to the next value that can be edited
    // (past the design duty, which only Coil Size mode uses).
    w->SetMetric();
    type_in("12");
    EXPECT_EQ(w->Document().Coil().RefrigState->GetTe(), 12.0);
    ASSERT_FALSE(grid->RowEnabled(Row(DocInput::DesignDuty)));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(grid->Row(), Row(DocInput::CalcMode));
    EXPECT_EQ(grid->Col(), 1);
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
        DocumentCoilAccess::Coil(host.Document()).SetRows(6);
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
    DocumentCoilAccess::Coil(w->Document()).SetRows(3);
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

TEST_F(OvrelFormTest, TheMethodRowPicksTheMethodAndItsButtonEditsTheSettings) {
    auto w = NewWindow();
    w->show();
    TEntryGrid* g = w->Grid();
    TCoilDocument& doc = w->Document();
    EXPECT_EQ(g->Cell(0, kMethodRow), "Calculation Method");
    EXPECT_EQ(g->Cell(1, kMethodRow), "Standard");

    // From the keyboard: Right steps the pick list, the document takes the method.
    ASSERT_TRUE(g->SetCurrentCell(1, kMethodRow));
    g->setFocus();
    QTest::keyClick(g, Qt::Key_Right);
    EXPECT_EQ(doc.Method(), CalcMethod::Detailed);
    EXPECT_EQ(g->Cell(1, kMethodRow), "Detailed");
    EXPECT_EQ(Panel(*w, 0), "Modified");
    EXPECT_EQ(w->UndoAction()->toolTip(), "Undo Edit Calculation Method");

    // The row has both buttons: the pull-down and, to its left, the settings' editor.
    ASSERT_NE(g->PropertyEditorButton(), nullptr);
    EXPECT_TRUE(g->PropertyEditorButton()->isVisible());
    EXPECT_TRUE(g->PullDownButton()->isVisible());
    EXPECT_LT(g->PropertyEditorButton()->geometry().right(), g->PullDownButton()->geometry().left());

    // Shift+F4 runs the editor; its settings go into the document, the row stays.
    int calls = 0;
    w->Tools().editMethodSettings = [&](CoilWindowHost&, const detailed::DetailedSettings& now)
        -> std::optional<detailed::DetailedSettings> {
        ++calls;
        EXPECT_EQ(now, doc.DetailedSettings());
        detailed::DetailedSettings s = now;
        s.Segments = 30;
        s.Saturation = detailed::TSaturation::Fixed;
        return s;
    };
    QTest::keyClick(g, Qt::Key_F4, Qt::ShiftModifier);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(doc.DetailedSettings().Segments, 30);
    EXPECT_EQ(doc.DetailedSettings().Saturation, detailed::TSaturation::Fixed);
    EXPECT_EQ(doc.Method(), CalcMethod::Detailed);
    EXPECT_EQ(w->UndoAction()->toolTip(), "Undo Edit Method Settings");
    // Cancelled: nothing changes and no step.
    const int steps = w->Undo().Stack()->count();
    w->Tools().editMethodSettings = [&](CoilWindowHost&, const detailed::DetailedSettings&)
        -> std::optional<detailed::DetailedSettings> { return std::nullopt; };
    QTest::keyClick(g, Qt::Key_F4, Qt::ShiftModifier);
    EXPECT_EQ(w->Undo().Stack()->count(), steps);
    // F4 alone still opens the pick list.
    QTest::keyClick(g, Qt::Key_F4);
    EXPECT_TRUE(g->PickListOpen());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);

    // The report says which method rated the coil and gives the per-tube table.
    w->Action(TechAction::Solve)->trigger();
    EXPECT_EQ(Panel(*w, 1), "Solved...");
    const QString report = w->ReportWindow()->PlainText();
    EXPECT_TRUE(report.contains("Detailed")) << report.toStdString();
    EXPECT_TRUE(report.contains("Tubes")) << report.toStdString();

    // Back to Standard: the report has no method block.
    Commit(*w, kMethodRow, 0LL);
    EXPECT_EQ(doc.Method(), CalcMethod::Standard);
    w->Action(TechAction::Solve)->trigger();
    EXPECT_FALSE(w->ReportWindow()->PlainText().contains("Tubes"));
    // A value that is no method (the pick list gives -1 for an index past its items) is
    // refused with the document's message, and the row shows the document's method.
    MessageScript& script = Boxes();
    Commit(*w, kMethodRow, 7LL);
    EXPECT_EQ(doc.Method(), CalcMethod::Standard);
    EXPECT_EQ(g->Cell(1, kMethodRow), "Standard");
    EXPECT_EQ(script.Texts(), QStringList({"calculation method -1 is not 0 (Standard) or 1 (Detailed)"}));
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

// The window's Solve gives what the same inputs give a fresh document (and so the command
// line), whatever the window solved or sized before, and solving again changes nothing. The
// rows are Imperial: On Coil 80/67 degF, Evaporating 45 degF, 20 kW.
TEST_F(OvrelFormTest, ASolveDependsOnlyOnTheInputs) {
    for (const std::uint8_t mode : {cmCoilSize, cmCoolingDuty}) {
        SCOPED_TRACE(CalcModeName(mode));
        TSetUnitsForm units;
        auto w = NewWindow(&units);
        w->SetImperial();
        TCoilDocument& doc = w->Document();
        // A sizing at the window's defaults first.
        Commit(*w, Row(DocInput::CalcMode), 1LL);
        Commit(*w, Row(DocInput::DesignDuty), 20.0);
        w->Solve();
        ASSERT_EQ(Panel(*w, 1), "Solved...");
        Commit(*w, Row(DocInput::CalcMode), static_cast<long long>(mode));
        if (mode == cmCoolingDuty) {  // rating takes the designation and the airflow as given
            Commit(*w, Row(DocInput::Model), std::string(Input(DocInput::Model).DefaultText));
            Commit(*w, Row(DocInput::FaceVelocity), Input(DocInput::FaceVelocity).Default);
        }
        Commit(*w, Row(DocInput::AirOn), std::string("26.666667/19.444444"));
        ASSERT_EQ(w->Grid()->Cell(1, Row(DocInput::AirOn)), "80.0/67.0");
        Commit(*w, Row(DocInput::EvapTemp), (45 - 32) / 1.8);
        ASSERT_EQ(w->Grid()->Cell(1, Row(DocInput::EvapTemp)), "45.0");
        if (mode == cmCoilSize) Commit(*w, Row(DocInput::DesignDuty), 20.0);

        // A fresh document of the inputs the window's document holds.
        TCoilDocument alone;
        alone.SetAirOn(AirText(doc.OnCoilAir(), "%0.17g"));
        alone.SetEvapTemp(doc.Coil().RefrigState->GetTe());
        alone.SetDesignDuty(doc.DesignDuty());
        alone.SetCalcMode(mode);
        ASSERT_EQ(alone.Solve(), csNone);
        for (int time = 1; time <= 2; ++time) {
            w->Solve();
            ASSERT_EQ(Panel(*w, 1), "Solved...") << time;
            EXPECT_EQ(doc.Coil().GetModel(), alone.Coil().GetModel()) << time;
            EXPECT_EQ(doc.Coil().Qt, alone.Coil().Qt) << time;
            EXPECT_EQ(doc.Coil().Qs, alone.Coil().Qs) << time;
        }
        MessageScript& script = Boxes();
        script.Answer(QMessageBox::No);
        w->close();
    }
}

// Imperial, On Coil 80/67 degF, then a high town's barometer: the row still says 80.0/67.0
// and the document holds the same dry and wet bulbs.
TEST_F(OvrelFormTest, ABarometerChangeKeepsTheOnCoilAirAsEntered) {
    TSetUnitsForm units;
    auto w = NewWindow(&units);
    w->SetImperial();
    Commit(*w, Row(DocInput::AirOn), std::string("26.666667/19.444444"));
    ASSERT_EQ(w->Grid()->Cell(1, Row(DocInput::AirOn)), "80.0/67.0");
    const std::string held = AirText(w->Document().OnCoilAir(), "%0.17g");
    for (const double kpa : {83.4, 101.325}) {
        Commit(*w, Row(DocInput::Barometer), kpa);
        EXPECT_EQ(w->Document().Barometer(), kpa);
        EXPECT_EQ(w->Grid()->Cell(1, Row(DocInput::AirOn)), "80.0/67.0") << kpa;
        EXPECT_EQ(AirText(w->Document().OnCoilAir(), "%0.17g"), held) << kpa;
    }
    MessageScript& script = Boxes();
    script.Answer(QMessageBox::No);
    w->close();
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
    EXPECT_EQ(shown, QStringList({"Open", "Save", "Undo", "Redo", "Copy", "Solve", "View", "Align",
                                  "Reset", "Help"}));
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

// Ctrl+S saves to the document's own file; a document without one asks for a name, and so
// does Save As always.
TEST_F(OvrelFormTest, SaveWritesTheOwnFileAndSaveAsAsks) {
    auto w = NewWindow();
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    auto* save_as = w->findChild<QAction*>("SaveAsAction");
    ASSERT_NE(save_as, nullptr);
    // A new document: Ctrl+S asks for a file.
    chosen = {File("own.dqx")};
    QTest::keyClick(w->Grid(), Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(w->FileName(), File("own.dqx"));
    // A named one: Ctrl+S writes it without a dialog.
    Commit(*w, Row(DocInput::EvapTemp), 4.5);
    QTest::keyClick(w->Grid(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(dialogs.size(), 1u);
    EXPECT_TRUE(w->Saved());
    TCoilDocument reread;
    TFileProps props;
    SilentNotifier quiet;
    ASSERT_TRUE(OpenDocument(File("own.dqx").toStdString(), reread, props, quiet).Ok());
    EXPECT_EQ(reread.Coil().RefrigState->GetTe(), 4.5);
    // The tool button does the same.
    Commit(*w, Row(DocInput::EvapTemp), 5.0);
    w->Action(TechAction::Save)->trigger();
    EXPECT_EQ(dialogs.size(), 1u);
    EXPECT_TRUE(w->Saved());
    // Save As asks, and the document goes on under its new name.
    chosen = {File("other.dqx")};
    save_as->trigger();
    EXPECT_EQ(dialogs.size(), 2u);
    EXPECT_EQ(w->FileName(), File("other.dqx"));
    EXPECT_EQ(save_as->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
}

// New (Ctrl+N) asks about unsaved work, then starts a document of the stored defaults.
TEST_F(OvrelFormTest, NewStartsADocumentOfTheDefaultsAfterTheQuestion) {
    auto w = NewWindow();
    chosen = {File("old.dqx")};
    ASSERT_TRUE(w->SaveAsCommand());
    Commit(*w, Row(DocInput::EvapTemp), 2.0);
    Commit(*w, Row(DocInput::Model), std::string("600 x 1000 3r 10f 8c"));
    w->Solve();
    auto* new_document = w->findChild<QAction*>("NewAction");
    ASSERT_NE(new_document, nullptr);
    EXPECT_EQ(new_document->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_N));
    // Cancel keeps everything.
    MessageScript& script = Boxes();
    script.Answer(QMessageBox::Cancel);
    new_document->trigger();
    ASSERT_EQ(script.Texts().size(), 1);
    EXPECT_EQ(script.Texts()[0], "old.dqx not saved.\rSave now?");
    EXPECT_EQ(w->FileName(), File("old.dqx"));
    EXPECT_EQ(w->Grid()->Cell(1, Row(DocInput::EvapTemp)), "2.0");
    // No: a new document, without a file, of the defaults (the discarded edits are not).
    script.Answer(QMessageBox::No);
    new_document->trigger();
    EXPECT_TRUE(w->FileName().isEmpty());
    EXPECT_EQ(w->Grid()->Cell(1, Row(DocInput::EvapTemp)), "6.0");
    EXPECT_EQ(w->Document().Coil().GetModel(), NewWindow()->Document().Coil().GetModel());
    EXPECT_EQ(w->Document().Coil().GetModel().find("600"), std::string::npos);
    EXPECT_EQ(Panel(*w, 0), "Ready...");
    EXPECT_EQ(Panel(*w, 1), "Not Solved");
    EXPECT_EQ(Panel(*w, 2), "");
    EXPECT_TRUE(w->Saved());
    // Edits reach the new document, and the automation host's view of it.
    Commit(*w, Row(DocInput::EvapTemp), 3.0);
    EXPECT_EQ(w->Document().Coil().RefrigState->GetTe(), 3.0);
    EXPECT_EQ(Panel(*w, 0), "Modified");
    script.Answer(QMessageBox::No);
}

// The title names the document and marks unsaved work.
TEST_F(OvrelFormTest, TheTitleNamesTheDocumentAndMarksUnsavedWork) {
    auto w = NewWindow();
    EXPECT_EQ(w->windowTitle(), QString::fromUtf8("Untitled[*] \u2014 Ovrel"));
    EXPECT_FALSE(w->isWindowModified());
    Commit(*w, Row(DocInput::EvapTemp), 2.0);
    EXPECT_TRUE(w->isWindowModified());
    chosen = {File("titled.dqx")};
    ASSERT_TRUE(w->SaveAsCommand());
    EXPECT_EQ(w->windowTitle(), QString::fromUtf8("titled.dqx[*] \u2014 Ovrel"));
    EXPECT_FALSE(w->isWindowModified());
    w->Solve();  // a solve is no unsaved work
    EXPECT_FALSE(w->isWindowModified());
    EXPECT_EQ(DocumentWindowTitle("/x/a[*]b.dqx", "Ovrel"), QString::fromUtf8("a[*][*]b.dqx[*] \u2014 Ovrel"));
}

// A data file dropped on the window opens, after the save question; other files are refused.
TEST_F(OvrelFormTest, ADroppedDataFileOpens) {
    TCoilDocument source;
    source.SetEvapTemp(1.5);
    TFileProps props;
    ASSERT_TRUE(SaveDocument(source, props, Dir() / "dropped.DQX"));
    TempDir::Write(Dir() / "notes.txt", "no data file");
    auto w = NewWindow();
    w->show();
    Commit(*w, Row(DocInput::EvapTemp), 2.0);
    auto drop = [&](const QList<QUrl>& urls) {
        QMimeData data;
        data.setUrls(urls);
        QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w.get(), &enter);
        if (!enter.isAccepted()) return false;
        QDropEvent dropped(QPointF(20, 20), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w.get(), &dropped);
        QApplication::processEvents();
        return dropped.isAccepted();
    };
    MessageScript& script = Boxes();
    EXPECT_FALSE(drop({QUrl::fromLocalFile(File("notes.txt"))}));
    EXPECT_FALSE(drop({QUrl(QStringLiteral("https://example.org/a.dqx"))}));
    EXPECT_TRUE(script.Texts().isEmpty());
    script.Answer(QMessageBox::No);
    EXPECT_TRUE(drop({QUrl::fromLocalFile(File("notes.txt")), QUrl::fromLocalFile(File("dropped.DQX"))}));
    ASSERT_EQ(script.Texts().size(), 1);  // the save question
    EXPECT_EQ(w->FileName(), File("dropped.DQX"));
    EXPECT_EQ(w->Grid()->Cell(1, Row(DocInput::EvapTemp)), "1.5");
}

// The letter after a single "&" of a caption, upper-cased; empty when there is none.
QString MnemonicOf(const QString& text) {
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != QChar('&')) continue;
        if (text[i + 1] == QChar('&')) {
            ++i;
            continue;
        }
        return text[i + 1].toUpper();
    }
    return {};
}

// Every item of every menu the main window has (the menu bar, its menus and sub-menus, the
// grid's and the status bar's menus, the help button's) can be reached by its own letter.
TEST_F(OvrelFormTest, EveryMenuItemHasAMnemonicOfItsOwn) {
    auto w = NewWindow();
    w->show();
    chosen = {File("one.dqx")};
    ASSERT_TRUE(w->SaveAsCommand());  // the recent-files menu has an item
    auto check = [](const QString& where, const QList<QAction*>& actions) {
        QMap<QString, QString> taken;
        for (QAction* a : actions) {
            if (a->isSeparator() || !a->isVisible()) continue;
            SCOPED_TRACE((where + ": " + a->text()).toStdString());
            const QString letter = MnemonicOf(a->text());
            EXPECT_FALSE(letter.isEmpty()) << "no mnemonic";
            if (letter.isEmpty()) continue;
            EXPECT_FALSE(taken.contains(letter)) << "shares " << letter.toStdString() << " with "
                                                 << taken.value(letter).toStdString();
            taken.insert(letter, a->text());
        }
    };
    check(QStringLiteral("menu bar"), w->menuBar()->actions());
    const QList<QMenu*> menus = w->findChildren<QMenu*>();
    EXPECT_GE(menus.size(), 8);
    for (QMenu* menu : menus) check(menu->objectName() + " " + menu->title(), menu->actions());
    // The Coil menu holds the grid's commands.
    auto* coil = w->findChild<QMenu*>("CoilMenu");
    ASSERT_NE(coil, nullptr);
    EXPECT_TRUE(coil->actions().contains(w->findChild<QAction*>("Diagnostics1")));
    EXPECT_TRUE(coil->actions().contains(w->findChild<QAction*>("MoistAirState1")));
}

// Ctrl+Q quits whatever has the focus: the grid, a cell being edited, the report window.
TEST_F(OvrelFormTest, CtrlQQuitsWhateverHasTheFocus) {
    struct Case {
        const char* what;
        std::function<QWidget*(TOvrelForm&)> focus;
    };
    const Case cases[] = {
        {"a selected cell",
         [](TOvrelForm& w) -> QWidget* {
             w.Grid()->SetCurrentCell(1, Row(DocInput::EvapTemp));
             w.Grid()->setFocus();
             return w.Grid();
         }},
        {"an open cell editor",
         [](TOvrelForm& w) -> QWidget* {
             w.Grid()->SetCurrentCell(1, Row(DocInput::EvapTemp));
             w.Grid()->setFocus();
             if (!w.Grid()->OpenEditor()) return nullptr;
             QWidget* editor = w.Grid()->Editor();
             editor->setFocus();
             return editor;
         }},
        {"an open pick list",
         [](TOvrelForm& w) -> QWidget* {
             w.Grid()->SetCurrentCell(1, Row(DocInput::Refrigerant));
             w.Grid()->setFocus();
             w.Grid()->OpenPickList();
             if (!w.Grid()->PickListOpen()) return nullptr;
             return QApplication::focusWidget();
         }},
        {"a units cell",
         [](TOvrelForm& w) -> QWidget* {
             w.Grid()->SetCurrentCell(2, Row(DocInput::AirVolume));
             w.Grid()->setFocus();
             return w.Grid();
         }},
        {"the report window",
         [](TOvrelForm& w) -> QWidget* {
             w.ToggleReport();
             QWidget* report = w.ReportWindow();
             report->activateWindow();
             if (!QTest::qWaitForWindowActive(report)) return nullptr;
             return QApplication::focusWidget() ? QApplication::focusWidget() : report;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto w = NewWindow();
        w->show();
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
        QWidget* target = c.focus(*w);
        ASSERT_NE(target, nullptr);
        QApplication::processEvents();
        QTest::keyClick(target, Qt::Key_Q, Qt::ControlModifier);
        QApplication::processEvents();
        EXPECT_FALSE(w->isVisible());
    }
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
