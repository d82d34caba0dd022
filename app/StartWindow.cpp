#include "app/StartWindow.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>

#include "core/Version.h"
#include "core/coil/CoilReport.h"
#include "io/Error.h"
#include "ui/shell/DocumentFlags.h"
#include "ui/shell/Help.h"
#include "ui/shell/ReportForm.h"

namespace ovrel::app {

StartWindow::StartWindow(QWidget* parent)
    : QMainWindow(parent), document_(std::make_unique<TCoilDocument>()) {
    setObjectName(QStringLiteral("OvrelForm"));
    setWindowTitle(QStringLiteral("%1 %2").arg(QString::fromUtf8(kProgramTitle),
                                               QString::fromUtf8(ProgramVersion())));
    auto* text = new QLabel(
        QStringLiteral("<p>The coil of the stored defaults: %1</p>"
                       "<p>Press F9 to rate it; the report window shows the result.</p>")
            .arg(QString::fromStdString(document_->Coil().GetModel()).toHtmlEscaped()),
        this);
    text->setObjectName(QStringLiteral("StartText"));
    text->setMargin(fontMetrics().height());
    text->setWordWrap(true);
    setCentralWidget(text);

    report_ = new ui::TReportForm(this);
    report_->SetTabs({110, 170});
    report_->SetReportTitle(QString::fromUtf8(kProgramTitle) + QStringLiteral(" Report"));
    connect(report_, &ui::TReportForm::OnRefresh, this, &StartWindow::UpdateReport);

    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    QAction* quit = file->addAction(QStringLiteral("&Quit"), this, &QWidget::close);
    quit->setShortcut(QKeySequence::Quit);
    QMenu* coil = menuBar()->addMenu(QStringLiteral("&Coil"));
    QAction* solve = coil->addAction(QStringLiteral("S&olve"), this, &StartWindow::Solve);
    solve->setObjectName(QStringLiteral("SolveAction"));
    solve->setShortcut(Qt::Key_F9);
    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    QAction* contents = help->addAction(QStringLiteral("&Help"), this, &StartWindow::ShowHelp);
    contents->setShortcut(QKeySequence::HelpContents);

    statusBar()->showMessage(QString::fromUtf8(ui::kNotSolvedText.data(), ui::kNotSolvedText.size()));
    resize(fontMetrics().averageCharWidth() * 60, fontMetrics().height() * 12);
    UpdateReport();
}

StartWindow::~StartWindow() = default;

void StartWindow::Solve() {
    try {
        solved_ = document_->Solve() == 0;
        statusBar()->showMessage(QString::fromUtf8(solved_ ? ui::kSolvedText.data() : ui::kNotSolvedText.data()));
    } catch (const Error&) {
        solved_ = false;
        statusBar()->showMessage(QString::fromUtf8(ui::kDataErrorText.data()));
    }
    UpdateReport();
    report_->show();
    report_->move(geometry().right() + 8, geometry().top());
}

void StartWindow::UpdateReport() {
    report_->Clear();
    if (!solved_) {
        report_->Writer().AddLine("Not Solved");
        return;
    }
    WriteTextReport(document_->Coil(), report_->Writer());
    report_->Writer().AddEmpty();
    report_->Writer().AddLine(std::string(kProgramTitle) + " " + ProgramVersion(), fsItalic,
                              kReportFontSize, TextColour::WindowText());
}

void StartWindow::ShowHelp() { ui::OpenHelp(this, ui::kCoilsHelp); }

}  // namespace ovrel::app
