#pragma once
// Every file dialog of the programs is made here: Qt's file dialog with an icon provider that
// decides each file's icon and type from its name alone. The dialog's file system model would
// otherwise open files to look at their content, and opening some files never returns (a named
// pipe, /proc/kmsg): the program would hang while the dialog merely showed their folder.
//
//   QFileDialog dialog(parent);
//   PrepareFileDialog(dialog);
//   ... or: const QString name = OpenFileName(parent, tr("Open"), folder, tr("Data (*.dqx)"));

#include <QFileIconProvider>
#include <QString>

class QFileDialog;
class QWidget;

namespace ovrel::ui {

// File icons and type names from the file's name (its extension) and its kind (folder or not)
// as the directory listing tells it; no file is ever opened.
class NameOnlyIconProvider : public QFileIconProvider {
public:
    using QFileIconProvider::icon;
    QIcon icon(const QFileInfo& info) const override;
    QString type(const QFileInfo& info) const override;
};

// The one provider of the process's file dialogs.
NameOnlyIconProvider& FileDialogIcons();

// Gives a file dialog the provider. A dialog of the desktop's own (a platform dialog) does not
// use Qt's model; this one is then left to it.
void PrepareFileDialog(QFileDialog& dialog);

// Starts a dialog at `start`: a folder is shown, a file's folder shown with the file selected;
// "" leaves the dialog where it starts.
void StartFileDialogAt(QFileDialog& dialog, const QString& start);
// Runs a dialog: the first name chosen (and the name filter taken in *selected_filter), or ""
// when it was cancelled.
QString RunFileDialog(QFileDialog& dialog, QString* selected_filter = nullptr);

// QFileDialog::getOpenFileName and getSaveFileName with the provider.
QString OpenFileName(QWidget* parent, const QString& caption, const QString& folder,
                     const QString& filter, QString* selected_filter = nullptr);
QString SaveFileName(QWidget* parent, const QString& caption, const QString& start,
                     const QString& filter, QString* selected_filter = nullptr);

}  // namespace ovrel::ui
