#include "ui/shell/ReportForm.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QEvent>
#include <QShowEvent>
#include <QFontDialog>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QStatusBar>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolBar>

#include "io/Settings.h"
#include "ui/shell/MessageBoxes.h"
#include "ui/shell/RichTextWriter.h"
#include "ui/shell/WindowSettings.h"

namespace ovrel::ui {

namespace {

constexpr const char* kFontSection = "ReportForm";
constexpr double kFallbackScreenDpi = 96.0;

const QString kReady = QStringLiteral("Ready");

}  // namespace

TReportForm::TReportForm(QWidget* parent, const QString& name)
    : QMainWindow(parent, Qt::Tool), report_title_(QApplication::applicationDisplayName()),
      tabs_(kDefaultTabs) {
    setObjectName(name);
    setWindowTitle(QStringLiteral("Report"));
    setAccessibleName(windowTitle());
    setMinimumSize(kMinWidth, kMinHeight);
    resize(460, 520);

    auto* tools = new QToolBar(QStringLiteral("Report commands"), this);
    tools->setObjectName(QStringLiteral("ToolBar1"));
    tools->setMovable(false);
    tools->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    addToolBar(tools);
    struct Command {
        const char* caption;
        const char* hint;
        const char* name;
        const char* icon;
        void (TReportForm::*slot)();
    };
    const Command commands[] = {
        {"&Print", "Send report to printer", "PrintButton", "document-print",
         &TReportForm::PrintCommand},
        {"C&opy", "Copy report to  Windows clipboard", "CopyButton", "edit-copy",
         &TReportForm::CopyCommand},
        {"&Email", "Send as EMail", "EmailButton", "mail-send", &TReportForm::EmailCommand},
        {"&Setup", "Printer setup", "SetupButton", "document-page-setup", &TReportForm::SetupCommand},
        {"&Font", "Set report font", "FontButton", "preferences-desktop-font",
         &TReportForm::FontCommand},
        {"&Close", "Close", "CloseButton", "window-close", nullptr},
    };
    for (const Command& c : commands) {
        QAction* action = AddCommand(QString::fromUtf8(c.caption), QString::fromUtf8(c.hint),
                                     QString::fromUtf8(c.name), QString::fromUtf8(c.icon), c.slot);
        tools->addAction(action);
        if (c.slot == nullptr) connect(action, &QAction::triggered, this, &QWidget::close);
    }
    // The platform's own keys beside the captions' letters.
    findChild<QAction*>(QStringLiteral("PrintButton"))
        ->setShortcuts({QKeySequence::mnemonic(QStringLiteral("&Print")), QKeySequence::Print});

    // The text, with a margin at its left in the text's background colour.
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("TabPanel"));
    panel->setBackgroundRole(QPalette::Base);
    panel->setAutoFillBackground(true);
    auto* layout = new QHBoxLayout(panel);
    layout->setContentsMargins(kTextMargin, 0, 0, 0);
    rich_edit_ = NewReportTextEdit(panel, QStringLiteral("Report text"));
    rich_edit_->setFrameShape(QFrame::NoFrame);
    rich_edit_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    layout->addWidget(rich_edit_);
    setCentralWidget(panel);
    setFocusProxy(rich_edit_);

    status_ = new QLabel(kReady, this);
    status_->setObjectName(QStringLiteral("StatusBar1"));
    status_->setAccessibleName(QStringLiteral("Status"));
    statusBar()->addWidget(status_, 1);

    writer_ = std::make_unique<RichTextWriter>(*rich_edit_->document());
    LoadFont();
    SetTabs(tabs_);
    RestoreWindowPosition(*this, Settings::Program(), true);
}

TReportForm::~TReportForm() = default;

QAction* TReportForm::AddCommand(const QString& caption, const QString& hint, const QString& name,
                                 const QString& icon, void (TReportForm::*slot)()) {
    auto* action = new QAction(QIcon::fromTheme(icon), caption, this);
    action->setObjectName(name);
    action->setToolTip(hint);
    action->setStatusTip(hint);
    action->setShortcut(QKeySequence::mnemonic(caption));
    action->setShortcutContext(Qt::WindowShortcut);
    if (slot != nullptr) connect(action, &QAction::triggered, this, slot);
    addAction(action);
    return action;
}

void TReportForm::Clear() { rich_edit_->clear(); }

void TReportForm::ShowStart() { rich_edit_->moveCursor(QTextCursor::Start); }

ReportWriter& TReportForm::Writer() { return *writer_; }

QTextDocument& TReportForm::Document() const { return *rich_edit_->document(); }

QString TReportForm::PlainText() const { return rich_edit_->toPlainText(); }

void TReportForm::SetTabs(const QList<int>& stops) {
    tabs_ = stops;
    SetTabStops(Document(), tabs_);
}

QFont TReportForm::ReportFont() const { return Document().defaultFont(); }

void TReportForm::SetReportFont(const QFont& font) {
    Document().setDefaultFont(font);
    rich_edit_->setFont(font);
    SetTabStops(Document(), tabs_);
    emit OnRefresh();
}

QString TReportForm::StatusText() const { return status_->text(); }

void TReportForm::SetStatus(const QString& text) { status_->setText(text); }

void TReportForm::LoadFont() {
    const Settings key = Settings::Program();
    QFont font = rich_edit_->font();
    const std::string name =
        key.ReadString(kFontSection, "FontName", font.family().toStdString());
    const long long size = key.ReadInteger(kFontSection, "FontSize", font.pointSize());
    font.setFamily(QString::fromStdString(name));
    if (size > 0 && size < 200) font.setPointSize(static_cast<int>(size));
    font_colour_ = static_cast<int>(key.ReadInteger(kFontSection, "FontColor", kPaletteTextColour));
    font_charset_ = static_cast<int>(key.ReadInteger(kFontSection, "FontCharset", kDefaultCharset));
    if (font_colour_ >= 0 && font_colour_ <= 0xFFFFFF) {
        QPalette palette = rich_edit_->palette();
        palette.setColor(QPalette::Text, QColor::fromRgb(static_cast<QRgb>(font_colour_)));
        rich_edit_->setPalette(palette);
    } else {
        font_colour_ = kPaletteTextColour;
    }
    Document().setDefaultFont(font);
    rich_edit_->setFont(font);
}

void TReportForm::SaveSettings() const {
    Settings key = Settings::Program();
    SaveWindowPosition(*this, key);
    const QFont font = ReportFont();
    WriteChangedInteger(key, kFontSection, "FontSize", font.pointSize());
    WriteChangedInteger(key, kFontSection, "FontColor", font_colour_);
    WriteChangedInteger(key, kFontSection, "FontCharSet", font_charset_);
    WriteChangedString(key, kFontSection, "FontName", font.family().toStdString());
}

QPrinter& TReportForm::Printer() {
    if (!printer_) printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *printer_;
}

bool TReportForm::PrintReport(QPrinter& printer) {
    printer.setDocName(report_title_);
    const QFont font = ReportFont();
    QPainter painter;
    if (!painter.begin(&printer)) return false;

    // The page: left the width of ten "X", top six times the height of an "X", as printed.
    const QFontMetricsF metrics(font, &printer);
    const QRectF printable = printer.pageRect(QPrinter::DevicePixel);
    const double left = metrics.horizontalAdvance(QStringLiteral("XXXXXXXXXX"));
    const double top = 6 * metrics.height();
    const QRectF page(left, top, printable.width() - left, printable.height() - top);

    // Lay the text out at screen density and scale it onto the printer, so that tab stops
    // and sizes keep their proportions.
    const double screen_dpi =
        rich_edit_->logicalDpiX() > 0 ? rich_edit_->logicalDpiX() : kFallbackScreenDpi;
    const double scale = printer.logicalDpiX() / screen_dpi;
    std::unique_ptr<QTextDocument> copy(Document().clone());
    copy->setDefaultFont(font);
    copy->setDocumentMargin(0);
    SetTabStops(*copy, tabs_);
    const QSizeF size(page.width() / scale, page.height() / scale);
    copy->setPageSize(size);

    QAbstractTextDocumentLayout::PaintContext context;
    context.palette.setColor(QPalette::Text, Qt::black);  // paper is white in any theme
    const int pages = copy->pageCount();
    for (int i = 0; i < pages; ++i) {
        if (i > 0 && !printer.newPage()) return false;
        painter.save();
        painter.translate(page.topLeft());
        painter.scale(scale, scale);
        const QRectF view(0, i * size.height(), size.width(), size.height());
        painter.translate(0, -view.top());
        context.clip = view;
        painter.setClipRect(view);
        copy->documentLayout()->draw(&painter, context);
        painter.restore();
    }
    return painter.end() && printer.printerState() != QPrinter::Error;
}

QUrl TReportForm::MailUrl(const QString& subject, const QString& body) {
    QString crlf = body;
    crlf.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QChar('\n'), QStringLiteral("\r\n"));
    const QByteArray encoded = "mailto:?subject=" + QUrl::toPercentEncoding(subject) +
                               "&body=" + QUrl::toPercentEncoding(crlf);
    return QUrl::fromEncoded(encoded, QUrl::StrictMode);
}

void TReportForm::PrintCommand() {
    SetStatus(QStringLiteral("Printing report"));
    QPrinter& printer = Printer();
    QPrintDialog dialog(&printer, this);
    dialog.setObjectName(QStringLiteral("PrintDialog"));
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    if (dialog.exec() != QDialog::Accepted) {
        SetStatus(kReady);
        return;
    }
    if (!PrintReport(printer)) {
        MessageBoxes::Error(this, QStringLiteral("The report could not be printed."));
        return;
    }
    SetStatus(kReady);
}

void TReportForm::CopyCommand() {
    QApplication::clipboard()->setText(PlainText());
    SetStatus(QStringLiteral("Copied to Clipboard..."));
}

void TReportForm::EmailCommand() {
    if (!QDesktopServices::openUrl(MailUrl(report_title_, PlainText()))) {
        MessageBoxes::Error(this, QStringLiteral("No e-mail program could be started."));
        return;
    }
    SetStatus(kReady);
}

void TReportForm::SetupCommand() {
    SetStatus(QStringLiteral("Set up printer"));
    QPageSetupDialog dialog(&Printer(), this);
    dialog.setObjectName(QStringLiteral("PrinterSetupDialog"));
    dialog.exec();
    SetStatus(kReady);
}

void TReportForm::FontCommand() {
    SetStatus(QStringLiteral("Select suitable font for report"));
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok, ReportFont(), this, QStringLiteral("Report Font"));
    if (ok) SetReportFont(font);
    SetStatus(kReady);
}

void TReportForm::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::ActivationChange) return;
    if (isActiveWindow()) {
        SetStatus(kReady);
    } else if (isVisible()) {
        SaveSettings();
    }
}

void TReportForm::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    emit OnRefresh();
}

void TReportForm::showEvent(QShowEvent* event) {
    if (!event->spontaneous()) FitWindowToScreen(*this);
    QMainWindow::showEvent(event);
}

void TReportForm::hideEvent(QHideEvent* event) {
    QMainWindow::hideEvent(event);
    SaveSettings();
}

}  // namespace ovrel::ui
