#include "ui/shell/OvrelForm.h"

#include <QAction>
#include <QCursor>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

#include <exception>
#include <string>
#include <variant>

#include "core/Version.h"
#include "core/fluids/Psychro.h"
#include "core/fluids/RefrigLib.h"
#include "core/units/UnitSelections.h"
#include "io/Error.h"
#include "io/Format.h"
#include "io/Settings.h"
#include "ui/grid/EntryGrid.h"
#include "ui/shell/SetUnitsForm.h"
#include "ui/shell/WindowSettings.h"

namespace ovrel::ui {

namespace {

// The number format of the On Coil row's value (base units; the row shows its own format).
constexpr const char kExactAirFormat[] = "%0.6f";
const char kDesignDutyMarked[] = "Design Duty \u00a7";
const char kDesignDutyPlain[] = "Design Duty  ";

double Number(const GridValue& v) {
    if (const double* d = std::get_if<double>(&v)) return *d;
    if (const long long* i = std::get_if<long long>(&v)) return static_cast<double>(*i);
    if (const bool* b = std::get_if<bool>(&v)) return *b ? 1 : 0;
    throw InputError("\"" + std::get<std::string>(v) + "\" is not a number");
}

std::string Text(const GridValue& v) {
    if (const std::string* s = std::get_if<std::string>(&v)) return *s;
    if (const double* d = std::get_if<double>(&v)) return std::to_string(*d);
    if (const long long* i = std::get_if<long long>(&v)) return std::to_string(*i);
    return std::get<bool>(v) ? "1" : "0";
}

const UnitSelection* SelectionOfRow(int row) {
    if (row < 1 || row > static_cast<int>(kMainRows.size())) return nullptr;
    const InputDef& d = Input(kMainRows[row - 1]);
    return *d.Selection ? &UnitSel(d.Selection) : nullptr;
}

}  // namespace

QString CommandLineFile(const QStringList& arguments) {
    const QString joined = arguments.mid(1).join(QChar(' '));
    if (joined.isEmpty() || joined.startsWith(QChar('-'))) return {};
    const QFileInfo file(joined);
    return file.isFile() ? file.absoluteFilePath() : QString();
}

QString MethodRowSpecification() {
    const auto name = [](CalcMethod m) {
        const std::string_view n = CalcMethodName(m);
        return QString::fromUtf8(n.data(), static_cast<qsizetype>(n.size()));
    };
    return QStringLiteral("%1; enum; ; %2; %3")
        .arg(QString::fromUtf8(kMethodCaption), name(CalcMethod::Standard), name(CalcMethod::Detailed));
}

int MainRowOf(DocInput input) {
    for (std::size_t i = 0; i < kMainRows.size(); ++i)
        if (kMainRows[i] == input) return static_cast<int>(i) + 1;
    return 0;
}

QString DesignDutyCaption(double duty_factor) {
    return QString::fromUtf8(duty_factor != 1.0 ? kDesignDutyMarked : kDesignDutyPlain);
}

TOvrelForm::TOvrelForm(TSetUnitsForm* units, QWidget* parent)
    : TCustomCoilForm(parent), units_form_(units), notifier_(this),
      first_run_(!Settings::Program().SectionExists(kMainWindowSection)) {
    setObjectName(QString::fromUtf8(kMainWindowSection));
    SetProductName(QString::fromUtf8(kProgramTitle));
    SetFileExtension(QStringLiteral(".dqx"));
    ReadUnitChoices(Settings::Shared());
    // Every quantity of the grid, the windows and the reports then takes the session's unit
    // system, except those whose unit the user picked (units.ini names them).
    ApplyUnitSystem(Units());
    SetupRows();
    BuildMenuBar();
    LoadSettings();
    recent_.Load(Settings::Program());
    RebuildRecentMenu();
    connect(this, &TCustomHeatXForm::FileUsed, this, &TOvrelForm::RememberFile);
    ShowData();
}

TOvrelForm::~TOvrelForm() = default;

// ---- rows ----

void TOvrelForm::SetupRows() {
    QStringList specs{QStringLiteral("Property; Value; Units")};
    for (DocInput input : kMainRows) specs << QString::fromStdString(RowSpecification(Input(input)));
    specs << MethodRowSpecification();
    SetRowSpecs(specs);
    TEntryGrid* grid = Grid();
    grid->SetNotifier(&notifier_);
    QStringList names;
    for (const std::string& n : RefrigLib().SectionNames()) names << QString::fromStdString(n);
    grid->SetEnumItems(MainRowOf(DocInput::Refrigerant), names);
    grid->SetUnitsCol(2);
    grid->SetPropertyEditor(MainRowOf(DocInput::Model), [this](GridValue& v) { return EditCoilModel(v); });
    grid->SetPropertyEditor(MainRowOf(DocInput::Barometer), [this](GridValue& v) {
        if (!Tools().editBarometer) {
            ShowStatus(ToolComesLaterText(QStringLiteral("Pressure and altitude calculator")));
            return mrCancel;
        }
        const auto kpa = Tools().editBarometer(*this, Number(v), QCursor::pos());
        if (!kpa) return mrCancel;
        v = *kpa;
        return mrOk;
    });
    grid->SetPropertyEditor(MainRowOf(DocInput::AirOn), [this](GridValue& v) {
        if (!Tools().editOnCoil) {
            ShowStatus(ToolComesLaterText(QStringLiteral("Moist air state window")));
            return mrCancel;
        }
        const auto text = Tools().editOnCoil(*this, Text(v));
        if (!text) return mrCancel;
        v = *text;
        return mrOk;
    });
    grid->SetPropertyEditor(kMethodRow, [this](GridValue&) {
        if (!Tools().editMethodSettings) {
            ShowStatus(ToolComesLaterText(QStringLiteral("Method settings window")));
            return mrCancel;
        }
        TCoilDocument& doc = Document();
        const auto settings = Tools().editMethodSettings(*this, doc.DetailedSettings());
        // The settings are not the row's value: the editor gives them to the document itself
        // and leaves the row as it is.
        if (settings && !(*settings == doc.DetailedSettings())) {
            const DocumentUndo::Step step(Undo(), QStringLiteral("Edit Method Settings"));
            try {
                doc.SetDetailedSettings(*settings);
            } catch (const std::exception& e) {
                MessageBoxes::Warn(this, QString::fromUtf8(e.what()));
            }
        }
        return mrCancel;
    });
    for (int row = 1; row <= static_cast<int>(kMainRows.size()); ++row)
        if (const UnitSelection* s = SelectionOfRow(row))
            grid->SetRowUnits(row, s->Type, 0, 1, ft_Fixed, s->Selected, s->Base);
    connect(grid, &TEntryGrid::OnDoSetData, this, &TOvrelForm::GridDoSetData);
    connect(grid, &TEntryGrid::OnAfterRightClick, this, &TOvrelForm::GridAfterRightClick);
    connect(grid, &TEntryGrid::OnColWidthsChanged, this, [this] {
        Settings key = Settings::Program();
        SaveColumnWidths(key);
    });
}

void TOvrelForm::ShowData() {
    TCoilDocument& doc = Document();
    const TEvapCoil& coil = doc.Coil();
    TEntryGrid* grid = Grid();
    grid->SetValue(1, MainRowOf(DocInput::Model), coil.GetModel());
    grid->SetCell(2, MainRowOf(DocInput::Model), QString::fromStdString(coil.Geometry.Mnf()));
    grid->SetValue(1, MainRowOf(DocInput::Barometer), doc.Barometer());
    // The row rounds what it shows; its value keeps the air as the document holds it, so
    // that a state typed in other units reads back as typed.
    grid->SetValue(1, MainRowOf(DocInput::AirOn), AirText(doc.OnCoilAir(), kExactAirFormat));
    grid->SetValue(1, MainRowOf(DocInput::AirVolume), coil.InletAirflow);
    grid->SetValue(1, MainRowOf(DocInput::FaceVelocity), coil.AirFaceVelocity);
    grid->SetValue(1, MainRowOf(DocInput::Refrigerant),
                   static_cast<long long>(doc.Refrigerant().RefrigerantIndex()));
    grid->SetValue(1, MainRowOf(DocInput::EvapTemp), coil.RefrigState->GetTe());
    grid->SetValue(1, MainRowOf(DocInput::DesignDuty), doc.DesignDuty());
    grid->SetValue(1, MainRowOf(DocInput::CalcMode), static_cast<long long>(doc.CalcMode()));
    grid->SetValue(1, kMethodRow, static_cast<long long>(doc.Method()));
    grid->SetCell(0, MainRowOf(DocInput::DesignDuty), DesignDutyCaption(coil.DutyFactor));
    UpdateCalcMode();
}

void TOvrelForm::UpdateCalcMode() {
    const bool sizing = Document().CalcMode() == cmCoilSize;
    SetRowEnabled(MainRowOf(DocInput::Model), !sizing);
    SetRowEnabled(MainRowOf(DocInput::DesignDuty), sizing);
}

void TOvrelForm::GridDoSetData(int col, int row) {
    if (col == 1 && row == kMethodRow) {
        SetMethodFromRow();
        return;
    }
    if (col != 1 || row < 1 || row > static_cast<int>(kMainRows.size())) return;
    TCoilDocument& doc = Document();
    const GridValue v = Grid()->GetValue(1, row);
    const DocumentUndo::Step step(Undo(), EditStepText(QString::fromUtf8(Input(kMainRows[row - 1]).Caption)));
    try {
        switch (kMainRows[row - 1]) {
            case DocInput::Model:
                if (model_from_editor_) {
                    // The fin and tube editor already gave the document its coil.
                    model_from_editor_ = false;
                } else {
                    doc.SetModel(Text(v));  // a designation that does not read is put back
                }
                Settings::Program().WriteString(kMainWindowSection, "CoilModel", doc.Coil().GetModel());
                break;
            case DocInput::Barometer:
                doc.SetBarometer(Number(v));
                break;
            case DocInput::AirOn:
                doc.SetAirOn(Text(v));
                break;
            case DocInput::AirVolume:
                doc.SetAirVolume(Number(v));
                break;
            case DocInput::FaceVelocity:
                doc.SetFaceVelocity(Number(v));
                break;
            case DocInput::Refrigerant:
                doc.SetRefrigerantIndex(static_cast<int>(Number(v)));
                break;
            case DocInput::EvapTemp:
                doc.SetEvapTemp(Number(v));
                break;
            case DocInput::DesignDuty:
                doc.SetDesignDuty(Number(v));
                break;
            case DocInput::CalcMode:
                doc.SetCalcMode(static_cast<std::uint8_t>(Number(v)));
                break;
            default:
                break;
        }
    } catch (const std::exception& e) {
        MessageBoxes::Warn(this, QString::fromUtf8(e.what()));
        ShowData();  // the row shows the document's value again
    }
}

void TOvrelForm::SetMethodFromRow() {
    TCoilDocument& doc = Document();
    const DocumentUndo::Step step(Undo(), EditStepText(QString::fromUtf8(kMethodCaption)));
    try {
        // The document's own words for a method it does not know (the pick list offers none).
        const int v = static_cast<int>(Number(Grid()->GetValue(1, kMethodRow)));
        if (v != 0 && v != 1)
            throw InputError(Format("calculation method %d is not 0 (Standard) or 1 (Detailed)", v));
        const auto method = static_cast<CalcMethod>(v);
        if (method != doc.Method()) doc.SetMethod(method);
    } catch (const std::exception& e) {
        MessageBoxes::Warn(this, QString::fromUtf8(e.what()));
        ShowData();
    }
}

// ---- units ----

void TOvrelForm::GridAfterRightClick(int row) {
    const UnitSelection* s = SelectionOfRow(row);
    if (s == nullptr) return;
    PickUnit(UnitSel(s->Path()), Grid()->RowUnitsValue(row));
    UpdateReport();
}

void TOvrelForm::StoreGridUnits() {
    for (int row = 1; row <= static_cast<int>(kMainRows.size()); ++row) {
        const UnitSelection* s = SelectionOfRow(row);
        if (s == nullptr) continue;
        UnitSelection& sel = UnitSel(s->Path());
        sel.Selected = Grid()->RowUnitsValue(row);
        sel.Refresh();
    }
}

void TOvrelForm::ReadUnitChoices(const Settings& settings) {
    TCustomCoilForm::ReadUnitChoices(settings);
    ReadRefrigUnitChoices(Units(), settings);
}

void TOvrelForm::WriteUnitChoices(Settings& settings) {
    TCustomCoilForm::WriteUnitChoices(settings);
    WriteRefrigUnitChoices(Units(), [&settings](std::string_view name, long long value) {
        WriteChangedInteger(settings, kRefrigUnitSection, name, value);
    });
}

void TOvrelForm::SetMetric() {
    Grid()->CommitEdit();
    ClearPickedUnits(Units());  // the command switches every quantity
    if (units_form_ != nullptr)
        units_form_->SetMetric();  // its UnitSystemChanged brings the rows along
    else
        UnitSystemChanged();
}

void TOvrelForm::SetImperial() {
    Grid()->CommitEdit();
    ClearPickedUnits(Units());
    if (units_form_ != nullptr)
        units_form_->SetImperial();
    else
        UnitSystemChanged();
}

void TOvrelForm::CustomiseUnits() {
    Grid()->CommitEdit();
    if (units_form_ != nullptr) units_form_->exec();
}

// ---- activation, menus, files ----

void TOvrelForm::FirstActivate() {
    OpenFile(command_line_file_);
    ShowData();
    // A first run fits the window to its rows once it has its frame.
    if (first_run_) QTimer::singleShot(0, this, [this] { Align(); });
    // Services (the automation object) start once the window is on the screen.
    QTimer::singleShot(0, this, [this] {
        if (Tools().started) Tools().started(*this);
    });
}

void TOvrelForm::ShowAbout() {
    MessageBoxes::Inform(this,
                         QStringLiteral("%1 %2\nRating and sizing of direct-expansion evaporator coils.")
                             .arg(ProductName(), QString::fromUtf8(ProgramVersion())),
                         QStringLiteral("About %1").arg(ProductName()));
}

void TOvrelForm::RememberFile(const QString& name) {
    recent_.Add(name.toStdString());
    Settings key = Settings::Program();
    recent_.Save(key);
    RebuildRecentMenu();
}

void TOvrelForm::OpenRecent(const QString& name) {
    Grid()->CommitEdit();
    if (!QFileInfo(name).isFile()) {
        recent_.Remove(name.toStdString());
        Settings key = Settings::Program();
        recent_.Save(key);
        RebuildRecentMenu();
        ShowStatus(QStringLiteral("%1 is not there any more").arg(QFileInfo(name).fileName()));
        return;
    }
    if (!CanDiscard()) return;
    OpenFile(name);
}

void TOvrelForm::RebuildRecentMenu() {
    if (recent_menu_ == nullptr) return;
    recent_menu_->clear();
    const auto& files = recent_.Files();
    for (std::size_t i = 0; i < files.size(); ++i) {
        const QString path = QString::fromStdString(files[i]);
        QAction* a = recent_menu_->addAction(QString::fromStdString(RecentFileMenuText(i, files[i])));
        a->setObjectName(QStringLiteral("RecentFile%1").arg(i + 1));
        a->setToolTip(QDir::toNativeSeparators(path));
        a->setStatusTip(a->toolTip());
        connect(a, &QAction::triggered, this, [this, path] { OpenRecent(path); });
    }
    recent_menu_->setEnabled(!files.empty());
}

void TOvrelForm::BuildMenuBar() {
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu"));
    auto item = [this](QMenu* menu, const QString& caption, const QString& name, auto run) {
        QAction* a = menu->addAction(caption);
        a->setObjectName(name);
        connect(a, &QAction::triggered, this, run);
        return a;
    };

    // The keys are spelt out: the platform's standard keys are empty on some platforms.
    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("FileMenu"));
    QAction* new_document =
        item(file, QStringLiteral("&New"), QStringLiteral("NewAction"), [this] { NewCommand(); });
    new_document->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    Action(TechAction::Open)->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    file->addAction(Action(TechAction::Open));
    Action(TechAction::Save)->setShortcuts({QKeySequence(Qt::ALT | Qt::Key_S), QKeySequence(Qt::CTRL | Qt::Key_S)});
    file->addAction(Action(TechAction::Save));
    QAction* save_as = item(file, QStringLiteral("Save &As..."), QStringLiteral("SaveAsAction"),
                            [this] { SaveAsCommand(); });
    save_as->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    recent_menu_ = file->addMenu(QStringLiteral("Open &Recent"));
    recent_menu_->setObjectName(QStringLiteral("RecentFilesMenu"));
    file->addSeparator();
    item(file, QStringLiteral("File &Properties..."), QStringLiteral("FileProperties1"),
         [this] { EditFileProperties(); });
    file->addSeparator();
    QAction* quit = item(file, QStringLiteral("&Quit"), QStringLiteral("QuitAction"), [this] { close(); });
    // Quit works whatever has the focus: a cell editor, a pick list, the report window.
    quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    quit->setShortcutContext(Qt::ApplicationShortcut);
    addAction(quit);

    QMenu* edit = bar->addMenu(QStringLiteral("&Edit"));
    edit->setObjectName(QStringLiteral("EditMenu"));
    edit->addAction(UndoAction());
    edit->addAction(RedoAction());
    edit->addSeparator();
    // Ctrl+C belongs to the grid's cells.
    Action(TechAction::Copy)->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    edit->addAction(Action(TechAction::Copy));
    for (QAction* a : WindowMenu()->actions()) edit->addAction(a);

    QMenu* coil = bar->addMenu(QStringLiteral("&Coil"));
    coil->setObjectName(QStringLiteral("CoilMenu"));
    coil->addAction(Action(TechAction::Solve));
    Action(TechAction::View)->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    coil->addAction(Action(TechAction::View));
    coil->addAction(Action(TechAction::Align));
    coil->addSeparator();
    for (QAction* a : GridMenu()->actions())
        if (a != Action(TechAction::Clip)) coil->addAction(a);
    item(coil, QStringLiteral("Tu&be Profiles..."), QStringLiteral("TubeProfiles1"),
         [this] { RunTool(Tools().tubeProfiles, QStringLiteral("Tube profiles window")); });
    coil->addSeparator();
    item(coil, QStringLiteral("D&esign Settings..."), QStringLiteral("DesignSettings1"),
         [this] { RunTool(Tools().designSettings, QStringLiteral("Design settings window")); });
    item(coil, QStringLiteral("Coil Ma&kers..."), QStringLiteral("CoilMakers1"),
         [this] { RunTool(Tools().coilMaker, QStringLiteral("Coil makers window")); });
    item(coil, QStringLiteral("Moist Ai&r State..."), QStringLiteral("MoistAirState1"),
         [this] { RunTool(Tools().moistAirState, QStringLiteral("Moist air state window")); });
    item(coil, QStringLiteral("&Locations..."), QStringLiteral("Locations1"),
         [this] { RunTool(Tools().locations, QStringLiteral("Locations window")); });

    QMenu* units = UnitSystemMenu();
    bar->addMenu(units);
    item(units, QStringLiteral("&Metric"), QStringLiteral("Metric1"), [this] { SetMetric(); });
    item(units, QStringLiteral("&Imperial"), QStringLiteral("Imperial1"), [this] { SetImperial(); });
    units->addSeparator();
    item(units, QStringLiteral("&Customise Units..."), QStringLiteral("CustomiseUnits1"),
         [this] { CustomiseUnits(); });
    if (units_form_ != nullptr)
        connect(units_form_, &TSetUnitsForm::UnitSystemChanged, this, &TOvrelForm::UnitSystemChanged);

    Action(TechAction::Help)->setShortcut(QKeySequence::HelpContents);
    SetActionHandler(TechAction::About, [this] { ShowAbout(); });
    bar->addMenu(HelpMenu());
}

}  // namespace ovrel::ui
