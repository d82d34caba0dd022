#include "app/ToolHooks.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QWidget>

#include <cstdio>

#include "core/coil/CoilDocument.h"
#include "ui/tools/airstate/AirStateDlg.h"
#include "ui/tools/pressure/AltBaromForm.h"
#include "ui/tools/calibrator/CalibrateForm.h"
#include "ui/tools/coilmaker/CoilMakerForm.h"
#include "ui/tools/designsettings/CoilSettingsForm.h"
#include "ui/tools/fintube/FatForm.h"
#include "ui/tools/process/ProcessCommands.h"
#include "ui/tools/process/TubeProfiles.h"
#include "ui/tools/method/MethodSettingsForm.h"
#include "ui/tools/locations/SelectLocationForm.h"

namespace ovrel::app {
namespace {

// The design settings window is shared by its menu command and the fin and tube editor.
ui::TCoilSettingsForm& DesignSettingsOf(ProgramServices& services, ui::CoilWindowHost& window) {
    if (!services.designSettings)
        services.designSettings = new ui::TCoilSettingsForm(&window.Window());
    return *services.designSettings;
}

}  // namespace

std::string WindowAutomationHost::ModalWindow() const {
    const QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr) return {};
    QString title = modal->windowTitle();
    if (title.isEmpty()) title = modal->accessibleName();
    if (title.isEmpty()) title = QStringLiteral("dialog");
    return title.toStdString();
}

QString ChartFileWrittenText(const QString& file) {
    return QStringLiteral("Chart file written to %1").arg(QDir::toNativeSeparators(QFileInfo(file).absoluteFilePath()));
}

ui::CoilToolHooks ToolHooks(ProgramServices& services) {
    ui::CoilToolHooks hooks;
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
    hooks.coilMaker = [&services](ui::CoilWindowHost& window) {
        if (!services.coilMaker)
            services.coilMaker = new ui::TCoilMakerForm(CoilMakers(), &window.Window());
        // The document tells the window of the new model; it is solved with the next Solve.
        ui::ChooseCoilMaker(*services.coilMaker, window.Document());
    };
    hooks.designSettings = [&services](ui::CoilWindowHost& window) {
        DesignSettingsOf(services, window).Execute(window.Document());
        window.ShowData();
    };
    hooks.editBarometer = [](ui::CoilWindowHost& window, double kpa,
                             QPoint at) -> std::optional<double> {
        if (!ui::TAltBaromForm::EditBarometer(&window.Window(), kpa, at)) return std::nullopt;
        return kpa;
    };
    hooks.editMethodSettings = [](ui::CoilWindowHost& window, const detailed::DetailedSettings& now)
        -> std::optional<detailed::DetailedSettings> {
        detailed::DetailedSettings s = now;
        if (!ui::TMethodSettingsForm::EditSettings(&window.Window(), s)) return std::nullopt;
        return s;
    };
    hooks.editOnCoil = [](ui::CoilWindowHost& window,
                          const std::string& air_on) -> std::optional<std::string> {
        QString text = QString::fromStdString(air_on);
        if (!ui::TAirStateDlg::EditAirState(&window.Window(), window.Document().Barometer(), text))
            return std::nullopt;
        return text.toStdString();
    };
    hooks.moistAirState = [](ui::CoilWindowHost& window) {
        ui::TAirStateDlg::ShowAirStateTool(&window.Window());
    };
    hooks.locations = [](ui::CoilWindowHost& window) {
        auto* form = new ui::TSelectLocationForm(&window.Window());
        form->setAttribute(Qt::WA_DeleteOnClose);
        form->show();
    };
    hooks.tubeProfiles = [](ui::CoilWindowHost& window) {
        ui::ShowTubeProfiles(&window.Window(), window.Document());
    };
    hooks.stepByStep = [](ui::CoilWindowHost& window) {
        ui::ShowStepByStep(&window.Window(), window.Document());
    };
    hooks.plotProcess = [](ui::CoilWindowHost& window) {
        const QString file = ui::PlotProcessOnChart(&window.Window(), window.Document(),
                                                    window.DocumentProps(),
                                                    window.DocumentFile().toStdString());
        if (!file.isEmpty()) window.ShowStatus(ChartFileWrittenText(file));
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
