#pragma once
// The tool windows and services the desktop program plugs into its main window. Each tool adds
// its launcher in ToolHooks (ui/shell/CoilTools.h says what a launcher gets and returns); a
// tool without one says in the status bar that it comes later.

#include <QPointer>

#include <memory>

#include "automation/AutomationHost.h"
#include "automation/AutomationServer.h"
#include "ui/shell/CoilTools.h"

namespace ovrel::ui {
class TFatForm;
class TCalibrateForm;
class TCoilMakerForm;
class TCoilSettingsForm;
}  // namespace ovrel::ui

namespace ovrel::app {

// The automation object's view of the main window.
class WindowAutomationHost : public automation::AutomationHost {
public:
    explicit WindowAutomationHost(ui::CoilWindowHost& window) : window_(window) {}
    TCoilDocument& Document() override { return window_.Document(); }
    void ShowData() override { window_.ShowData(); }
    void Solve() override { window_.Solve(); }
    std::string ModalWindow() const override;

private:
    ui::CoilWindowHost& window_;
};

// The program's services that live as long as the main window.
struct ProgramServices {
    std::unique_ptr<WindowAutomationHost> host;
    std::unique_ptr<automation::AutomationServer> automation;
    // The coil tools, made on first use as children of the main window (which frees them).
    QPointer<ui::TCoilSettingsForm> designSettings;
    QPointer<ui::TFatForm> fatEditor;
    QPointer<ui::TCalibrateForm> calibrator;
    QPointer<ui::TCoilMakerForm> coilMaker;
};

// What "Plot process on Tarnell" says in the status bar after writing its file: where it is.
QString ChartFileWrittenText(const QString& file);

// The launchers; `services` receives the automation object when the main window has started.
ui::CoilToolHooks ToolHooks(ProgramServices& services);

}  // namespace ovrel::app
