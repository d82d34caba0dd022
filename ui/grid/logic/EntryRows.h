#pragma once
// The rows of an entry grid without the window: the specification lines, the text cells and
// one typed field per row, the value conversion between base units and cell text, and the
// row operations. Row 0 is the header; data rows are 1 and up. A row operation that finds no
// fitting field reports its message (followed by the row number) through the notifier and
// changes nothing.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/units/Units.h"
#include "io/Notifier.h"
#include "ui/grid/logic/Fields.h"

namespace ovrel::ui {

class EntryRows {
public:
    static constexpr int kDefaultColCount = 3;
    static constexpr int kValueCol = 1;
    static constexpr int kDefaultUnitsCol = 2;

    explicit EntryRows(Notifier* notifier = nullptr);

    // ---- the row store ----
    // Loads the rows: line 0 is the header, every further line one row. A broken line makes a
    // text row and reports "Error initialising " followed by its caption; no lines give two
    // empty rows without fields.
    void SetLines(std::vector<std::string> lines);
    const std::vector<std::string>& Lines() const { return lines_; }
    // Builds the rows again from the present lines (after the delimiter changed).
    void Reload() { SetLines(lines_); }

    char Delim() const { return delim_; }
    void SetDelim(char delim) { delim_ = delim; }
    // The column that shows and changes a row's unit; negative: no unit display.
    int UnitsCol() const { return units_col_; }
    void SetUnitsCol(int col) { units_col_ = col; }
    // The visible columns (caption, value, units); cells beyond them are kept.
    int ColCount() const { return col_count_; }
    void SetColCount(int count) { col_count_ = count; }

    int RowCount() const { return static_cast<int>(cells_.size()); }
    // The text of a cell; empty beyond the row's cells.
    const std::string& Cell(int col, int row) const;
    void SetCell(int col, int row, std::string text);
    // The row's field; nullptr when the row has none.
    TField* Field(int row);
    const TField* Field(int row) const;
    TNumField* NumberField(int row) { return AsNumber(Field(row)); }
    const TNumField* NumberField(int row) const { return AsNumber(Field(row)); }

    // ---- values in base units ----
    // Column 1 by the row's field (see FieldValue); other columns the cell text.
    GridValue GetValue(int col, int row) const;
    // Column 1 by the row's field (the cell becomes empty when the text cannot be made, and
    // false is returned); other columns the value's text.
    bool SetValue(int col, int row, const GridValue& value);

    // ---- row operations ----
    void SetRowUnits(int row, TUnitsType units_type, double offset, double factor,
                     TFormatType format_type, int units_value, int units_base);
    void SetRowSigDigs(int row, int sig_digs);
    void SetPropertyEditor(int row, EditHandler handler);
    void SetEnumItems(int row, std::vector<std::string> items);
    void SetRowEnabled(int row, bool enabled);
    bool RowEnabled(int row) const;  // true when the row has no field
    // The limits in display units; 0 for a row that is not numeric.
    double RangeLo(int row) const;
    double RangeHi(int row) const;
    int RowUnitsValue(int row) const;
    TUnitsType RowUnitsType(int row) const;
    void SetRowUnitsValue(int row, int units_value);
    bool RowHasUnits(int row) const;
    std::vector<std::string> EnumItems(int row) const;
    // Every data row with a unit type takes the unit system's chosen unit of its type.
    void ApplyUnitSystem();
    // Applies the row's units again (after its UnitsValue was changed directly).
    void ApplyRowUnits(int row);

    // ---- notifications for the window ----
    std::function<void()> OnReset;                  // the rows were loaded again
    std::function<void(int col, int row)> OnCellChanged;
    std::function<void(int row)> OnRowChanged;       // enabled state or units of a row
    std::function<void(int row)> OnRowUnitsApplied;  // limits in display units changed

    Notifier& notifier() const { return notifier_ != nullptr ? *notifier_ : DefaultNotifier(); }
    void SetNotifier(Notifier* notifier) { notifier_ = notifier; }

private:
    bool IsDataRow(int row) const { return row >= 1 && row < RowCount(); }
    void Report(std::string_view message, int row) const;
    // The field of a changing operation when it fits a data row; else the operation's message
    // and nullptr.
    template <class F>
    F* Fitting(F* field, int row, std::string_view message) const {
        if (field != nullptr && IsDataRow(row)) return field;
        Report(message, row);
        return nullptr;
    }
    // The numeric field of a reading operation: the message when the row has no field;
    // nullptr also for a row that is not numeric (read as 0 without a message).
    const TNumField* ReadNumber(int row, std::string_view message) const;
    bool ApplyUnits(int row);  // false when the value could not be written back
    void ApplyUnitsOrReport(int row, std::string_view message);

    // The base value last written into a real-valued row, while its cell still shows the text
    // made from it: a unit change then re-shows the exact value, not the rounded text.
    struct HeldValue {
        double base = 0.0;
        std::string text;
        bool valid = false;
    };

    Notifier* notifier_;
    std::vector<std::string> lines_;
    std::vector<HeldValue> held_;
    std::vector<std::vector<std::string>> cells_;
    std::vector<std::unique_ptr<TField>> fields_;
    char delim_ = ';';
    int units_col_ = kDefaultUnitsCol;
    int col_count_ = kDefaultColCount;
};

}  // namespace ovrel::ui
