#include "ui/grid/logic/EntryRows.h"

#include "io/Format.h"

namespace ovrel::ui {
namespace {

constexpr int kEmptyRowCount = 2;
const std::string kNoText;

}  // namespace

EntryRows::EntryRows(Notifier* notifier) : notifier_(notifier) { SetLines({}); }

void EntryRows::Report(std::string_view message, int row) const {
    notifier().Message(std::string(message) + std::to_string(row));
}

void EntryRows::SetLines(std::vector<std::string> lines) {
    lines_ = std::move(lines);
    cells_.clear();
    fields_.clear();
    held_.clear();
    if (lines_.empty()) {
        cells_.resize(kEmptyRowCount);
        fields_.resize(kEmptyRowCount);
    } else {
        cells_.reserve(lines_.size());
        fields_.reserve(lines_.size());
        cells_.push_back(SplitSpec(lines_.front(), delim_));
        fields_.push_back(std::make_unique<TField>());
        for (std::size_t i = 1; i < lines_.size(); ++i) {
            BuiltRow built = BuildRow(lines_[i], delim_);
            if (!built.ok) notifier().Message("Error initialising " + built.cells.front());
            cells_.push_back(std::move(built.cells));
            fields_.push_back(std::move(built.field));
        }
    }
    held_.resize(cells_.size());
    if (OnReset) OnReset();
}

const std::string& EntryRows::Cell(int col, int row) const {
    if (row < 0 || row >= RowCount() || col < 0) return kNoText;
    const auto& r = cells_[static_cast<std::size_t>(row)];
    return static_cast<std::size_t>(col) < r.size() ? r[static_cast<std::size_t>(col)] : kNoText;
}

void EntryRows::SetCell(int col, int row, std::string text) {
    if (row < 0 || row >= RowCount() || col < 0) return;
    auto& r = cells_[static_cast<std::size_t>(row)];
    if (static_cast<std::size_t>(col) >= r.size()) r.resize(static_cast<std::size_t>(col) + 1);
    r[static_cast<std::size_t>(col)] = std::move(text);
    if (OnCellChanged) OnCellChanged(col, row);
}

TField* EntryRows::Field(int row) {
    if (row < 0 || row >= static_cast<int>(fields_.size())) return nullptr;
    return fields_[static_cast<std::size_t>(row)].get();
}

const TField* EntryRows::Field(int row) const { return const_cast<EntryRows*>(this)->Field(row); }

GridValue EntryRows::GetValue(int col, int row) const {
    const std::string& text = Cell(col, row);
    const TField* field = Field(row);
    if (col != kValueCol || field == nullptr) return text;
    const HeldValue& held = held_[static_cast<std::size_t>(row)];
    if (held.valid && held.text == text) return held.base;
    return FieldValue(*field, text);
}

bool EntryRows::SetValue(int col, int row, const GridValue& value) {
    const TField* field = Field(row);
    if (col != kValueCol || field == nullptr) {
        SetCell(col, row, ValueText(value));
        return true;
    }
    auto text = FieldText(*field, value);
    SetCell(col, row, text.value_or(std::string()));
    HeldValue& held = held_[static_cast<std::size_t>(row)];
    held.valid = false;
    if (text && field->Kind() == FieldKind::Number && !ClassOfFormat(field->Format).integer &&
        ClassOfFormat(field->Format).real) {
        if (const auto base = ValueNumber(value)) held = {*base, *text, true};
    }
    return text.has_value();
}

bool EntryRows::ApplyUnits(int row) {
    TNumField* f = NumberField(row);
    const GridValue value = GetValue(kValueCol, row);
    UnitConversion conversion;
    conversion.factor = f->Factor;
    conversion.offset = f->Offset;
    GetUnitConversion(f->UnitsType, f->UnitsValue, f->UnitsBase, conversion);
    f->Factor = conversion.factor;
    f->Offset = conversion.offset;
    if (f->FormatType != ft_Manual && f->UnitsType != utNone) f->Format = conversion.format;
    f->Decimals = DecimalsOf(f->Format);
    if (OnRowUnitsApplied) OnRowUnitsApplied(row);
    if (units_col_ >= 0) {
        if (col_count_ == 2) {
            const std::string& caption = Cell(0, row);
            const auto comma = caption.find(',');
            if (comma != std::string::npos) {
                SetCell(0, row, caption.substr(0, comma + 1) + std::string(DisplayUnitName(conversion.unit_name)));
            }
        } else {
            SetCell(units_col_, row, std::string(DisplayUnitName(conversion.unit_name)));
        }
    }
    if (f->Kind() == FieldKind::Pair && f->Format.find('/') == std::string::npos) {
        f->Format = f->Format + "/" + f->Format;
    }
    const bool ok = SetValue(kValueCol, row, value);
    if (OnRowChanged) OnRowChanged(row);
    return ok;
}

void EntryRows::ApplyUnitsOrReport(int row, std::string_view message) {
    if (ApplyUnits(row)) return;
    NumberField(row)->UnitsValue = 0;
    if (!ApplyUnits(row)) Report(message, row);
}

void EntryRows::SetRowUnits(int row, TUnitsType units_type, double offset, double factor,
                            TFormatType format_type, int units_value, int units_base) {
    TNumField* f = IsDataRow(row) ? NumberField(row) : nullptr;
    if (f == nullptr || !IsUnitType(units_type)) {
        Report("Error setting units, row ", row);
        return;
    }
    f->UnitsType = units_type;
    f->UnitsValue = ClampUnitIndex(units_type, units_value);
    f->UnitsBase = ClampUnitIndex(units_type, units_base);
    f->FormatType = format_type;
    if (units_type == utNone) {
        f->Factor = factor;
        f->Offset = offset;
    }
    ApplyUnitsOrReport(row, "Error setting units, row ");
}

void EntryRows::SetRowSigDigs(int row, int sig_digs) {
    TNumField* f = Fitting(NumberField(row), row, "Error setting significant digits, row ");
    if (f == nullptr) return;
    f->SigDigs = sig_digs;
}

void EntryRows::SetPropertyEditor(int row, EditHandler handler) {
    TField* f = Fitting(Field(row), row, "Error setting property editor, row ");
    if (f == nullptr) return;
    // A pick list keeps its list; its property editor is a second button beside it.
    if (f->Style != fsPickList || AsEnum(f) == nullptr) f->Style = fsPropEditor;
    f->OnEdit = std::move(handler);
}

void EntryRows::SetEnumItems(int row, std::vector<std::string> items) {
    TEnumField* f = Fitting(AsEnum(Field(row)), row, "Error setting enum strings, row ");
    if (f == nullptr) return;
    f->Style = fsPickList;
    f->Items = std::move(items);
}

void EntryRows::SetRowEnabled(int row, bool enabled) {
    TField* f = Fitting(Field(row), row, "Error setting enabled row ");
    if (f == nullptr) return;
    f->Enabled = enabled;
    if (OnRowChanged) OnRowChanged(row);
}

bool EntryRows::RowEnabled(int row) const {
    const TField* f = Field(row);
    return f == nullptr || f->Enabled;
}

const TNumField* EntryRows::ReadNumber(int row, std::string_view message) const {
    const TField* f = Field(row);
    if (f == nullptr) {
        Report(message, row);
        return nullptr;
    }
    return AsNumber(f);
}

double EntryRows::RangeLo(int row) const {
    const TNumField* n = ReadNumber(row, "Error getting range lo, row ");
    return n == nullptr ? 0.0 : ToDisplay(n->Offset, n->Factor, n->RangeLo);
}

double EntryRows::RangeHi(int row) const {
    const TNumField* n = ReadNumber(row, "Error getting range hi, row ");
    return n == nullptr ? 0.0 : ToDisplay(n->Offset, n->Factor, n->RangeHi);
}

int EntryRows::RowUnitsValue(int row) const {
    const TNumField* n = ReadNumber(row, "Error getting units value, row ");
    return n == nullptr ? 0 : n->UnitsValue;
}

TUnitsType EntryRows::RowUnitsType(int row) const {
    const TNumField* n = ReadNumber(row, "Error getting units type, row ");
    return n == nullptr ? utNone : n->UnitsType;
}

void EntryRows::SetRowUnitsValue(int row, int units_value) {
    TNumField* f = Fitting(NumberField(row), row, "Error setting units value, row ");
    if (f == nullptr) return;
    f->UnitsValue = ClampUnitIndex(f->UnitsType, units_value);
    ApplyUnitsOrReport(row, "Error setting units value, row ");
}

void EntryRows::ApplyRowUnits(int row) {
    if (NumberField(row) == nullptr) return;
    ApplyUnitsOrReport(row, "Error setting units value, row ");
}

bool EntryRows::RowHasUnits(int row) const {
    const TNumField* n = NumberField(row);
    return n != nullptr && n->UnitsType != utNone;
}

std::vector<std::string> EntryRows::EnumItems(int row) const {
    const TEnumField* e = AsEnum(Field(row));
    return e == nullptr ? std::vector<std::string>{} : e->Items;
}

void EntryRows::ApplyUnitSystem() {
    for (int row = 1; row < RowCount(); ++row) {
        if (RowHasUnits(row)) SetRowUnitsValue(row, ChosenUnit(NumberField(row)->UnitsType));
    }
}

}  // namespace ovrel::ui
