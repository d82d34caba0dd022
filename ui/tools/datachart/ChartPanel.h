#pragma once
// The chart control: a framed plot area with linear or logarithmic axes, round tick steps with
// grid lines and compact labels, a title, axis captions, poly-lines with optional markers and
// labels, a live read-out of the data position under the mouse, dragging of movable points and
// copying of the picture to the clipboard. Everything is painted with QPainter on any paint
// device (Paint), so the same picture goes to the screen, the clipboard and image files.

#include <QColor>
#include <QFont>
#include <QFrame>
#include <QPixmap>
#include <QPolygon>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QPainter;

namespace ovrel::ui {

enum class TAxisType { xtNone, xtCent0, xtQuad1, xtQuad2 };
enum class TScaleType { stXY, stlnXY, stXlnY, stlnXlnY };
enum class TXYPosPlace { ppTopRight, ppBottomLeft };
enum class TTitleAlignment { Left, Right, Centre };

enum TMarkerKind : int { mkNone = 0, mkPicture = 1, mkCircle = 2, mkSquare = 3, mkPolygon = 4, mkCrossHair = 5 };
enum TPointLabelKind : int { plNone = 0, plCoordinates = 1, plCustom = 2 };

class TChartPoint {
public:
    double X = 0;
    double Y = 0;
    QColor PenColor = Qt::black;
    Qt::PenStyle PenStyle = Qt::SolidLine;
    int PenWidth = 2;
    QColor BrushColor = Qt::black;
    QColor SelPenColor = Qt::red;
    QColor SelBrushColor = Qt::yellow;
    int Marker = mkNone;
    int MarkerSize = 0;  // diameter, pixels
    QPolygon Polygon;    // offsets from the point's pixel (mkPolygon)
    QPixmap Picture;     // mkPicture
    bool Movable = false;
    int LabelKind = plNone;
    QString Label;  // the custom label (plCustom)

    // "%0.1f %0.1f" of X and Y, or the custom label, or nothing.
    QString LabelText() const;
};

class TChartLine {
public:
    QColor Color = Qt::black;
    Qt::PenStyle PenStyle = Qt::SolidLine;
    int PenWidth = 1;
    int Marker = mkNone;
    int MarkerSize = 0;
    QPolygon Polygon;
    QPixmap Picture;
    // Given to new points.
    QColor PointPenColor = Qt::black;
    QColor PointBrushColor = Qt::black;
    Qt::PenStyle PointPenStyle = Qt::SolidLine;
    int PointPenWidth = 2;
    int LabelKind = plNone;
    bool Movable = false;
    // The caption, also the custom label of its points: mode 0 at the middle of the last two
    // points and VFraction of the plot height down; mode 1 on the point CaptionIndex; mode 2
    // on the point at trunc(count * CaptionFraction).
    QString Caption;
    int CaptionMode = 0;
    int CaptionIndex = 0;
    double CaptionFraction = 0.5;
    double CaptionVFraction = 0.1;

    // The line's pen and that of every point already on it.
    void SetPen(Qt::PenStyle style, int width);
    // A point that takes the line's marker, colours and label settings.
    TChartPoint& AddPoint(double x, double y);
    const std::vector<std::unique_ptr<TChartPoint>>& Points() const { return points_; }

private:
    std::vector<std::unique_ptr<TChartPoint>> points_;
};

class TChartPanel : public QFrame {
    Q_OBJECT

public:
    explicit TChartPanel(QWidget* parent = nullptr);
    ~TChartPanel() override;

    // Appearance. Colours default to the palette's text colour for the axes and white for the
    // plot area, whose grid lines are RGB(224, 226, 235).
    QColor AxesColor;
    QColor GridColor = Qt::white;
    QColor GridLineColor = QColor(224, 226, 235);
    int LeftMargin = 40;
    int RightMargin = 20;
    int TopMargin = 25;
    int BottomMargin = 40;
    QString Title;
    TTitleAlignment TitleAlignment = TTitleAlignment::Centre;
    bool ShowXYPos = true;
    TXYPosPlace ShowXYPosPlace = TXYPosPlace::ppBottomLeft;
    QString ShowXPosFmt;  // printf formats of the read-out; empty: as the tick labels
    QString ShowYPosFmt;
    bool ShowXScale = true;
    bool ShowYScale = true;
    QFont FontLabels;
    QFont FontXYPos;
    QFont ScaleXFont;
    QFont ScaleYFont;
    QString ScaleXLabel;
    QString ScaleYLabel;
    TAxisType AxisType = TAxisType::xtQuad1;

    // Asked before a dragged point moves to (x, y) in data units; clearing allow ends the drag.
    std::function<void(TChartPoint& point, double x, double y, bool& allow)> OnAllowPointMove;

    int ScaleXTicks() const { return x_ticks_; }
    int ScaleYTicks() const { return y_ticks_; }
    void SetScaleXTicks(int ticks);  // values below 2 become 2
    void SetScaleYTicks(int ticks);
    TScaleType ScaleType() const { return scale_type_; }
    // Keeps the four visible limits in data units.
    void SetScaleType(TScaleType type);

    double XMin() const;
    double XMax() const;
    double YMin() const;
    double YMax() const;
    // Sets the X range, then the Y range; equal ends are widened (0.5 v ... 1.5 v, or 0 ... 1).
    void SetRanges(double y_max, double y_min, double x_max, double x_min);

    void Clear();
    TChartLine& AddLine(const QColor& color, int marker = mkNone, const QPolygon& polygon = {},
                        int marker_size = 0, const QPixmap& picture = {});
    const std::vector<std::unique_ptr<TChartLine>>& Lines() const { return lines_; }
    // A point not on any line.
    TChartPoint& AddFreePoint(double x, double y);
    const std::vector<std::unique_ptr<TChartPoint>>& FreePoints() const { return free_points_; }

    // Repaints everything and clears the read-out.
    void Redraw();
    // The drawing area's picture as a bitmap on the clipboard.
    void CopyToClipboard();
    // Paints the whole chart on `painter` over a drawing area of `size` pixels.
    void Paint(QPainter& painter, const QSize& size) const;

    // The plot rectangle for a drawing area of the widget's size.
    QRect PlotRect() const { return PlotRectFor(DrawingSize()); }
    QPoint DataToPixel(double x, double y) const;
    QPointF PixelToData(const QPoint& pixel) const;
    // The first movable point (free points first, then the lines' points) within 3 pixels.
    TChartPoint* HitTest(const QPoint& pixel) const;
    TChartPoint* SelectedPoint() const { return selected_; }
    // "[x, y]" of the last mouse position, "[]" outside the axis ranges, empty after a redraw.
    QString ReadOut() const { return read_out_; }

    QSize sizeHint() const override { return {250, 200}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    // Ctrl+C (the desktop's Copy key) copies the picture.
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

signals:
    void doubleClicked();

private:
    struct Frame;  // the scale of one drawing
    QSize DrawingSize() const;
    QRect PlotRectFor(const QSize& size) const;
    Frame FrameFor(const QSize& size) const;
    bool LogX() const;
    bool LogY() const;
    void DrawAxisTicks(QPainter& p, const Frame& f, bool x_axis) const;
    void DrawCaptions(QPainter& p, const QSize& size) const;
    void DrawPoint(QPainter& p, const Frame& f, const TChartPoint& point) const;
    void DrawLine(QPainter& p, const Frame& f, const TChartLine& line, QRect& last_caption) const;
    void DrawReadOut(QPainter& p, const QSize& size) const;
    QString FormatReadOut(double v, const QString& format) const;
    bool InsideRanges(double x, double y) const;
    void ApplyDefaultFonts();

    std::vector<std::unique_ptr<TChartLine>> lines_;
    std::vector<std::unique_ptr<TChartPoint>> free_points_;
    int x_ticks_ = 6;
    int y_ticks_ = 6;
    TScaleType scale_type_ = TScaleType::stXY;
    // Limits in transformed form (log10 on a logarithmic axis).
    double tx_min_ = 1, tx_max_ = 10, ty_min_ = 1, ty_max_ = 10;
    TChartPoint* selected_ = nullptr;
    TChartPoint* dragged_ = nullptr;
    QPointF mouse_data_;
    QString read_out_;
};

}  // namespace ovrel::ui
