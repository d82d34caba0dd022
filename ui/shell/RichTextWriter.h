#pragma once
// The report writer of the windows: appends lines and runs to a rich text document. Bold,
// italic and underline are kept, and sizes are taken relative to the report size (8 points):
// a line written at 8 points shows in the document's own font size, so choosing a report font
// scales every line. Explicit colours are kept; the window-text colour is left to the palette,
// so the text follows a dark theme. A line of more columns than the document's tab stops is a
// row of a table: the table's first line lays out its columns (each as wide as its heading or
// a number, and a gap) and its rows keep those stops.

#include <QFont>
#include <QList>

#include "core/report/ReportWriter.h"

class QTextDocument;
class QTextEdit;
class QWidget;

namespace ovrel::ui {

class RichTextWriter : public ReportWriter {
public:
    explicit RichTextWriter(QTextDocument& document) : document_(document) {}

    using ReportWriter::AddLine;
    using ReportWriter::AddRuns;
    void AddLine(std::string_view text, FontStyle style, int size, TextColour colour) override;
    void AddRuns(std::span<const TextRun> runs, int size, TextColour colour) override;

private:
    void AppendRun(std::string_view text, FontStyle style, int size, TextColour colour);
    void EndLine();
    QTextDocument& document_;
};

// Tab stops given in pixels for text of the report size (8 points), scaled to the
// document's font, and set on the whole document: every paragraph, and the ones a
// RichTextWriter adds later.
void SetTabStops(QTextDocument& document, const QList<int>& stops);

// The text view of the report windows ("RichEdit1"): read-only rich text that can be selected
// and copied, lines not wrapped (tabs line the columns up).
QTextEdit* NewReportTextEdit(QWidget* parent, const QString& accessible_name);

}  // namespace ovrel::ui
