#pragma once
// The two grid-menu commands that show the coil's process outside the main window:
// "Step-by-Step Simulation" (the section profiles in the data chart window) and
// "Plot process on Tarnell" (the chart export handed to the psychrometric chart program).

#include <QString>

#include <string>

#include "core/coil/StepByStep.h"
#include "io/FileProps.h"
#include "io/Folders.h"

class QWidget;

namespace ovrel {
class TCoilDocument;
class FamilyPrograms;
}  // namespace ovrel

namespace ovrel::ui {

class TDataChart;

inline constexpr const char* kStepByStepCaption = "Step-by-Step Simulation";
inline constexpr int kStepByStepPenWidth = 2;

// Fills the data chart window with the simulation: caption, no X scale, pen width 2, the four
// profiles shown from index 0 to the last section, their captions and the three side labels.
void SetUpStepByStep(TDataChart& chart, const StepByStepResult& result);

// "Step-by-Step Simulation": solves the document when it is not solved, simulates it section
// by section and shows the data chart window modally (the parent's own data chart window, made
// on first use). A coil that cannot be solved or simulated is said in a message box; returns
// false then.
bool ShowStepByStep(QWidget* parent, TCoilDocument& doc);
// The same without the modal wait: the prepared, shown window (for scripts and tests), or
// nullptr after the message.
TDataChart* OpenStepByStep(QWidget* parent, TCoilDocument& doc);

// "Plot process on Tarnell": solves the document when it is not solved, writes its chart
// export beside the document file (document_file empty: "NoName.tnl" in the user's data
// folder) and opens it in the chart program at folders.ChartProgramPath, handing it to a
// running one. "Error writing Tarnell file.." and the reason when the file cannot be written
// or may not be (the document itself, or an existing file that is not a chart file: then it
// is left as it is and nothing is opened); the chart program's own messages when it is
// missing. Returns the export file's name, empty when it was not written.
QString PlotProcessOnChart(QWidget* parent, TCoilDocument& doc, const TFileProps& props,
                           const std::string& document_file, FamilyPrograms* programs = nullptr,
                           const TFolders& folders = Folders());

}  // namespace ovrel::ui
