#pragma once
// How the tool windows plug into the coil document window. The window knows none of them: the
// program (app/main.cpp) fills a CoilToolHooks with one launcher per tool it has, and the
// window calls the launcher when the user asks for that tool. A command whose launcher is
// empty says in the status bar that the tool comes later.
//
// Every launcher gets the window as a CoilWindowHost: the document it works on, the window to
// parent its dialogs, and the window's own redraw, solve and fin-and-tube call-back. Tool
// windows edit the document through its operations; the window follows the document's change
// notifications, so nothing else needs to be said back.

#include <QPoint>
#include <QString>

#include <functional>
#include <optional>
#include <string>

#include "core/coil/detailed/DetailedSettings.h"

class QWidget;

namespace ovrel {
class TCoilDocument;
class TFileProps;
}

namespace ovrel::ui {

class CoilWindowHost {
public:
    virtual ~CoilWindowHost() = default;
    // The window's document; it outlives every tool window and automation object.
    virtual TCoilDocument& Document() = 0;
    // The parent of the tool's dialogs.
    virtual QWidget& Window() = 0;
    // Shows the document's inputs in the rows again.
    virtual void ShowData() = 0;
    // The window's Solve command: commits an open edit, sizes in "Coil Size" mode, solves,
    // shows the rows, the status and the report; a raised failure gives "Data Error..." in
    // the status bar. Never raises.
    virtual void Solve() = 0;
    // The fin and tube editor's call-back after each accepted change: the Coil Model row takes
    // the coil's designation, the face velocity stays (the air volume follows), then Solve.
    virtual void FatEditorChanged() = 0;
    // A short message in the status bar's file panel.
    virtual void ShowStatus(const QString& text) = 0;
    // The document's file properties and its file ("" for one never saved).
    virtual const TFileProps& DocumentProps() = 0;
    virtual QString DocumentFile() = 0;
};

struct CoilToolHooks {
    // The Coil Model row's property editor (the fin and tube editor, with the design settings'
    // defaults applied first): true when the user accepted the coil.
    std::function<bool(CoilWindowHost&)> editCoilModel;
    // The Barometer row's property editor (pressure and altitude calculator): the pressure in
    // kPa, or nothing when cancelled. `at` is where the window opens (the mouse).
    std::function<std::optional<double>(CoilWindowHost&, double kpa, QPoint at)> editBarometer;
    // The On Coil row's property editor (moist air state of the entering air): the new
    // "db/wb" text at the document's barometer, or nothing when cancelled.
    std::function<std::optional<std::string>(CoilWindowHost&, const std::string& air_on)> editOnCoil;
    // The Calculation Method row's property editor (the detailed method's settings): the
    // accepted settings, or nothing when cancelled.
    std::function<std::optional<detailed::DetailedSettings>(CoilWindowHost&,
                                                             const detailed::DetailedSettings&)>
        editMethodSettings;
    // "Calibrate Coil Performance": true when the user took the new correction factors (they
    // are then in the document).
    std::function<bool(CoilWindowHost&)> calibrate;
    // Commands of the menus.
    std::function<void(CoilWindowHost&)> designSettings;  // "Design Settings..."
    std::function<void(CoilWindowHost&)> coilMaker;       // "Coil Makers..."
    std::function<void(CoilWindowHost&)> moistAirState;   // "Moist Air State..."
    std::function<void(CoilWindowHost&)> locations;       // "Locations..."
    std::function<void(CoilWindowHost&)> stepByStep;      // "Step-by-Step Simulation"
    std::function<void(CoilWindowHost&)> tubeProfiles;    // "Tube Profiles..."
    std::function<void(CoilWindowHost&)> plotProcess;     // "Plot process on Tarnell"
    // Called once after the window's first activation (the automation object starts here).
    std::function<void(CoilWindowHost&)> started;
};

// "<tool> comes later": the status text of a tool not yet there.
QString ToolComesLaterText(const QString& tool);

}  // namespace ovrel::ui
