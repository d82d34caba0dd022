#pragma once
// The viewer window: a longer text (diagnostics, the manufacturing report) shown modally as
// read-only rich text with tab stops 80 and 130. Escape closes it; the text can be selected
// and copied. Restores its position and size when created and saves them when deactivated
// or hidden (the program key, section "ViewForm").

#include <QDialog>
#include <QList>

#include <memory>

#include "core/report/ReportWriter.h"

class QTextDocument;
class QTextEdit;

namespace ovrel::ui {

class RichTextWriter;

class TViewForm : public QDialog {
    Q_OBJECT

public:
    static constexpr int kMinWidth = 190;
    static constexpr int kMinHeight = 230;
    static constexpr int kTopStrip = 9;
    static inline const QList<int> kTabs{80, 130};

    explicit TViewForm(QWidget* parent = nullptr);
    ~TViewForm() override;

    void Clear();
    ReportWriter& Writer();
    QTextEdit* RichEdit() const { return rich_edit_; }
    QString PlainText() const;
    // Shows the window modally; returns when the user closed it.
    // Shows the text from its first line (writing leaves the caret at its end).
    int ShowModal();

private:
    QTextEdit* rich_edit_ = nullptr;
    std::unique_ptr<RichTextWriter> writer_;
};

}  // namespace ovrel::ui
