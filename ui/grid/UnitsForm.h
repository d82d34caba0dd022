#pragma once
// The units chooser: a borderless pick list of the unit names of one unit type that drops
// open at the mouse, highlights the present unit and closes on Enter, Escape or a click in
// the list. Whichever way it closes, the highlighted unit is the choice.

#include <QDialog>

#include <optional>

#include "core/units/Units.h"

class QListWidget;

namespace ovrel::ui {

class TUnitsForm : public QDialog {
    Q_OBJECT
public:
    explicit TUnitsForm(QWidget* parent = nullptr);

    // Fills the list with the type's unit names and highlights `current`; sizes the window
    // to the names ((items + 0.5) rows high).
    void Fill(TUnitsType type, int current);
    // The highlighted unit.
    int SelectedIndex() const;
    QListWidget* List() const { return list_; }

    // Opens a chooser with its top left at `global_pos`, modally, and returns the highlighted
    // unit when it closes; nothing for utNone.
    static std::optional<int> Choose(TUnitsType type, int current, const QPoint& global_pos,
                                     QWidget* parent);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QListWidget* list_;
};

}  // namespace ovrel::ui
