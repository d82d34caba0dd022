// ovrel: the desktop program. Start-up in order: the folders are worked out, newly installed
// INI data files are merged with the user's copies (asking in the install notice window), the
// unit conversion engine reads its units file, the refrigerant library opens its database
// with R22 selected; then the main window shows and the event loop runs until it closes.

#include <QApplication>
#include <QIcon>

#include <exception>

#include "app/StartWindow.h"
#include "core/Version.h"
#include "core/fluids/RefrigLib.h"
#include "core/units/UnitSelections.h"
#include "io/Error.h"
#include "io/Folders.h"
#include "io/InstallMerge.h"
#include "ui/shell/ConfirmChangeDlg.h"
#include "ui/shell/MessageBoxes.h"

int main(int argc, char** argv) {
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
        ovrel::LoadUnitSelections(ovrel::Units());
        ovrel::RefrigLib().SelectRefrigerant("R22");
    } catch (const std::exception& e) {
        ovrel::ui::MessageBoxes::Error(nullptr, QString::fromUtf8(e.what()));
        return 1;
    }

    ovrel::app::StartWindow window;
    window.show();
    const int result = app.exec();
    ovrel::SaveUnitSelections(ovrel::Units());
    ovrel::SetDefaultNotifier(nullptr);
    return result;
}
