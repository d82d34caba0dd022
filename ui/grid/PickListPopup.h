#pragma once
// The entry grid's pick list: a pop-up list under the value cell of a list row. A choice by
// click, Enter or Esc closes it; the arrows step the row's value while it stays open.

#include <QFrame>

#include <string>
#include <vector>

class QListWidget;

namespace ovrel::ui {

class TEntryGrid;

class PickListPopup : public QFrame {
public:
    explicit PickListPopup(TEntryGrid* grid);

    QListWidget* List() const { return list_; }
    int Row() const { return row_; }

    // Shows the items under the value cell of the row, with the current one selected (-1: none).
    void Open(int row, const std::vector<std::string>& items, int current);

protected:
    bool eventFilter(QObject* object, QEvent* event) override;
    // A press outside closes the list; on the pull-down button it only closes it (the press
    // is not passed on to reopen it).
    void mousePressEvent(QMouseEvent* event) override;
    // The list closes when the mouse moves over the grid anywhere but its value cell.
    void mouseMoveEvent(QMouseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    TEntryGrid* grid_;
    QListWidget* list_;
    int row_ = 0;
};

}  // namespace ovrel::ui
