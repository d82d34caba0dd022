#include "ui/shell/XmlCopy.h"

#include "core/report/ReportWriter.h"

namespace ovrel::ui {

namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kDeclaration = "<?xml version=\"1.0\"?>";
constexpr std::string_view kDocType =
    "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\" "
    "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd\">";

}  // namespace

std::string XmlEscape(std::string_view text) {
    // The HTML escape covers all but the apostrophe.
    std::string out;
    for (char c : HtmlEscape(text)) {
        if (c == '\'') {
            out += "&apos;";
        } else {
            out += c;
        }
    }
    return out;
}

std::string XmlElementName(std::string_view text) {
    std::string name(text);
    for (char& c : name) {
        if (c == ' ') c = '_';
    }
    return name;
}

std::string CopyToXmlText(std::span<const GridRowText> data_rows) {
    const std::string root = data_rows.empty() ? std::string() : XmlElementName(data_rows[0].Value);
    std::string text;
    text.append(kDeclaration).append(kLineEnd);
    text.append(kDocType).append(kLineEnd);
    text.append("<").append(root).append(">").append(kLineEnd);
    for (size_t i = 1; i < data_rows.size(); ++i) {
        const GridRowText& row = data_rows[i];
        const std::string name = XmlElementName(row.Caption);
        text.append("  <").append(name).append(" Units=\"").append(XmlEscape(row.Units));
        text.append("\">").append(XmlEscape(row.Value)).append("</").append(name).append(">");
        text.append(kLineEnd);
    }
    text.append("</").append(root).append(">");
    return text;
}

}  // namespace ovrel::ui
