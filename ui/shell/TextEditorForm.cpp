#include "ui/shell/TextEditorForm.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "io/AtomicFile.h"
#include "io/Error.h"
#include "io/TextCheck.h"
#include "ui/shell/MessageBoxes.h"

namespace ovrel::ui {

EditorTextKind EditorTextKindOf(const QString& file_name) {
    const QString suffix = QFileInfo(file_name).suffix().toLower();
    if (suffix == QLatin1String("xml")) return EditorTextKind::Xml;
    if (suffix == QLatin1String("ini")) return EditorTextKind::Ini;
    return EditorTextKind::Plain;
}

TTextEditorForm::TTextEditorForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TextEditorForm"));
    setWindowTitle(tr("Text Editor"));
    setSizeGripEnabled(true);
    editor_ = new QPlainTextEdit(this);
    editor_->setObjectName(QStringLiteral("TextEdit"));
    editor_->setAccessibleName(tr("File text"));
    editor_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    editor_->setLineWrapMode(QPlainTextEdit::NoWrap);
    file_label_ = new QLabel(this);
    file_label_->setObjectName(QStringLiteral("FileLabel"));
    file_label_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    buttons_ = new QDialogButtonBox(QDialogButtonBox::Save | QDialogButtonBox::Cancel, this);
    buttons_->setObjectName(QStringLiteral("Buttons"));
    buttons_->button(QDialogButtonBox::Save)->setObjectName(QStringLiteral("SaveButton"));
    buttons_->button(QDialogButtonBox::Save)->setAccessibleName(tr("Save"));
    buttons_->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("CancelButton"));
    buttons_->button(QDialogButtonBox::Cancel)->setAccessibleName(tr("Cancel"));
    connect(buttons_, &QDialogButtonBox::accepted, this, &TTextEditorForm::accept);
    connect(buttons_, &QDialogButtonBox::rejected, this, &TTextEditorForm::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(file_label_);
    layout->addWidget(editor_, 1);
    layout->addWidget(buttons_);
    const int em = fontMetrics().averageCharWidth();
    resize(80 * em, 40 * fontMetrics().height());
}

bool TTextEditorForm::Open(const QString& read_file, const QString& save_file) {
    save_file_ = save_file;
    kind_ = EditorTextKindOf(save_file);
    std::string text, why;  // with the reason asked for, a read error is told, not raised
    if (QFileInfo::exists(read_file) && !ReadWholeFile(QFile::encodeName(read_file).toStdString(), text, &why)) {
        MessageBoxes::Error(this, tr("Cannot read %1 (%2)").arg(QDir::toNativeSeparators(read_file),
                                                                QString::fromStdString(why)));
        return false;
    }
    editor_->setPlainText(QString::fromUtf8(text));
    editor_->document()->setModified(false);
    file_label_->setText(QDir::toNativeSeparators(save_file));
    setWindowTitle(tr("Text Editor - %1").arg(QFileInfo(save_file).fileName()));
    return true;
}

bool TTextEditorForm::Save() {
    const std::string text = editor_->toPlainText().toStdString();
    std::string problem;
    if (kind_ == EditorTextKind::Xml) problem = XmlTextProblem(text);
    if (kind_ == EditorTextKind::Ini) problem = IniTextProblem(text);
    if (!problem.empty()) {
        MessageBoxes::Error(this, tr("%1 is not saved: %2")
                                      .arg(QFileInfo(save_file_).fileName(), QString::fromStdString(problem)));
        return false;
    }
    try {
        QDir().mkpath(QFileInfo(save_file_).absolutePath());
        WriteFileAtomically(QFile::encodeName(save_file_).toStdString(), text);
    } catch (const Error& e) {
        MessageBoxes::Error(this, QString::fromStdString(e.what()));
        return false;
    }
    editor_->document()->setModified(false);
    return true;
}

void TTextEditorForm::accept() {
    if (Save()) QDialog::accept();
}

void TTextEditorForm::reject() {
    if (editor_->document()->isModified() &&
        MessageBoxes::Ask(this, tr("Discard the changes to %1?").arg(QFileInfo(save_file_).fileName()),
                          QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
        return;
    QDialog::reject();
}

bool TTextEditorForm::EditFile(QWidget* parent, const QString& read_file, const QString& save_file) {
    TTextEditorForm form(parent);
    if (!form.Open(read_file, save_file)) return false;
    return form.exec() == QDialog::Accepted;
}

}  // namespace ovrel::ui
