// ovrel-tools-demo: the fin and tube editor, the design settings and the coil calibrator on a
// default document, for trying the windows by hand and for screenshots.
//   ovrel-tools-demo [--window fat|settings|calibrate] [--page N] [--picture] [--dark]
//                    [--screenshot FILE.png]
#include <QApplication>
#include <QCommandLineParser>
#include <QStyleFactory>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

#include "core/coil/CoilDocument.h"
#include "core/geometry/CoilMakers.h"
#include "tests/ui/demo/DarkPalette.h"
#include "ui/shell/MessageBoxes.h"
#include "ui/tools/CalibrateForm.h"
#include "ui/tools/CoilSettingsForm.h"
#include "ui/tools/FatForm.h"
#include "ui/tools/ToolWidgets.h"

using namespace ovrel;
using namespace ovrel::ui;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ovrel"));
    QApplication::setApplicationDisplayName(QStringLiteral("Ovrel tools demo"));
    QApplication::setOrganizationName(QStringLiteral("Pellucor"));

    QCommandLineParser parser;
    parser.addHelpOption();
    QCommandLineOption window(QStringLiteral("window"),
                              QStringLiteral("The window: fat, settings or calibrate."),
                              QStringLiteral("name"), QStringLiteral("fat"));
    QCommandLineOption page(QStringLiteral("page"), QStringLiteral("The design settings page shown."),
                            QStringLiteral("n"), QStringLiteral("0"));
    QCommandLineOption picture(QStringLiteral("picture"),
                               QStringLiteral("Show the circuit picture in the editor's summary."));
    QCommandLineOption dark(QStringLiteral("dark"), QStringLiteral("Use a dark palette."));
    QCommandLineOption shot(QStringLiteral("screenshot"),
                            QStringLiteral("Save a picture of the window and quit."),
                            QStringLiteral("file"));
    for (const auto* o : {&window, &page, &picture, &dark, &shot}) parser.addOption(*o);
    parser.process(app);
    if (parser.isSet(dark)) {
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        QApplication::setPalette(DarkPalette());
    }

    BoxNotifier notifier;
    SetDefaultNotifier(&notifier);
    InstallCoilMakers();
    TCoilDocument doc;
    doc.Solve();

    TCoilSettingsForm settings;
    TFatForm fat(nullptr, &settings);
    TCalibrateForm calibrate;
    QDialog* shown = &fat;
    const QString which = parser.value(window);
    if (which == QLatin1String("settings")) {
        settings.HandOver(doc);
        settings.Pages()->setCurrentIndex(parser.value(page).toInt());
        shown = &settings;
    } else if (which == QLatin1String("calibrate")) {
        calibrate.SetFluidDPEnabled(true);
        calibrate.Open(doc);
        for (int i = 0; i < 3; ++i) calibrate.UpDown(0)->UpButton()->click();
        shown = &calibrate;
    } else {
        fat.Open(doc);
    }
    shown->show();
    if (parser.isSet(picture)) fat.SerpentineLink()->click();

    if (parser.isSet(shot)) {
        QTimer::singleShot(300, shown, [&] {
            shown->activateWindow();
            const bool saved = shown->grab().save(parser.value(shot));
            QApplication::exit(saved ? 0 : 1);
        });
    }
    const int rc = QApplication::exec();
    SetDefaultNotifier(nullptr);
    return rc;
}
