#pragma once
// The chart program's window: the psychrometric chart of one chart file, a read-out of the
// full moist-air state under the mouse in the status bar, Open, export to PNG, SVG and PDF,
// and printing.

#include <QMainWindow>
#include <QWidget>

#include <memory>

class QLabel;

namespace ovrel::tarnell {

class PsyChart;

// The chart, painted at the widget's size in the widget's font.
class TPsyChartView : public QWidget {
    Q_OBJECT

public:
    explicit TPsyChartView(QWidget* parent = nullptr);
    void SetChart(const PsyChart* chart);
    QSize sizeHint() const override { return {900, 640}; }
    QSize minimumSizeHint() const override { return {320, 240}; }

signals:
    // The read-out of the state under the mouse; empty off the chart.
    void readOut(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    const PsyChart* chart_ = nullptr;
};

class TTarnellWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit TTarnellWindow(QWidget* parent = nullptr);
    ~TTarnellWindow() override;

    // Reads and shows a chart file; a file that cannot be read is said in a message box and
    // the chart shown stays. True when it was shown.
    bool OpenFile(const QString& file_name);
    // A file handed over by another program: shown, and the window raised.
    void ShowHandedOver(const QString& file_name);

    const PsyChart* Chart() const { return chart_.get(); }
    QString FileName() const { return file_name_; }
    TPsyChartView* View() const { return view_; }
    QLabel* ReadOutLabel() const { return read_out_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Open();
    void Export();
    void Print();
    void UpdateTitle();

    std::unique_ptr<PsyChart> chart_;
    QString file_name_;
    TPsyChartView* view_ = nullptr;
    QLabel* read_out_ = nullptr;
    QAction* export_ = nullptr;
    QAction* print_ = nullptr;
};

}  // namespace ovrel::tarnell
