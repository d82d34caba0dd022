// The report window: rich text through the report writer, tab stops, font changes and the
// rebuild they ask for, copy, e-mail, printing, and the settings it keeps.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QPrinter>
#include <QSignalSpy>
#include <QFontMetricsF>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QUrlQuery>

#include "io/Folders.h"
#include "io/Settings.h"
#include "tests/io/TempDir.h"
#include "tests/ui/shell/OwnSettings.h"
#include "ui/shell/ReportForm.h"

namespace ovrel::ui {
namespace {

using ovrel::test::TempDir;

// Receives "mailto:" links in place of the desktop's mail program.
class MailCatcher : public QObject {
    Q_OBJECT
public:
    MailCatcher() { QDesktopServices::setUrlHandler(QStringLiteral("mailto"), this, "Open"); }
    ~MailCatcher() override { QDesktopServices::unsetUrlHandler(QStringLiteral("mailto")); }
    QList<QUrl> urls;
public slots:
    void Open(const QUrl& url) { urls.append(url); }
};

class ReportFormTest : public test::OwnSettingsTest {
protected:
    static void WriteSample(TReportForm& form, int extra_lines = 0) {
        form.Clear();
        ReportWriter& out = form.Writer();
        out.AddBold("Performance");
        out.AddLine("Total Duty\t20.43\tkW");
        out.AddLine("\rSolve Status\tNone");
        for (int i = 0; i < extra_lines; ++i) out.AddLine("Line\t" + std::to_string(i));
        out.AddEmpty();
        out.AddLine("Ovrel 0.1.0.0", fsItalic, kReportFontSize, TextColour::WindowText());
    }
};

TEST_F(ReportFormTest, CommandsStandInTheToolBarWithTheirHints) {
    TReportForm form;
    EXPECT_EQ(form.windowTitle(), "Report");
    EXPECT_GE(form.minimumWidth(), TReportForm::kMinWidth);
    EXPECT_GE(form.minimumHeight(), TReportForm::kMinHeight);
    EXPECT_EQ(form.ReportTitle(), QApplication::applicationDisplayName());
    EXPECT_EQ(form.StatusText(), "Ready");
    const auto* tools = form.findChild<QToolBar*>("ToolBar1");
    ASSERT_NE(tools, nullptr);
    QStringList captions, hints;
    for (QAction* a : tools->actions()) {
        captions << a->text();
        hints << a->toolTip();
        EXPECT_FALSE(a->shortcut().isEmpty()) << a->text().toStdString();
    }
    EXPECT_EQ(captions, (QStringList{"&Print", "C&opy", "&Email", "&Setup", "&Font", "&Close"}));
    EXPECT_EQ(hints, (QStringList{"Send report to printer", "Copy report to  Windows clipboard",
                                  "Send as EMail", "Printer setup", "Set report font", "Close"}));
}

TEST_F(ReportFormTest, WriterKeepsStylesParagraphsAndTabs) {
    TReportForm form;
    WriteSample(form);
    EXPECT_EQ(form.PlainText(),
              "Performance\nTotal Duty\t20.43\tkW\n\nSolve Status\tNone\n\nOvrel 0.1.0.0\n");
    QTextDocument& doc = form.Document();
    auto format_of = [&](int block) { return doc.findBlockByNumber(block).begin().fragment().charFormat(); };
    EXPECT_EQ(format_of(0).fontWeight(), QFont::Bold);
    EXPECT_EQ(format_of(1).fontWeight(), QFont::Normal);
    EXPECT_TRUE(format_of(5).fontItalic());
    EXPECT_FALSE(format_of(1).fontItalic());
    // Lines of the report size show in the report font's size.
    EXPECT_DOUBLE_EQ(format_of(1).fontPointSize(), form.ReportFont().pointSizeF());
    // The window-text colour is the palette's: no colour of its own.
    EXPECT_FALSE(format_of(1).hasProperty(QTextFormat::ForegroundBrush));
    EXPECT_TRUE(form.RichEdit()->isReadOnly());
}

TEST_F(ReportFormTest, FontChangeScalesTextAndTabsAndAsksForARebuild) {
    TReportForm form;
    form.SetTabs({110, 170});
    QSignalSpy refresh(&form, &TReportForm::OnRefresh);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSize(16);
    form.SetReportFont(font);
    EXPECT_EQ(refresh.count(), 1);
    WriteSample(form);  // the owner's rebuild
    // Every paragraph written carries the stops (the layout takes a paragraph's own).
    const auto tabs = form.Document().findBlockByNumber(3).blockFormat().tabPositions();
    EXPECT_EQ(form.Document().findBlockByNumber(0).blockFormat().tabPositions(), tabs);
    ASSERT_EQ(tabs.size(), 2);
    EXPECT_DOUBLE_EQ(tabs[0].position, 110 * 2.0);  // 16 points against the 8 of the report size
    EXPECT_DOUBLE_EQ(tabs[1].position, 170 * 2.0);
    EXPECT_DOUBLE_EQ(form.Document().findBlockByNumber(1).begin().fragment().charFormat().fontPointSize(), 16.0);

    form.show();
    form.resize(form.width() + 40, form.height() + 40);
    EXPECT_GE(refresh.count(), 2);
}

// A line of more columns than the stops is a table row: the table's heading lays out the
// columns so that no column runs into the next, every row of the table keeps these stops, and
// the lines after the table have the document's stops again, also after new stops are set.
TEST_F(ReportFormTest, ATableOfManyColumnsLaysItsColumnsOutFromItsHeading) {
    TReportForm form;
    form.SetTabs({110, 170});
    form.Clear();
    ReportWriter& out = form.Writer();
    out.AddLine("Total Duty\t20.43\tkW");
    out.AddLine("Circuit\tRow\tAir Out \u00b0C\tWet\tPressure kPa\tDuty kW");
    out.AddLine("1\t4\t16.5\t1.00\t606.032\t0.240");
    out.AddLine("12\t3\t-15.6\t0.99\t1605.760\t10.220");
    out.AddLine("Charge\t0.689\tkg");
    QTextDocument& doc = form.Document();
    const auto stops = [&](int block) { return doc.findBlockByNumber(block).blockFormat().tabPositions(); };
    const auto heading = stops(1);
    ASSERT_EQ(heading.size(), 5);
    EXPECT_EQ(stops(2), heading);
    EXPECT_EQ(stops(3), heading);
    EXPECT_EQ(stops(0).size(), 2);
    EXPECT_EQ(stops(4), stops(0));
    // Each cell ends before the next column's stop.
    const QFontMetricsF metrics(doc.defaultFont());
    for (int block : {1, 2, 3}) {
        const QStringList cells = doc.findBlockByNumber(block).text().split(QChar('\t'));
        double start = 0;
        for (int i = 0; i < heading.size(); ++i) {
            EXPECT_LT(start + metrics.horizontalAdvance(cells[i]), heading[i].position)
                << block << " " << cells[i].toStdString();
            start = heading[i].position;
        }
    }
    // New stops for the document leave the table's rows alone.
    form.SetTabs({120, 180});
    EXPECT_EQ(stops(2), heading);
    EXPECT_EQ(stops(4).size(), 2);
    EXPECT_DOUBLE_EQ(stops(4)[0].position, 120 * form.ReportFont().pointSizeF() / kReportFontSize);
}

TEST_F(ReportFormTest, CopyPutsThePlainTextOnTheClipboard) {
    TReportForm form;
    WriteSample(form);
    form.CopyCommand();
    EXPECT_EQ(QApplication::clipboard()->text(), form.PlainText());
    EXPECT_EQ(form.StatusText(), "Copied to Clipboard...");
}

TEST_F(ReportFormTest, EmailHandsTheDesktopAMailtoLink) {
    const QString body = QStringLiteral("Total Duty\t20 kW\nA & B = 50%?\n");
    const QUrl url = TReportForm::MailUrl(QStringLiteral("Ovrel Report"), body);
    EXPECT_EQ(url.scheme(), "mailto");
    EXPECT_TRUE(url.path().isEmpty());  // no recipient
    const QUrlQuery query(url);
    EXPECT_EQ(query.queryItemValue("subject", QUrl::FullyDecoded), "Ovrel Report");
    EXPECT_EQ(query.queryItemValue("body", QUrl::FullyDecoded),
              "Total Duty\t20 kW\r\nA & B = 50%?\r\n");

    MailCatcher mail;
    TReportForm form;
    form.SetReportTitle(QStringLiteral("Ovrel Report"));
    WriteSample(form);
    form.EmailCommand();
    ASSERT_EQ(mail.urls.size(), 1);
    EXPECT_EQ(QUrlQuery(mail.urls[0]).queryItemValue("subject", QUrl::FullyDecoded), "Ovrel Report");
    EXPECT_TRUE(QUrlQuery(mail.urls[0]).queryItemValue("body", QUrl::FullyDecoded).startsWith("Performance\r\n"));
}

TEST_F(ReportFormTest, PrintsEveryPageUnderTheReportTitle) {
    TempDir dir;
    TReportForm form;
    form.SetReportTitle(QStringLiteral("Ovrel Report"));
    WriteSample(form, 200);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(dir / "report.pdf"));
    ASSERT_TRUE(form.PrintReport(printer));
    EXPECT_EQ(printer.docName(), "Ovrel Report");
    const std::string pdf = TempDir::Read(dir / "report.pdf");
    ASSERT_TRUE(pdf.starts_with("%PDF"));
    // 200 lines do not fit one page.
    size_t pages = 0;
    for (size_t at = pdf.find("/Type /Page\n"); at != std::string::npos; at = pdf.find("/Type /Page\n", at + 1)) ++pages;
    EXPECT_GE(pages, 2u);
}

TEST_F(ReportFormTest, FontAndPlaceAreKeptForTheNextStart) {
    {
        TReportForm form;
        QFont font(QStringLiteral("DejaVu Serif"));
        font.setPointSize(13);
        form.SetReportFont(font);
        form.move(120, 90);
        form.resize(500, 610);
        form.show();
        form.hide();  // saves, as leaving the window does
    }
    const Settings key = Settings::Program();
    EXPECT_EQ(key.ReadInteger("ReportForm", "FontSize", 0), 13);
    EXPECT_EQ(key.ReadString("ReportForm", "FontName", ""), "DejaVu Serif");
    EXPECT_EQ(key.ReadInteger("ReportForm", "FontCharset", 0), TReportForm::kDefaultCharset);
    EXPECT_EQ(key.ReadInteger("ReportForm", "Width", 0), 500);
    TReportForm again;
    EXPECT_EQ(again.ReportFont().pointSize(), 13);
    EXPECT_EQ(again.ReportFont().family(), "DejaVu Serif");
    EXPECT_EQ(again.size(), QSize(500, 610));
}

}  // namespace
}  // namespace ovrel::ui

#include "ReportFormTest.moc"
