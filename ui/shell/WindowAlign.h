#pragma once
// The Align command's arithmetic: the column widths that fit the grid's widest texts, and the
// window size that shows every row without a gap. Lengths in pixels at the reference font
// (the window scales them with its font). Plain logic, tested without a display.

#include <vector>

namespace ovrel::ui {

inline constexpr int kAlignMinText = 50;      // a column is at least as wide as this text
inline constexpr int kAlignMaxHeight = 400;   // the window grows no higher
inline constexpr int kAlignScrollBar = 19;    // room for a scroll bar when rows are cut off

// From the widest cell text of each column (already held to at least kAlignMinText by the
// caller or not): column 0 the larger of text + 10 and 90, column 1 the larger of text + 25
// and 60, every further column text + 15.
std::vector<int> AlignedColumnWidths(const std::vector<int>& widest_texts);

struct AlignInput {
    std::vector<int> columns;  // the column widths
    int row_height = 0;        // the height of row 0
    int line_width = 1;        // the grid's line width
    int row_count = 0;         // rows, the header included
    int tool_bar = 0;          // the tool bar's height
    int status_bar = 0;        // the status bar's height
    int frame_width = 0;       // the window's frame, left and right together
    int frame_height = 0;      // the window's frame, title bar included
    bool single_border = true; // the grid has a single border (else none)
};
struct AlignedSize {
    int width = 0;
    int height = 0;
    bool cut_off = false;  // the rows are higher than kAlignMaxHeight allows
};
AlignedSize AlignedWindowSize(const AlignInput& in);

}  // namespace ovrel::ui
