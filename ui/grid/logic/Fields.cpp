#include "ui/grid/logic/Fields.h"

#include <algorithm>
#include <cmath>

#include "io/Error.h"
#include "io/Format.h"

namespace ovrel::ui {
namespace {

constexpr std::size_t kShortLine = 4;     // a line with fewer items is padded ...
constexpr std::size_t kPaddedLine = 6;    // ... to this many
constexpr std::size_t kShortNumber = 7;   // a numeric line with fewer items is padded ...
constexpr std::size_t kPaddedNumber = 8;  // ... to this many
constexpr double kSpinEpsilon = 1e-5;

enum SpecItem { kCaption = 0, kFormat = 1, kUnits = 2, kStyle = 3, kLow = 4, kHigh = 5, kStep = 6 };

std::uint8_t StyleOf(std::string_view item) {
    if (EqualNoCase(item, "PE")) return fsPropEditor;
    if (EqualNoCase(item, "Spin")) return fsSpin;
    return fsPlain;
}

// The display text a fresh row shows.
std::string InitialText(const TField& field) {
    if (const auto* e = AsEnum(&field)) return e->Items.empty() ? std::string() : e->Items.front();
    if (field.Kind() == FieldKind::Pair) {
        return FormatDisplayPair(field.Format, 0.0, 0.0).value_or(std::string());
    }
    if (const auto* n = AsNumber(&field)) {
        return FormatDisplayNumber(n->Rules(), 0.0).value_or(std::string());
    }
    return {};
}

}  // namespace

TNumField* AsNumber(TField* field) {
    if (field == nullptr) return nullptr;
    const auto k = field->Kind();
    return k == FieldKind::Number || k == FieldKind::Pair ? static_cast<TNumField*>(field)
                                                           : nullptr;
}
const TNumField* AsNumber(const TField* field) { return AsNumber(const_cast<TField*>(field)); }
TEnumField* AsEnum(TField* field) {
    return field != nullptr && field->Kind() == FieldKind::Enum ? static_cast<TEnumField*>(field)
                                                                 : nullptr;
}
const TEnumField* AsEnum(const TField* field) { return AsEnum(const_cast<TField*>(field)); }

std::vector<std::string> SplitSpec(std::string_view line, char delim) {
    std::vector<std::string> items;
    std::size_t start = 0;
    while (true) {
        const auto end = line.find(delim, start);
        items.push_back(Trim(line.substr(start, end == std::string_view::npos ? end : end - start)));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return items;
}

BuiltRow BuildRow(std::string_view line, char delim) {
    std::vector<std::string> items = SplitSpec(line, delim);
    if (items.size() < kShortLine) items.resize(kPaddedLine);
    const std::uint8_t style = StyleOf(items[kStyle]);
    const std::string& format = items[kFormat];
    const FormatClass c = ClassOfFormat(format);

    BuiltRow row;
    if (c.integer || c.real) {
        if (items.size() < kShortNumber) items.resize(kPaddedNumber);
        const auto lo = ParseDouble(items[kLow]);
        const auto hi = ParseDouble(items[kHigh]);
        const auto step = items[kStep].empty() ? std::optional<double>(1.0)
                                               : ParseDouble(items[kStep]);
        if (lo && hi && step) {
            std::unique_ptr<TNumField> n;
            if (c.pair) n = std::make_unique<TDelimNumField>();
            else n = std::make_unique<TNumField>();
            n->Format = format;
            n->Style = style;
            n->RangeLo = *lo;
            n->RangeHi = *hi;
            n->Step = *step;
            n->Decimals = DecimalsOf(format);
            row.field = std::move(n);
        } else {
            row.ok = false;
        }
    } else if (EqualNoCase(format, "enum")) {
        auto e = std::make_unique<TEnumField>();
        e->Format = format;
        e->Items.assign(items.begin() + kStyle, items.end());
        row.field = std::move(e);
    } else if (EqualNoCase(format, "check")) {
        auto b = std::make_unique<TBoolField>();
        b->Format = format;
        row.field = std::move(b);
    } else {
        auto f = std::make_unique<TField>();
        f->Format = format;
        f->Style = style;
        row.field = std::move(f);
    }
    if (!row.ok) {
        auto f = std::make_unique<TField>();
        f->Format = "%S";
        f->Style = style;
        row.field = std::move(f);
    }
    row.cells = items;
    row.cells[kFormat] = InitialText(*row.field);
    return row;
}

GridValue FieldValue(const TField& field, const std::string& text) {
    switch (field.Kind()) {
    case FieldKind::Pair: return PairValueOfText(AsNumber(&field)->Rules(), text);
    case FieldKind::Number: return NumberValueOfText(AsNumber(&field)->Rules(), text);
    case FieldKind::Enum: {
        const auto& items = AsEnum(&field)->Items;
        const auto it = std::find(items.begin(), items.end(), text);
        return static_cast<long long>(it == items.end() ? -1 : it - items.begin());
    }
    case FieldKind::Check: return EqualNoCase(text, kChecked);
    case FieldKind::Plain: break;
    }
    return text;
}

std::optional<std::string> FieldText(const TField& field, const GridValue& value) {
    switch (field.Kind()) {
    case FieldKind::Pair: return PairTextOfValue(AsNumber(&field)->Rules(), value);
    case FieldKind::Number: return NumberTextOfValue(AsNumber(&field)->Rules(), value);
    case FieldKind::Enum: {
        const auto& items = AsEnum(&field)->Items;
        const auto index = ValueNumber(value);
        if (!index || !std::isfinite(*index)) return std::string();
        const double i = std::trunc(*index);
        if (i < 0 || i >= static_cast<double>(items.size())) return std::string();
        return items[static_cast<std::size_t>(i)];
    }
    case FieldKind::Check: {
        bool on = false;
        if (const auto* b = std::get_if<bool>(&value)) on = *b;
        else if (const auto* s = std::get_if<std::string>(&value)) on = EqualNoCase(*s, "true");
        else on = ValueNumber(value).value_or(0.0) != 0.0;
        return std::string(on ? kChecked : kUnchecked);
    }
    case FieldKind::Plain: break;
    }
    const std::string text = ValueText(value);
    try {
        return ovrel::Format(field.Format, text);
    } catch (const Error&) {
        return std::nullopt;
    }
}

std::optional<double> SpinStep(const TNumField& field, double x, bool up) {
    if (up && x == field.RangeHi) return std::nullopt;
    if (!up && x == field.RangeLo) return std::nullopt;
    double v;
    const SpinHandler& custom = up ? field.OnSpinUp : field.OnSpinDown;
    if (custom) {
        v = custom(x);
    } else {
        // The value as the row shows it (written with the row's format, read back).
        NumberRules rules = field.Rules();
        rules.format = FirstHalf(field.Format);
        rules.format_type = ft_Fixed;
        const auto shown = FormatDisplayNumber(rules, x);
        const double d = shown ? ParseDouble(*shown).value_or(x) : x;
        const double step = field.Step;
        double r = step != 0 ? std::fmod(d, step) : 0.0;
        if (std::fabs(r) < kSpinEpsilon) r = 0;
        v = d - r;
        if (up && (r == 0 || x > 0)) v += step;
        if (!up && (r == 0 || x < 0)) v -= step;
    }
    return std::min(std::max(v, field.RangeLo), field.RangeHi);
}

}  // namespace ovrel::ui
