#include "ui/tools/process/ProcessCommands.h"

#include <QLabel>

#include "core/coil/ChartExport.h"
#include "core/coil/CoilDocument.h"
#include "core/units/UnitSelections.h"
#include "io/Error.h"
#include "io/OpenWithProgram.h"
#include "ui/shell/MessageBoxes.h"
#include "ui/chart/ChartHandOver.h"
#include "ui/tools/datachart/ChartPanel.h"
#include "ui/tools/datachart/DataChart.h"

namespace ovrel::ui {

namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

TDataChart* DataChartOf(QWidget* parent) {
    if (parent)
        if (auto* chart = parent->findChild<TDataChart*>(QStringLiteral("DataChart"), Qt::FindDirectChildrenOnly))
            return chart;
    return new TDataChart(parent);
}

// Solves when needed; says why it could not and returns false.
bool SolveFirst(QWidget* parent, TCoilDocument& doc) {
    try {
        if (!doc.Solved()) doc.Solve();
    } catch (const DataError&) {
        MessageBoxes::Error(parent, QObject::tr("Data Error..."));
        return false;
    } catch (const InputError& e) {  // inputs the coil cannot be worked out with
        MessageBoxes::Warn(parent, QString::fromUtf8(e.what()));
        return false;
    }
    return true;
}

}  // namespace

void SetUpStepByStep(TDataChart& chart, const StepByStepResult& result) {
    chart.setWindowTitle(QObject::tr(kStepByStepCaption));
    chart.SetPenWidth(kStepByStepPenWidth);
    // Drawn in the session's units: the temperatures of the air's selection, the duties of
    // the coil's.
    UnitSelection& temperature = UnitSel("air/t");
    const StepByStepTexts texts = StepByStepLabels(result, UnitSel("hex/duty"), temperature);
    chart.SetSeries(DisplayTable(result, temperature));
    chart.ShowSeries({ssFluid, ssAir, ssSurface, ssDewPoint});
    const int last = result.Table.empty() ? 0 : static_cast<int>(result.Table[ssFluid].size()) - 1;
    chart.SetIndexRange(0, last);
    for (int i = 0; i < kSectionSeries; ++i)
        chart.SetSeriesCaption(i, QObject::tr(kSectionSeriesCaptions[static_cast<size_t>(i)]));
    chart.SetDutyText(Q(texts.RatedDuty + "\n" + texts.SectionTotal));
    chart.DutyLabel()->setToolTip(Q(texts.DutyNote));
    chart.DutyLabel()->setAccessibleDescription(Q(texts.DutyNote));
    chart.SetFluidText(Q(texts.Fluid));
    chart.SetAirText(Q(texts.Air));
    chart.Panel()->ShowXScale = true;  // the section numbers along the X axis
    chart.SetAxisLabels(Q(texts.XAxis), Q(texts.YAxis));
}

// The simulation in the parent's data chart window, not yet shown; nullptr after the message.
static TDataChart* PrepareStepByStep(QWidget* parent, TCoilDocument& doc) {
    if (!SolveFirst(parent, doc)) return nullptr;
    StepByStepResult result;
    try {
        result = SimulateStepByStep(doc);
    } catch (const Error& e) {
        MessageBoxes::Error(parent, QObject::tr("Data Error...") + QStringLiteral("\n") + Q(e.what()));
        return nullptr;
    }
    TDataChart* chart = DataChartOf(parent);
    SetUpStepByStep(*chart, result);
    return chart;
}

TDataChart* OpenStepByStep(QWidget* parent, TCoilDocument& doc) {
    TDataChart* chart = PrepareStepByStep(parent, doc);
    if (!chart) return nullptr;
    if (chart->isVisible())
        chart->Rebuild();
    else
        chart->show();  // showing rebuilds the chart
    return chart;
}

bool ShowStepByStep(QWidget* parent, TCoilDocument& doc) {
    TDataChart* chart = PrepareStepByStep(parent, doc);
    if (!chart) return false;
    chart->exec();
    if (!parent) delete chart;
    return true;
}

QString PlotProcessOnChart(QWidget* parent, TCoilDocument& doc, const TFileProps& props,
                           const std::string& document_file, FamilyPrograms* programs,
                           const TFolders& folders) {
    if (!SolveFirst(parent, doc)) return {};
    const std::string file = ChartExportFileName(document_file, folders);
    try {
        WriteChartExport(file, ChartExportOf(doc, props), document_file);
    } catch (const Error& e) {  // "Error writing Tarnell file.." with the reason
        MessageBoxes::Error(parent, Q(e.what()));
        return {};
    }
    ChartFamilyPrograms chart_programs(folders.ChartProgramPath);
    FamilyPrograms& family = programs ? *programs : chart_programs;
    BoxNotifier notifier(parent);
    OpenWithProgram(folders.ChartProgramPath, file, family, &notifier);
    return Q(file);
}

}  // namespace ovrel::ui
