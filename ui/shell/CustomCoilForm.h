#pragma once
// The coil document window: one coil document (core/coil/CoilDocument.h) with its file
// properties, the document defaults kept in the settings, Solve in both calculation modes,
// the grid's coil menu and the help menu, and the tool windows plugged in through
// CoilToolHooks. The window is a thin layer: every edit goes through the document's
// operations and the rows are redrawn from the document's change notifications, whoever made
// the change (the grid, a tool window, the automation object).

#include <memory>
#include <string>
#include <vector>

#include "core/coil/CoilDocument.h"
#include "core/coil/DocumentObserver.h"
#include "io/FileProps.h"
#include "ui/shell/CoilTools.h"
#include "ui/shell/CustomHeatXForm.h"
#include "ui/shell/DocumentUndo.h"
#include "ui/shell/MessageBoxes.h"

namespace ovrel::ui {

// The stored defaults of a new coil document (the program key, section "OvrelForm", and the
// refrigerant defaults of section "Default").
CoilDocumentDefaults LoadDocumentDefaults(const Settings& program_key);
// Writes the document's present values as the defaults of the next new document.
void SaveDocumentDefaults(TCoilDocument& doc, Settings& program_key);
// The stored texts of every value SaveDocumentDefaults writes (a value not stored: `exists`
// false), and their writing back: a discarded document leaves the defaults as they were.
struct StoredSetting {
    std::string section;
    std::string name;
    bool exists = false;
    std::string text;
};
std::vector<StoredSetting> ReadDocumentDefaultTexts(const Settings& program_key);
void RestoreDocumentDefaultTexts(const std::vector<StoredSetting>& values, Settings& program_key);
inline constexpr const char* kMainWindowSection = "OvrelForm";

class TCustomCoilForm : public TCustomHeatXForm, public CoilWindowHost, public DocumentObserver {
    Q_OBJECT

public:
    explicit TCustomCoilForm(QWidget* parent = nullptr);
    ~TCustomCoilForm() override;

    // ---- CoilWindowHost ----
    TCoilDocument& Document() override { return *doc_; }
    QWidget& Window() override { return *this; }
    void ShowData() override = 0;
    void Solve() override;
    void FatEditorChanged() override;
    void ShowStatus(const QString& text) override { ShowNote(text); }
    const TFileProps& DocumentProps() override { return props_; }
    QString DocumentFile() override { return FileName(); }

    const TCoilDocument& Document() const { return *doc_; }
    using TCustomHeatXForm::Solved;
    TFileProps& FileProps() { return props_; }
    const CoilDocumentDefaults& Defaults() const { return defaults_; }

    // The tool windows; app/main.cpp sets them before the window shows.
    CoilToolHooks& Tools() { return tools_; }
    void SetTools(CoilToolHooks tools) { tools_ = std::move(tools); }

    // ---- commands ----
    // The Solve command (F9): Solve, then inputs that kept the document from being solved
    // (an evaporating temperature not below the entering dry bulb...) are told in a message
    // box. Solve itself, which programs and tool windows call too, shows them in the status
    // bar only.
    void SolveCommand();
    void ShowDiagnostics();
    void ShowManufacturingReport();
    virtual void SetTypicalConditions();
    void Calibrate();
    // The Coil Model row's property editor: the fin and tube editor on this coil.
    virtual TModalResult EditCoilModel(GridValue& value);
    // "File Properties...": the project data the file, its reports and exports carry.
    void EditFileProperties();

    // ---- document operations ----
    void LoadSettings() override;
    void SaveSettings() override;
    void ShowHelp() override;
    void ReadUnitChoices(const Settings& settings) override;
    void WriteUnitChoices(Settings& settings) override;
    void OpenFile(const QString& name) override;
    void UnitSystemChanged() override;

    QMenu* HelpMenu() const { return help_menu_; }
    // Undo and redo of the document's inputs (Ctrl+Z, Ctrl+Shift+Z; the Edit menu and the tool
    // bar).
    DocumentUndo& Undo() { return *undo_; }
    QAction* UndoAction() const { return undo_action_; }
    QAction* RedoAction() const { return redo_action_; }

protected:
    // ---- DocumentObserver: the rows and the flags follow the document ----
    void InputsChanged(const TCoilDocument& doc, const InputSet& changed) override;
    void Solved(const TCoilDocument& doc, std::uint8_t state) override;

    void ResetDocument() override;
    // The marks are the document's.
    bool DocumentModified() const override { return doc_ && doc_->Modified(); }
    bool DocumentSolved() const override { return doc_ && doc_->Solved(); }
    void SetDocumentModified(bool modified) override {
        if (doc_) doc_->SetModified(modified);
    }
    bool ReadDocument(const QString& name) override;
    bool WriteDocument(const QString& name) override;
    void WriteReport(ReportWriter& out) override;
    QString ResultText() override;
    void Closing() override;
    // "Col0" ... "Col2": the grid's column widths at the reference font.
    void SaveColumnWidths(Settings& key) const;

    // Runs a tool's launcher, or says that the tool comes later.
    void RunTool(const std::function<void(CoilWindowHost&)>& launcher, const QString& tool);

    bool model_from_editor_ = false;

private:
    // A new document of the stored defaults, observed by this window.
    void MakeDocument();
    // The undo and redo actions and their tool buttons.
    void BuildUndoActions();

    CoilDocumentDefaults defaults_;
    // The stored defaults of the last document kept (saved, or untouched since the start):
    // what closing puts back when the user discards the document.
    std::vector<StoredSetting> kept_defaults_;
    std::unique_ptr<TCoilDocument> doc_;
    TFileProps props_;
    CoilToolHooks tools_;
    QMenu* help_menu_ = nullptr;
    DocumentUndo* undo_ = nullptr;
    QAction* undo_action_ = nullptr;
    QAction* redo_action_ = nullptr;
    QString input_problem_;  // why the last Solve refused the inputs, empty when it did not
};

}  // namespace ovrel::ui
