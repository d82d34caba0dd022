#pragma once
// The chart program's window: the psychrometric chart of one chart file, a read-out of the
// full moist-air state under the mouse in the status bar, Open, export to PNG, SVG and PDF,
// and printing.

#include <QMainWindow>
#include <QWidget>

#include <deque>
#include <memory>

class QLabel;

namespace ovrel::ui {
class TChartHandOverServer;
}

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
    // A file handed over by another program: it waits its turn and is shown (the window
    // raised) from the event loop once no box or dialog of this window is open, so that a box
    // never opens inside another. False (refused: the sender shows it another way) when
    // kMostWaiting files already wait.
    bool ShowHandedOver(const QString& file_name);
    static constexpr size_t kMostWaiting = 32;
    size_t Waiting() const { return waiting_.size(); }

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
    // Runs a box or dialog of the window (its own event loop); hand-overs wait meanwhile.
    template <class Run>
    auto Modal(Run run);
    void ShowNextWaiting();
    void ScheduleWaiting();

    std::unique_ptr<PsyChart> chart_;
    QString file_name_;
    TPsyChartView* view_ = nullptr;
    QLabel* read_out_ = nullptr;
    QAction* export_ = nullptr;
    QAction* print_ = nullptr;
    std::deque<QString> waiting_;  // handed-over files not shown yet, oldest first
    int modal_ = 0;                // boxes and dialogs of the window open
    bool scheduled_ = false;
};

// The files handed over to the server are shown in the window.
void TakeHandOvers(ui::TChartHandOverServer& server, TTarnellWindow& window);

}  // namespace ovrel::tarnell
