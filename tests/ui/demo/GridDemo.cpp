// ovrel-grid-demo: an entry grid with every kind of row and a few tied formatted edits, for
// trying the controls by hand and for screenshots.
//   ovrel-grid-demo [--dark] [--screenshot FILE.png]
#include <QApplication>
#include <QCommandLineParser>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyleFactory>
#include <QTimer>
#include <QVBoxLayout>

#include "core/units/UnitSelections.h"
#include "tests/ui/demo/DarkPalette.h"
#include "io/Format.h"
#include "ui/grid/EntryGrid.h"
#include "ui/grid/FmtEdit.h"
#include "ui/grid/QtText.h"
#include "ui/shell/MessageBoxes.h"
#include "ui/shell/SetUnitsForm.h"

using namespace ovrel;
using namespace ovrel::ui;


int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ovrel"));
    QApplication::setApplicationDisplayName(QStringLiteral("Ovrel grid demo"));
    QApplication::setOrganizationName(QStringLiteral("Pellucor"));

    QCommandLineParser parser;
    parser.addHelpOption();
    QCommandLineOption dark(QStringLiteral("dark"), QStringLiteral("Use a dark palette."));
    QCommandLineOption shot(QStringLiteral("screenshot"),
                            QStringLiteral("Save a picture of the window and quit."),
                            QStringLiteral("file"));
    QCommandLineOption pick(QStringLiteral("pick-list"),
                            QStringLiteral("Open the refrigerant pick list (for the screenshot)."));
    QCommandLineOption customise(QStringLiteral("customise-units"),
                                 QStringLiteral("Show the Customise Units window (for the screenshot)."));
    parser.addOption(dark);
    parser.addOption(shot);
    parser.addOption(pick);
    QCommandLineOption current_row(QStringLiteral("row"),
                                   QStringLiteral("The current row at start."), QStringLiteral("n"));
    parser.addOption(customise);
    parser.addOption(current_row);
    parser.process(app);
    if (parser.isSet(dark)) {
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        QApplication::setPalette(DarkPalette());
    }

    BoxNotifier notifier;
    SetDefaultNotifier(&notifier);
    TSetUnitsForm units;  // holds the unit system for the whole run

    QWidget window;
    window.setObjectName(QStringLiteral("gridDemo"));
    window.setWindowTitle(QStringLiteral("Entry grid"));
    auto* layout = new QHBoxLayout(&window);

    auto* grid = new TEntryGrid(&window);
    grid->SetLines({
        "Property; Value; Units",
        "Barometer; %0.3f; kPa; PE; 70; 120",
        "On Coil; %0.1f/%0.1f; °C; PE; -30; 45",
        "Air Volume; %0.3f; m³/s; NPE; 0.1; 20",
        "Face Velocity; %0.2f; m/s; ; 0.5; 6",
        "Refrigerant; enum; ; R22; R134a; R404A; R407C; R410A; R507",
        "Evaporating; %0.1f; °C; Spin; -30; 20; 0.5",
        "Calculate; enum; ; Cooling Duty; Coil Size",
        "Design Duty; %0.3f; kW; ; 0.1; 500",
        "Coil Model; %s; ; PE",
        "Rows; %d; ; Spin; 1; 12",
        "Defrost; check",
        "Fin Material; enum; ; Al; Cu",
    });
    enum { kBarometer = 1, kOnCoil, kAirVolume, kVelocity, kRefrig, kEvap, kCalc, kDuty, kModel,
           kRows, kDefrost, kFin };
    grid->SetRowUnits(kBarometer, utPressureBar, 0, 1, ft_Fixed, ChosenUnit(utPressureBar), 0);
    grid->SetRowUnits(kOnCoil, utTemperature, 0, 1, ft_Fixed, ChosenUnit(utTemperature), 0);
    grid->SetRowUnits(kAirVolume, utAirFlowPrim, 0, 1, ft_Fixed, ChosenUnit(utAirFlowPrim), 0);
    grid->SetRowUnits(kVelocity, utVelocity, 0, 1, ft_Fixed, ChosenUnit(utVelocity), 0);
    grid->SetRowUnits(kEvap, utTemperature, 0, 1, ft_Fixed, ChosenUnit(utTemperature), 0);
    grid->SetRowUnits(kDuty, utDutyPrim, 0, 1, ft_Auto, ChosenUnit(utDutyPrim), 0);
    grid->SetValue(1, kBarometer, 101.325);
    grid->SetValue(1, kOnCoil, std::string("27/19"));
    grid->SetValue(1, kAirVolume, 1.25);
    grid->SetValue(1, kVelocity, 2.5);
    grid->SetValue(1, kEvap, 5.0);
    grid->SetValue(1, kDuty, 24.5);
    grid->SetValue(1, kModel, std::string("544 x 720 4r 12f  (14c)"));
    grid->SetValue(1, kRows, 4LL);
    grid->SetValue(1, kDefrost, true);
    grid->SetRowEnabled(kVelocity, false);
    grid->SetPropertyEditor(kBarometer, [](GridValue& v) {
        const double b = ValueNumber(v).value_or(0.0);
        v = b > 100 ? 95.0 : 101.325;  // stands in for the pressure calculator
        return mrOk;
    });
    grid->SetPropertyEditor(kModel, [grid](GridValue&) {
        MessageBoxes::Inform(grid, QStringLiteral("The fin and tube editor opens here."));
        return mrCancel;
    });
    grid->SetDesignColWidths({110, 110, 60});
    const QList<int> widths = grid->ColWidths();
    grid->setFixedWidth(widths[0] + widths[1] + widths[2] + 2 * grid->frameWidth() +
                        grid->verticalScrollBar()->sizeHint().width());
    grid->setMinimumHeight(14 * grid->DefaultRowHeight());
    layout->addWidget(grid);

    auto* side = new QVBoxLayout;
    auto* box = new QGroupBox(QStringLiteral("Formatted edits"), &window);
    box->setObjectName(QStringLiteral("editsBox"));
    auto* form = new QFormLayout(box);
    auto* t_label = new TFmtEditLabel(box);
    t_label->setObjectName(QStringLiteral("temperatureUnit"));
    for (const auto& [name, value] : {std::pair{"Dry bulb", 27.0}, std::pair{"Wet bulb", 19.0}}) {
        auto* e = new TFmtEdit(box);
        e->setObjectName(QString::fromLatin1(name).remove(' ').toLower() + "Edit");
        e->setAccessibleName(QString::fromLatin1(name));
        e->SetUnitsType(utTemperature);
        e->SetUnitsValue(ChosenUnit(utTemperature));
        e->SetRange(-30, 45);
        e->SetUnitsLabel(t_label);
        e->SetValue(value);
        form->addRow(QString::fromLatin1(name), e);
    }
    form->addRow(QStringLiteral("Unit"), t_label);
    auto* alt = new TFmtEdit(box);
    alt->setObjectName(QStringLiteral("altitudeEdit"));
    alt->setAccessibleName(QStringLiteral("Altitude"));
    auto* alt_label = new TFmtEditLabel(box);
    alt_label->setObjectName(QStringLiteral("altitudeUnit"));
    alt->SetUnitsType(utAltitude);
    alt->SetRange(-500, 9000);
    alt->SetUnitsLabel(alt_label);
    alt->SetValue(350.0);
    auto* alt_row = new QHBoxLayout;
    alt_row->addWidget(alt);
    alt_row->addWidget(alt_label);
    form->addRow(QStringLiteral("Altitude"), alt_row);
    side->addWidget(box);

    auto* status = new QLabel(&window);
    status->setObjectName(QStringLiteral("statusLabel"));
    status->setWordWrap(true);
    side->addWidget(status);
    auto* units_button = new QPushButton(QStringLiteral("Customise &Units..."), &window);
    units_button->setObjectName(QStringLiteral("customiseUnitsButton"));
    side->addWidget(units_button);
    side->addStretch();
    layout->addLayout(side);

    QObject::connect(grid, &TEntryGrid::OnDoSetData, status, [grid, status](int col, int row) {
        status->setText(QStringLiteral("%1 = %2 (base units)")
                            .arg(grid->Cell(0, row), ToQ(ValueText(grid->GetValue(col, row)))));
    });
    QObject::connect(units_button, &QPushButton::clicked, &units, [&units] { units.exec(); });
    QObject::connect(&units, &TSetUnitsForm::UnitSystemChanged, grid,
                     [grid] { grid->ApplyUnitSystem(); });

    window.resize(grid->width() + 300, grid->minimumHeight() + 30);
    window.show();
    grid->setFocus();
    grid->SetCurrentCell(1, parser.isSet(current_row) ? parser.value(current_row).toInt() : kEvap);

    if (parser.isSet(shot)) {
        QTimer::singleShot(100, &window, [&] {
            window.activateWindow();
            grid->setFocus();
            if (parser.isSet(current_row)) grid->SetCurrentCell(1, parser.value(current_row).toInt());
            if (parser.isSet(pick)) {
                grid->SetCurrentCell(1, kRefrig);
                grid->OpenPickList();
            }
            if (parser.isSet(customise)) {
                units.show();
                units.activateWindow();
                units.Grid()->setFocus();
                units.Grid()->SetCurrentCell(1, 5);
            }
        });
        QTimer::singleShot(400, &window, [&] {
            // The screen, not the window, so that an open pop-up is in the picture.
            QWidget& shown = parser.isSet(customise) ? static_cast<QWidget&>(units) : window;
            const QRect frame = shown.frameGeometry();
            QScreen* screen = shown.screen();
            const QPixmap picture = screen->grabWindow(0, frame.x(), frame.y(), frame.width(),
                                                       frame.height());
            QApplication::exit(picture.save(parser.value(shot)) ? 0 : 1);
        });
    }
    const int rc = QApplication::exec();
    SetDefaultNotifier(nullptr);
    return rc;
}
