#pragma once
// The typed field of an entry grid row, built from its row specification: caption, value
// format, units text, style and limits separated by a delimiter, e.g.
//   "Barometer; %0.3f; kPa; PE; 70; 120"   a real with a property editor, limits 70...120
//   "On Coil; %0.1f/%0.1f; °C; PE; -30; 45" a pair of numbers
//   "Calculate; enum; ; Cooling Duty; Coil Size"  a pick list
//   "Defrost; check"                        a check box
// Values pass between the program's base units and the text of the row's value cell.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/units/Units.h"
#include "ui/grid/logic/NumberText.h"

namespace ovrel::ui {

// The editing style of a row.
enum TFieldStyle : std::uint8_t {
    fsPlain = 0,
    fsPropEditor = 1,  // "PE": a button runs the row's property editor
    fsPickList = 2,
    fsSpin = 3,  // "Spin": up and down buttons
    fsCheck = 4,
};

// The result of a property editor.
enum TModalResult : int { mrNone = 0, mrOk = 1, mrCancel = 2 };

// A property editor: gets the row's value in base units, may change it, and returns mrOk
// (the value is written back), mrCancel or mrNone.
using EditHandler = std::function<TModalResult(GridValue& value)>;
// A custom spin step: the new value from the present one (base units).
using SpinHandler = std::function<double(double value)>;

enum class FieldKind { Plain, Number, Pair, Enum, Check };

struct TField {
    virtual ~TField() = default;
    FieldKind Kind() const { return kind_; }

    std::string Format = "%S";
    std::uint8_t Style = fsPlain;
    bool Enabled = true;
    bool Editable = true;
    EditHandler OnEdit;

    TField() = default;

protected:
    explicit TField(FieldKind kind) : kind_(kind) {}

private:
    FieldKind kind_ = FieldKind::Plain;
};

struct TNumField : TField {
    TNumField() : TField(FieldKind::Number) {}

    double RangeLo = 0.0;  // base units
    double RangeHi = 0.0;
    double Step = 1.0;
    SpinHandler OnSpinUp;
    SpinHandler OnSpinDown;
    TUnitsType UnitsType = utNone;
    int UnitsValue = 0;  // the shown unit
    int UnitsBase = 0;   // the unit the program holds the value in
    double Factor = 1.0;  // display = Offset + Factor * base
    double Offset = 0.0;
    int Decimals = 0;
    TFormatType FormatType = ft_Fixed;
    int SigDigs = 5;

    NumberRules Rules() const {
        return {Format, FormatType, SigDigs, Decimals, Factor, Offset};
    }

protected:
    explicit TNumField(FieldKind kind) : TField(kind) {}
};

// Two numbers joined by "/" (dry bulb / wet bulb) sharing limits and units.
struct TDelimNumField : TNumField {
    TDelimNumField() : TNumField(FieldKind::Pair) {}
};

struct TEnumField : TField {
    TEnumField() : TField(FieldKind::Enum) { Style = fsPickList; }
    std::vector<std::string> Items;
};

// Shown "[x]" or "[ ]".
struct TBoolField : TField {
    TBoolField() : TField(FieldKind::Check) { Style = fsCheck; }
};

inline constexpr std::string_view kChecked = "[x]";
inline constexpr std::string_view kUnchecked = "[ ]";

// The numeric part of a field (numbers and pairs); nullptr for other kinds.
TNumField* AsNumber(TField* field);
const TNumField* AsNumber(const TField* field);
TEnumField* AsEnum(TField* field);
const TEnumField* AsEnum(const TField* field);

// Splits a row line by the delimiter, trimming each item.
std::vector<std::string> SplitSpec(std::string_view line, char delim);

// A field built from a row line, and the row's cells: caption, the value's
// initial display text, units text and any further items.
struct BuiltRow {
    std::unique_ptr<TField> field;
    std::vector<std::string> cells;
    bool ok = true;  // false: the line was broken and the row became a text row
};
BuiltRow BuildRow(std::string_view line, char delim);

// The value of a value-cell text: pairs as their base-unit text, numbers as a double (an
// integer for integer formats), pick lists as the item index (-1 when absent), check rows as a
// boolean, other rows as the text. A text that cannot be converted stays the text.
GridValue FieldValue(const TField& field, const std::string& text);
// The value-cell text of a value; nothing when it cannot be made (the cell then becomes empty).
std::optional<std::string> FieldText(const TField& field, const GridValue& value);

// One spin step of a numeric row (base units): up to the next multiple of Step above the
// value, down to the next below, or the row's own spin handler; held to the limits. Nothing
// when the value already stands at the limit of the direction.
std::optional<double> SpinStep(const TNumField& field, double value, bool up);

}  // namespace ovrel::ui
