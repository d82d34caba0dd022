#pragma once
// "Copy to XML": the rows of an entry grid as a small XML text. The root element is named
// after the value of the first data row, every further row is one element named after its
// caption, with its units as the attribute "Units" and its value as the text. Blanks in
// names become "_". Lines end with "\r\n", the last one without.
//
// Values and units are escaped ("&", "<", ">", '"' and "'"), so that any cell text gives
// well-formed element content; names are taken as they stand.

#include <span>
#include <string>
#include <string_view>

namespace ovrel::ui {

struct GridRowText {
    std::string Caption;  // column 0
    std::string Value;    // column 1, as shown
    std::string Units;    // column 2, as shown
};

// `data_rows` are the grid's rows below its header (grid row 1 first).
std::string CopyToXmlText(std::span<const GridRowText> data_rows);

// The five XML special characters as entities.
std::string XmlEscape(std::string_view text);
// Blanks replaced by "_".
std::string XmlElementName(std::string_view text);

}  // namespace ovrel::ui
