#include "core/units/UnitFormat.h"

#include "io/Format.h"

namespace ovrel {

namespace {

// Refreshes the selection and returns the display value of x with the format to use.
double Prepare(UnitSelection& selection, bool fixed_format, double x) {
    selection.Refresh();
    const double shown = selection.ToDisplay(x);
    if (!fixed_format) selection.Format = AutoFormat(selection.Type, 0, shown);
    return shown;
}

std::string PairText(UnitSelection& selection, bool fixed_format, double a, double b) {
    const double shown_a = Prepare(selection, fixed_format, a);
    const double shown_b = selection.ToDisplay(b);
    return ovrel::Format(selection.Format + "/" + selection.Format, shown_a, shown_b);
}

}  // namespace

std::string FormatQuantity(std::string_view pattern, UnitSelection& selection, bool fixed_format,
                           double value) {
    const double shown = Prepare(selection, fixed_format, value);
    const std::string text = ovrel::Format(selection.Format, shown);
    return ovrel::Format(pattern, text, selection.UnitName);
}

std::string FormatRange(std::string_view pattern, UnitSelection& selection, bool fixed_format,
                        double a, double b) {
    const std::string text = PairText(selection, fixed_format, a, b);
    return ovrel::Format(pattern, text, selection.UnitName);
}

std::string FormatValue(UnitSelection& selection, bool with_unit, std::string_view separator,
                        bool fixed_format, double value) {
    const double shown = Prepare(selection, fixed_format, value);
    std::string text = ovrel::Format(selection.Format, shown);
    if (with_unit) text += std::string(separator) + selection.UnitName;
    return text;
}

std::string FormatRangeValue(UnitSelection& selection, bool with_unit, std::string_view separator,
                             bool fixed_format, double a, double b) {
    std::string text = PairText(selection, fixed_format, a, b);
    if (with_unit) text += std::string(separator) + selection.UnitName;
    return text;
}

}  // namespace ovrel
