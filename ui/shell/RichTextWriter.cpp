#include "ui/shell/RichTextWriter.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextOption>

#include <algorithm>

namespace ovrel::ui {

namespace {

QString Utf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The size asked for (a font given in pixels: the size it got).
double PointSize(const QFont& font) {
    const double pt = font.pointSizeF() > 0 ? font.pointSizeF() : QFontInfo(font).pointSizeF();
    return pt > 0 ? pt : kReportFontSize;
}

constexpr const char* kTabsProperty = "ovrelTabStops";

// The tab stops a document's paragraphs take (each paragraph holds its own).
QList<QTextOption::Tab> TabsOf(const QTextDocument& document) {
    return document.property(kTabsProperty).value<QList<QTextOption::Tab>>();
}

// A table row (a line of more columns than the document's tab stops) keeps stops of its own.
constexpr int kTableRowProperty = QTextFormat::UserProperty + 1;
constexpr const char* kTableTabsProperty = "ovrelTableTabStops";

bool IsTableRow(const QTextBlock& block) { return block.blockFormat().boolProperty(kTableRowProperty); }

void ApplyTabs(QTextCursor& cursor, const QList<QTextOption::Tab>& tabs) {
    QTextBlockFormat block = cursor.blockFormat();
    if (block.tabPositions() == tabs) return;
    block.setTabPositions(tabs);
    cursor.setBlockFormat(block);
}

}  // namespace

void RichTextWriter::AppendRun(std::string_view text, FontStyle style, int size, TextColour colour) {
    QTextCursor cursor(&document_);
    cursor.movePosition(QTextCursor::End);
    ApplyTabs(cursor, TabsOf(document_));
    QTextCharFormat format;
    format.setFontWeight(style & fsBold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(style & fsItalic);
    format.setFontUnderline(style & fsUnderline);
    const double base = PointSize(document_.defaultFont());
    format.setFontPointSize(base * (size > 0 ? size : kReportFontSize) / kReportFontSize);
    if (!colour.window_text) format.setForeground(QColor(colour.r, colour.g, colour.b));
    // A carriage return alone starts a new paragraph, as a line end does.
    QString qtext = Utf8(text);
    qtext.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QChar('\r'), QChar('\n'));
    const QStringList parts = qtext.split(QChar('\n'));
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (i > 0) cursor.insertBlock();
        cursor.insertText(parts[i], format);
    }
}

void RichTextWriter::EndLine() {
    QTextCursor cursor(&document_);
    cursor.movePosition(QTextCursor::End);
    cursor.insertBlock();
}

void RichTextWriter::AddLine(std::string_view text, FontStyle style, int size, TextColour colour) {
    const QStringList cells = Utf8(text).split(QChar('\t'));
    if (cells.size() - 1 <= TabsOf(document_).size() || text.find('\n') != std::string_view::npos ||
        text.find('\r') != std::string_view::npos) {
        document_.setProperty(kTableTabsProperty, QVariant());  // a table ends
        AppendRun(text, style, size, colour);
        EndLine();
        return;
    }
    // A table: its first line (the heading) lays out the columns, each as wide as its heading
    // or a number, whichever is wider, and a gap; the table's rows keep these stops.
    QList<QTextOption::Tab> tabs = document_.property(kTableTabsProperty).value<QList<QTextOption::Tab>>();
    if (tabs.size() != cells.size() - 1) {
        QFont font = document_.defaultFont();
        font.setPointSizeF(PointSize(font) * (size > 0 ? size : kReportFontSize) / kReportFontSize);
        font.setBold(style & fsBold);
        const QFontMetricsF metrics(font);
        const double number = metrics.horizontalAdvance(QStringLiteral("-000.00"));
        const double gap = metrics.horizontalAdvance(QStringLiteral("M"));
        tabs.clear();
        double x = 0;
        for (qsizetype i = 0; i + 1 < cells.size(); ++i) {
            x += std::max(metrics.horizontalAdvance(cells[i]), number) + gap;
            tabs.append(QTextOption::Tab(x, QTextOption::LeftTab));
        }
        document_.setProperty(kTableTabsProperty, QVariant::fromValue(tabs));
    }
    AppendRun(text, style, size, colour);
    QTextCursor cursor(&document_);
    cursor.movePosition(QTextCursor::End);
    QTextBlockFormat block = cursor.blockFormat();
    block.setTabPositions(tabs);
    block.setProperty(kTableRowProperty, true);
    cursor.setBlockFormat(block);
    EndLine();
    // The next line starts with the document's stops again.
    cursor.movePosition(QTextCursor::End);
    block = cursor.blockFormat();
    block.clearProperty(kTableRowProperty);
    block.setTabPositions(TabsOf(document_));
    cursor.setBlockFormat(block);
}

void RichTextWriter::AddRuns(std::span<const TextRun> runs, int size, TextColour colour) {
    for (const TextRun& run : runs) AppendRun(run.text, run.style, size, colour);
    EndLine();
}

void SetTabStops(QTextDocument& document, const QList<int>& stops) {
    const QFont font = document.defaultFont();
    // The stops were laid out for the report size: they grow with the font.
    const double scale = PointSize(font) / kReportFontSize;
    QList<QTextOption::Tab> tabs;
    for (int stop : stops) tabs.append(QTextOption::Tab(stop * scale, QTextOption::LeftTab));
    QTextOption option = document.defaultTextOption();
    option.setTabs(tabs);
    document.setDefaultTextOption(option);
    // The layout takes a paragraph's own stops: give them to every paragraph there is, and
    // keep them for the ones the writer adds.
    document.setProperty(kTabsProperty, QVariant::fromValue(tabs));
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (IsTableRow(block)) continue;
        QTextCursor cursor(block);
        ApplyTabs(cursor, tabs);
    }
}

QTextEdit* NewReportTextEdit(QWidget* parent, const QString& accessible_name) {
    auto* edit = new QTextEdit(parent);
    edit->setObjectName(QStringLiteral("RichEdit1"));
    edit->setAccessibleName(accessible_name);
    edit->setReadOnly(true);
    edit->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    edit->setLineWrapMode(QTextEdit::NoWrap);
    return edit;
}

}  // namespace ovrel::ui
