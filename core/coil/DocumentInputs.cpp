#include "core/coil/DocumentInputs.h"

#include <cmath>

#include "io/Format.h"

namespace ovrel {

namespace {
// Table rows are in the order of the enumeration, so Input() can index them.
constexpr bool InOrder() {
    for (std::size_t i = 0; i < kDocInputs.size(); ++i)
        if (static_cast<std::size_t>(kDocInputs[i].Id) != i) return false;
    return true;
}
static_assert(InOrder(), "the input table is in the order of DocInput");
}  // namespace

const InputDef* FindInput(std::string_view name) {
    if (name.empty()) return nullptr;
    for (const InputDef& d : kDocInputs)
        if (name == d.Name) return &d;
    return nullptr;
}

bool InRange(const InputDef& d, double v) { return d.Range.Contains(v); }

std::string RangeText(const InputDef& d) {
    const InputRange& r = d.Range;
    if (!std::isinf(r.low)) return r.Text();
    std::string text = "any number";
    if (!r.unit.empty()) text.append(" ").append(r.unit);
    return text;
}

std::string RangeProblem(const InputDef& d, std::string_view value_text) {
    const std::string v(value_text);
    const InputRange& r = d.Range;
    if (std::isinf(r.high) && !std::isinf(r.low))
        return v + Format(r.above_low ? " is not above %0.6g" : " is below %0.6g", r.low);
    return v + " " + std::string(r.ProblemWords()) + " " + RangeText(d);
}

AirPairCheck CheckAirPair(std::string_view text) {
    const InputDef& d = Input(DocInput::AirOn);
    const size_t slash = text.find('/');
    std::string_view parts[2] = {text.substr(0, slash), {}};
    const int count = slash == std::string_view::npos ? 1 : 2;
    if (count == 2) parts[1] = text.substr(slash + 1);
    AirPairCheck result = AirPairCheck::Ok;
    for (int i = 0; i < count; ++i) {
        const auto v = ParseDouble(parts[i]);
        if (!v) return AirPairCheck::NotNumbers;
        if (!InRange(d, *v)) result = AirPairCheck::OutOfRange;
    }
    return result;
}

std::string DefaultText(const InputDef& d) {
    if (*d.DefaultText) return d.DefaultText;
    if (std::isnan(d.Default)) return {};
    return Format("%0.6g", d.Default);
}

std::string RowSpecification(const InputDef& d, std::string_view items) {
    std::string s = d.Caption;
    if (d.Kind == InputKind::Choice) {
        s += "; enum; ";
        s += d.RowUnits;
        s += "; ";
        if (!items.empty()) {
            s += items;
        } else if (d.Id == DocInput::CalcMode) {
            s += kCalcModeNames[0];
            for (std::size_t i = 1; i < kCalcModeNames.size(); ++i)
                s += std::string("; ") + kCalcModeNames[i];
        } else {
            s += d.DefaultText;
        }
        return s;
    }
    s += "; ";
    s += d.Format;
    s += "; ";
    s += d.RowUnits;
    s += "; ";
    s += d.RowStyle;
    if (d.Kind != InputKind::Text) s += Format("; %0.6g; %0.6g", d.Range.low, d.Range.high);
    return s;
}

}  // namespace ovrel
