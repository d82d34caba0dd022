#include "ui/shell/ViewForm.h"

#include <QTextEdit>
#include <QVBoxLayout>

#include "io/Settings.h"
#include "ui/shell/RichTextWriter.h"
#include "ui/shell/WindowSettings.h"

namespace ovrel::ui {

TViewForm::TViewForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ViewForm"));
    setWindowTitle(QStringLiteral("Viewer"));
    setAccessibleName(windowTitle());
    setMinimumSize(kMinWidth, kMinHeight);
    setSizeGripEnabled(true);
    resize(520, 560);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, kTopStrip, 0, 0);
    rich_edit_ = NewReportTextEdit(this, QStringLiteral("Viewer text"));
    layout->addWidget(rich_edit_);
    setFocusProxy(rich_edit_);

    writer_ = std::make_unique<RichTextWriter>(*rich_edit_->document());
    SetTabStops(*rich_edit_->document(), kTabs);
    RestoreWindowPosition(*this, Settings::Program(), true);
    SavePositionWhenLeft(*this);
}

TViewForm::~TViewForm() = default;

void TViewForm::Clear() { rich_edit_->clear(); }

ReportWriter& TViewForm::Writer() { return *writer_; }

int TViewForm::ShowModal() {
    rich_edit_->moveCursor(QTextCursor::Start);
    return exec();
}

QString TViewForm::PlainText() const { return rich_edit_->toPlainText(); }

}  // namespace ovrel::ui
