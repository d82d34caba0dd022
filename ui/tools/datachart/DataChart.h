#pragma once
// The data chart window: up to five data series plotted against their index on the chart
// control, with a caption label per series and three free text labels on a side panel. Its
// picture can be copied (double-click or the Copy button) and saved as PNG or SVG, and the
// series copied as CSV text.

#include <QDialog>

#include <array>
#include <vector>

class QLabel;
class QPushButton;

namespace ovrel::ui {

class TChartPanel;

class TDataChart : public QDialog {
    Q_OBJECT

public:
    static constexpr int kSeriesCount = 5;
    static constexpr int kCaptionLabels = 4;

    explicit TDataChart(QWidget* parent = nullptr);
    ~TDataChart() override;

    // The series to plot (the window keeps a copy); none of them shown yet.
    void SetSeries(const std::vector<std::vector<double>>& series);
    // Marks the given series as shown.
    void ShowSeries(const std::vector<int>& indexes);
    void SetIndexRange(int first, int last);
    void SetPenWidth(int width);
    void SetSeriesCaption(int index, const QString& text);
    void SetFluidText(const QString& text);
    void SetAirText(const QString& text);
    void SetDutyText(const QString& text);
    // The captions of the X and Y axes (quantity and unit).
    void SetAxisLabels(const QString& x, const QString& y);

    // Puts a bar of controls (the chart's choices) above the chart; the window takes it.
    void SetChoiceBar(QWidget* bar);

    // Makes the shown series' caption labels visible, rebuilds the lines and sets the ranges
    // (Y over every value of the shown series widened by 5 %, X from the first index to the
    // last + 1). Done on every showing; nothing happens without series.
    void Rebuild();

    TChartPanel* Panel() const { return panel_; }
    QLabel* SeriesLabel(int index) const;
    QLabel* FluidLabel() const { return fluid_; }
    QLabel* AirLabel() const { return air_; }
    QLabel* DutyLabel() const { return duty_; }

    // The shown series as CSV text: a header "Position" and the captions, then a row per index
    // from first to last; "." as the decimal point, lines ended by "\n".
    QString TableCsv() const;
    void CopyPicture();
    void CopyTable();
    // Saves the chart's picture; the format follows the extension (".svg", else PNG). False
    // when the file could not be written.
    bool SavePicture(const QString& file_name);

    // The series colours: red, green, navy, teal, black.
    static QColor SeriesColor(int index);

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void SaveAs();

    TChartPanel* panel_ = nullptr;
    std::array<QLabel*, kCaptionLabels> captions_{};
    QLabel* fluid_ = nullptr;
    QLabel* air_ = nullptr;
    QLabel* duty_ = nullptr;
    std::vector<std::vector<double>> series_;
    std::array<bool, kSeriesCount> shown_{};
    bool has_series_ = false;
    int first_ = 0;
    int last_ = 0;
    int pen_width_ = 1;
};

}  // namespace ovrel::ui
