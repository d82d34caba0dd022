#include "ui/shell/WindowAlign.h"

#include <algorithm>

namespace ovrel::ui {

namespace {
constexpr int kCaptionPad = 10, kCaptionMin = 90;
constexpr int kValuePad = 25, kValueMin = 60;
constexpr int kOtherPad = 15;
constexpr int kExtra = 2;
constexpr int kSingleBorder = 3, kNoBorder = -1;
}  // namespace

std::vector<int> AlignedColumnWidths(const std::vector<int>& widest_texts) {
    std::vector<int> widths;
    widths.reserve(widest_texts.size());
    for (std::size_t c = 0; c < widest_texts.size(); ++c) {
        const int text = std::max(widest_texts[c], kAlignMinText);
        if (c == 0)
            widths.push_back(std::max(text + kCaptionPad, kCaptionMin));
        else if (c == 1)
            widths.push_back(std::max(text + kValuePad, kValueMin));
        else
            widths.push_back(text + kOtherPad);
    }
    return widths;
}

AlignedSize AlignedWindowSize(const AlignInput& in) {
    const int c = in.single_border ? kSingleBorder : kNoBorder;
    const int rows = (in.row_height + in.line_width) * in.row_count;
    const int height = rows + in.tool_bar + in.status_bar + in.frame_height + kExtra + c;
    AlignedSize size;
    size.cut_off = height > kAlignMaxHeight;
    size.height = std::min(height, kAlignMaxHeight);
    int width = in.frame_width + c;
    for (int w : in.columns) width += w + in.line_width;
    if (size.cut_off) width += kAlignScrollBar;
    size.width = width;
    return size;
}

}  // namespace ovrel::ui
