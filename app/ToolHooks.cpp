#include "app/ToolHooks.h"

#include <QFileInfo>

#include <cstdio>

#include "ui/tools/CalibrateForm.h"
#include "ui/tools/CoilSettingsForm.h"
#include "ui/tools/FatForm.h"
#include "ui/tools/ProcessCommands.h"

namespace ovrel::app {
namespace {

// The design settings window is shared by its menu command and the fin and tube editor.
ui::TCoilSettingsForm& DesignSettingsOf(ProgramServices& services, ui::CoilWindowHost& window) {
    if (!services.designSettings)
        services.designSettings = new ui::TCoilSettingsForm(&window.Window());
    return *services.designSettings;
}

}  // namespace

ui::CoilToolHooks ToolHooks(ProgramServices& services) {
    ui::CoilToolHooks hooks;
    // The tool windows plug in here as they come; still to come:
    //   hooks.editBarometer  the pressure and altitude calculator
    //   hooks.editOnCoil     the moist air state of the entering air
    //   hooks.coilMaker, moistAirState, locations
    hooks.editCoilModel = [&services](ui::CoilWindowHost& window) {
        if (!services.fatEditor)
            services.fatEditor =
                new ui::TFatForm(&window.Window(), &DesignSettingsOf(services, window));
        ui::FatEditOptions options;
        options.Changed = [&window] { window.FatEditorChanged(); };
        return services.fatEditor->Execute(window.Document(), options) == ui::mrOk;
    };
    hooks.calibrate = [&services](ui::CoilWindowHost& window) {
        if (!services.calibrator) services.calibrator = new ui::TCalibrateForm(&window.Window());
        return services.calibrator->Execute(window.Document()) == ui::mrOk;
    };
    hooks.designSettings = [&services](ui::CoilWindowHost& window) {
        DesignSettingsOf(services, window).Execute(window.Document());
        window.ShowData();
    };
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
