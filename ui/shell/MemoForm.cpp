#include "ui/shell/MemoForm.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QStatusBar>

#include "io/Settings.h"
#include "ui/shell/WindowSettings.h"

namespace ovrel::ui {

TMemoForm::TMemoForm(QWidget* parent) : TRootForm(parent, Qt::Tool) {
    setObjectName(QStringLiteral("MemoForm"));
    setWindowTitle(QStringLiteral("Memo"));
    setAccessibleName(windowTitle());
    resize(360, 280);

    memo_ = new QPlainTextEdit(this);
    memo_->setObjectName(QStringLiteral("Memo1"));
    memo_->setAccessibleName(QStringLiteral("Memo"));
    QPalette palette = memo_->palette();
    palette.setBrush(QPalette::Base, palette.brush(QPalette::ToolTipBase));
    palette.setBrush(QPalette::Text, palette.brush(QPalette::ToolTipText));
    memo_->setPalette(palette);
    setCentralWidget(memo_);
    setFocusProxy(memo_);

    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("StatusBar1"));
    status_->setAccessibleName(QStringLiteral("Status"));
    statusBar()->addWidget(status_, 1);

    RestoreWindowPosition(*this, Settings::Program(), true);
    SavePositionWhenLeft(*this);
}

QString TMemoForm::StatusText() const { return status_->text(); }

void TMemoForm::SetStatus(const QString& text) { status_->setText(text); }

}  // namespace ovrel::ui
