#include "ui/grid/EntryGridModel.h"

#include <algorithm>
#include <optional>

#include "io/Format.h"
#include "ui/grid/QtText.h"

namespace ovrel::ui {

int EntryGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : std::max(rows_.RowCount() - 1, 0);
}

int EntryGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_.ColCount();
}

QVariant EntryGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const int col = index.column();
    const int row = index.row() + 1;
    const bool check = col == EntryRows::kValueCol && IsCheckRow(row);
    switch (role) {
    case Qt::DisplayRole: return check ? QVariant() : QVariant(ToQ(DisplayText(col, row)));
    case Qt::CheckStateRole:
        if (!check) return {};
        return std::get<bool>(rows_.GetValue(col, row)) ? Qt::Checked : Qt::Unchecked;
    case Qt::EditRole: return ToQ(rows_.Cell(col, row));
    case Qt::AccessibleTextRole: return ToQ(rows_.Cell(col, row));
    case Qt::ToolTipRole:
        if (col == rows_.UnitsCol() && rows_.RowHasUnits(row)) {
            return QObject::tr("Click to choose the unit");
        }
        return {};
    default: return {};
    }
}

QVariant EntryGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole) return ToQ(rows_.Cell(section, 0));
    if (orientation == Qt::Vertical && role == Qt::DisplayRole) return section + 1;
    return {};
}

Qt::ItemFlags EntryGridModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (index.column() != EntryRows::kValueCol) return f;
    f |= Qt::ItemIsEditable;
    if (IsCheckRow(index.row() + 1) && rows_.RowEnabled(index.row() + 1)) {
        f |= Qt::ItemIsUserCheckable;
    }
    return f;
}

bool EntryGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid()) return false;
    if (role == Qt::CheckStateRole) {
        if (OnCheck) OnCheck(index.row() + 1, value.toInt() == Qt::Checked);
        return true;
    }
    if (role != Qt::EditRole) return false;
    rows_.SetCell(index.column(), index.row() + 1, FromQ(value.toString()));
    return true;
}

void EntryGridModel::CellChanged(int col, int row) {
    if (row == 0) {
        emit headerDataChanged(Qt::Horizontal, col, col);
    } else if (col < rows_.ColCount()) {
        const QModelIndex i = index(row - 1, col);
        emit dataChanged(i, i);
    }
}

void EntryGridModel::RowChanged(int row) {
    if (row < 1 || rows_.ColCount() == 0) return;
    emit dataChanged(index(row - 1, 0), index(row - 1, rows_.ColCount() - 1));
}

bool EntryGridModel::IsCheckRow(int row) const {
    const TField* f = rows_.Field(row);
    return row >= 1 && f != nullptr && f->Kind() == FieldKind::Check;
}

std::string EntryGridModel::DisplayText(int col, int row) const {
    const std::string& text = rows_.Cell(col, row);
    const TNumField* n = col == EntryRows::kValueCol ? rows_.NumberField(row) : nullptr;
    if (n == nullptr || text.empty()) return text;
    NumberRules rules = n->Rules();
    rules.factor = 1.0;
    rules.offset = 0.0;
    if (n->Kind() == FieldKind::Pair) {
        const std::string cleaned = CleanNumericText(text);
        const auto slash = cleaned.find('/');
        const auto a = ParseDouble(cleaned.substr(0, slash));
        std::optional<double> b;
        if (slash != std::string::npos) b = ParseDouble(cleaned.substr(slash + 1));
        if (!a || (slash != std::string::npos && !b)) return text;
        return FormatDisplayPair(n->Format, *a, b).value_or(text);
    }
    const auto v = ParseDouble(text);
    if (!v) return text;
    return FormatDisplayNumber(rules, *v).value_or(text);
}

}  // namespace ovrel::ui
