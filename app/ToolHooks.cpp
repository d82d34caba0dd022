#include "app/ToolHooks.h"

#include <QFileInfo>

#include <cstdio>

#include "ui/tools/ProcessCommands.h"

namespace ovrel::app {

ui::CoilToolHooks ToolHooks(ProgramServices& services) {
    ui::CoilToolHooks hooks;
    // The tool windows plug in here as they come:
    //   hooks.editCoilModel  the fin and tube editor, with the design settings' defaults
    //   hooks.editBarometer  the pressure and altitude calculator
    //   hooks.editOnCoil     the moist air state of the entering air
    //   hooks.calibrate      the coil calibrator
    //   hooks.designSettings, coilMaker, moistAirState, locations
    hooks.stepByStep = [](ui::CoilWindowHost& window) {
        ui::ShowStepByStep(&window.Window(), window.Document());
    };
    hooks.plotProcess = [](ui::CoilWindowHost& window) {
        const QString file = ui::PlotProcessOnChart(&window.Window(), window.Document(),
                                                    window.DocumentProps(),
                                                    window.DocumentFile().toStdString());
        if (!file.isEmpty()) window.ShowStatus(QStringLiteral("Chart file %1").arg(QFileInfo(file).fileName()));
    };
    hooks.started = [&services](ui::CoilWindowHost& window) {
        // Other programs reach the main window's coil on the session bus; without a bus (or
        // with another copy of the program holding the name) the program runs on without.
        services.host = std::make_unique<WindowAutomationHost>(window);
        services.automation = std::make_unique<automation::AutomationServer>(*services.host);
        const QString why = services.automation->Start();
        if (!why.isEmpty()) std::fprintf(stderr, "ovrel: no automation: %s\n", why.toUtf8().constData());
    };
    return hooks;
}

}  // namespace ovrel::app
