#include "ui/shell/FileDialogs.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QIcon>
#include <QMimeDatabase>

namespace ovrel::ui {
namespace {

// The type a file's name suggests; MatchExtension never reads the file.
QMimeType TypeByName(const QFileInfo& info) {
    return QMimeDatabase().mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension);
}

}  // namespace

void StartFileDialogAt(QFileDialog& dialog, const QString& start) {
    if (start.isEmpty()) return;
    const QFileInfo info(start);
    if (info.isDir()) {
        dialog.setDirectory(start);
    } else {
        dialog.setDirectory(info.absolutePath());
        dialog.selectFile(info.fileName());
    }
}

QString RunFileDialog(QFileDialog& dialog, QString* selected_filter) {
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    if (selected_filter != nullptr) *selected_filter = dialog.selectedNameFilter();
    return dialog.selectedFiles().front();
}

QIcon NameOnlyIconProvider::icon(const QFileInfo& info) const {
    // The listing already knows whether a name is a folder: asking costs no opening.
    if (info.isRoot()) return icon(QAbstractFileIconProvider::Drive);
    if (info.isDir()) return icon(QAbstractFileIconProvider::Folder);
    const QMimeType mime = TypeByName(info);
    for (const QString& name : {mime.iconName(), mime.genericIconName()}) {
        if (name.isEmpty() || !QIcon::hasThemeIcon(name)) continue;
        return QIcon::fromTheme(name);
    }
    return icon(QAbstractFileIconProvider::File);
}

QString NameOnlyIconProvider::type(const QFileInfo& info) const {
    if (info.isRoot()) return QFileDialog::tr("Drive");
    if (info.isDir()) return QFileDialog::tr("Folder");
    if (info.isSymLink() && !info.exists()) return QFileDialog::tr("Shortcut");
    return TypeByName(info).comment();
}

NameOnlyIconProvider& FileDialogIcons() {
    static NameOnlyIconProvider provider;
    return provider;
}

void PrepareFileDialog(QFileDialog& dialog) { dialog.setIconProvider(&FileDialogIcons()); }

namespace {

// A file dialog of the program's own kind (icons by name), started at `start`, its filter
// chosen from *selected_filter; the name taken, or "" when cancelled.
QString ChooseFile(QWidget* parent, const QString& caption, const QString& start,
                   const QString& filter, QString* selected_filter, const char* name,
                   QFileDialog::AcceptMode accept, QFileDialog::FileMode mode) {
    QFileDialog dialog(parent, caption, QString(), filter);
    dialog.setObjectName(QString::fromLatin1(name));
    PrepareFileDialog(dialog);
    dialog.setAcceptMode(accept);
    dialog.setFileMode(mode);
    StartFileDialogAt(dialog, start);
    if (selected_filter != nullptr && !selected_filter->isEmpty()) dialog.selectNameFilter(*selected_filter);
    return RunFileDialog(dialog, selected_filter);
}

}  // namespace

QString OpenFileName(QWidget* parent, const QString& caption, const QString& folder,
                     const QString& filter, QString* selected_filter) {
    return ChooseFile(parent, caption, folder, filter, selected_filter, "OpenFileDialog",
                      QFileDialog::AcceptOpen, QFileDialog::ExistingFile);
}

QString SaveFileName(QWidget* parent, const QString& caption, const QString& start,
                     const QString& filter, QString* selected_filter) {
    return ChooseFile(parent, caption, start, filter, selected_filter, "SaveFileDialog",
                      QFileDialog::AcceptSave, QFileDialog::AnyFile);
}

}  // namespace ovrel::ui
