// ovrel: the desktop program. Start-up in order: the folders are worked out, newly installed
// INI data files are merged with the user's copies (asking in the install notice window), the
// unit conversion engine reads its units file, the refrigerant library opens its database
// with R22 selected and the coil makers' tube models are installed; then the Customise Units
// window (which holds the unit system) and the main window are made, the file named on the
// command line is opened when the main window first shows, the automation object goes on the
// session bus, and the event loop runs until the main window closes.

#include <QApplication>
#include <QIcon>

#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "app/ProgramArguments.h"
#include "app/StartupData.h"
#include "app/ToolHooks.h"
#include "automation/ServerRegistration.h"
#include "core/Version.h"
#include "io/Error.h"
#include "io/Folders.h"
#include "io/InstallMerge.h"
#include "ui/shell/ConfirmChangeDlg.h"
#include "ui/shell/MessageBoxes.h"
#include "ui/shell/OvrelForm.h"
#include "ui/shell/SetUnitsForm.h"
#include "ui/shell/WindowSettings.h"

int main(int argc, char** argv) {
    // "--help", "--version" and mistakes in the options are answered without a display.
    const ovrel::app::ProgramArguments arguments =
        ovrel::app::ReadProgramArguments(std::vector<std::string>(argv + 1, argv + argc));
    switch (arguments.action) {
    case ovrel::app::ProgramAction::Help:
        std::cout << ovrel::app::ProgramUsage(ovrel::kProgramName) << std::flush;
        return std::cout ? 0 : 1;
    case ovrel::app::ProgramAction::Version:
        std::cout << ovrel::kProgramName << ' ' << ovrel::ProgramVersion() << '\n' << std::flush;
        return std::cout ? 0 : 1;
    case ovrel::app::ProgramAction::Usage:
        std::cerr << ovrel::kProgramName << ": " << arguments.message << "\n"
                  << "Try '" << ovrel::kProgramName << " --help' for more information.\n";
        return 2;
    case ovrel::app::ProgramAction::Start:
        break;
    }
    // "--regserver" and "--unregserver" register the automation server and end at once.
    const auto start_switch = ovrel::automation::FindStartSwitch(argc, argv);
    if (ovrel::automation::EndsProgram(start_switch)) {
        ovrel::ActAsProgram(ovrel::kProgramName);
        return ovrel::automation::RunRegistrationSwitch(
            start_switch, ovrel::automation::RunningProgram(), std::cout, std::cerr);
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromUtf8(ovrel::kProgramName));
    QApplication::setApplicationDisplayName(QString::fromUtf8(ovrel::kProgramTitle));
    QApplication::setApplicationVersion(QString::fromUtf8(ovrel::ProgramVersion()));
    QApplication::setOrganizationName(QStringLiteral("Pellucor"));
    QApplication::setDesktopFileName(QString::fromUtf8(ovrel::kProgramName));
    QApplication::setWindowIcon(
        QIcon::fromTheme(QString::fromUtf8(ovrel::kProgramName), QIcon(QStringLiteral(":/ovrel.svg"))));

    ovrel::ui::BoxNotifier notifier;
    ovrel::SetDefaultNotifier(&notifier);
    try {
        ovrel::ActAsProgram(ovrel::kProgramName);
        ovrel::Folders();
        ovrel::ui::QtMergeDecider decider;
        ovrel::RunStartupMerge(decider, &notifier);
        ovrel::app::LoadStartupData(ovrel::Folders());
        if (start_switch == ovrel::automation::StartSwitch::None)
            ovrel::automation::RefreshServiceFile(ovrel::automation::RunningProgram());
    } catch (const std::exception& e) {
        ovrel::ui::MessageBoxes::Error(nullptr, QString::fromUtf8(e.what()));
        return 1;
    }

    int result = 0;
    {
        // Every window, the dialogs and message boxes of the tools included, opens inside the
        // available area of its screen.
        ovrel::ui::FitWindowsWhenShown(app);
        ovrel::ui::TSetUnitsForm units;
        ovrel::ui::TOvrelForm window(&units);
        ovrel::app::ProgramServices services;
        window.SetTools(ovrel::app::ToolHooks(services));
        window.SetCommandLineFile(ovrel::ui::CommandLineFile(QApplication::arguments()));
        window.show();
        result = app.exec();
    }
    ovrel::SetDefaultNotifier(nullptr);
    return result;
}
