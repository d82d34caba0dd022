#pragma once
// A document window: a data file of its own (name, folder), the three document flags with
// their status texts, the open, save and close dialogue, its own report window, the unit
// system menu and the Align command. What the document is (how it is read, written, solved
// and reported) the layers above give through the virtual operations.

#include <QString>

#include <functional>
#include <string>

#include "ui/shell/DocumentFlags.h"
#include "ui/shell/TechForm.h"

class QMenu;
class QMimeData;

namespace ovrel {
class ReportWriter;
class Settings;
}

namespace ovrel::ui {

class TReportForm;

// The file dialogs of a document window: the chosen file, or "" when the user cancelled.
// Tests set their own, so that no dialog waits.
struct FileDialogRequest {
    bool save = false;
    QString start;   // the current file, else the folder to start in
    QString filter;  // "Ovrel Data File (*.dqx)"
    QString suffix;  // "dqx"
};
using FileChooser = std::function<QString(QWidget* parent, const FileDialogRequest& request)>;
// The desktop's file dialog.
QString ChooseFileWithDialog(QWidget* parent, const FileDialogRequest& request);

// The data file that dragged or dropped data names: the first local file whose name ends
// with `extension` (".dqx", compared without regard to case); "" when there is none (and for a
// window without an extension of its own).
QString DroppedDataFile(const QMimeData& data, const QString& extension);
// The window's title: the document's name ("Untitled" for a new one), the modified mark
// "[*]" and the program's name.
QString DocumentWindowTitle(const QString& file_name, const QString& program);

class TCustomHeatXForm : public TTechForm {
    Q_OBJECT

public:
    explicit TCustomHeatXForm(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::Window);
    ~TCustomHeatXForm() override;

    // ---- the document's file and flags ----
    const QString& FileName() const { return file_name_; }
    void SetFileName(const QString& name);
    const QString& FileFolder() const { return file_folder_; }
    QString CommonFolder() const { return common_folder_; }
    QString FileExtension() const { return file_extension_; }
    bool FirstActivation() const { return first_activation_; }
    // The marks are the document's (DocumentModified, DocumentSolved): the window keeps no copy
    // of them, only whether the last solve raised. Flags() is what the panels show.
    TDocumentFlags Flags() const;
    bool Saved() const { return !DocumentModified(); }
    bool Solved() const { return DocumentSolved() && !data_error_; }
    bool Modified() const { return DocumentModified(); }
    // Marks the document modified (or not) and shows the marks.
    void SetModified(bool modified);
    // The window's data error ends; shows the document's marks.
    void ClearDataError();
    // Saved: the document is no longer modified. Shows the marks either way.
    void SetSaved(bool saved);
    // A solve raised a failure: panel 1 "Data Error...", not solved.
    void SetDataError();

    // ---- commands ----
    void OpenCommand();
    // "New": after the save question, a new document of the stored defaults, without a file.
    void NewCommand();
    // "Save": the document's own file; a document without one asks for a file (SaveAsCommand).
    bool SaveCommand();
    // Asks for a file (and before overwriting one), then SaveToFile. False when nothing was
    // saved.
    bool SaveAsCommand();
    // Writes the document; only a complete write changes the flags and the file name. A
    // failure is shown and leaves the document modified under its old name.
    bool SaveToFile(const QString& name);
    // True when the document may be dropped: it is saved, or the user answered the save
    // question with No, or with Yes and the save worked.
    bool CanDiscard();
    void UpdateReport();
    void ToggleReport();
    void CopyResult();

    // The document's own report window, made at the first activation (or on first use).
    TReportForm* ReportWindow() const { return report_; }
    void EnsureReportWindow();
    static inline const QList<int> kReportTabs{110, 170};
    QString ReportFooter() const { return report_footer_; }
    QMenu* GridMenu() const { return grid_menu_; }
    QMenu* UnitSystemMenu() const { return unit_menu_; }
    void SetFileChooser(FileChooser chooser) { file_chooser_ = std::move(chooser); }
    QString FileFilter() const;

    // ---- the document's operations ----
    virtual void LoadSettings();
    virtual void SaveSettings();
    virtual void ShowHelp() {}
    virtual void ReadUnitChoices(const Settings& settings) = 0;
    virtual void WriteUnitChoices(Settings& settings) = 0;
    // Reads a data file into the document; nothing for an empty name or a missing file.
    virtual void OpenFile(const QString& name);
    virtual void StoreGridUnits() = 0;
    virtual void Solve() {}
    virtual void ShowData() = 0;
    virtual void UnitSystemChanged() {}

signals:
    // The document was opened from or saved to a file (for the recent-files list).
    void FileUsed(const QString& name);

protected:
    // Reads the whole file into the document: true when it was read; false (the document
    // unchanged, the reason already shown) otherwise.
    virtual bool ReadDocument(const QString& name) = 0;
    // Writes the document; raises ovrel::Error when it cannot be written.
    virtual bool WriteDocument(const QString& name) = 0;
    // The solved document's report and its result text.
    virtual void WriteReport(ReportWriter& out) = 0;
    virtual QString ResultText() = 0;
    // Makes the document a new one of the stored defaults (the New command).
    virtual void ResetDocument() {}
    // The work of the first activation (after the report window exists).
    virtual void FirstActivate() {}
    // After the close was allowed, before the window goes.
    virtual void Closing() {}
    // The report window's title.
    virtual QString ReportTitle() const;

    void SetFileExtension(const QString& ext) { file_extension_ = ext; }
    void SetProductName(const QString& name) {
        product_name_ = name;
        UpdateTitle();
    }
    QString ProductName() const { return product_name_; }
    void ShowFlags();
    // The document's marks; a window without a document is never modified nor solved.
    virtual bool DocumentModified() const { return false; }
    virtual bool DocumentSolved() const { return false; }
    virtual void SetDocumentModified(bool) {}

    void showEvent(QShowEvent* event) override;
    // A data file dragged onto the window is taken; dropped, it opens (after the save
    // question).
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void UpdateTitle();

    QString file_name_;
    QString file_folder_;
    QString common_folder_;
    QString file_extension_;
    QString product_name_;
    QString report_footer_;
    bool first_activation_ = true;
    bool data_error_ = false;  // the last solve raised; ends with the next solve or edit
    TReportForm* report_ = nullptr;
    QMenu* grid_menu_ = nullptr;
    QMenu* unit_menu_ = nullptr;
    FileChooser file_chooser_;
};

}  // namespace ovrel::ui
