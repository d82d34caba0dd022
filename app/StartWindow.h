#pragma once
// The program's first window until the coil document window takes its place: it rates the
// coil of the stored defaults and shows the result in the report window, and opens the help.

#include <QMainWindow>

#include <memory>

#include "core/coil/CoilDocument.h"

namespace ovrel::ui {
class TReportForm;
}

namespace ovrel::app {

class StartWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit StartWindow(QWidget* parent = nullptr);
    ~StartWindow() override;

    ui::TReportForm& Report() const { return *report_; }

public slots:
    void Solve();
    void ShowHelp();

private:
    void UpdateReport();
    std::unique_ptr<TCoilDocument> document_;
    ui::TReportForm* report_ = nullptr;
    bool solved_ = false;
};

}  // namespace ovrel::app
