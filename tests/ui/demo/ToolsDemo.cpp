// ovrel-tools-demo: the fin and tube editor, the design settings, the coil calibrator, the
// coil makers list, the pressure calculator, the step-by-step chart, the tube profiles and the
// detailed method's settings on a default document, for trying the windows by hand and for
// screenshots, in a Metric or an Imperial session, by either calculation method.
//   ovrel-tools-demo [--window fat|settings|calibrate|makers|barometer|chart|profiles|method|
//                              main|report]
//                    [--page N] [--circuit N] [--wetness] [--detailed] [--picture] [--dark]
//                    [--imperial] [--screenshot FILE.png]
#include <QApplication>
#include <QCommandLineParser>
#include <QStyleFactory>
#include <QComboBox>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

#include "core/coil/CoilDocument.h"
#include "core/geometry/CoilMakers.h"
#include "core/units/UnitSelections.h"
#include "tests/ui/demo/DarkPalette.h"
#include "ui/shell/MessageBoxes.h"
#include "ui/tools/pressure/AltBaromForm.h"
#include "ui/tools/calibrator/CalibrateForm.h"
#include "ui/tools/coilmaker/CoilMakerForm.h"
#include "ui/tools/datachart/DataChart.h"
#include "ui/tools/process/ProcessCommands.h"
#include "ui/tools/process/TubeProfiles.h"
#include "ui/grid/EntryGrid.h"
#include "ui/shell/OvrelForm.h"
#include "ui/shell/ReportForm.h"
#include "ui/tools/method/MethodSettingsForm.h"
#include "ui/tools/designsettings/CoilSettingsForm.h"
#include "ui/tools/fintube/FatForm.h"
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
                              QStringLiteral("The window: fat, settings, calibrate, makers, "
                                             "barometer, chart, profiles, method, main or report."),
                              QStringLiteral("name"), QStringLiteral("fat"));
    QCommandLineOption page(QStringLiteral("page"), QStringLiteral("The design settings page shown."),
                            QStringLiteral("n"), QStringLiteral("0"));
    QCommandLineOption picture(QStringLiteral("picture"),
                               QStringLiteral("Show the circuit picture in the editor's summary."));
    QCommandLineOption dark(QStringLiteral("dark"), QStringLiteral("Use a dark palette."));
    QCommandLineOption imperial(QStringLiteral("imperial"), QStringLiteral("An Imperial session."));
    QCommandLineOption shot(QStringLiteral("screenshot"),
                            QStringLiteral("Save a picture of the window and quit."),
                            QStringLiteral("file"));
    QCommandLineOption detailed(QStringLiteral("detailed"), QStringLiteral("Rate by the detailed method."));
    QCommandLineOption circuit(QStringLiteral("circuit"), QStringLiteral("The circuit of the tube profiles."),
                               QStringLiteral("n"), QStringLiteral("1"));
    QCommandLineOption wetness(QStringLiteral("wetness"),
                               QStringLiteral("The quality and wet fraction profile."));
    for (const auto* o : {&window, &page, &picture, &dark, &imperial, &shot, &detailed, &circuit, &wetness})
        parser.addOption(*o);
    parser.process(app);
    if (parser.isSet(dark)) {
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        QApplication::setPalette(DarkPalette());
    }

    BoxNotifier notifier;
    SetDefaultNotifier(&notifier);
    InstallCoilMakers();
    UnitSystemTable units;
    if (parser.isSet(imperial)) units.SetImperial();
    SetUnitSystemTable(&units);
    ApplyUnitSystem(Units());
    TCoilDocument doc;
    if (parser.isSet(detailed) || parser.value(window) == QLatin1String("profiles"))
        doc.SetMethod(CalcMethod::Detailed);
    doc.Solve();

    TCoilSettingsForm settings;
    TFatForm fat(nullptr, &settings);
    TCalibrateForm calibrate;
    QWidget* shown = &fat;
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
    } else if (which == QLatin1String("makers")) {
        auto* makers = new TCoilMakerForm(CoilMakers(), &fat);
        makers->SetModelRecord(doc.Coil().Geometry.ModelRecord());
        makers->Activate();
        shown = makers;
    } else if (which == QLatin1String("barometer")) {
        auto* baro = new TAltBaromForm(&fat);
        baro->SetPressure(101.325);
        shown = baro;
    } else if (which == QLatin1String("profiles")) {
        TDataChart* profiles = OpenTubeProfiles(&fat, doc);
        if (!profiles) return 1;
        profiles->findChild<QSpinBox*>(QStringLiteral("CircuitSpin"))->setValue(parser.value(circuit).toInt());
        if (parser.isSet(wetness)) profiles->findChild<QComboBox*>(QStringLiteral("ProfileBox"))->setCurrentIndex(1);
        shown = profiles;
    } else if (which == QLatin1String("main") || which == QLatin1String("report")) {
        auto* main = new TOvrelForm;
        if (parser.isSet(detailed)) main->Document().SetMethod(CalcMethod::Detailed);
        main->Solve();
        main->show();
        main->EnsureReportWindow();
        main->Grid()->SetCurrentCell(1, kMethodRow);  // the row's two buttons
        shown = which == QLatin1String("main") ? static_cast<QWidget*>(main) : main->ReportWindow();
        shown->resize(shown->width() * 3 / 2, shown->height() * 3 / 2);
    } else if (which == QLatin1String("method")) {
        auto* method = new TMethodSettingsForm(&fat);
        method->SetSettings(doc.DetailedSettings());
        shown = method;
    } else if (which == QLatin1String("chart")) {
        shown = OpenStepByStep(&fat, doc);
        if (!shown) return 1;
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
    SetUnitSystemTable(nullptr);
    SetDefaultNotifier(nullptr);
    return rc;
}
