#pragma once
// The report window: a sizeable tool window that shows a report as read-only rich text (tab
// stops, bold and italic runs) and can print it, copy it, hand it to the desktop's mail
// program, set up the printer and change its font. The owner writes the text (Clear, then
// Writer()) and rebuilds it when OnRefresh is signalled: after a font change and a resize.
//
// The window restores its position and size when created and saves them, with its font, when
// it is deactivated or hidden (the program key, section = objectName, "ReportForm" unless
// another is given; the font under "FontSize", "FontColor", "FontCharset", "FontName").

#include <QFont>
#include <QList>
#include <QMainWindow>
#include <QString>
#include <QUrl>

#include <memory>

#include "core/report/ReportWriter.h"

class QAction;
class QLabel;
class QPrinter;
class QTextDocument;
class QTextEdit;

namespace ovrel::ui {

class RichTextWriter;

class TReportForm : public QMainWindow {
    Q_OBJECT

public:
    static constexpr int kMinWidth = 230;
    static constexpr int kMinHeight = 320;
    static constexpr int kTextMargin = 12;  // the margin left of the text, in the text's colour
    // Tab stops of a new report window (the owner may set its own).
    static inline const QList<int> kDefaultTabs{90, 155};
    // "FontColor" of the palette's text colour (the colour follows the desktop's theme).
    static constexpr int kPaletteTextColour = -1;
    // "FontCharset": fonts hold every character; the value is kept as read.
    static constexpr int kDefaultCharset = 1;

    explicit TReportForm(QWidget* parent = nullptr,
                         const QString& name = QStringLiteral("ReportForm"));
    ~TReportForm() override;

    // The print job's name and the mail's subject; the application's name at first.
    QString ReportTitle() const { return report_title_; }
    void SetReportTitle(const QString& title) { report_title_ = title; }

    // Text building: Clear, then write lines through Writer().
    void Clear();
    // Scrolls back to the first line (writing leaves the caret at the end of the text).
    void ShowStart();
    ReportWriter& Writer();
    QTextEdit* RichEdit() const { return rich_edit_; }
    QTextDocument& Document() const;
    QString PlainText() const;
    // Paragraph tab stops, in pixels for text of 8 points (they grow with the font).
    void SetTabs(const QList<int>& stops);
    QList<int> Tabs() const { return tabs_; }

    QFont ReportFont() const;
    // Sets the report's font and signals OnRefresh, so that the owner rebuilds the text.
    void SetReportFont(const QFont& font);

    QString StatusText() const;

    // The printer that Setup configures and Print prints on.
    QPrinter& Printer();
    // Prints the report on `printer` in the report's font, with the report title as job name,
    // left of the text the width of ten "X", above it six times the height of an "X". False
    // when the printer could not be started.
    bool PrintReport(QPrinter& printer);
    // The "mailto:" link of a new message with no recipient: subject and body as given (line
    // ends written as CR LF, as mail wants them).
    static QUrl MailUrl(const QString& subject, const QString& body);

public slots:
    void PrintCommand();
    void CopyCommand();
    void EmailCommand();
    void SetupCommand();
    void FontCommand();

signals:
    // The report should be written again (font changed, window resized).
    void OnRefresh();

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    // The window opens inside the available area of its screen.
    void showEvent(QShowEvent* event) override;

private:
    void SetStatus(const QString& text);
    void LoadFont();
    void SaveSettings() const;
    QAction* AddCommand(const QString& caption, const QString& hint, const QString& name,
                        const QString& icon, void (TReportForm::*slot)());

    QString report_title_;
    QTextEdit* rich_edit_ = nullptr;
    QLabel* status_ = nullptr;
    QList<int> tabs_;
    int font_colour_ = kPaletteTextColour;
    int font_charset_ = kDefaultCharset;
    std::unique_ptr<RichTextWriter> writer_;
    std::unique_ptr<QPrinter> printer_;
};

}  // namespace ovrel::ui
