#include "ui/tools/datachart/DataChart.h"

#include <QApplication>
#include <QBoxLayout>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSvgGenerator>

#include <algorithm>

#include "io/Format.h"
#include "io/Settings.h"
#include "ui/shell/FileDialogs.h"
#include "ui/shell/MessageBoxes.h"
#include "ui/shell/WindowSettings.h"
#include "ui/tools/datachart/ChartPanel.h"
#include "ui/chart/ChartScale.h"

namespace ovrel::ui {

namespace {
constexpr double kRangeMargin = 0.05;
constexpr int kDefaultWidth = 640;
constexpr int kDefaultHeight = 420;
}  // namespace

QColor TDataChart::SeriesColor(int index) {
    static const QColor colours[kSeriesCount] = {Qt::red, QColor(0, 128, 0), QColor(0, 0, 128),
                                                 QColor(0, 128, 128), Qt::black};
    return colours[std::clamp(index, 0, kSeriesCount - 1)];
}

TDataChart::TDataChart(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("DataChart"));
    setWindowTitle(tr("Data Chart"));
    setAccessibleName(tr("Data Chart"));

    panel_ = new TChartPanel(this);
    panel_->setObjectName(QStringLiteral("gPanel"));
    panel_->setAccessibleName(tr("Temperature profile chart"));
    panel_->LeftMargin = 50;
    panel_->RightMargin = 20;
    panel_->TopMargin = 25;
    panel_->BottomMargin = 50;
    panel_->Title = tr("Temperature Profile");
    panel_->ShowXYPosPlace = TXYPosPlace::ppBottomLeft;
    panel_->ShowXPosFmt = panel_->ShowYPosFmt = QStringLiteral("%0.1f");
    panel_->ShowXScale = false;
    panel_->ShowYScale = true;
    panel_->SetScaleXTicks(6);
    panel_->SetScaleYTicks(6);
    panel_->ScaleXLabel = tr("Position");
    panel_->ScaleYLabel = tr("Temperature");
    panel_->AxisType = TAxisType::xtQuad1;
    panel_->SetRanges(100, 1, 100, 1);
    panel_->setMinimumSize(320, 240);
    connect(panel_, &TChartPanel::doubleClicked, this, &TDataChart::CopyPicture);

    // The side panel is a legend on the plot's own white, so that the series colours read
    // the same in dark themes.
    auto* legend = new QFrame(this);
    legend->setObjectName(QStringLiteral("SidePanel"));
    legend->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    legend->setAutoFillBackground(true);
    QPalette paper = legend->palette();
    paper.setColor(QPalette::Window, Qt::white);
    paper.setColor(QPalette::WindowText, Qt::black);
    paper.setColor(QPalette::Text, Qt::black);
    legend->setPalette(paper);
    auto* side = new QVBoxLayout(legend);
    for (int i = 0; i < kCaptionLabels; ++i) {
        auto* l = new QLabel(tr("Data %1").arg(i), legend);
        l->setObjectName(QStringLiteral("Label%1").arg(i));
        QPalette pal = l->palette();
        pal.setColor(QPalette::WindowText, SeriesColor(i));
        l->setPalette(pal);
        QFont bold = l->font();
        bold.setBold(true);
        l->setFont(bold);
        l->hide();
        captions_[static_cast<size_t>(i)] = l;
        side->addWidget(l);
    }
    side->addStretch(1);
    auto make_label = [&](const char* name) {
        auto* l = new QLabel(legend);
        l->setObjectName(QString::fromLatin1(name));
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
        side->addWidget(l);
        return l;
    };
    duty_ = make_label("DutyLabel");
    fluid_ = make_label("FluidLabel");
    air_ = make_label("AirLabel");
    // The two temperature ranges in the colours of their series.
    for (auto [label, series] : {std::pair{fluid_, 0}, std::pair{air_, 1}}) {
        QPalette pal = label->palette();
        pal.setColor(QPalette::WindowText, SeriesColor(series));
        label->setPalette(pal);
    }
    duty_->setAccessibleName(tr("Duty"));
    fluid_->setAccessibleName(tr("Refrigerant temperatures"));
    air_->setAccessibleName(tr("Air temperatures"));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    auto add_button = [&](const QString& text, const char* name, void (TDataChart::*slot)()) {
        auto* b = buttons->addButton(text, QDialogButtonBox::ActionRole);
        b->setObjectName(QString::fromLatin1(name));
        b->setAccessibleName(QString(text).remove(QLatin1Char('&')));
        connect(b, &QPushButton::clicked, this, slot);
    };
    add_button(tr("&Copy Picture"), "CopyPictureButton", &TDataChart::CopyPicture);
    add_button(tr("&Save Picture..."), "SavePictureButton", &TDataChart::SaveAs);
    add_button(tr("Copy &Table"), "CopyTableButton", &TDataChart::CopyTable);
    buttons->button(QDialogButtonBox::Close)->setObjectName(QStringLiteral("CloseButton"));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* top = new QHBoxLayout;
    top->addWidget(panel_, 1);
    top->addWidget(legend);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addWidget(buttons);

    resize(kDefaultWidth, kDefaultHeight);
    RestoreWindowPosition(*this, Settings::Program(), true);
}

TDataChart::~TDataChart() = default;

void TDataChart::SetChoiceBar(QWidget* bar) {
    bar->setParent(this);
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, bar);
}

void TDataChart::SetSeries(const std::vector<std::vector<double>>& series) {
    series_ = series;
    if (series_.size() > kSeriesCount) series_.resize(kSeriesCount);
    has_series_ = true;
    // The marks and labels of the series before are gone with them.
    shown_ = {};
    for (QLabel* l : captions_) l->hide();
}

void TDataChart::ShowSeries(const std::vector<int>& indexes) {
    for (int i : indexes)
        if (i >= 0 && i < kSeriesCount) shown_[static_cast<size_t>(i)] = true;
}

void TDataChart::SetIndexRange(int first, int last) {
    first_ = first;
    last_ = last;
}

void TDataChart::SetPenWidth(int width) { pen_width_ = width; }

void TDataChart::SetSeriesCaption(int index, const QString& text) {
    if (QLabel* l = SeriesLabel(index)) l->setText(text);
}

void TDataChart::SetFluidText(const QString& text) { fluid_->setText(text); }
void TDataChart::SetAirText(const QString& text) { air_->setText(text); }
void TDataChart::SetDutyText(const QString& text) { duty_->setText(text); }

void TDataChart::SetAxisLabels(const QString& x, const QString& y) {
    panel_->ScaleXLabel = x;
    panel_->ScaleYLabel = y;
    panel_->update();
}

QLabel* TDataChart::SeriesLabel(int index) const {
    return index >= 0 && index < kCaptionLabels ? captions_[static_cast<size_t>(index)] : nullptr;
}

void TDataChart::Rebuild() {
    if (!has_series_) return;
    for (int i = 0; i < kCaptionLabels; ++i)
        if (shown_[static_cast<size_t>(i)]) captions_[static_cast<size_t>(i)]->show();
    panel_->Clear();
    std::vector<std::vector<double>> shown;
    for (int i = 0; i < static_cast<int>(series_.size()); ++i) {
        if (!shown_[static_cast<size_t>(i)]) continue;
        const auto& s = series_[static_cast<size_t>(i)];
        shown.push_back(s);
        TChartLine& line = panel_->AddLine(SeriesColor(i));
        line.SetPen(Qt::SolidLine, pen_width_);
        for (int j = std::max(first_, 0); j <= last_ && j < static_cast<int>(s.size()); ++j)
            line.AddPoint(j, s[static_cast<size_t>(j)]);
    }
    const AxisRange y = SeriesRange(shown);
    panel_->SetRanges(y.Max, y.Min, last_ + 1, first_);
}

QString TDataChart::TableCsv() const {
    QString text = QStringLiteral("Position");
    std::vector<int> columns;
    for (int i = 0; i < static_cast<int>(series_.size()); ++i) {
        if (!shown_[static_cast<size_t>(i)]) continue;
        columns.push_back(i);
        QString caption = i < kCaptionLabels ? captions_[static_cast<size_t>(i)]->text()
                                             : QStringLiteral("Data %1").arg(i);
        caption.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        text += QStringLiteral(",\"") + caption + QLatin1Char('"');
    }
    text += QLatin1Char('\n');
    for (int j = std::max(first_, 0); j <= last_; ++j) {
        text += QString::number(j);
        for (int i : columns) {
            const auto& s = series_[static_cast<size_t>(i)];
            text += QLatin1Char(',');
            if (j < static_cast<int>(s.size()))
                text += QString::fromStdString(FormatRoundTrip(s[static_cast<size_t>(j)]));
        }
        text += QLatin1Char('\n');
    }
    return text;
}

void TDataChart::CopyPicture() { panel_->CopyToClipboard(); }

void TDataChart::CopyTable() { QApplication::clipboard()->setText(TableCsv()); }

bool TDataChart::SavePicture(const QString& file_name) {
    const QSize size = panel_->contentsRect().size();
    if (file_name.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive)) {
        QSvgGenerator svg;
        svg.setFileName(file_name);
        svg.setSize(size);
        svg.setResolution(96);
        svg.setViewBox(QRect(QPoint(0, 0), size));
        svg.setTitle(windowTitle());
        QPainter p;
        if (!p.begin(&svg)) return false;
        panel_->Paint(p, size);
        return p.end();
    }
    const qreal ratio = panel_->devicePixelRatioF();
    QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    QPainter p(&image);
    panel_->Paint(p, size);
    p.end();
    return image.save(file_name, "PNG");
}

void TDataChart::SaveAs() {
    QString selected;
    const QString name = SaveFileName(
        this, tr("Save Picture"), QString(), tr("PNG picture (*.png);;SVG drawing (*.svg)"), &selected);
    if (name.isEmpty()) return;
    QString file = name;
    if (!file.contains(QLatin1Char('.')))
        file += selected.contains(QStringLiteral("svg")) ? QStringLiteral(".svg") : QStringLiteral(".png");
    if (!SavePicture(file)) MessageBoxes::Error(this, tr("Could not write %1").arg(file));
}

void TDataChart::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    Rebuild();
}

void TDataChart::done(int result) {
    Settings store = Settings::Program();
    SaveWindowPosition(*this, store);
    QDialog::done(result);
}

}  // namespace ovrel::ui
