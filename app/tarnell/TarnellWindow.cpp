#include "app/tarnell/TarnellWindow.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QStatusBar>
#include <QTimer>

#include <algorithm>

#include "app/tarnell/PsyChart.h"
#include "app/tarnell/Render.h"
#include "core/Version.h"
#include "io/ChartFile.h"
#include "io/Error.h"
#include "io/Folders.h"
#include "io/Settings.h"
#include "ui/shell/FileDialogs.h"
#include "ui/shell/MessageBoxes.h"
#include "ui/shell/WindowSettings.h"
#include "ui/chart/ChartHandOver.h"

namespace ovrel::tarnell {

namespace {
constexpr int kExportWidth = 1600;
constexpr int kExportHeight = 1130;
}  // namespace

TPsyChartView::TPsyChartView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ChartView"));
    setAccessibleName(tr("Psychrometric chart"));
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
}

void TPsyChartView::SetChart(const PsyChart* chart) {
    chart_ = chart;
    update();
}

void TPsyChartView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (!chart_) {
        p.fillRect(rect(), palette().color(QPalette::Window));
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(rect(), Qt::AlignCenter, tr("Open a chart file (.tnl) with File > Open."));
        return;
    }
    QFont f = font();
    if (f.pixelSize() <= 0) f.setPixelSize(std::max(11, QFontInfo(font()).pixelSize()));
    chart_->Paint(p, QRectF(rect()), f);
}

void TPsyChartView::mouseMoveEvent(QMouseEvent* event) {
    if (!chart_) return;
    QFont f = font();
    if (f.pixelSize() <= 0) f.setPixelSize(std::max(11, QFontInfo(font()).pixelSize()));
    const PsyChartLayout layout = chart_->LayoutFor(QRectF(rect()), f);
    const auto state = chart_->StateAt(layout.ToData(event->position()));
    if (state)
        setCursor(Qt::CrossCursor);
    else
        unsetCursor();
    emit readOut(state ? StateText(*state) : QString());
}

void TPsyChartView::leaveEvent(QEvent*) { emit readOut(QString()); }

TTarnellWindow::TTarnellWindow(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("TarnellForm"));
    view_ = new TPsyChartView(this);
    setCentralWidget(view_);
    read_out_ = new QLabel(this);
    read_out_->setObjectName(QStringLiteral("ReadOut"));
    read_out_->setAccessibleName(tr("Moist air state under the mouse"));
    statusBar()->addWidget(read_out_, 1);
    connect(view_, &TPsyChartView::readOut, read_out_, &QLabel::setText);

    QMenu* file = menuBar()->addMenu(tr("&File"));
    QAction* open = file->addAction(tr("&Open..."), this, &TTarnellWindow::Open);
    open->setShortcut(QKeySequence::Open);
    open->setObjectName(QStringLiteral("OpenAction"));
    export_ = file->addAction(tr("&Export Picture..."), this, &TTarnellWindow::Export);
    export_->setShortcut(Qt::CTRL | Qt::Key_E);
    export_->setObjectName(QStringLiteral("ExportAction"));
    print_ = file->addAction(tr("&Print..."), this, &TTarnellWindow::Print);
    print_->setShortcut(QKeySequence::Print);
    print_->setObjectName(QStringLiteral("PrintAction"));
    file->addSeparator();
    QAction* quit = file->addAction(tr("&Quit"), this, &QWidget::close);
    quit->setShortcut(QKeySequence::Quit);
    export_->setEnabled(false);
    print_->setEnabled(false);

    resize(1000, 720);
    ui::RestoreWindowPosition(*this, Settings::Program(), true);
    UpdateTitle();
}

TTarnellWindow::~TTarnellWindow() = default;

template <class Run>
auto TTarnellWindow::Modal(Run run) {
    struct Open {
        TTarnellWindow* w;
        explicit Open(TTarnellWindow* window) : w(window) { ++w->modal_; }
        ~Open() {
            if (--w->modal_ == 0) w->ScheduleWaiting();
        }
    } open(this);
    return run();
}

bool TTarnellWindow::OpenFile(const QString& file_name) {
    try {
        auto chart = std::make_unique<PsyChart>(ReadChartFile(file_name.toStdString()));
        view_->SetChart(chart.get());
        chart_ = std::move(chart);
    } catch (const Error& e) {
        const QString text = tr("%1 cannot be shown:\n%2").arg(file_name, QString::fromUtf8(e.what()));
        Modal([&] { ui::MessageBoxes::Error(this, text); });
        return false;
    }
    file_name_ = file_name;
    export_->setEnabled(true);
    print_->setEnabled(true);
    UpdateTitle();
    return true;
}

bool TTarnellWindow::ShowHandedOver(const QString& file_name) {
    if (std::find(waiting_.begin(), waiting_.end(), file_name) != waiting_.end()) return true;
    if (waiting_.size() >= kMostWaiting) return false;
    waiting_.push_back(file_name);
    ScheduleWaiting();
    return true;
}

void TTarnellWindow::ScheduleWaiting() {
    if (scheduled_ || modal_ > 0 || waiting_.empty()) return;
    scheduled_ = true;
    QTimer::singleShot(0, this, &TTarnellWindow::ShowNextWaiting);
}

// One file at a time, each from the event loop: the next is scheduled when this one is shown
// or its box closed.
void TTarnellWindow::ShowNextWaiting() {
    scheduled_ = false;
    if (modal_ > 0 || waiting_.empty()) return;
    const QString file_name = waiting_.front();
    waiting_.pop_front();
    OpenFile(file_name);
    if (isMinimized()) showNormal();
    raise();
    activateWindow();
    ScheduleWaiting();
}

void TTarnellWindow::UpdateTitle() {
    setWindowTitle(file_name_.isEmpty() ? QString() : QFileInfo(file_name_).fileName());
}

// Where the Open dialog starts: the folder of the chart shown, else the coil program's data
// folder, where the export of an unsaved document goes.
static QString OpenFolder(const QString& shown) {
    if (!shown.isEmpty()) return QFileInfo(shown).path();
    try {
        const QString coil_data =
            QString::fromStdString(Folders().DocumentsFolder + "Pellucor/" + kProgramName);
        if (QFileInfo(coil_data).isDir()) return coil_data;
    } catch (const std::exception&) {
        // No documents folder: the dialog's own start.
    }
    return {};
}

void TTarnellWindow::Open() {
    const QString name = Modal([&] {
        return ui::OpenFileName(this, tr("Open Chart File"), OpenFolder(file_name_),
                                            tr("Chart files (*.tnl);;All files (*)"));
    });
    if (!name.isEmpty()) OpenFile(name);
}

void TTarnellWindow::Export() {
    if (!chart_) return;
    QString selected;
    const QString base = QFileInfo(file_name_).completeBaseName();
    QString name = Modal([&] {
        return ui::SaveFileName(this, tr("Export Picture"),
                                            QFileInfo(file_name_).dir().filePath(base + QStringLiteral(".png")),
                                            tr("PNG picture (*.png);;SVG drawing (*.svg);;PDF document (*.pdf)"),
                                            &selected);
    });
    if (name.isEmpty()) return;
    if (PictureKindOf(name) == PictureKind::None)
        name += selected.contains(QStringLiteral("svg")) ? QStringLiteral(".svg")
                : selected.contains(QStringLiteral("pdf")) ? QStringLiteral(".pdf")
                                                            : QStringLiteral(".png");
    if (!RenderChart(*chart_, name, QSize(kExportWidth, kExportHeight)))
        Modal([&] { ui::MessageBoxes::Error(this, tr("Could not write %1").arg(name)); });
}

void TTarnellWindow::Print() {
    if (!chart_) return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(windowTitle());
    QPrintDialog dialog(&printer, this);
    if (Modal([&] { return dialog.exec(); }) == QDialog::Accepted) PrintChart(*chart_, printer);
}

void TTarnellWindow::closeEvent(QCloseEvent* event) {
    Settings store = Settings::Program();
    ui::SaveWindowPosition(*this, store);
    QMainWindow::closeEvent(event);
}

void TakeHandOvers(ui::TChartHandOverServer& server, TTarnellWindow& window) {
    server.SetTaker([&window](const QString& file_name) { return window.ShowHandedOver(file_name); });
}

}  // namespace ovrel::tarnell
