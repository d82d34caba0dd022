#include "ui/grid/EntryGridDelegate.h"

#include <QEvent>

#include "ui/grid/CellEditor.h"
#include "ui/grid/EntryGrid.h"

namespace ovrel::ui {

EntryGridDelegate::EntryGridDelegate(TEntryGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

void EntryGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
    QStyleOptionViewItem opt = option;
    const int row = index.row() + 1;
    const bool enabled = grid_->RowEnabled(row) && grid_->isEnabled();
    // A selected value cell is drawn without highlight while the grid has no focus (or
    // the row is disabled).
    if (index.column() == EntryRows::kValueCol && !grid_->always_show_cell_ &&
        (!grid_->hasFocus() || !enabled) && !(grid_->editor_ && grid_->editor_->hasFocus())) {
        opt.state &= ~QStyle::State_Selected;
    }
    QStyledItemDelegate::paint(painter, opt, index);
}

void EntryGridDelegate::initStyleOption(QStyleOptionViewItem* opt, const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(opt, index);
    const int col = index.column();
    const int row = index.row() + 1;
    const QPalette& pal = grid_->palette();
    // Every cell is drawn on the grid colour (the button face); the value column in its
    // own colour when that differs.
    const QColor grid_colour = pal.color(grid_->viewport()->backgroundRole());
    opt->backgroundBrush = grid_colour;
    if (col == EntryRows::kValueCol) {
        const QColor fill = pal.color(grid_->color_edit_col_);
        if (fill != grid_colour) opt->backgroundBrush = fill;
        const bool enabled = grid_->RowEnabled(row) && grid_->isEnabled();
        opt->palette.setColor(QPalette::Text, enabled
                                                  ? pal.color(QPalette::Active, QPalette::Text)
                                                  : pal.color(QPalette::Disabled, QPalette::Text));
        if (!enabled) opt->state &= ~QStyle::State_Enabled;
        if (enabled && grid_->ValueHighlighted(row)) {
            // A highlighted value: the link colour, in bold so that it stands apart from
            // the units column.
            opt->palette.setColor(QPalette::Text, pal.color(QPalette::Link));
            opt->palette.setColor(QPalette::HighlightedText, pal.color(QPalette::Link));
            opt->font.setBold(true);
        }
    } else if (col == grid_->UnitsCol() && grid_->RowHasUnits(row)) {
        opt->palette.setColor(QPalette::Text, pal.color(QPalette::Link));
    }
}

QSize EntryGridDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QSize s = QStyledItemDelegate::sizeHint(option, index);
    s.setHeight(grid_->DefaultRowHeight());
    return s;
}

QWidget* EntryGridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                         const QModelIndex&) const {
    auto* editor = new TCellEditor(grid_, parent);
    grid_->editor_ = editor;
    return editor;
}

void EntryGridDelegate::setEditorData(QWidget* widget, const QModelIndex& index) const {
    auto* editor = static_cast<TCellEditor*>(widget);
    const int row = index.row() + 1;
    editor->SetFormatStr(QString::fromStdString(grid_->edit_format_));
    editor->SetFormatType(grid_->edit_format_type_);
    editor->SetRange(grid_->edit_lo_, grid_->edit_hi_);
    QPalette p = editor->palette();
    p.setColor(QPalette::Base, grid_->palette().color(grid_->color_edit_mode_));
    p.setColor(QPalette::Text, grid_->palette().color(grid_->color_edit_mode_text_));
    editor->setPalette(p);
    editor->setText(grid_->Cell(index.column(), row));
    editor->selectAll();
    grid_->edit_row_ = row;
}

void EntryGridDelegate::setModelData(QWidget* widget, QAbstractItemModel* model,
                                     const QModelIndex& index) const {
    auto* editor = static_cast<TCellEditor*>(widget);
    // While the user is told why a text is not taken, the box takes the focus from the
    // editor: that is no commit.
    if (!editor->Modified() || grid_->refusing_) return;
    if (const auto why = grid_->TypedRefusal(editor->text())) {
        // Not taken: the cell keeps its value.
        editor->SetModified(false);
        grid_->RefuseTyped(*why, false);
        grid_->CloseEditorAfterCommit();
        return;
    }
    editor->Validate();
    model->setData(index, editor->text(), Qt::EditRole);
    // Taken: a commit that comes again while the window answers this one (a message box
    // takes the focus from the editor) finds nothing new.
    editor->SetModified(false);
    grid_->committing_ = true;
    grid_->DoSetData(index.column(), index.row() + 1);
    grid_->committing_ = false;
    grid_->CloseEditorAfterCommit();
}

void EntryGridDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                             const QModelIndex&) const {
    editor->setGeometry(option.rect);
}

bool EntryGridDelegate::eventFilter(QObject* object, QEvent* event) {
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) {
        return false;
    }
    return QStyledItemDelegate::eventFilter(object, event);
}

}  // namespace ovrel::ui
