#include "ui/grid/CellEditor.h"

#include <QKeyEvent>

#include "ui/grid/EntryGrid.h"
#include "ui/grid/logic/GridLayout.h"

namespace ovrel::ui {

TCellEditor::TCellEditor(TEntryGrid* grid, QWidget* parent) : TCustomFmtEdit(parent), grid_(grid) {
    setObjectName(QStringLiteral("cellEditor"));
    setAccessibleName(tr("Value"));
    setFrame(false);
    const int inset = Scaled(2, grid->Scale());
    setTextMargins(inset, 0, inset, 0);
}

bool TCellEditor::CanChangeText() const {
    const TField* f = grid_->Field(grid_->Row());
    return f == nullptr || (f->Enabled && f->Editable);
}

void TCellEditor::keyPressEvent(QKeyEvent* event) {
    const bool plain = !(event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier |
                                               Qt::AltModifier));
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (Modified()) {
            // Outside the row's limits: the editor stays with the typed text, and says why.
            if (const auto why = grid_->TypedRefusal(text())) {
                grid_->RefuseTyped(*why, true);
                return;
            }
        }
        Validate();
        grid_->EditorCommit();
        return;
    case Qt::Key_Escape:
        RestoreFocusText();
        grid_->EditorCancel();
        return;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: grid_->EditorLeave(event); return;
    case Qt::Key_Tab:
        if (plain) {
            grid_->EditorLeave(event);
            return;
        }
        break;
    case Qt::Key_Left:
    case Qt::Key_Home:
        if (cursorPosition() == 0 && !hasSelectedText()) {
            grid_->EditorLeave(event);
            return;
        }
        break;
    case Qt::Key_Right:
    case Qt::Key_End:
        if (cursorPosition() == text().size() && !hasSelectedText()) {
            grid_->EditorLeave(event);
            return;
        }
        break;
    case Qt::Key_F2:
        if (hasSelectedText()) {
            deselect();
            end(false);
        } else {
            selectAll();
        }
        return;
    default: break;
    }
    TCustomFmtEdit::keyPressEvent(event);
}

}  // namespace ovrel::ui
