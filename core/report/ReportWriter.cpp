#include "core/report/ReportWriter.h"

#include "io/Format.h"

namespace ovrel {

namespace {

// Calls piece(text) for each paragraph of the text and between them breaks(); "\r\n", a lone
// "\r" and a lone "\n" each end a paragraph.
template <class Piece, class Break>
void SplitParagraphs(std::string_view text, Piece piece, Break breaks) {
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') continue;
        piece(text.substr(start, i - start));
        breaks();
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    piece(text.substr(start));
}

}  // namespace

// ---- plain text ----

void PlainTextWriter::Append(std::string_view text) {
    SplitParagraphs(
        text, [&](std::string_view piece) { text_ += piece; }, [&] { text_ += line_end_; });
}

void PlainTextWriter::AddLine(std::string_view text, FontStyle, int, TextColour) {
    Append(text);
    text_ += line_end_;
}

void PlainTextWriter::AddRuns(std::span<const TextRun> runs, int, TextColour) {
    for (const auto& run : runs) Append(run.text);
    text_ += line_end_;
}

// ---- HTML ----

std::string HtmlEscape(std::string_view text) { return MarkupEscape(text); }

void HtmlWriter::OpenLine(int size, TextColour colour) {
    body_ += Format("<span style=\"font-size:%dpt", size > 0 ? size : kReportFontSize);
    if (!colour.window_text) body_ += Format(";color:#%02x%02x%02x", colour.r, colour.g, colour.b);
    body_ += "\">";
}

void HtmlWriter::AppendRun(std::string_view text, FontStyle style) {
    if (text.empty()) return;
    if (style & fsBold) body_ += "<b>";
    if (style & fsItalic) body_ += "<i>";
    if (style & fsUnderline) body_ += "<u>";
    SplitParagraphs(
        text, [&](std::string_view piece) { body_ += HtmlEscape(piece); }, [&] { body_ += "\n"; });
    if (style & fsUnderline) body_ += "</u>";
    if (style & fsItalic) body_ += "</i>";
    if (style & fsBold) body_ += "</b>";
}

void HtmlWriter::AddLine(std::string_view text, FontStyle style, int size, TextColour colour) {
    OpenLine(size, colour);
    AppendRun(text, style);
    body_ += "</span>\n";
}

void HtmlWriter::AddRuns(std::span<const TextRun> runs, int size, TextColour colour) {
    OpenLine(size, colour);
    for (const auto& run : runs) AppendRun(run.text, run.style);
    body_ += "</span>\n";
}

std::string HtmlWriter::Document() const {
    std::string page =
        "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>" + HtmlEscape(title_) +
        "</title>\n<style>pre.report { font-family: sans-serif; tab-size: 16; }</style>\n"
        "</head>\n<body>\n<pre class=\"report\">\n";
    page += body_;
    page += "</pre>\n</body>\n</html>\n";
    return page;
}

}  // namespace ovrel
