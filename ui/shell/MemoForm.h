#pragma once
// The memo window: a text memo on the tool-tip (information) background with a one-text
// status bar. Restores its position and size when created and saves them when deactivated
// or hidden (the program key, section "MemoForm").

#include "ui/shell/RootForm.h"

class QLabel;
class QPlainTextEdit;

namespace ovrel::ui {

class TMemoForm : public TRootForm {
    Q_OBJECT

public:
    explicit TMemoForm(QWidget* parent = nullptr);

    QPlainTextEdit* Memo() const { return memo_; }
    QString StatusText() const;
    void SetStatus(const QString& text);

private:
    QPlainTextEdit* memo_ = nullptr;
    QLabel* status_ = nullptr;
};

}  // namespace ovrel::ui
