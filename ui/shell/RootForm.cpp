#include "ui/shell/RootForm.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QShowEvent>

#include "ui/shell/WindowSettings.h"

namespace ovrel::ui {

TRootForm::TRootForm(QWidget* parent, Qt::WindowFlags flags) : QMainWindow(parent, flags) {
    setWindowTitle(QStringLiteral("Inspector"));
    setAccessibleName(windowTitle());
}

TRootForm::~TRootForm() {
    if (modal_loop_ != nullptr) modal_loop_->quit();
}

TModalResult TRootForm::ShowModal() {
    modal_result_ = mrNone;
    const Qt::WindowModality before = windowModality();
    setWindowModality(Qt::ApplicationModal);
    show();
    raise();
    activateWindow();
    QEventLoop loop;
    modal_loop_ = &loop;
    if (isVisible()) loop.exec(QEventLoop::DialogExec);
    modal_loop_ = nullptr;
    setWindowModality(before);
    return modal_result_;
}

void TRootForm::SetModalResult(TModalResult result) {
    modal_result_ = result;
    close();
}

void TRootForm::showEvent(QShowEvent* event) {
    if (!event->spontaneous()) FitWindowToScreen(*this);
    QMainWindow::showEvent(event);
}

void TRootForm::closeEvent(QCloseEvent* event) {
    QMainWindow::closeEvent(event);
    if (event->isAccepted() && modal_loop_ != nullptr) modal_loop_->quit();
}

}  // namespace ovrel::ui
