#include "ui/grid/logic/GridLayout.h"

#include <algorithm>
#include <cmath>

#include "io/Error.h"
#include "io/Format.h"

namespace ovrel::ui {
namespace {

constexpr int kPickListMaxItems = 6;
constexpr int kPickListTextMargin = 8;
constexpr int kPickListMaxWidth = 200;
constexpr int kChooserMinNameWidth = 50;
constexpr int kChooserMargin = 10;

}  // namespace

double GridScale(int font_height) {
    return font_height > 0 ? static_cast<double>(font_height) / kReferenceFontHeight : 1.0;
}

int Scaled(int design_pixels, double scale) {
    return static_cast<int>(std::lround(design_pixels * scale));
}

PopupSize PickListSize(int item_count, int item_height, int cell_width, int line_width,
                       std::span<const int> text_widths, double scale) {
    PopupSize size;
    size.width = cell_width + line_width;
    const int margin = Scaled(kPickListTextMargin, scale);
    const int max_width = Scaled(kPickListMaxWidth, scale);
    for (int w : text_widths) {
        const int wanted = w + margin;
        if (wanted > size.width && wanted < max_width) size.width = wanted;
    }
    size.height = std::min(item_count + 1, kPickListMaxItems) * item_height;
    return size;
}

PopupSize UnitsChooserSize(int item_count, int item_height, int widest_name, double scale) {
    PopupSize size;
    size.width = std::max(widest_name, Scaled(kChooserMinNameWidth, scale)) +
                 Scaled(kChooserMargin, scale);
    size.height = static_cast<int>(std::lround((item_count + 0.5) * item_height));
    return size;
}

std::string UnitStatusText(TUnitsType type, int unit) {
    const UnitConversion c = GetUnitConversion(type, unit, 0);
    try {
        // The unit names as windows show them ("psi", "in. w.g.").
        std::string text = Format("From %S to %S  X " + c.format, UnitDisplayName(type, 0),
                                  DisplayUnitName(c.unit_name), c.factor);
        if (c.offset != 0) text += Format(" + %0.4g", c.offset);
        return text;
    } catch (const Error&) {
        return {};
    }
}

int TabTargetRow(int row, int col, int row_count, bool next, const std::function<bool(int)>& can_take) {
    constexpr int kValueCol = 1;
    const int last = row_count - 1;
    if (last < 1) return 0;
    int r = row;
    if (r < 1 || r > last) {
        r = next ? 1 : last;  // no current row: from the first (last) one
    } else if ((next && col < kValueCol) || (!next && col > kValueCol)) {
        // its own value cell comes first
    } else {
        r += next ? 1 : -1;
    }
    for (; r >= 1 && r <= last; r += next ? 1 : -1) {
        if (!can_take || can_take(r)) return r;
    }
    return 0;
}

}  // namespace ovrel::ui
