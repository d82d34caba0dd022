#pragma once
// The install notice: a section of an installed data file differs from the user's copy. The
// upper list shows the user's lines, the lower the installed ones; the buttons answer the
// merge's question ("Keep your data", "Use install data" (default), "Accept All",
// "Decide later" (also Escape)).

#include <QDialog>

#include <functional>

#include "io/InstallMerge.h"

class QListWidget;
class QPushButton;

namespace ovrel::ui {

class TConfirmChangeDlg : public QDialog {
    Q_OBJECT

public:
    explicit TConfirmChangeDlg(QWidget* parent = nullptr);

    // Fills caption and lists from the question and resets the choice to "Decide later".
    void SetQuestion(const MergeQuestion& question);
    // The button pressed; "Decide later" when the window was closed otherwise.
    MergeChoice Choice() const { return choice_; }

    QListWidget* UserList() const { return user_list_; }
    QListWidget* InstallList() const { return install_list_; }
    QPushButton* Button(MergeChoice choice) const;

protected:
    void reject() override;

private:
    void Choose(MergeChoice choice);
    QListWidget* user_list_ = nullptr;
    QListWidget* install_list_ = nullptr;
    QPushButton* buttons_[4] = {};
    MergeChoice choice_ = MergeChoice::DecideLater;
};

// The merge's decider of the desktop program: every question is shown in the window. The
// window is run modally unless another runner is given (tests answer it with a key or click).
class QtMergeDecider : public MergeDecider {
public:
    using Runner = std::function<void(TConfirmChangeDlg&)>;
    explicit QtMergeDecider(QWidget* parent = nullptr, Runner runner = {});
    MergeChoice Decide(const MergeQuestion& question) override;

private:
    QWidget* parent_;
    Runner runner_;
};

}  // namespace ovrel::ui
