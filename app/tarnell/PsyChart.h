#pragma once
// The psychrometric chart of a chart file: dry bulb on the horizontal axis, moisture content on
// the vertical one (on the right), the saturation line, relative-humidity lines every 10 %,
// wet-bulb, enthalpy and specific-volume lines with their values, drawn at the file's
// barometric pressure over its limits; then the file's nodes as labelled points and its
// processes as arrows with their air mass flow. The lines are worked out once, in data units,
// when the chart is made; painting only maps and draws them, on any paint device.

#include <QFont>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <optional>
#include <vector>

#include "core/fluids/Psychro.h"
#include "io/ChartFile.h"

class QPainter;

namespace ovrel::tarnell {

// A point of the chart in data units.
struct ChartPoint {
    double Db = 0;  // °C
    double Wa = 0;  // kg/kg
};
using ChartCurve = std::vector<ChartPoint>;

// One line of a family (wet bulb 17 °C, enthalpy 50 kJ/kg ...): its value and its points from
// the saturation line down to dry air.
struct ChartFamilyLine {
    double Value = 0;
    bool Labelled = false;
    ChartCurve Points;
};

// Where the plot lies in a drawing area, and the conversions.
class PsyChartLayout {
public:
    PsyChartLayout(const QRectF& plot, const TChartRanges& ranges) : plot_(plot), r_(ranges) {}
    const QRectF& Plot() const { return plot_; }
    QPointF ToPixel(double db, double wa) const;
    QPointF ToPixel(const ChartPoint& p) const { return ToPixel(p.Db, p.Wa); }
    ChartPoint ToData(const QPointF& pixel) const;

private:
    QRectF plot_;
    TChartRanges r_;
};

class PsyChart {
public:
    explicit PsyChart(TChartFile file);

    const TChartFile& File() const { return file_; }
    double Pressure() const { return file_.Pressure; }

    // The plot rectangle inside a drawing area for the given text font.
    PsyChartLayout LayoutFor(const QRectF& area, const QFont& font) const;
    // Paints the whole chart (paper, lines, labels, nodes, processes) over `area`.
    void Paint(QPainter& painter, const QRectF& area, const QFont& font) const;

    // The moist-air state at a chart point; nothing outside the limits or above saturation.
    std::optional<MoistAirState> StateAt(const ChartPoint& p) const;

    // The families as worked out.
    const ChartCurve& Saturation() const { return saturation_; }
    const std::vector<ChartFamilyLine>& HumidityLines() const { return rh_; }
    const std::vector<ChartFamilyLine>& WetBulbLines() const { return wb_; }
    const std::vector<ChartFamilyLine>& EnthalpyLines() const { return h_; }
    const std::vector<ChartFamilyLine>& VolumeLines() const { return v_; }

    // A text font sized for a picture of that many pixels (tall); for rendering without a
    // screen.
    static QFont FontForHeight(int pixels);

private:
    struct Frame;
    class LabelPlaces;

    void WorkOutLines();
    double SatWa(double db) const;

    // The parts of the picture, in the order Paint draws them over each other.
    void PaintGrid(QPainter& p, const Frame& f) const;
    void PaintFamilies(QPainter& p, const Frame& f) const;
    void PaintOutline(QPainter& p, const Frame& f) const;
    void PaintAxes(QPainter& p, const Frame& f) const;
    void PaintTitle(QPainter& p, const Frame& f) const;
    void PaintHumidityLabels(QPainter& p, const Frame& f, LabelPlaces& places) const;
    void PaintWetBulbLabels(QPainter& p, const Frame& f, LabelPlaces& places) const;
    void PaintEnthalpyLabels(QPainter& p, const Frame& f, LabelPlaces& places) const;
    void PaintVolumeLabels(QPainter& p, const Frame& f) const;
    void PaintLegend(QPainter& p, const Frame& f) const;
    void PaintProcesses(QPainter& p, const Frame& f) const;
    void PaintNodes(QPainter& p, const Frame& f) const;

    TChartFile file_;
    ChartCurve saturation_;
    std::vector<ChartFamilyLine> rh_, wb_, h_, v_;
    int v_digits_ = 2;  // decimals of the specific-volume labels
    double wb_label_step_ = 5;  // the steps of the labelled wet-bulb and enthalpy lines
    double h_label_step_ = 10;
};

// The read-out of a state: dry bulb, wet bulb, dew point, relative humidity, moisture content W,
// enthalpy h, specific volume v, vapour pressure pv and density.
QString StateText(const MoistAirState& s);

}  // namespace ovrel::tarnell
