#include "ui/tools/datachart/ChartPanel.h"

#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

#include "io/Format.h"
#include "ui/chart/ChartScale.h"

namespace ovrel::ui {

namespace {

constexpr int kHitDistance = 3;      // pixels around a point that catch the mouse
constexpr int kLabelGap = 5;         // between the plot and the Y tick labels, and the title
constexpr int kReadOutGap = 2;
constexpr double kCaptionBoxHeight = 0.9;

QString QFormat(const QString& format, double v) {
    return QString::fromStdString(Format(format.toStdString(), v));
}

int TruncPixel(double v) {
    if (!std::isfinite(v)) return 0;
    return static_cast<int>(std::trunc(std::clamp(v, -1e6, 1e6)));
}

}  // namespace

QString TChartPoint::LabelText() const {
    switch (LabelKind) {
        case plCoordinates:
            return QString::fromStdString(Format("%0.1f %0.1f", X, Y));
        case plCustom:
            return Label;
        default:
            return {};
    }
}

void TChartLine::SetPen(Qt::PenStyle style, int width) {
    PenStyle = style;
    PenWidth = width;
    for (auto& p : points_) {
        p->PenStyle = style;
        p->PenWidth = width;
    }
}

TChartPoint& TChartLine::AddPoint(double x, double y) {
    auto p = std::make_unique<TChartPoint>();
    p->X = x;
    p->Y = y;
    p->PenColor = PointPenColor;
    p->BrushColor = PointBrushColor;
    p->PenStyle = PointPenStyle;
    p->PenWidth = PointPenWidth;
    p->Marker = Marker;
    p->MarkerSize = MarkerSize;
    p->Polygon = Polygon;
    p->Picture = Picture;
    p->Movable = Movable;
    p->LabelKind = LabelKind;
    p->Label = Caption;
    points_.push_back(std::move(p));
    return *points_.back();
}

// ---------------------------------------------------------------------------------------------

struct TChartPanel::Frame {
    int left = 0, top = 0, right = 0, bottom = 0;
    double xs = 1, ys = 1;
    double tx_min = 0, ty_min = 0;
    bool log_x = false, log_y = false;

    QRect Rect() const { return QRect(QPoint(left, top), QPoint(right, bottom)); }
    double Tx(double x) const { return log_x ? LogTransform(x) : x; }
    double Ty(double y) const { return log_y ? LogTransform(y) : y; }
    QPoint Pixel(double x, double y) const {
        return {TruncPixel((Tx(x) - tx_min) * xs) + left, bottom - TruncPixel((Ty(y) - ty_min) * ys)};
    }
    bool Inside(const QPoint& p) const {
        return p.x() >= left && p.x() <= right && p.y() >= top && p.y() <= bottom;
    }
};

TChartPanel::TChartPanel(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("ChartPanel"));
    setAccessibleName(tr("Chart"));
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(false);
    resize(250, 200);
    ApplyDefaultFonts();
}

TChartPanel::~TChartPanel() = default;

void TChartPanel::ApplyDefaultFonts() {
    QFont drawing = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    setFont(drawing);
    FontLabels = FontXYPos = ScaleXFont = ScaleYFont = drawing;
}

void TChartPanel::SetScaleXTicks(int ticks) { x_ticks_ = ClampTicks(ticks); }
void TChartPanel::SetScaleYTicks(int ticks) { y_ticks_ = ClampTicks(ticks); }

bool TChartPanel::LogX() const {
    return scale_type_ == TScaleType::stlnXY || scale_type_ == TScaleType::stlnXlnY;
}
bool TChartPanel::LogY() const {
    return scale_type_ == TScaleType::stXlnY || scale_type_ == TScaleType::stlnXlnY;
}

double TChartPanel::XMin() const { return LogX() ? std::pow(10.0, tx_min_) : tx_min_; }
double TChartPanel::XMax() const { return LogX() ? std::pow(10.0, tx_max_) : tx_max_; }
double TChartPanel::YMin() const { return LogY() ? std::pow(10.0, ty_min_) : ty_min_; }
double TChartPanel::YMax() const { return LogY() ? std::pow(10.0, ty_max_) : ty_max_; }

void TChartPanel::SetScaleType(TScaleType type) {
    const double x0 = XMin(), x1 = XMax(), y0 = YMin(), y1 = YMax();
    scale_type_ = type;
    tx_min_ = LogX() ? LogTransform(x0) : x0;
    tx_max_ = LogX() ? LogTransform(x1) : x1;
    ty_min_ = LogY() ? LogTransform(y0) : y0;
    ty_max_ = LogY() ? LogTransform(y1) : y1;
    Redraw();
}

void TChartPanel::SetRanges(double y_max, double y_min, double x_max, double x_min) {
    const AxisRange x = WidenEqualRange(x_min, x_max);
    const AxisRange y = WidenEqualRange(y_min, y_max);
    tx_min_ = LogX() ? LogTransform(x.Min) : x.Min;
    tx_max_ = LogX() ? LogTransform(x.Max) : x.Max;
    ty_min_ = LogY() ? LogTransform(y.Min) : y.Min;
    ty_max_ = LogY() ? LogTransform(y.Max) : y.Max;
    Redraw();
}

void TChartPanel::Clear() {
    selected_ = dragged_ = nullptr;
    lines_.clear();
    free_points_.clear();
    Redraw();
}

TChartLine& TChartPanel::AddLine(const QColor& color, int marker, const QPolygon& polygon,
                                 int marker_size, const QPixmap& picture) {
    auto line = std::make_unique<TChartLine>();
    line->Color = line->PointPenColor = line->PointBrushColor = color;
    line->Marker = marker;
    line->Polygon = polygon;
    line->MarkerSize = marker_size;
    if (!picture.isNull()) {
        line->Picture = picture;
        line->MarkerSize = static_cast<int>(std::lround((picture.width() + picture.height()) / 2.0));
    }
    lines_.push_back(std::move(line));
    return *lines_.back();
}

TChartPoint& TChartPanel::AddFreePoint(double x, double y) {
    auto p = std::make_unique<TChartPoint>();
    p->X = x;
    p->Y = y;
    free_points_.push_back(std::move(p));
    return *free_points_.back();
}

void TChartPanel::Redraw() {
    read_out_.clear();
    update();
}

void TChartPanel::CopyToClipboard() {
    QPixmap picture(DrawingSize() * devicePixelRatioF());
    picture.setDevicePixelRatio(devicePixelRatioF());
    QPainter p(&picture);
    Paint(p, DrawingSize());
    p.end();
    QApplication::clipboard()->setPixmap(picture);
}

QSize TChartPanel::DrawingSize() const { return contentsRect().size(); }

QRect TChartPanel::PlotRectFor(const QSize& size) const {
    return QRect(QPoint(LeftMargin, TopMargin),
                 QPoint(size.width() - RightMargin, size.height() - BottomMargin));
}

TChartPanel::Frame TChartPanel::FrameFor(const QSize& size) const {
    Frame f;
    const QRect r = PlotRectFor(size);
    f.left = r.left();
    f.top = r.top();
    f.right = r.right();
    f.bottom = r.bottom();
    double xspan = tx_max_ - tx_min_, yspan = ty_max_ - ty_min_;
    if (xspan == 0) xspan = 1;
    if (yspan == 0) yspan = 1;
    f.xs = (f.right - f.left) / xspan;
    f.ys = (f.bottom - f.top) / yspan;
    f.tx_min = tx_min_;
    f.ty_min = ty_min_;
    f.log_x = LogX();
    f.log_y = LogY();
    return f;
}

QPoint TChartPanel::DataToPixel(double x, double y) const { return FrameFor(DrawingSize()).Pixel(x, y); }

QPointF TChartPanel::PixelToData(const QPoint& pixel) const {
    const Frame f = FrameFor(DrawingSize());
    const double tx = f.xs == 0 ? 0 : (pixel.x() - f.left) / f.xs + f.tx_min;
    const double ty = f.ys == 0 ? 0 : (f.bottom - pixel.y()) / f.ys + f.ty_min;
    return {f.log_x ? std::pow(10.0, tx) : tx, f.log_y ? std::pow(10.0, ty) : ty};
}

bool TChartPanel::InsideRanges(double x, double y) const {
    const auto within = [](double v, double a, double b) { return v >= std::min(a, b) && v <= std::max(a, b); };
    return within(x, XMin(), XMax()) && within(y, YMin(), YMax());
}

TChartPoint* TChartPanel::HitTest(const QPoint& pixel) const {
    const Frame f = FrameFor(DrawingSize());
    auto near = [&](const TChartPoint& p) {
        const QPoint q = f.Pixel(p.X, p.Y);
        return p.Movable && std::abs(q.x() - pixel.x()) <= kHitDistance &&
               std::abs(q.y() - pixel.y()) <= kHitDistance;
    };
    for (const auto& p : free_points_)
        if (near(*p)) return p.get();
    for (const auto& l : lines_)
        for (const auto& p : l->Points())
            if (near(*p)) return p.get();
    return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Drawing

void TChartPanel::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    QPainter p(this);
    p.translate(contentsRect().topLeft());
    p.setClipRect(QRect(QPoint(0, 0), DrawingSize()));
    Paint(p, DrawingSize());
}

void TChartPanel::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    Redraw();
}

void TChartPanel::changeEvent(QEvent* event) {
    QFrame::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) update();
}

void TChartPanel::Paint(QPainter& p, const QSize& size) const {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(QRect(QPoint(0, 0), size), palette().color(QPalette::Base));
    const Frame f = FrameFor(size);
    p.fillRect(f.Rect(), GridColor);
    if (ShowXScale) DrawAxisTicks(p, f, true);
    if (ShowYScale) DrawAxisTicks(p, f, false);

    const QColor axes = AxesColor.isValid() ? AxesColor : palette().color(QPalette::Text);
    p.setPen(QPen(axes, 1));
    const int mid_x = (f.left + f.right) / 2, mid_y = (f.top + f.bottom) / 2;
    switch (AxisType) {
        case TAxisType::xtCent0:
            p.drawLine(mid_x, f.top, mid_x, f.bottom);
            p.drawLine(f.left, mid_y, f.right, mid_y);
            break;
        case TAxisType::xtQuad1:
            p.drawLine(f.left, f.top, f.left, f.bottom);
            p.drawLine(f.left, f.bottom, f.right, f.bottom);
            break;
        case TAxisType::xtQuad2:
            p.drawLine(f.right, f.top, f.right, f.bottom);
            p.drawLine(f.left, f.bottom, f.right, f.bottom);
            break;
        case TAxisType::xtNone:
            break;
    }

    p.setFont(font());
    p.setPen(palette().color(QPalette::Text));
    const QFontMetrics fm(font());
    const int tw = fm.horizontalAdvance(Title);
    int tx = (size.width() - tw) / 2;
    if (TitleAlignment == TTitleAlignment::Left) tx = kLabelGap;
    if (TitleAlignment == TTitleAlignment::Right) tx = size.width() - tw - kLabelGap;
    p.drawText(QPoint(tx, kLabelGap + fm.ascent()), Title);
    DrawCaptions(p, size);

    p.setRenderHint(QPainter::Antialiasing, true);
    for (const auto& pt : free_points_) DrawPoint(p, f, *pt);
    QRect last_caption;
    for (const auto& l : lines_) DrawLine(p, f, *l, last_caption);
    DrawReadOut(p, size);
    p.restore();
}

void TChartPanel::DrawAxisTicks(QPainter& p, const Frame& f, bool x_axis) const {
    const QFont& font = x_axis ? ScaleXFont : ScaleYFont;
    const QFontMetrics fm(font);
    p.setFont(font);
    const QColor text = palette().color(QPalette::Text);
    const int th = fm.height();
    std::vector<QRect> drawn;

    auto draw_tick = [&](int pos, double value, bool always) {
        p.setPen(QPen(GridLineColor, 1));
        if (x_axis)
            p.drawLine(pos, f.top, pos, f.bottom);
        else
            p.drawLine(f.left, pos, f.right, pos);
        const QString label = QString::fromStdString(TickLabel(value));
        const int w = fm.horizontalAdvance(label);
        QRect box;
        if (x_axis) {
            box = QRect(pos - w / 2, f.bottom + th / 2, w, th);
        } else {
            int x = f.left - kLabelGap - w;
            switch (AxisType) {
                case TAxisType::xtCent0: x = (f.left + f.right - w) / 2; break;
                case TAxisType::xtQuad2: x = f.right + kLabelGap; break;
                case TAxisType::xtNone: x = f.left - fm.horizontalAdvance(QStringLiteral("XX")); break;
                case TAxisType::xtQuad1: break;
            }
            box = QRect(x, pos - th / 2, w, th);
        }
        if (!always && std::any_of(drawn.begin(), drawn.end(), [&](const QRect& r) { return r.intersects(box); }))
            return;
        drawn.push_back(box);
        p.setPen(text);
        p.drawText(box, Qt::AlignCenter, label);
    };

    const bool log = x_axis ? f.log_x : f.log_y;
    if (!log) {
        const double min = x_axis ? tx_min_ : ty_min_;
        const double max = x_axis ? tx_max_ : ty_max_;
        if (!(max > min)) return;
        const LinearTicks t = LinearTickLayout(min, max, x_axis ? x_ticks_ : y_ticks_);
        const double size = x_axis ? f.right - f.left : f.bottom - f.top;
        const double per_step = size / ((max - min) / t.Step);
        for (int i = 0; i <= t.Count; ++i) {
            const int offset = static_cast<int>(std::lround(i * per_step));
            if (offset > size + 0.5) break;  // the 2 % slack past the maximum stays in the plot
            draw_tick(x_axis ? f.left + offset : f.bottom - offset, min + i * t.Step, true);
        }
        return;
    }
    const double min = x_axis ? XMin() : YMin(), max = x_axis ? XMax() : YMax();
    std::vector<LogTick> ticks = LogTickLayout(min, max);
    // Major labels first, so that minor ones give way to them.
    std::stable_partition(ticks.begin(), ticks.end(), [](const LogTick& t) { return t.Major; });
    for (const auto& t : ticks) {
        const QPoint px = f.Pixel(x_axis ? t.Value : min, x_axis ? min : t.Value);
        draw_tick(x_axis ? px.x() : px.y(), t.Value, t.Major);
    }
}

void TChartPanel::DrawCaptions(QPainter& p, const QSize& size) const {
    const QFontMetrics fm(font());
    const int th = fm.height();
    if (ShowXScale && !ScaleXLabel.isEmpty()) {
        int y = size.height() - 2 * (th / 2) - 3;
        if (frameShape() != QFrame::NoFrame) y -= 3;
        const int w = fm.horizontalAdvance(ScaleXLabel);
        p.drawText(QPoint((size.width() - w) / 2, y + fm.ascent()), ScaleXLabel);
    }
    if (!ScaleYLabel.isEmpty()) {
        const int w = fm.horizontalAdvance(ScaleYLabel);
        const int y = (size.height() + w) / 2 + 2;
        const int x = AxisType == TAxisType::xtQuad2 ? size.width() - th - 2 : 1;
        p.save();
        p.translate(x, y);
        p.rotate(-90);
        p.drawText(QPoint(0, fm.ascent()), ScaleYLabel);
        p.restore();
    }
}

void TChartPanel::DrawPoint(QPainter& p, const Frame& f, const TChartPoint& pt) const {
    if (!InsideRanges(pt.X, pt.Y)) return;
    const QPoint c = f.Pixel(pt.X, pt.Y);
    const bool selected = &pt == selected_;
    p.setPen(QPen(selected ? pt.SelPenColor : pt.PenColor, pt.PenWidth, pt.PenStyle));
    p.setBrush(selected ? pt.SelBrushColor : pt.BrushColor);
    const int r = std::max(1, static_cast<int>(std::lround(pt.MarkerSize / 2.0)));
    switch (pt.Marker) {
        case mkPicture:
            if (!pt.Picture.isNull())
                p.drawPixmap(c - QPoint(pt.Picture.width() / 2, pt.Picture.height() / 2), pt.Picture);
            break;
        case mkCircle:
            p.drawEllipse(c, r, r);
            break;
        case mkSquare:
            p.drawRect(QRect(c - QPoint(r, r), c + QPoint(r, r)));
            break;
        case mkPolygon:
            p.drawPolygon(pt.Polygon.translated(c));
            break;
        case mkCrossHair:
            p.drawLine(c.x(), f.top, c.x(), f.bottom);
            p.drawLine(f.left, c.y(), f.right, c.y());
            break;
        default:
            break;
    }
    p.setBrush(Qt::NoBrush);
    const QString label = pt.LabelText();
    if (!label.isEmpty()) {
        p.setFont(FontLabels);
        const QFontMetrics fm(FontLabels);
        p.setPen(pt.PenColor);
        p.drawText(QPoint(c.x() - fm.horizontalAdvance(label) / 2, c.y() - fm.descent()), label);
    }
}

void TChartPanel::DrawLine(QPainter& p, const Frame& f, const TChartLine& line, QRect& last_caption) const {
    const auto& pts = line.Points();
    const double radius = line.Marker == mkNone ? 0 : std::max(1.0, std::round(line.MarkerSize / 2.0));
    QPoint prev;
    for (size_t i = 0; i < pts.size(); ++i) {
        DrawPoint(p, f, *pts[i]);
        const QPoint cur = f.Pixel(pts[i]->X, pts[i]->Y);
        if (i > 0 && (f.Inside(prev) || f.Inside(cur))) {
            QPointF a(prev), b(cur);
            const QPointF d = b - a;
            const double len = std::hypot(d.x(), d.y());
            if (radius > 0 && len > 2 * radius) {
                a += d * (radius / len);
                b -= d * (radius / len);
            }
            if (radius == 0 || len > 2 * radius) {
                p.save();
                p.setClipRect(f.Rect().adjusted(0, 0, 1, 1), Qt::IntersectClip);
                p.setPen(QPen(line.Color, line.PenWidth, line.PenStyle, Qt::RoundCap, Qt::RoundJoin));
                p.drawLine(a, b);
                p.restore();
            }
        }
        prev = cur;
    }
    if (line.Caption.isEmpty() || pts.empty()) return;
    const QFontMetrics fm(FontLabels);
    const int w = fm.horizontalAdvance(line.Caption);
    const int h = static_cast<int>(std::lround(kCaptionBoxHeight * fm.height()));
    QRect box;
    auto at_point = [&](size_t index) {
        if (index >= pts.size()) {
            const QPoint last = f.Pixel(pts.back()->X, pts.back()->Y);
            return QRect(last.x() - w, last.y() - h / 2, w, h);
        }
        const QPoint c = f.Pixel(pts[index]->X, pts[index]->Y);
        return QRect(c.x() - w / 2, c.y() - h / 2, w, h);
    };
    if (line.CaptionMode == 1) {
        box = at_point(static_cast<size_t>(std::max(0, line.CaptionIndex)));
    } else if (line.CaptionMode == 2) {
        box = at_point(static_cast<size_t>(std::max(0.0, std::trunc(pts.size() * line.CaptionFraction))));
    } else {
        const QPoint a = f.Pixel(pts.back()->X, pts.back()->Y);
        const QPoint b = pts.size() > 1 ? f.Pixel(pts[pts.size() - 2]->X, pts[pts.size() - 2]->Y) : a;
        const int y = f.top + static_cast<int>(line.CaptionVFraction * (f.bottom - f.top));
        box = QRect((a.x() + b.x()) / 2 - w / 2, y, w, h);
    }
    if (!last_caption.isNull() && box.intersects(last_caption)) return;
    last_caption = box;
    p.setFont(FontLabels);
    p.setPen(line.Color);
    p.drawText(box, Qt::AlignCenter, line.Caption);
}

QString TChartPanel::FormatReadOut(double v, const QString& format) const {
    return format.isEmpty() ? QString::fromStdString(TickLabel(v)) : QFormat(format, v);
}

void TChartPanel::DrawReadOut(QPainter& p, const QSize& size) const {
    if (!ShowXYPos || read_out_.isEmpty()) return;
    const QFontMetrics fm(FontXYPos);
    const int w = fm.horizontalAdvance(read_out_), h = fm.height();
    QRect box = ShowXYPosPlace == TXYPosPlace::ppBottomLeft
                    ? QRect(kReadOutGap, size.height() - h - kReadOutGap, w, h)
                    : QRect(size.width() - w - 3, 3, w, h);
    p.fillRect(box, palette().color(QPalette::Base));
    p.setFont(FontXYPos);
    p.setPen(palette().color(QPalette::Text));
    p.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, read_out_);
}

// ---------------------------------------------------------------------------------------------
// Mouse

void TChartPanel::mouseMoveEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint() - contentsRect().topLeft();
    const QPointF data = PixelToData(pos);
    mouse_data_ = data;
    if (dragged_) {
        if (PlotRect().contains(pos)) {
            bool allow = true;
            if (OnAllowPointMove) OnAllowPointMove(*dragged_, data.x(), data.y(), allow);
            if (allow) {
                dragged_->X = data.x();
                dragged_->Y = data.y();
            } else {
                dragged_ = nullptr;
            }
        }
    } else {
        if (HitTest(pos))
            setCursor(Qt::PointingHandCursor);
        else
            unsetCursor();
    }
    if (ShowXYPos) {
        read_out_ = InsideRanges(data.x(), data.y())
                        ? QStringLiteral("[") + FormatReadOut(data.x(), ShowXPosFmt) + QStringLiteral(", ") +
                              FormatReadOut(data.y(), ShowYPosFmt) + QStringLiteral("]")
                        : QStringLiteral("[]");
    }
    update();
}

void TChartPanel::mousePressEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint() - contentsRect().topLeft();
    if (TChartPoint* hit = HitTest(pos)) {
        selected_ = hit;
        dragged_ = hit;
        update();
    }
    QFrame::mousePressEvent(event);
}

void TChartPanel::mouseReleaseEvent(QMouseEvent* event) {
    dragged_ = nullptr;
    unsetCursor();
    QFrame::mouseReleaseEvent(event);
}

void TChartPanel::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Copy)) {
        CopyToClipboard();
        return;
    }
    QFrame::keyPressEvent(event);
}

void TChartPanel::mouseDoubleClickEvent(QMouseEvent* event) {
    emit doubleClicked();
    QFrame::mouseDoubleClickEvent(event);
}

}  // namespace ovrel::ui
