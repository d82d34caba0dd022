#include "app/tarnell/PsyChart.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

#include "io/Format.h"
#include "ui/chart/ChartScale.h"

namespace ovrel::tarnell {

namespace {

constexpr int kSaturationSamples = 160;
constexpr int kHumiditySamples = 80;
constexpr int kFamilySamples = 12;
constexpr double kGramsPerKg = 1000;
constexpr double kLowestDb = -60;  // the moist-air library's coil-process range
constexpr double kHighestDb = 99;
constexpr int kBisections = 48;
constexpr double kProbeWa = 0.01;  // moisture content of the second specific-volume probe

// Paper colours: the chart is a document and keeps them on a dark desktop too.
const QColor kPaper(255, 255, 255);
const QColor kInk(20, 20, 20);
const QColor kGrid(205, 214, 226);
const QColor kHumidity(30, 90, 170);
const QColor kWetBulb(20, 125, 70);
const QColor kEnthalpy(175, 95, 10);
const QColor kVolume(120, 60, 150);
const QColor kProcess(200, 20, 30);

bool Finite(const MoistAirState& s) { return std::isfinite(s.db) && std::isfinite(s.wa); }

// A line a fraction f of the way along (a, b).
QPointF Along(const QPointF& a, const QPointF& b, double f) { return a + (b - a) * f; }

QPointF Unit(const QPointF& d) {
    const double len = std::hypot(d.x(), d.y());
    return len > 0 ? d / len : QPointF(1, 0);
}

// Text centred on a point over a paper-coloured halo, so that it stays legible on the lines.
void HaloText(QPainter& p, const QPointF& centre, const QString& text, const QColor& colour) {
    const QFontMetricsF fm(p.font());
    const QRectF box(centre.x() - fm.horizontalAdvance(text) / 2 - 1, centre.y() - fm.height() / 2,
                     fm.horizontalAdvance(text) + 2, fm.height());
    p.fillRect(box, kPaper);
    p.setPen(colour);
    p.drawText(box, Qt::AlignCenter, text);
}

// Where a curve running down from the saturation line first lies inside the plot (its top
// crossing when it starts above the top), or nothing.
std::optional<ChartPoint> EntryPoint(const ChartCurve& c, const TChartRanges& r) {
    auto inside = [&](const ChartPoint& p) {
        return p.Db >= r.DbMin && p.Db <= r.DbMax && p.Wa >= r.WaMin && p.Wa <= r.WaMax;
    };
    for (size_t i = 0; i < c.size(); ++i) {
        if (inside(c[i])) {
            if (i == 0 || c[i - 1].Wa <= r.WaMax) return c[i];
            const double f = (c[i - 1].Wa - r.WaMax) / (c[i - 1].Wa - c[i].Wa);
            ChartPoint top{c[i - 1].Db + f * (c[i].Db - c[i - 1].Db), r.WaMax};
            if (top.Db >= r.DbMin && top.Db <= r.DbMax) return top;
            return c[i];
        }
    }
    return std::nullopt;
}

QString Number(double v, int digits) { return QString::fromStdString(FormatFixed(v, digits)); }

// A value on a scale of that step, with the decimals the step needs ("17", "20.02").
QString StepLabel(double v, double step) {
    const int digits = std::clamp(static_cast<int>(std::ceil(-std::log10(step) - 1e-9)), 0, 6);
    return Number(std::fabs(v) < step * 1e-9 ? 0.0 : v, digits);
}

// Where a line ends in dry air: past the moist-air library's range it stops at its edge.
double DryEnd(double db) { return std::isfinite(db) && db < kHighestDb ? db : kHighestDb; }

// The box of a text centred on a point.
QRectF TextBox(const QFontMetricsF& fm, const QPointF& centre, const QString& text) {
    const double w = fm.horizontalAdvance(text) + 2;
    return QRectF(centre.x() - w / 2, centre.y() - fm.height() / 2, w, fm.height());
}

// Values v0, v0 + step, ... up to hi, starting at the first multiple of step at or above lo.
std::vector<double> Steps(double lo, double hi, double step) {
    std::vector<double> values;
    if (!(step > 0) || !std::isfinite(lo) || !std::isfinite(hi)) return values;
    for (double v = std::ceil(lo / step - 1e-9) * step; v <= hi + 1e-9 && values.size() < 400; v += step)
        values.push_back(std::fabs(v) < step * 1e-9 ? 0.0 : v);
    return values;
}

bool Multiple(double v, double step) {
    const double q = v / step;
    return std::fabs(q - std::round(q)) < 1e-6;
}

}  // namespace

// ---------------------------------------------------------------------------------------------

QPointF PsyChartLayout::ToPixel(double db, double wa) const {
    return {plot_.left() + (db - r_.DbMin) / (r_.DbMax - r_.DbMin) * plot_.width(),
            plot_.bottom() - (wa - r_.WaMin) / (r_.WaMax - r_.WaMin) * plot_.height()};
}

ChartPoint PsyChartLayout::ToData(const QPointF& pixel) const {
    return {r_.DbMin + (pixel.x() - plot_.left()) / plot_.width() * (r_.DbMax - r_.DbMin),
            r_.WaMin + (plot_.bottom() - pixel.y()) / plot_.height() * (r_.WaMax - r_.WaMin)};
}

PsyChart::PsyChart(TChartFile file) : file_(std::move(file)) { WorkOutLines(); }

double PsyChart::SatWa(double db) const { return SetState(file_.Pressure, db, db, kDbWb).wa; }

void PsyChart::WorkOutLines() {
    const TChartRanges& r = file_.Ranges;
    const double pa = file_.Pressure;
    const double span = r.DbMax - r.DbMin;

    for (int i = 0; i <= kSaturationSamples; ++i) {
        const double db = r.DbMin + span * i / kSaturationSamples;
        const double wa = SatWa(db);
        if (std::isfinite(wa)) saturation_.push_back({db, wa});
    }
    for (int k = 1; k <= 9; ++k) {
        ChartFamilyLine line{k * 10.0, true, {}};
        for (int i = 0; i <= kHumiditySamples; ++i) {
            const double db = r.DbMin + span * i / kHumiditySamples;
            const MoistAirState s = SetState(pa, db, k / 10.0, kDbRh);
            if (Finite(s)) line.Points.push_back({db, s.wa});
        }
        rh_.push_back(std::move(line));
    }

    // The corners of the chart that bound each family's values.
    const double top_right_wa = std::min(r.WaMax, SatWa(r.DbMax));
    const MoistAirState low = SetState(pa, r.DbMin, std::max(r.WaMin, 0.0), kDbWa);
    const MoistAirState high = SetState(pa, r.DbMax, top_right_wa, kDbWa);

    const double wb_step = std::max(1.0, ui::NiceStep((high.wb - low.wb) / 30));
    const double wb_label = wb_step * 5;
    wb_label_step_ = wb_label;
    for (double wb : Steps(low.wb, high.wb, wb_step)) {
        const double dry_end = DryEnd(SetState(pa, wb, 0, kWbWa).db);
        ChartFamilyLine line{wb, Multiple(wb, wb_label), {}};
        for (int i = 0; i <= kFamilySamples; ++i) {
            const double db = wb + (dry_end - wb) * i / kFamilySamples;
            const MoistAirState s = SetState(pa, db, wb, kDbWb);
            if (Finite(s)) line.Points.push_back({db, std::max(s.wa, 0.0)});
        }
        wb_.push_back(std::move(line));
    }

    const double h_step = ui::NiceStep((high.ha - low.ha) / 20);
    h_label_step_ = 2 * h_step;
    for (double h : Steps(low.ha, high.ha, h_step)) {
        const double sat_db = SetState(pa, h, 1.0, kHaRh).db;
        const double dry_db = DryEnd(SetState(pa, h, 0, kHaWa).db);
        if (!std::isfinite(sat_db)) continue;
        ChartFamilyLine line{h, Multiple(h, 2 * h_step), {}};
        for (int i = 0; i <= kFamilySamples; ++i) {
            const double db = sat_db + (dry_db - sat_db) * i / kFamilySamples;
            const MoistAirState s = SetState(pa, db, h, kDbHa);
            if (Finite(s)) line.Points.push_back({db, std::max(s.wa, 0.0)});
        }
        h_.push_back(std::move(line));
    }

    // Specific volume: of dry air it grows linearly with the dry bulb, and at one dry bulb
    // linearly with the moisture content.
    auto dry_v = [&](double db) { return SetState(pa, db, 0, kDbWa).v; };
    const double va = dry_v(r.DbMin), vb = dry_v(r.DbMax);
    const double v_step = ui::NiceStep((high.v - low.v) / 10);
    v_digits_ = std::clamp(static_cast<int>(std::ceil(-std::log10(v_step) - 1e-9)), 2, 4);
    for (double v : Steps(low.v, high.v, v_step)) {
        if (!(vb > va)) break;
        const double dry_db = r.DbMin + (v - va) / (vb - va) * span;
        double lo = std::max(kLowestDb, r.DbMin - span), hi = dry_db;
        for (int i = 0; i < kBisections; ++i) {
            const double mid = (lo + hi) / 2;
            (SetState(pa, mid, mid, kDbWb).v > v ? hi : lo) = mid;
        }
        ChartFamilyLine line{v, true, {}};
        for (int i = 0; i <= kFamilySamples; ++i) {
            const double db = lo + (dry_db - lo) * i / kFamilySamples;
            const double v0 = dry_v(db), v1 = SetState(pa, db, kProbeWa, kDbWa).v;
            const double wa = kProbeWa * (v / v0 - 1) / (v1 / v0 - 1);
            if (std::isfinite(wa)) line.Points.push_back({db, std::max(wa, 0.0)});
        }
        v_.push_back(std::move(line));
    }
}

std::optional<MoistAirState> PsyChart::StateAt(const ChartPoint& p) const {
    const TChartRanges& r = file_.Ranges;
    if (p.Db < r.DbMin || p.Db > r.DbMax || p.Wa < r.WaMin || p.Wa > r.WaMax || p.Wa < 0) return std::nullopt;
    const MoistAirState s = SetState(file_.Pressure, p.Db, p.Wa, kDbWa);
    if (PsyStatus() != kPsyOk || !(s.rh <= 1.0)) return std::nullopt;
    return s;
}

QFont PsyChart::FontForHeight(int pixels) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(std::max(11, pixels / 62));
    return font;
}

PsyChartLayout PsyChart::LayoutFor(const QRectF& area, const QFont& font) const {
    const QFontMetricsF fm(font);
    const double em = fm.height();
    const QRectF plot = area.adjusted(3.2 * em, 3.6 * em, -4.6 * em, -3.2 * em);
    return PsyChartLayout(plot, file_.Ranges);
}

QString StateText(const MoistAirState& s) {
    return QStringLiteral("Dry bulb %1 \u00B0C  Wet bulb %2 \u00B0C  Dew point %3 \u00B0C  RH %4 %  "
                          "W %5 g/kg  h %6 kJ/kg  v %7 m\u00B3/kg  pv %8 kPa  \u03C1 %9 kg/m\u00B3")
        .arg(Number(s.db, 1), Number(s.wb, 1), Number(s.td, 1), Number(s.rh * 100, 1),
             Number(s.wa * kGramsPerKg, 2), Number(s.ha, 1), Number(s.v, 3), Number(s.pv, 3),
             Number(s.ro, 3));
}

// What every part of the picture is drawn with: the plot in the drawing area, the two text
// sizes, the line width that grows with the text, the chart's region below the saturation line
// and the steps of the two axes.
struct PsyChart::Frame {
    Frame(const QRectF& drawing_area, const PsyChartLayout& plot_layout, const QFont& text_font,
          const TChartRanges& r)
        : area(drawing_area), layout(plot_layout), plot(plot_layout.Plot()), font(text_font),
          small(SmallFont(text_font)), fm(text_font), sfm(small), em(fm.height()),
          lw(std::max(1.0, em / 16)),
          db_ticks(ui::LinearTickLayout(r.DbMin, r.DbMax, 7)),
          g_step(ui::NiceStep((r.WaMax - r.WaMin) * kGramsPerKg / 11)) {}

    static QFont SmallFont(const QFont& font) {
        QFont small = font;
        small.setPixelSize(std::max(8, font.pixelSize() > 0 ? font.pixelSize() * 5 / 6 : 9));
        if (font.pixelSize() <= 0) small.setPointSizeF(font.pointSizeF() * 5 / 6);
        return small;
    }

    QPolygonF Polyline(const ChartCurve& c) const {
        QPolygonF poly;
        for (const auto& pt : c) poly << layout.ToPixel(pt);
        return poly;
    }
    bool InsidePlot(const QPointF& q) const {
        return plot.adjusted(-0.5, -0.5, 0.5, 0.5).contains(q);
    }

    QRectF area;
    PsyChartLayout layout;
    QRectF plot;
    QFont font, small;
    QFontMetricsF fm, sfm;
    double em;  // the text's line height
    double lw;  // line widths grow with the text on large pictures
    ui::LinearTicks db_ticks;
    double g_step;  // the labelled moisture-content step, g/kg
    QPainterPath region;
};

// The labels already placed: one that would overlap any of them is left out.
class PsyChart::LabelPlaces {
public:
    bool Take(const QRectF& box) {
        for (const auto& b : boxes_)
            if (b.intersects(box)) return false;
        boxes_.push_back(box);
        return true;
    }

private:
    std::vector<QRectF> boxes_;
};

void PsyChart::Paint(QPainter& p, const QRectF& area, const QFont& font) const {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.fillRect(area, kPaper);
    const TChartRanges& r = file_.Ranges;
    const PsyChartLayout layout = LayoutFor(area, font);
    if (layout.Plot().width() < 10 || layout.Plot().height() < 10) {
        p.restore();
        return;
    }
    Frame f(area, layout, font, r);

    // The chart's region: the plot below the saturation line.
    QPolygonF region;
    for (const auto& s : saturation_)
        region << layout.ToPixel(s.Db, std::clamp(s.Wa, r.WaMin, r.WaMax));
    region << layout.ToPixel(r.DbMax, r.WaMin) << layout.ToPixel(r.DbMin, r.WaMin);
    f.region.addPolygon(region);
    f.region.closeSubpath();

    // Grid and families, clipped to the region.
    p.save();
    p.setClipPath(f.region);
    PaintGrid(p, f);
    PaintFamilies(p, f);
    p.restore();

    PaintOutline(p, f);
    PaintAxes(p, f);
    PaintTitle(p, f);
    LabelPlaces places;
    PaintHumidityLabels(p, f, places);
    PaintWetBulbLabels(p, f, places);
    PaintEnthalpyLabels(p, f, places);
    PaintVolumeLabels(p, f);
    PaintLegend(p, f);

    // Processes, then the nodes on top; both stay inside the plot.
    p.setFont(font);
    p.setClipRect(f.plot.adjusted(-1, -1, 1, 1));
    PaintProcesses(p, f);
    PaintNodes(p, f);
    p.restore();
}

// The dry-bulb and moisture-content grid, every labelled step drawn heavier.
void PsyChart::PaintGrid(QPainter& p, const Frame& f) const {
    const TChartRanges& r = file_.Ranges;
    const double db_minor = f.db_ticks.Step >= 5 ? f.db_ticks.Step / 5 : f.db_ticks.Step;
    for (double db : Steps(r.DbMin, r.DbMax, db_minor)) {
        p.setPen(QPen(kGrid, (Multiple(db, f.db_ticks.Step) ? 1.2 : 0.6) * f.lw));
        p.drawLine(f.layout.ToPixel(db, r.WaMin), f.layout.ToPixel(db, r.WaMax));
    }
    const double g_minor = f.g_step >= 2 ? f.g_step / 2 : f.g_step;
    for (double g : Steps(r.WaMin * kGramsPerKg, r.WaMax * kGramsPerKg, g_minor)) {
        p.setPen(QPen(kGrid, (Multiple(g, f.g_step) ? 1.2 : 0.6) * f.lw));
        p.drawLine(f.layout.ToPixel(r.DbMin, g / kGramsPerKg), f.layout.ToPixel(r.DbMax, g / kGramsPerKg));
    }
}

// The four families: specific volume, enthalpy, wet bulb (dashed), relative humidity on top.
void PsyChart::PaintFamilies(QPainter& p, const Frame& f) const {
    for (const auto& l : v_) {
        p.setPen(QPen(kVolume, 0.9 * f.lw));
        p.drawPolyline(f.Polyline(l.Points));
    }
    for (const auto& l : h_) {
        p.setPen(QPen(kEnthalpy, (l.Labelled ? 1.0 : 0.6) * f.lw));
        p.drawPolyline(f.Polyline(l.Points));
    }
    for (const auto& l : wb_) {
        p.setPen(QPen(kWetBulb, (l.Labelled ? 1.0 : 0.7) * f.lw, Qt::DashLine));
        p.drawPolyline(f.Polyline(l.Points));
    }
    for (const auto& l : rh_) {
        p.setPen(QPen(kHumidity, 1.0 * f.lw));
        p.drawPolyline(f.Polyline(l.Points));
    }
}

// The outline of the region and the saturation line over it.
void PsyChart::PaintOutline(QPainter& p, const Frame& f) const {
    const TChartRanges& r = file_.Ranges;
    p.setPen(QPen(kInk, 1.2 * f.lw));
    p.setBrush(Qt::NoBrush);
    p.drawPath(f.region);
    p.save();
    p.setClipRect(f.plot.adjusted(-1, -1, 1, 1));
    p.setPen(QPen(kInk, 2.2 * f.lw));
    ChartCurve sat_in;
    for (const auto& s : saturation_)
        if (s.Wa <= r.WaMax * 1.02) sat_in.push_back(s);
    p.drawPolyline(f.Polyline(sat_in));
    p.restore();
}

// Axes: dry bulb below, moisture content on the right, with their captions.
void PsyChart::PaintAxes(QPainter& p, const Frame& f) const {
    const TChartRanges& r = file_.Ranges;
    const double em = f.em;
    p.setFont(f.small);
    p.setPen(kInk);
    for (int i = 0; i <= f.db_ticks.Count; ++i) {
        const double db = r.DbMin + i * f.db_ticks.Step;
        if (db > r.DbMax + 1e-9) break;
        const QPointF at = f.layout.ToPixel(db, r.WaMin);
        p.drawLine(at, at + QPointF(0, 0.3 * em));
        const QString label = StepLabel(db, f.db_ticks.Step);
        p.drawText(QRectF(at.x() - 3 * em, at.y() + 0.35 * em, 6 * em, f.sfm.height()), Qt::AlignCenter, label);
    }
    for (double g : Steps(r.WaMin * kGramsPerKg, r.WaMax * kGramsPerKg, f.g_step)) {
        const QPointF at = f.layout.ToPixel(r.DbMax, g / kGramsPerKg);
        p.drawLine(at, at + QPointF(0.3 * em, 0));
        p.drawText(QRectF(at.x() + 0.7 * em, at.y() - f.sfm.height() / 2, 4 * em, f.sfm.height()),
                   Qt::AlignLeft | Qt::AlignVCenter, StepLabel(g, f.g_step));
    }
    p.setFont(f.font);
    p.drawText(QRectF(f.plot.left(), f.plot.bottom() + 1.6 * em, f.plot.width(), em), Qt::AlignCenter,
               QStringLiteral("Dry bulb temperature, \u00B0C"));
    const QString caption = QStringLiteral("Moisture content, g/kg dry air");
    p.save();
    p.translate(f.area.right() - 0.4 * em, f.plot.center().y());
    p.rotate(-90);
    p.drawText(QRectF(-f.plot.height() / 2, -em, f.plot.height(), em), Qt::AlignCenter, caption);
    p.restore();
}

// The title (the project's name and number) and the barometric pressure under it.
void PsyChart::PaintTitle(QPainter& p, const Frame& f) const {
    const TFileProps& props = file_.Props;
    QString title = props.ProjectName.empty() ? QStringLiteral("Psychrometric chart")
                                              : QString::fromStdString(props.ProjectName);
    if (!props.ProjectNumber.empty()) title += QStringLiteral("  (") + QString::fromStdString(props.ProjectNumber) + QLatin1Char(')');
    QFont bold = f.font;
    bold.setBold(true);
    p.setFont(bold);
    p.setPen(kInk);
    p.drawText(QRectF(f.area.left(), f.area.top() + 0.4 * f.em, f.area.width(), f.em), Qt::AlignCenter, title);
    p.setFont(f.small);
    p.drawText(QRectF(f.area.left(), f.area.top() + 1.5 * f.em, f.area.width(), f.sfm.height()), Qt::AlignCenter,
               QStringLiteral("Barometric pressure %1 kPa").arg(Number(file_.Pressure, 3)));
}

// Relative humidity: near the right, or just below where the line leaves the top.
void PsyChart::PaintHumidityLabels(QPainter& p, const Frame& f, LabelPlaces& places) const {
    const TChartRanges& r = file_.Ranges;
    for (const auto& l : rh_) {
        const double want = r.DbMin + 0.84 * (r.DbMax - r.DbMin);
        const ChartPoint* at = nullptr;
        for (const auto& pt : l.Points) {
            if (pt.Wa > r.WaMax - 0.04 * (r.WaMax - r.WaMin)) break;
            at = &pt;
            if (pt.Db >= want) break;
        }
        if (!at || at->Wa < r.WaMin + 0.03 * (r.WaMax - r.WaMin)) continue;
        const QString text = QStringLiteral("%1%").arg(l.Value, 0, 'f', 0);
        if (places.Take(TextBox(f.sfm, f.layout.ToPixel(*at), text))) HaloText(p, f.layout.ToPixel(*at), text, kHumidity);
    }
}

// Wet bulb: where the line leaves the saturation line, or the top when that lies above.
void PsyChart::PaintWetBulbLabels(QPainter& p, const Frame& f, LabelPlaces& places) const {
    const TChartRanges& r = file_.Ranges;
    for (const auto& l : wb_) {
        if (!l.Labelled || l.Points.size() < 2) continue;
        auto entry = EntryPoint(l.Points, r);
        if (!entry || (entry->Wa < r.WaMax - 1e-12 && entry->Db > l.Points.front().Db + 1e-9)) continue;
        const QPointF at = f.layout.ToPixel(*entry);
        const QString text = StepLabel(l.Value, wb_label_step_);
        const double w = f.sfm.horizontalAdvance(text);
        QPointF c = at + QPointF(-w / 2 - 0.3 * f.em, -0.5 * f.sfm.height());
        if (entry->Wa >= r.WaMax - 1e-12) c = at + QPointF(-w / 2 - 0.2 * f.em, -0.55 * f.sfm.height());
        if (!places.Take(TextBox(f.sfm, c, text))) continue;
        p.setPen(kWetBulb);
        p.drawText(TextBox(f.sfm, c, text), Qt::AlignCenter, text);
    }
}

// Enthalpy: each labelled line runs on past the saturation line to its value.
void PsyChart::PaintEnthalpyLabels(QPainter& p, const Frame& f, LabelPlaces& places) const {
    const TChartRanges& r = file_.Ranges;
    for (const auto& l : h_) {
        if (!l.Labelled || l.Points.size() < 2) continue;
        const QPointF a = f.layout.ToPixel(l.Points[0]), b = f.layout.ToPixel(l.Points[1]);
        const QPointF dir = Unit(a - b);
        QPointF start = a;
        if (!f.InsidePlot(a)) {
            auto entry = EntryPoint(l.Points, r);
            if (!entry || entry->Wa < r.WaMax - 1e-12) continue;
            start = f.layout.ToPixel(*entry);
        }
        const QPointF end = start + dir * (1.4 * f.em);
        const QString text = StepLabel(l.Value, h_label_step_);
        const QPointF c = end + dir * (0.5 * f.sfm.horizontalAdvance(text) + 0.2 * f.em);
        if (!f.area.contains(c) || !places.Take(TextBox(f.sfm, c, text))) continue;
        p.setPen(QPen(kEnthalpy, 0.8 * f.lw));
        p.drawLine(start, end);
        p.setPen(kEnthalpy);
        p.drawText(TextBox(f.sfm, c, text), Qt::AlignCenter, text);
    }
}

// Specific volume: along each line, near the bottom.
void PsyChart::PaintVolumeLabels(QPainter& p, const Frame& f) const {
    const TChartRanges& r = file_.Ranges;
    const QFontMetricsF& sfm = f.sfm;
    for (const auto& l : v_) {
        if (l.Points.size() < 2) continue;
        const double wa_label = r.WaMin + 0.09 * (r.WaMax - r.WaMin);
        ChartPoint at{};
        bool found = false;
        for (size_t i = 1; i < l.Points.size(); ++i) {
            const auto& u = l.Points[i - 1];
            const auto& d = l.Points[i];
            if (u.Wa >= wa_label && d.Wa <= wa_label && u.Wa > d.Wa) {
                const double frac = (u.Wa - wa_label) / (u.Wa - d.Wa);
                at = {u.Db + frac * (d.Db - u.Db), wa_label};
                found = true;
                break;
            }
        }
        if (!found || at.Db < r.DbMin || at.Db > r.DbMax - 0.02 * (r.DbMax - r.DbMin)) continue;
        const QPointF q = f.layout.ToPixel(at);
        const QPointF dir = Unit(f.layout.ToPixel(l.Points.front()) - f.layout.ToPixel(l.Points.back()));
        p.save();
        p.translate(q);
        double angle = std::atan2(dir.y(), dir.x()) * 180 / M_PI;
        if (angle > 90) angle -= 180;  // text reads from the bottom up, never upside down
        if (angle < -90) angle += 180;
        p.rotate(angle);
        const QString text = QString::fromStdString(FormatFixed(l.Value, v_digits_));
        const double w = sfm.horizontalAdvance(text);
        p.fillRect(QRectF(-w / 2 - 1, -sfm.height() / 2, w + 2, sfm.height()), kPaper);
        p.setPen(kVolume);
        p.drawText(QRectF(-w / 2 - 1, -sfm.height() / 2, w + 2, sfm.height()), Qt::AlignCenter, text);
        p.restore();
    }
}

// The legend in the empty corner above the saturation line, when it fits there.
void PsyChart::PaintLegend(QPainter& p, const Frame& f) const {
    const QFontMetricsF& sfm = f.sfm;
    const double em = f.em;
    p.setFont(f.small);
    const QString entries[] = {QStringLiteral("Relative humidity, %"), QStringLiteral("Wet bulb, \u00B0C"),
                               QStringLiteral("Enthalpy, kJ/kg dry air"),
                               QStringLiteral("Specific volume, m\u00B3/kg dry air")};
    const QColor colours[] = {kHumidity, kWetBulb, kEnthalpy, kVolume};
    double width = 0;
    for (const auto& e : entries) width = std::max(width, sfm.horizontalAdvance(e));
    const double line_len = 2 * em;
    const QRectF box(f.plot.left() + 0.6 * em, f.plot.top() + 0.5 * em, line_len + 0.5 * em + width,
                     4 * sfm.height());
    const ChartPoint corner = f.layout.ToData(box.bottomRight());
    if (!(corner.Wa > SatWa(corner.Db))) return;
    for (int i = 0; i < 4; ++i) {
        const double y = box.top() + (i + 0.5) * sfm.height();
        p.setPen(QPen(colours[i], 1.4 * f.lw, i == 1 ? Qt::DashLine : Qt::SolidLine));
        p.drawLine(QPointF(box.left(), y), QPointF(box.left() + line_len, y));
        p.setPen(kInk);
        p.drawText(QRectF(box.left() + line_len + 0.5 * em, y - sfm.height() / 2, width, sfm.height()),
                   Qt::AlignLeft | Qt::AlignVCenter, entries[i]);
    }
}

// Each process as an arrow from its first node to its second, labelled with its air mass flow.
void PsyChart::PaintProcesses(QPainter& p, const Frame& f) const {
    const double em = f.em;
    for (const auto& proc : file_.Processes) {
        const TChartNode* a = file_.FindNode(proc.From);
        const TChartNode* b = file_.FindNode(proc.To);
        if (!a || !b) continue;
        const MoistAirState sa = SetState(file_.Pressure, a->Db, a->Wb, kDbWb);
        const MoistAirState sb = SetState(file_.Pressure, b->Db, b->Wb, kDbWb);
        if (!Finite(sa) || !Finite(sb)) continue;
        const QPointF pa = f.layout.ToPixel(sa.db, sa.wa), pb = f.layout.ToPixel(sb.db, sb.wa);
        const QPointF dir = Unit(pb - pa);
        const double head = 0.9 * em;
        p.setPen(QPen(kProcess, 2.4 * f.lw, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(pa, pb - dir * (0.35 * em));
        const QPointF tip = pb - dir * (0.35 * em);
        const QPointF normal(-dir.y(), dir.x());
        QPolygonF arrow;
        arrow << tip << tip - dir * head + normal * (0.4 * head) << tip - dir * head - normal * (0.4 * head);
        p.setBrush(kProcess);
        p.setPen(Qt::NoPen);
        p.drawPolygon(arrow);
        p.setBrush(Qt::NoBrush);
        const QString label = QString::fromStdString(proc.Label) + QStringLiteral("  ") +
                              Number(proc.AirMassflow, 4) + QStringLiteral(" kg/s");
        // Beside the middle of the arrow, on its upper side.
        QPointF side = normal.y() < 0 ? normal : -normal;
        const QPointF mid = Along(pa, pb, 0.5);
        const double w = f.fm.horizontalAdvance(label);
        QPointF c = mid + side * (0.9 * em) + QPointF(side.x() * w / 2, 0);
        HaloText(p, c, label, kProcess);
    }
}

// Each node inside the plot as a ringed point with its name and its dry and wet bulb.
void PsyChart::PaintNodes(QPainter& p, const Frame& f) const {
    const double em = f.em;
    for (const auto& n : file_.Nodes) {
        const MoistAirState s = SetState(file_.Pressure, n.Db, n.Wb, kDbWb);
        if (!Finite(s)) continue;
        const QPointF at = f.layout.ToPixel(s.db, s.wa);
        if (!f.InsidePlot(at)) continue;
        p.setPen(QPen(kInk, 1.4 * f.lw));
        p.setBrush(kPaper);
        p.drawEllipse(at, 0.32 * em, 0.32 * em);
        p.setBrush(kInk);
        p.drawEllipse(at, 0.14 * em, 0.14 * em);
        p.setBrush(Qt::NoBrush);
        const QString label = QString::fromStdString(n.Label.empty() ? n.Name : n.Label) +
                              QStringLiteral(" %1/%2").arg(Number(n.Db, 1), Number(n.Wb, 1));
        const double w = f.fm.horizontalAdvance(label);
        QPointF c = at + QPointF(0.5 * em + w / 2, 0.9 * em);
        if (c.x() + w / 2 > f.plot.right()) c.setX(at.x() - 0.5 * em - w / 2);
        p.setFont(f.font);
        HaloText(p, c, label, kInk);
    }
}

}  // namespace ovrel::tarnell
