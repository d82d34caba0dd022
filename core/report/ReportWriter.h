#pragma once
// Rich text targets of the reports. A report is written line by line: AddLine appends the text
// and a line end with a font style, a size in points and a colour. A line may also be made of
// runs of differing style (an italic word inside a plain line). Tabs separate label, value
// and unit and are kept as they are. A carriage return alone inside a text starts a new
// paragraph, as it does in a rich text control.
//
// Two targets live here: plain text and HTML. The desktop program adds its own rich text
// control later.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ovrel {

// Font style bits.
enum FontStyle : unsigned {
    fsPlain = 0,
    fsBold = 1,
    fsItalic = 2,
    fsUnderline = 4,
};
inline FontStyle operator|(FontStyle a, FontStyle b) {
    return static_cast<FontStyle>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}

// A text colour: the system's window-text colour, or an explicit RGB value.
struct TextColour {
    bool window_text = true;
    std::uint8_t r = 0, g = 0, b = 0;

    static TextColour WindowText() { return {}; }
    static TextColour Rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) { return {false, r, g, b}; }
    bool operator==(const TextColour&) const = default;
};

// One piece of a line in one style.
struct TextRun {
    std::string text;
    FontStyle style = fsPlain;
};

// The size the reports use, in points.
inline constexpr int kReportFontSize = 8;

class ReportWriter {
public:
    virtual ~ReportWriter() = default;

    // Appends the text followed by a line end.
    virtual void AddLine(std::string_view text, FontStyle style, int size, TextColour colour) = 0;
    // Appends one line made of runs, followed by a line end.
    virtual void AddRuns(std::span<const TextRun> runs, int size, TextColour colour) = 0;

    // The report forms: 8 points in the window-text colour, bold or plain.
    void AddLine(std::string_view text, bool bold = false) {
        AddLine(text, bold ? fsBold : fsPlain, kReportFontSize, TextColour::WindowText());
    }
    void AddBold(std::string_view text) { AddLine(text, true); }
    void AddEmpty() { AddLine("", false); }
    void AddRuns(std::span<const TextRun> runs) {
        AddRuns(runs, kReportFontSize, TextColour::WindowText());
    }
};

// Plain text: styles, sizes and colours are dropped, tabs kept. Lines end with the given line
// end ("\r\n" as a rich text control holds them, or "\n" for a terminal); a lone carriage
// return inside a text becomes a line end too.
class PlainTextWriter : public ReportWriter {
public:
    explicit PlainTextWriter(std::string line_end = "\r\n") : line_end_(std::move(line_end)) {}

    using ReportWriter::AddLine;
    using ReportWriter::AddRuns;
    void AddLine(std::string_view text, FontStyle style, int size, TextColour colour) override;
    void AddRuns(std::span<const TextRun> runs, int size, TextColour colour) override;

    const std::string& Text() const { return text_; }
    void Clear() { text_.clear(); }

private:
    void Append(std::string_view text);
    std::string line_end_;
    std::string text_;
};

// HTML: every line is a span of its own style inside one preformatted block, so tabs and
// empty lines stay as they are; bold, italic and underline become <b>, <i> and <u>, sizes
// font-size in points, explicit colours a CSS colour (the window-text colour is left to
// the page). Texts are escaped.
class HtmlWriter : public ReportWriter {
public:
    explicit HtmlWriter(std::string title = "") : title_(std::move(title)) {}

    using ReportWriter::AddLine;
    using ReportWriter::AddRuns;
    void AddLine(std::string_view text, FontStyle style, int size, TextColour colour) override;
    void AddRuns(std::span<const TextRun> runs, int size, TextColour colour) override;

    // The lines alone (the content of the preformatted block).
    const std::string& Body() const { return body_; }
    // A whole page: head with the title, and the lines.
    std::string Document() const;

private:
    void AppendRun(std::string_view text, FontStyle style);
    void OpenLine(int size, TextColour colour);
    std::string title_;
    std::string body_;
};

// Escapes "&", "<", ">" and the double quote for HTML.
std::string HtmlEscape(std::string_view text);

}  // namespace ovrel
