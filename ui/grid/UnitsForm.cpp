#include "ui/grid/UnitsForm.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "ui/grid/QtText.h"
#include "ui/grid/logic/GridLayout.h"

namespace ovrel::ui {

TUnitsForm::TUnitsForm(QWidget* parent)
    : QDialog(parent, Qt::Popup | Qt::FramelessWindowHint), list_(new QListWidget(this)) {
    setObjectName(QStringLiteral("unitsForm"));
    setWindowTitle(tr("Units"));
    setAccessibleName(tr("Units"));
    list_->setObjectName(QStringLiteral("unitsList"));
    list_->setAccessibleName(tr("Units"));
    list_->setUniformItemSizes(true);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(list_);
    // A click in the list takes the clicked unit and closes.
    connect(list_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        list_->setCurrentItem(item);
        accept();
    });
}

void TUnitsForm::Fill(TUnitsType type, int current) {
    list_->clear();
    int widest = 0;
    const QFontMetrics fm(list_->font());
    for (const auto& name : UnitDisplayNames(type)) {
        list_->addItem(ToQ(name));
        widest = std::max(widest, fm.horizontalAdvance(ToQ(name)));
    }
    if (list_->count() > 0) list_->setCurrentRow(std::clamp(current, 0, list_->count() - 1));
    const int item_height = list_->count() > 0 ? list_->sizeHintForRow(0) : fm.height();
    const PopupSize size =
        UnitsChooserSize(list_->count(), item_height, widest, GridScale(fm.height()));
    const int frame = 2 * list_->frameWidth();
    setFixedSize(size.width + frame, size.height + frame);
}

int TUnitsForm::SelectedIndex() const { return list_->currentRow(); }

void TUnitsForm::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape: accept(); return;
    default: QDialog::keyPressEvent(event);
    }
}

std::optional<int> TUnitsForm::Choose(TUnitsType type, int current, const QPoint& global_pos,
                                      QWidget* parent) {
    if (type == utNone) return std::nullopt;
    TUnitsForm form(parent);
    form.Fill(type, current);
    form.move(global_pos);
    form.exec();
    const int chosen = form.SelectedIndex();
    return chosen >= 0 ? std::optional<int>(chosen) : std::nullopt;
}

}  // namespace ovrel::ui
