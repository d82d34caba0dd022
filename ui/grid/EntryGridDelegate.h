#pragma once
// The entry grid's cells as drawn (the grid colour, the value column's colour, disabled and
// highlighted values, the units column as a link) and its in-place editor: created, loaded with
// the cell and the row's format and limits, and committed into the rows.

#include <QStyledItemDelegate>

namespace ovrel::ui {

class TEntryGrid;

class EntryGridDelegate : public QStyledItemDelegate {
public:
    explicit EntryGridDelegate(TEntryGrid* grid);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* widget, const QModelIndex& index) const override;
    void setModelData(QWidget* widget, QAbstractItemModel* model,
                      const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem* opt, const QModelIndex& index) const override;
    // The editor handles its keys itself (Enter, Esc, Tab and the arrows go to the grid);
    // losing the focus still commits and closes it.
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    TEntryGrid* grid_;
};

}  // namespace ovrel::ui
