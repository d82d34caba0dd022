#pragma once
// The item model of the entry grid over its rows: view row r is grid row r + 1 (grid row 0 is
// the header). Numeric cells show their number again in the row's format; check rows show a
// check box instead of their text.

#include <QAbstractTableModel>

#include <functional>
#include <string>

#include "ui/grid/logic/EntryRows.h"

namespace ovrel::ui {

class EntryGridModel : public QAbstractTableModel {
public:
    EntryGridModel(EntryRows& rows, QObject* parent) : QAbstractTableModel(parent), rows_(rows) {}

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    // The rows say a cell (row 0: a header cell) or a whole row changed.
    void CellChanged(int col, int row);
    void RowChanged(int row);
    // A click on a check row's indicator (row, new state).
    std::function<void(int row, bool on)> OnCheck;

    void BeginReset() { beginResetModel(); }
    void EndReset() { endResetModel(); }

private:
    bool IsCheckRow(int row) const;
    // A numeric row draws its number (a pair its two numbers) again with the row's format.
    std::string DisplayText(int col, int row) const;

    EntryRows& rows_;
};

}  // namespace ovrel::ui
