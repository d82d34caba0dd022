#pragma once
// The base of every window of the program that is not a plain dialog: a sizeable top-level
// window with the caption "Inspector" until its owner gives another. Tool windows keep the
// tool-window frame (they stay above the window that opened them); the main window asks for
// a normal frame. The font is the desktop's, so sizes follow the user's choice.
//
// A window of this family can also be run as a modal window: ShowModal shows it, waits until
// it is closed and returns its modal result (set with SetModalResult or by the Accept and
// Cancel commands of the windows built on it). It always opens inside the available area of its
// screen.

#include <QMainWindow>

#include "ui/grid/logic/Fields.h"

class QEventLoop;

namespace ovrel::ui {

class TRootForm : public QMainWindow {
    Q_OBJECT

public:
    explicit TRootForm(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::Tool);
    ~TRootForm() override;

    // Shows the window modally (application modal) and returns its modal result when it has
    // been closed: mrNone when it was closed without Accept or Cancel.
    TModalResult ShowModal();
    TModalResult ModalResult() const { return modal_result_; }
    // Sets the result and closes the window (a window shown modally then returns it).
    void SetModalResult(TModalResult result);

protected:
    void closeEvent(QCloseEvent* event) override;
    // The window opens inside the available area of its screen.
    void showEvent(QShowEvent* event) override;

private:
    TModalResult modal_result_ = mrNone;
    QEventLoop* modal_loop_ = nullptr;
};

}  // namespace ovrel::ui
