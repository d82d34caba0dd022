#include "ui/shell/CustomHeatXForm.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QCursor>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QGuiApplication>
#include <QMimeData>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>
#include <QUrl>

#include <exception>

#include "core/Version.h"
#include "core/report/ReportWriter.h"
#include "io/Folders.h"
#include "io/Settings.h"
#include "ui/grid/EntryGrid.h"
#include "ui/shell/FileDialogs.h"
#include "ui/shell/MessageBoxes.h"
#include "ui/shell/ReportForm.h"
#include "ui/shell/WindowSettings.h"

namespace ovrel::ui {

QString ChooseFileWithDialog(QWidget* parent, const FileDialogRequest& request) {
    QFileDialog dialog(parent);
    PrepareFileDialog(dialog);
    dialog.setObjectName(request.save ? QStringLiteral("SaveDialog1") : QStringLiteral("OpenDialog1"));
    dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(request.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setNameFilter(request.filter);
    dialog.setDefaultSuffix(request.suffix);
    // The window asks before overwriting, in its own words.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    StartFileDialogAt(dialog, request.start);
    return RunFileDialog(dialog);
}

QString DroppedDataFile(const QMimeData& data, const QString& extension) {
    if (extension.isEmpty() || !data.hasUrls()) return {};
    for (const QUrl& url : data.urls()) {
        if (!url.isLocalFile()) continue;
        const QString name = url.toLocalFile();
        if (name.endsWith(extension, Qt::CaseInsensitive) && QFileInfo(name).isFile())
            return QFileInfo(name).absoluteFilePath();
    }
    return {};
}

QString DocumentWindowTitle(const QString& file_name, const QString& program) {
    const QString shown = file_name.isEmpty() ? QStringLiteral("Untitled") : QFileInfo(file_name).fileName();
    // A "[*]" that belongs to the name itself is written twice, so that Qt shows it as it is.
    QString escaped = shown;
    escaped.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
    return QStringLiteral("%1[*] \u2014 %2").arg(escaped, program);
}

TCustomHeatXForm::TCustomHeatXForm(QWidget* parent, Qt::WindowFlags flags)
    : TTechForm(parent, flags),
      common_folder_(QString::fromStdString(Folders().CommonFolder)),
      file_chooser_(&ChooseFileWithDialog) {
    setAccessibleName(QApplication::applicationDisplayName());
    setAcceptDrops(true);
    report_footer_ = QStringLiteral("%1 %2").arg(QApplication::applicationDisplayName(),
                                                 QString::fromUtf8(ProgramVersion()));
    file_folder_ = QString::fromStdString(NearestExistingFolder(Folders().DataFolder));

    SetActionHandler(TechAction::Open, [this] { OpenCommand(); });
    SetActionHandler(TechAction::Save, [this] { SaveCommand(); });
    SetActionHandler(TechAction::Copy, [this] { CopyResult(); });
    SetActionHandler(TechAction::Solve, [this] { Solve(); });
    SetActionHandler(TechAction::View, [this] { ToggleReport(); });
    SetActionHandler(TechAction::Help, [this] { ShowHelp(); });
    SetActionHandler(TechAction::Reset, [this] { unit_menu_->popup(QCursor::pos()); });

    grid_menu_ = new QMenu(this);
    grid_menu_->setObjectName(QStringLiteral("PopupMenu1"));
    SetGridContextMenu(grid_menu_);
    unit_menu_ = new QMenu(QStringLiteral("&Units"), this);
    unit_menu_->setObjectName(QStringLiteral("PopupMenu2"));

    SetSaved(true);
    ClearDataError();
    UpdateTitle();
}

TCustomHeatXForm::~TCustomHeatXForm() = default;

// ---- flags ----

TDocumentFlags TCustomHeatXForm::Flags() const {
    TDocumentFlags flags;
    flags.SetModified(DocumentModified());
    flags.SetSolved(DocumentSolved());
    if (data_error_) flags.SetDataError();
    return flags;
}

void TCustomHeatXForm::ShowFlags() {
    const TDocumentFlags flags = Flags();
    SetPanelText(0, QString::fromUtf8(flags.EditStateText().data(), flags.EditStateText().size()));
    SetPanelText(1, QString::fromUtf8(flags.SolveStateText().data(), flags.SolveStateText().size()));
    // The title's mark stands while closing would ask about unsaved work.
    setWindowModified(!Saved());
}

void TCustomHeatXForm::UpdateTitle() {
    const QString program = product_name_.isEmpty() ? QApplication::applicationDisplayName() : product_name_;
    setWindowTitle(DocumentWindowTitle(file_name_, program));
    setWindowModified(!Saved());
}

void TCustomHeatXForm::SetModified(bool modified) {
    SetDocumentModified(modified);
    if (modified) data_error_ = false;
    ShowFlags();
}

void TCustomHeatXForm::ClearDataError() {
    data_error_ = false;
    ShowFlags();
}

void TCustomHeatXForm::SetSaved(bool saved) {
    if (saved) SetDocumentModified(false);
    ShowFlags();
}

void TCustomHeatXForm::SetDataError() {
    data_error_ = true;
    ShowFlags();
}

void TCustomHeatXForm::SetFileName(const QString& name) {
    file_name_ = name;
    SetPanelText(2, QString::fromStdString(FileNamePanelText(name.toStdString())));
    if (!name.isEmpty()) file_folder_ = QFileInfo(name).absolutePath();
    UpdateTitle();
}

QString TCustomHeatXForm::FileFilter() const {
    const QString pattern = QStringLiteral("*") + file_extension_;
    return QStringLiteral("%1 Data File (%2)").arg(product_name_, pattern);
}

// ---- open, save, close ----

void TCustomHeatXForm::OpenFile(const QString& name) {
    // A missing file opens nothing and says nothing; a folder or an unreadable file is said by
    // the reading itself.
    if (name.isEmpty()) return;
    if (!ReadDocument(name)) return;
    SetSaved(true);
    ClearDataError();
    ShowData();
    UpdateReport();
    SetFileName(QFileInfo(name).absoluteFilePath());
    emit FileUsed(file_name_);
}

void TCustomHeatXForm::OpenCommand() {
    Grid()->CommitEdit();
    if (!CanDiscard()) return;
    FileDialogRequest request;
    request.start = file_name_.isEmpty() ? file_folder_ : file_name_;
    request.filter = FileFilter();
    request.suffix = file_extension_.mid(1);
    const QString chosen = file_chooser_(this, request);
    if (chosen.isEmpty()) return;
    file_folder_ = QFileInfo(chosen).absolutePath();
    OpenFile(chosen);
}

void TCustomHeatXForm::NewCommand() {
    Grid()->CommitEdit();
    if (!CanDiscard()) return;
    ResetDocument();
    SetFileName(QString());
    SetSaved(true);
    ClearDataError();
    ShowData();
    UpdateReport();
}

bool TCustomHeatXForm::SaveCommand() {
    Grid()->CommitEdit();
    if (file_name_.isEmpty()) return SaveAsCommand();
    return SaveToFile(file_name_);
}

bool TCustomHeatXForm::SaveAsCommand() {
    Grid()->CommitEdit();
    FileDialogRequest request;
    request.save = true;
    request.start = file_name_.isEmpty() ? file_folder_ : file_name_;
    request.filter = FileFilter();
    request.suffix = file_extension_.mid(1);
    QString chosen = file_chooser_(this, request);
    if (chosen.isEmpty()) return false;
    if (QFileInfo(chosen).suffix().isEmpty()) chosen += file_extension_;
    if (QFileInfo::exists(chosen) &&
        MessageBoxes::Ask(this, QStringLiteral("OK to overwrite %1 ?").arg(chosen)) != QMessageBox::Yes)
        return false;
    file_folder_ = QFileInfo(chosen).absolutePath();
    return SaveToFile(chosen);
}

bool TCustomHeatXForm::SaveToFile(const QString& name) {
    if (name.isEmpty()) return false;
    try {
        if (!WriteDocument(name)) return false;
    } catch (const std::exception& e) {
        // The document stays modified under its old name; the old file is untouched.
        MessageBoxes::Error(this, QStringLiteral("%1 could not be saved:\n%2")
                                      .arg(QDir::toNativeSeparators(name), QString::fromUtf8(e.what())));
        return false;
    }
    SetSaved(true);
    SetFileName(QFileInfo(name).absoluteFilePath());
    emit FileUsed(file_name_);
    return true;
}

bool TCustomHeatXForm::CanDiscard() {
    if (Saved()) return true;
    // A document never saved is asked about too: its work would be lost otherwise.
    const QString shown = file_name_.isEmpty() ? QStringLiteral("Untitled") : QFileInfo(file_name_).fileName();
    const auto answer = MessageBoxes::Ask(this, shown + QStringLiteral(" not saved.\rSave now?"));
    if (answer == QMessageBox::Yes) return file_name_.isEmpty() ? SaveAsCommand() : SaveToFile(file_name_);
    return answer == QMessageBox::No;
}

void TCustomHeatXForm::closeEvent(QCloseEvent* event) {
    Grid()->CommitEdit();
    if (!CanDiscard()) {
        event->ignore();
        return;
    }
    Closing();
    if (report_ != nullptr) report_->close();
    TTechForm::closeEvent(event);
}

void TCustomHeatXForm::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData() != nullptr && !DroppedDataFile(*event->mimeData(), file_extension_).isEmpty())
        event->acceptProposedAction();
    else
        event->ignore();
}

void TCustomHeatXForm::dragMoveEvent(QDragMoveEvent* event) {
    if (event->mimeData() != nullptr && !DroppedDataFile(*event->mimeData(), file_extension_).isEmpty())
        event->acceptProposedAction();
    else
        event->ignore();
}

void TCustomHeatXForm::dropEvent(QDropEvent* event) {
    const QString name =
        event->mimeData() != nullptr ? DroppedDataFile(*event->mimeData(), file_extension_) : QString();
    if (name.isEmpty()) return;
    event->acceptProposedAction();
    // The drop ends first: the save question must not hold the program that dragged the file.
    QTimer::singleShot(0, this, [this, name] {
        Grid()->CommitEdit();
        if (!CanDiscard()) return;
        OpenFile(name);
    });
}

// ---- report and clipboard ----

QString TCustomHeatXForm::ReportTitle() const { return product_name_ + QStringLiteral(" Report"); }

void TCustomHeatXForm::UpdateReport() {
    if (report_ == nullptr) return;
    report_->Clear();
    if (Solved()) {
        WriteReport(report_->Writer());
        report_->Writer().AddEmpty();
        report_->Writer().AddLine(report_footer_.toStdString(), fsItalic, kReportFontSize,
                                  TextColour::WindowText());
    } else {
        report_->Writer().AddLine("Not Solved");
    }
    report_->ShowStart();
}

void TCustomHeatXForm::ToggleReport() {
    EnsureReportWindow();
    if (!Solved()) UpdateReport();
    if (report_->isVisible()) {
        report_->hide();
        return;
    }
    // A report window that has no place of its own yet opens beside this window, narrowed to
    // the room there rather than covering it.
    if (!Settings::Program().SectionExists(report_->objectName().toStdString())) {
        const QScreen* screen = this->screen() != nullptr ? this->screen() : QGuiApplication::primaryScreen();
        const QRect place = PlaceBeside(frameGeometry(), report_->size(), report_->minimumWidth(),
                                        screen != nullptr ? screen->availableGeometry() : QRect());
        report_->resize(place.size());
        report_->move(place.topLeft());
    }
    report_->show();
    report_->raise();
}

void TCustomHeatXForm::CopyResult() {
    Grid()->CommitEdit();
    if (!Solved()) {
        ShowNote(QStringLiteral("Not Solved: nothing copied"));
        return;
    }
    QApplication::clipboard()->setText(ResultText());
}

// ---- settings and activation ----

void TCustomHeatXForm::LoadSettings() { RestoreWindowPosition(*this, Settings::Program(), true); }

void TCustomHeatXForm::SaveSettings() {
    Settings key = Settings::Program();
    SaveWindowPosition(*this, key);
}

void TCustomHeatXForm::EnsureReportWindow() {
    if (report_ != nullptr) return;
    report_ = new TReportForm(this);
    report_->SetTabs(kReportTabs);
    report_->SetReportTitle(ReportTitle());
    connect(report_, &TReportForm::OnRefresh, this, &TCustomHeatXForm::UpdateReport);
}

void TCustomHeatXForm::showEvent(QShowEvent* event) {
    TTechForm::showEvent(event);
    if (first_activation_ && !event->spontaneous()) {
        first_activation_ = false;
        EnsureReportWindow();
        FirstActivate();
        UpdateReport();
    }
    if (report_ != nullptr) report_->SetReportTitle(ReportTitle());
}

void TCustomHeatXForm::changeEvent(QEvent* event) {
    TTechForm::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && report_ != nullptr)
        report_->SetReportTitle(ReportTitle());
}

}  // namespace ovrel::ui
