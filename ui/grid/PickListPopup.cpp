#include "ui/grid/PickListPopup.h"

#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "ui/grid/EntryGrid.h"
#include "ui/grid/QtText.h"
#include "ui/grid/logic/GridLayout.h"

namespace ovrel::ui {

PickListPopup::PickListPopup(TEntryGrid* grid)
    : QFrame(grid, Qt::Popup), grid_(grid), list_(new QListWidget(this)) {
    setObjectName(QStringLiteral("pickListPopup"));
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    setMouseTracking(true);
    list_->setObjectName(QStringLiteral("pickList"));
    list_->setAccessibleName(tr("Pick list"));
    list_->setUniformItemSizes(true);
    list_->setFrameStyle(QFrame::NoFrame);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->setMinimumSize(1, 1);
    list_->installEventFilter(this);
    list_->viewport()->installEventFilter(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(list_);
}

void PickListPopup::Open(int row, const std::vector<std::string>& items, int current) {
    row_ = row;
    list_->clear();
    const int item_height = grid_->DefaultRowHeight();
    std::vector<int> widths;
    const QFontMetrics fm(list_->font());
    for (const auto& item : items) {
        auto* it = new QListWidgetItem(ToQ(item), list_);
        it->setSizeHint(QSize(0, item_height));
        widths.push_back(fm.horizontalAdvance(ToQ(item)));
    }
    if (current >= 0 && current < list_->count()) list_->setCurrentRow(current);
    const QModelIndex cell = grid_->IndexOf(EntryRows::kValueCol, row);
    const QRect rect = grid_->visualRect(cell);
    const int line = grid_->showGrid() ? 1 : 0;
    const PopupSize size = PickListSize(static_cast<int>(items.size()), item_height,
                                        rect.width(), line, widths, grid_->Scale());
    const QPoint top_left = grid_->viewport()->mapToGlobal(
        QPoint(rect.left(), rect.top() + grid_->rowHeight(cell.row())));
    setGeometry(QRect(top_left, QSize(size.width, size.height + 2 * frameWidth())));
    show();
    raise();
    list_->setFocus(Qt::PopupFocusReason);
}

bool PickListPopup::eventFilter(QObject* object, QEvent* event) {
    if (object == list_ && event->type() == QEvent::KeyPress) {
        const auto key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter) {
            grid_->PickListChosen(row_, list_->currentRow(), true);
            return true;
        }
    } else if (object == list_ && event->type() == QEvent::KeyRelease && isVisible()) {
        grid_->PickListChosen(row_, list_->currentRow(), false);
    } else if (object == list_->viewport() && event->type() == QEvent::MouseButtonRelease) {
        const auto* me = static_cast<QMouseEvent*>(event);
        if (QListWidgetItem* item = list_->itemAt(me->position().toPoint())) {
            list_->setCurrentItem(item);
            grid_->PickListChosen(row_, list_->row(item), true);
            return true;
        }
    }
    return QFrame::eventFilter(object, event);
}

void PickListPopup::mousePressEvent(QMouseEvent* event) {
    const QPoint global = event->globalPosition().toPoint();
    if (!rect().contains(event->position().toPoint()) && grid_->pull_down_->isVisible() &&
        grid_->pull_down_->rect().contains(grid_->pull_down_->mapFromGlobal(global))) {
        setAttribute(Qt::WA_NoMouseReplay);
    }
    QFrame::mousePressEvent(event);
}

void PickListPopup::mouseMoveEvent(QMouseEvent* event) {
    const QPoint global = event->globalPosition().toPoint();
    QWidget* vp = grid_->viewport();
    const QPoint p = vp->mapFromGlobal(global);
    if (!rect().contains(event->position().toPoint()) && vp->rect().contains(p) &&
        !grid_->visualRect(grid_->IndexOf(EntryRows::kValueCol, row_)).contains(p)) {
        close();
    }
    QFrame::mouseMoveEvent(event);
}

void PickListPopup::hideEvent(QHideEvent* event) {
    QFrame::hideEvent(event);
    grid_->pick_closed_.start();
    QTimer::singleShot(0, grid_, [grid = grid_] {
        if (!grid->PickListOpen() && QApplication::activePopupWidget() == nullptr) {
            grid->setFocus(Qt::OtherFocusReason);
        }
    });
}

}  // namespace ovrel::ui
