#pragma once
// The text editor window: one plain-text editor for the data files the user may change by hand
// (the coil makers database, the INI files). It reads the user's copy of a file (or the
// installed copy while the user has none), refuses to save XML or INI text that does not parse,
// and saves atomically into the user's copy. The window closes with OK after a save, with
// Cancel otherwise.

#include <QDialog>
#include <QString>

class QDialogButtonBox;
class QLabel;
class QPlainTextEdit;

namespace ovrel::ui {

enum class EditorTextKind { Plain, Xml, Ini };

// By the file name's extension: ".xml" XML, ".ini" INI, anything else plain.
EditorTextKind EditorTextKindOf(const QString& file_name);

class TTextEditorForm : public QDialog {
    Q_OBJECT

public:
    explicit TTextEditorForm(QWidget* parent = nullptr);

    // Loads the text of `read_file` to be saved into `save_file`. False (with a message) when
    // the file cannot be read; a file that does not exist yet gives an empty text.
    bool Open(const QString& read_file, const QString& save_file);
    // Checks and writes the text; false (with a message, the window staying open) when the text
    // does not parse or the file cannot be written.
    bool Save();

    QPlainTextEdit* Editor() const { return editor_; }
    const QString& SaveFile() const { return save_file_; }
    EditorTextKind Kind() const { return kind_; }

    // Opens the window modally on a file; true when it closed with OK (the text was saved).
    static bool EditFile(QWidget* parent, const QString& read_file, const QString& save_file);

public slots:
    void accept() override;  // saves first
    void reject() override;  // asks before changes are thrown away

private:
    QPlainTextEdit* editor_;
    QLabel* file_label_;
    QDialogButtonBox* buttons_;
    QString save_file_;
    EditorTextKind kind_ = EditorTextKind::Plain;
};

}  // namespace ovrel::ui
