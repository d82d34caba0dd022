#pragma once
// Sizes of the entry grid's pop-ups and the unit status text, as plain functions. Pixel
// figures are those of an 8-point font at 96 dpi; the windows pass the scale of their font
// (GridScale) so that every size follows the font.

#include <functional>
#include <span>
#include <string>

#include "core/units/Units.h"

namespace ovrel::ui {

// Design sizes at the reference font.
inline constexpr int kDesignRowHeight = 16;
inline constexpr int kDesignColWidths[] = {90, 60, 50};
inline constexpr int kDesignDefaultColWidth = 60;
inline constexpr int kReferenceFontHeight = 13;  // line height of the 8-point font at 96 dpi

// The scale of a font whose line height is `font_height` pixels (1 at the reference font).
double GridScale(int font_height);
int Scaled(int design_pixels, double scale);

struct PopupSize {
    int width = 0;
    int height = 0;
};

// The pick list under a value cell: (items + 1) item heights high, at most six; as wide as
// the cell and the grid line, widened to an item's text width + 8 where that is wider and
// below 200 (both figures scaled).
PopupSize PickListSize(int item_count, int item_height, int cell_width, int line_width,
                       std::span<const int> text_widths, double scale);

// The units chooser: (items + 0.5) item heights high, as wide as the widest unit name (at
// least 50) + 10 (both figures scaled).
PopupSize UnitsChooserSize(int item_count, int item_height, int widest_name, double scale);

// The data row (1 and up) whose value cell Tab (`next`) or Shift+Tab moves to from the current
// cell (col, row) of a grid of `row_count` rows (the header row included): the nearest row
// after (before) the current one whose value cell `can_take` allows; from the caption column
// Tab, and from a column right of the values Shift+Tab, first takes the row's own value cell.
// 0 when no row is left that way: the focus leaves the grid.
int TabTargetRow(int row, int col, int row_count, bool next, const std::function<bool(int)>& can_take);

// The status line of a unit choice, e.g. "From °C to °F  X 1.8 + 32".
std::string UnitStatusText(TUnitsType type, int unit);

}  // namespace ovrel::ui
