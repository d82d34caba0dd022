#pragma once
// The Customise Units window: holds the application's unit system (the chosen display unit
// of every unit type), keeps it in the shared settings (section "SetUnitsForm") and switches
// it wholesale to the metric or the imperial units. The program creates it once at start-up;
// while it exists ChosenUnit reads its table.

#include <QDialog>

#include <optional>
#include <vector>

#include "core/units/Units.h"
#include "io/Settings.h"

class QStatusBar;
class QToolBar;
class QAction;

namespace ovrel::ui {

class TEntryGrid;

class TSetUnitsForm : public QDialog {
    Q_OBJECT
public:
    // Builds the rows, sets every type to its metric unit, then reads the settings (the
    // shared key unless another store is given) and registers the table for ChosenUnit.
    explicit TSetUnitsForm(QWidget* parent = nullptr, std::optional<Settings> settings = {});
    // Writes the settings and unregisters the table.
    ~TSetUnitsForm() override;

    const UnitSystemTable& Table() const { return table_; }
    UnitSystemTable& Table() { return table_; }
    // Every type to its metric / imperial unit (the proportion keeps its choice); shown.
    void SetMetric();
    void SetImperial();

    TEntryGrid* Grid() const { return grid_; }
    QString StatusText() const;
    // The unit type of a grid row (1 and up).
    TUnitsType RowType(int row) const;

signals:
    // The table was changed (Accept, Metric, Imperial): windows show their rows again.
    void UnitSystemChanged();

public slots:
    void accept() override;  // reads every row's unit into the table
    void reject() override;  // puts back the table of when the window was opened

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ShowTable();
    void ShowStatus(int row);
    void WriteSettings();

    Settings settings_;
    UnitSystemTable table_;
    UnitSystemTable saved_;
    std::vector<TUnitsType> row_types_;
    TEntryGrid* grid_;
    QToolBar* tool_bar_;
    QStatusBar* status_bar_;
};

}  // namespace ovrel::ui
