#pragma once
// The entry grid's in-place editor: the formatted edit that the grid lays over its current value
// cell. Enter commits, Esc cancels, and the arrows, Tab and paging keys leave it for the grid.

#include "ui/grid/FmtEdit.h"

namespace ovrel::ui {

class TEntryGrid;

class TCellEditor : public TCustomFmtEdit {
    Q_OBJECT
public:
    TCellEditor(TEntryGrid* grid, QWidget* parent);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool CanChangeText() const override;
    bool KeepsFocusOnHold() const override { return false; }
    // A number outside the row's limits is refused by the grid, never cut to the limit.
    bool HoldsToLimits() const override { return false; }

private:
    TEntryGrid* grid_;
};

}  // namespace ovrel::ui
