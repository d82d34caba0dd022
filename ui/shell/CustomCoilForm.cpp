#include "ui/shell/CustomCoilForm.h"

#include <QAction>
#include <QCoreApplication>
#include <QFileInfo>
#include <QIcon>
#include <QKeySequence>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>
#include <QUndoStack>

#include <exception>
#include <iterator>
#include <string_view>

#include "core/coil/CalcState.h"
#include "core/coil/CoilReport.h"
#include "core/coil/DocumentFile.h"
#include "core/geometry/MakerLookup.h"
#include "core/units/UnitSelections.h"
#include "io/Error.h"
#include "io/Format.h"
#include "io/IniFile.h"
#include "io/Settings.h"
#include "ui/grid/EntryGrid.h"
#include "ui/shell/Help.h"
#include "ui/shell/MessageBoxes.h"
#include "ui/shell/PropertiesForm.h"
#include "ui/shell/ViewForm.h"
#include "ui/shell/WindowSettings.h"

namespace ovrel::ui {

namespace {

constexpr const char* kDefaultSection = "Default";
constexpr const char* kAirNumberFormat = "%0.4f";

// The correction factors beside DutyFactor and AirDPFactor, which a new document takes from
// its defaults.
constexpr DocInput kStoredFactors[] = {DocInput::FluidDPFactor, DocInput::HoFactor, DocInput::HiFactor};

// Every value SaveDocumentDefaults writes, in its order.
struct StoredKey {
    const char* section;
    const char* name;
};
constexpr StoredKey kDocumentDefaultKeys[] = {
    {kMainWindowSection, "Pressure"},
    {kMainWindowSection, "AirOn"},
    {kMainWindowSection, "AirOff"},
    {kMainWindowSection, "CoilModel"},
    {kMainWindowSection, "CoilHeight"},
    {kMainWindowSection, "CoilLength"},
    {kMainWindowSection, "CoilMaker"},
    {kMainWindowSection, "CoilMR"},
    {kMainWindowSection, "AirVelocity"},
    {kMainWindowSection, "DesignDuty"},
    {kMainWindowSection, "CalcMode"},
    {kMainWindowSection, Input(kFactorInputs[0]).Key},
    {kMainWindowSection, Input(kFactorInputs[1]).Key},
    {kMainWindowSection, Input(kFactorInputs[2]).Key},
    {kMainWindowSection, Input(kFactorInputs[3]).Key},
    {kMainWindowSection, Input(kFactorInputs[4]).Key},
    {kDefaultSection, "Suction"},
    {kDefaultSection, "RNumber"},
};
// A factor added to kFactorInputs needs its line here too.
static_assert(std::size(kDocumentDefaultKeys) == 11 + kFactorInputs.size() + 2);

}  // namespace

QString ToolComesLaterText(const QString& tool) {
    return QStringLiteral("%1 comes later").arg(tool);
}

CoilDocumentDefaults LoadDocumentDefaults(const Settings& key) {
    const char* s = kMainWindowSection;
    CoilDocumentDefaults d;
    d.Pressure = key.ReadFloat(s, "Pressure", d.Pressure);
    d.AirOn = key.ReadString(s, "AirOn", d.AirOn);
    d.AirOff = key.ReadString(s, "AirOff", d.AirOff);
    d.CoilModel = key.ReadString(s, "CoilModel", d.CoilModel);
    d.CoilHeight = key.ReadFloat(s, "CoilHeight", d.CoilHeight);
    d.CoilLength = key.ReadFloat(s, "CoilLength", d.CoilLength);
    d.CoilMaker = key.ReadString(s, "CoilMaker", d.CoilMaker);
    d.CoilMR = key.ReadString(s, "CoilMR", d.CoilMR);
    d.AirVelocity = key.ReadFloat(s, "AirVelocity", d.AirVelocity);
    d.DesignDuty = key.ReadFloat(s, "DesignDuty", d.DesignDuty);
    const long long mode = key.ReadInteger(s, "CalcMode", d.CalcMode);
    d.CalcMode = mode == cmCoilSize ? cmCoilSize : cmCoolingDuty;
    d.DutyFactor = key.ReadFloat(s, "DutyFactor", d.DutyFactor);
    d.AirDPFactor = key.ReadFloat(s, "AirDPFactor", d.AirDPFactor);
    d.Suction = key.ReadFloat(kDefaultSection, "Suction", d.Suction);
    d.RNumber = key.ReadString(kDefaultSection, "RNumber", d.RNumber);
    // Values a hand-edited settings file gives outside the inputs' ranges fall back to the
    // defaults, so that the program always starts.
    const CoilDocumentDefaults fallback;
    if (!InRange(Input(DocInput::Barometer), d.Pressure)) d.Pressure = fallback.Pressure;
    if (!InRange(Input(DocInput::FaceVelocity), d.AirVelocity)) d.AirVelocity = fallback.AirVelocity;
    if (!InRange(Input(DocInput::DesignDuty), d.DesignDuty)) d.DesignDuty = fallback.DesignDuty;
    if (!InRange(Input(DocInput::EvapTemp), d.Suction)) d.Suction = fallback.Suction;
    if (CheckAirPair(d.AirOn) != AirPairCheck::Ok) d.AirOn = fallback.AirOn;
    if (CheckAirPair(d.AirOff) != AirPairCheck::Ok) d.AirOff = fallback.AirOff;
    if (!InRange(Input(DocInput::DutyFactor), d.DutyFactor)) d.DutyFactor = fallback.DutyFactor;
    if (!InRange(Input(DocInput::AirDPFactor), d.AirDPFactor)) d.AirDPFactor = fallback.AirDPFactor;
    return d;
}

void SaveDocumentDefaults(TCoilDocument& doc, Settings& key) {
    const char* s = kMainWindowSection;
    const TEvapCoil& coil = doc.Coil();
    key.WriteFloat(s, "Pressure", doc.Barometer());
    key.WriteString(s, "AirOn", AirText(doc.OnCoilAir(), kAirNumberFormat));
    key.WriteString(s, "AirOff", AirText(doc.OffCoilAir(), kAirNumberFormat));
    key.WriteString(s, "CoilModel", coil.GetModel());
    key.WriteFloat(s, "CoilHeight", coil.GetHeight());
    key.WriteFloat(s, "CoilLength", coil.Geometry.fLength());
    key.WriteString(s, "CoilMaker", coil.Geometry.Mnf());
    key.WriteString(s, "CoilMR", FormatMakerModel(MakerModelOf(coil.Geometry.ModelRecord())));
    key.WriteFloat(s, "AirVelocity", coil.AirFaceVelocity);
    key.WriteFloat(s, "DesignDuty", doc.DesignDuty());
    key.WriteInteger(s, "CalcMode", doc.CalcMode());
    for (DocInput f : kFactorInputs) key.WriteFloat(s, Input(f).Key, doc.Factor(f));
    key.WriteFloat(kDefaultSection, "Suction", coil.RefrigState->GetTe());
    key.WriteString(kDefaultSection, "RNumber", doc.Refrigerant().RefrigerantName());
}

std::vector<StoredSetting> ReadDocumentDefaultTexts(const Settings& key) {
    // One reading of the file for all of them.
    const TMemIniFile ini(key.FileName());
    // The settings read a value up to TIniFile::kMaxValueChars characters and find a name in
    // the first TIniFile::kMaxListChars characters of its section's names: the rare file
    // beyond those limits is read as the settings read it.
    auto names_fit = [&](const char* section) {
        std::size_t used = 0;
        for (const std::string& n : ini.ReadSection(section)) used += n.size() + 1;
        return used <= TIniFile::kMaxListChars;
    };
    const bool main_fits = names_fit(kMainWindowSection), default_fits = names_fit(kDefaultSection);
    std::vector<StoredSetting> values;
    values.reserve(std::size(kDocumentDefaultKeys));
    for (const StoredKey& k : kDocumentDefaultKeys) {
        const bool fits = std::string_view(k.section) == kMainWindowSection ? main_fits : default_fits;
        const bool exists = fits ? ini.ValueExists(k.section, k.name) : key.ValueExists(k.section, k.name);
        StoredSetting v{k.section, k.name, exists, {}};
        if (v.exists) {
            v.text = ini.ReadString(k.section, k.name, "");
            if (v.text.size() > TIniFile::kMaxValueChars) v.text = key.ReadString(k.section, k.name, "");
        }
        values.push_back(std::move(v));
    }
    return values;
}

void RestoreDocumentDefaultTexts(const std::vector<StoredSetting>& values, Settings& key) {
    for (const StoredSetting& v : values) {
        if (v.exists)
            WriteChangedString(key, v.section, v.name, v.text);
        else if (key.ValueExists(v.section, v.name))
            key.DeleteValue(v.section, v.name);
    }
}

TCustomCoilForm::TCustomCoilForm(QWidget* parent) : TCustomHeatXForm(parent, Qt::Window) {
    const Settings key = Settings::Program();
    kept_defaults_ = ReadDocumentDefaultTexts(key);
    undo_ = new DocumentUndo(this);
    MakeDocument();
    BuildUndoActions();

    SetActionHandler(TechAction::Solve, [this] { SolveCommand(); });
    SetActionVisible(TechAction::About, false);
    help_menu_ = new QMenu(QStringLiteral("&Help"), this);
    help_menu_->setObjectName(QStringLiteral("PopupMenu3"));
    help_menu_->addAction(Action(TechAction::Help));
    help_menu_->addSeparator();
    // About has no tool button here, and a hidden action is hidden in every menu too: the
    // menu gets an entry of its own for it.
    auto* about = help_menu_->addAction(Action(TechAction::About)->text());
    about->setObjectName(QStringLiteral("About1"));
    connect(about, &QAction::triggered, this, [this] { Run(TechAction::About); });
    if (auto* button = qobject_cast<QToolButton*>(ToolBar()->widgetForAction(Action(TechAction::Help)))) {
        button->setMenu(help_menu_);
        button->setPopupMode(QToolButton::MenuButtonPopup);
    }

    QMenu* menu = GridMenu();
    auto add = [&](const char* caption, const char* name, std::function<void()> run) {
        QAction* a = menu->addAction(QString::fromUtf8(caption));
        a->setObjectName(QString::fromUtf8(name));
        connect(a, &QAction::triggered, this, std::move(run));
        return a;
    };
    add("&Diagnostics", "Diagnostics1", [this] { ShowDiagnostics(); });
    add("&Typical Airconditioning Conditions", "SetIdealFlows1", [this] { SetTypicalConditions(); });
    add("&Plot process on Tarnell", "PlotprocessonTarnell1",
        [this] { RunTool(tools_.plotProcess, QStringLiteral("Chart export")); });
    add("&Manufacturing Report", "ViewCoilDetails", [this] { ShowManufacturingReport(); });
    // Offered to every user: calibrating a coil to measured data is everyday work.
    add("&Calibrate Coil Performance", "CalibrateCoil1", [this] { Calibrate(); });
    add("&Step-by-Step Simulation", "Stepbystepsimulation1",
        [this] { RunTool(tools_.stepByStep, QStringLiteral("Step-by-step simulation")); });
    menu->addAction(Action(TechAction::Clip));
}

TCustomCoilForm::~TCustomCoilForm() {
    undo_->SetDocument(nullptr);
    doc_->RemoveObserver(this);
}

void TCustomCoilForm::BuildUndoActions() {
    QUndoStack* stack = undo_->Stack();
    auto make = [this](const QString& caption, const char* name, const char* icon,
                       const QKeySequence& key) {
        auto* a = new QAction(QIcon::fromTheme(QString::fromUtf8(icon)), caption, this);
        a->setObjectName(QString::fromUtf8(name));
        a->setShortcut(key);
        a->setIconText(QString(caption).remove(QLatin1Char('&')));
        a->setToolTip(a->iconText());
        a->setEnabled(false);
        addAction(a);
        return a;
    };
    undo_action_ = make(QStringLiteral("&Undo"), "UndoAction", "edit-undo",
                        QKeySequence(Qt::CTRL | Qt::Key_Z));
    redo_action_ = make(QStringLiteral("&Redo"), "RedoAction", "edit-redo",
                        QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
    connect(undo_action_, &QAction::triggered, this, [this] {
        Grid()->CommitEdit();
        undo_->Stack()->undo();
    });
    connect(redo_action_, &QAction::triggered, this, [this] {
        Grid()->CommitEdit();
        undo_->Stack()->redo();
    });
    connect(stack, &QUndoStack::canUndoChanged, undo_action_, &QAction::setEnabled);
    connect(stack, &QUndoStack::canRedoChanged, redo_action_, &QAction::setEnabled);
    // The tool tip names the step ("Undo Edit On Coil").
    connect(stack, &QUndoStack::undoTextChanged, undo_action_, [this](const QString& text) {
        undo_action_->setToolTip(text.isEmpty() ? QStringLiteral("Undo") : QStringLiteral("Undo ") + text);
    });
    connect(stack, &QUndoStack::redoTextChanged, redo_action_, [this](const QString& text) {
        redo_action_->setToolTip(text.isEmpty() ? QStringLiteral("Redo") : QStringLiteral("Redo ") + text);
    });
    // After an undo or a redo the rows show the document (its notification) and the flags
    // follow its modified mark: back at the saved state, the document is not modified.
    connect(undo_, &DocumentUndo::Restored, this, [this] { ShowFlags(); });
    // On the tool bar after Save.
    QAction* before = Action(TechAction::Copy);
    for (QAction* a : {undo_action_, redo_action_}) {
        ToolBar()->insertAction(before, a);
        if (QWidget* button = ToolBar()->widgetForAction(a)) {
            button->setObjectName(a == undo_action_ ? QStringLiteral("ButtonUndo") : QStringLiteral("ButtonRedo"));
            button->setAccessibleName(a->iconText());
        }
    }
}

void TCustomCoilForm::MakeDocument() {
    const Settings key = Settings::Program();
    defaults_ = LoadDocumentDefaults(key);
    if (doc_) doc_->RemoveObserver(this);
    undo_->SetDocument(nullptr);
    doc_ = std::make_unique<TCoilDocument>(defaults_);
    for (DocInput f : kStoredFactors) {
        const double v = key.ReadFloat(kMainWindowSection, Input(f).Key, Input(f).Default);
        if (InRange(Input(f), v)) doc_->SetFactor(f, v);
    }
    doc_->SetModified(false);
    doc_->AddObserver(this);
    undo_->SetDocument(doc_.get());
    props_ = TFileProps();
    props_.LoadDefaults(key);
}

void TCustomCoilForm::ResetDocument() {
    // A discarded document's edits do not become the new one's defaults.
    if (!Saved()) {
        Settings key = Settings::Program();
        RestoreDocumentDefaultTexts(kept_defaults_, key);
    }
    MakeDocument();
}

// ---- observers ----

void TCustomCoilForm::InputsChanged(const TCoilDocument&, const InputSet&) {
    // The marks are the document's: an edit leaves it not solved, and modified unless a
    // program (automation) made it.
    ClearDataError();
    ShowData();
    UpdateReport();
}

void TCustomCoilForm::Solved(const TCoilDocument&, std::uint8_t) {
    // A solve ends the last one's failure; the solve mark is the document's.
    ClearDataError();
    ShowData();
    UpdateReport();
}

// ---- solve and commands ----

void TCustomCoilForm::Solve() {
    Grid()->CommitEdit();
    // In "Coil Size" mode the sizing rewrites the coil: one step.
    const DocumentUndo::Step step(*undo_, QStringLiteral("Size Coil"));
    input_problem_.clear();
    const bool sizing = doc_->CalcMode() == cmCoilSize;
    const double target = doc_->DesignDuty();
    const std::string model = doc_->Coil().GetModel();
    try {
        // The observer call shows the rows, the flags and the report.
        const std::uint8_t state = doc_->Solve();
        if (sizing) {
            // The sizing rewrote the coil: that is work to keep, and closing asks about it.
            // Modified by the solve itself, and still solved.
            if (doc_->Coil().GetModel() != model) SetModified(true);
            if (!SizingTargetReached(state, doc_->Coil().Qt, target))
                ShowNote(QStringLiteral("Design duty not reached: the sized coil falls short"));
        }
    } catch (const InputError& e) {
        input_problem_ = QString::fromUtf8(e.what());
        SetDataError();
        ShowData();
        UpdateReport();
        ShowNote(input_problem_);
    } catch (const std::exception&) {
        SetDataError();
        ShowData();
        UpdateReport();
    }
}

void TCustomCoilForm::SolveCommand() {
    Solve();
    if (!input_problem_.isEmpty()) MessageBoxes::Warn(this, input_problem_);
}

void TCustomCoilForm::FatEditorChanged() {
    // The face velocity stays, so the air volume follows the new face area; the rows show the
    // new designation from the document's notification. (Telling the document again after an
    // editor that did so itself changes nothing.)
    doc_->GeometryChanged();
    Solve();
}

void TCustomCoilForm::SetTypicalConditions() {
    Grid()->CommitEdit();
    const DocumentUndo::Step step(*undo_, QStringLiteral("Typical Conditions"));
    try {
        doc_->SetTypicalConditions();
    } catch (const InputError& e) {
        SetDataError();
        MessageBoxes::Warn(this, QString::fromUtf8(e.what()));
    } catch (const std::exception&) {
        SetDataError();
    }
    ShowData();
    UpdateReport();
}

void TCustomCoilForm::ShowDiagnostics() {
    if (!Solved()) Solve();
    TViewForm view(this);
    view.setWindowTitle(QStringLiteral("Diagnostics"));
    view.Clear();
    try {
        WriteDiagnostics(doc_->Copy().Coil(), view.Writer());
    } catch (const std::exception& e) {
        view.Writer().AddLine(e.what());
    }
    view.ShowModal();
}

void TCustomCoilForm::ShowManufacturingReport() {
    TViewForm view(this);
    view.setWindowTitle(QStringLiteral("Manufacturing Report"));
    view.Clear();
    try {
        doc_->Copy().Coil().Geometry.WriteManufacturingReport(view.Writer());
    } catch (const std::exception& e) {
        view.Writer().AddLine(e.what());
    }
    view.ShowModal();
}

void TCustomCoilForm::Calibrate() {
    Grid()->CommitEdit();
    if (!tools_.calibrate) {
        ShowStatus(ToolComesLaterText(QStringLiteral("Coil calibrator")));
        return;
    }
    const DocumentUndo::Step step(*undo_, QStringLiteral("Calibrate Coil"));
    if (!tools_.calibrate(*this)) return;
    Settings key = Settings::Program();
    for (DocInput f : kFactorInputs) key.WriteFloat(kMainWindowSection, Input(f).Key, doc_->Factor(f));
    doc_->Touch();
}

TModalResult TCustomCoilForm::EditCoilModel(GridValue& value) {
    if (!tools_.editCoilModel) {
        ShowStatus(ToolComesLaterText(QStringLiteral("Fin and tube editor")));
        return mrCancel;
    }
    const DocumentUndo::Step step(*undo_, QStringLiteral("Fin and Tube Editor"));
    if (!tools_.editCoilModel(*this)) return mrCancel;
    value = doc_->Coil().GetModel();
    model_from_editor_ = true;
    return mrOk;
}

void TCustomCoilForm::EditFileProperties() {
    Grid()->CommitEdit();
    TPropertiesForm form(this);
    const TFileProps before = props_;
    if (!form.Edit(props_, FileName()) || props_ == before) return;
    // The file is to be saved again; the results stand (the document stays solved).
    SetModified(true);
}

void TCustomCoilForm::RunTool(const std::function<void(CoilWindowHost&)>& launcher, const QString& tool) {
    Grid()->CommitEdit();
    if (!launcher) {
        ShowStatus(ToolComesLaterText(tool));
        return;
    }
    const DocumentUndo::Step step(*undo_, tool);
    launcher(*this);
}

// ---- files ----

bool TCustomCoilForm::ReadDocument(const QString& name) {
    // What the reading says is shown once it is over, with the file and the reason.
    RecordingNotifier said;
    const DocumentOpenResult r =
        OpenDocumentWhole(name.toStdString(), *doc_, props_, defaults_, said);
    BoxNotifier boxes(this);
    const std::string file = QFileInfo(name).absoluteFilePath().toStdString();
    for (std::size_t i = 0; i < said.messages.size(); ++i)
        boxes.Message(i == 0 ? OpenMessageText(said.messages[i], file, r) : said.messages[i]);
    return r.Ok();
}

bool TCustomCoilForm::WriteDocument(const QString& name) {
    BoxNotifier notifier(this);
    if (!SaveDocument(*doc_, props_, name.toStdString(), &notifier)) return false;
    // A saved document is kept work: a new document starts from it.
    Settings key = Settings::Program();
    SaveDocumentDefaults(*doc_, key);
    kept_defaults_ = ReadDocumentDefaultTexts(key);
    return true;
}

void TCustomCoilForm::OpenFile(const QString& name) {
    TCustomHeatXForm::OpenFile(name);
    ShowData();  // the barometer row shows the coil's pressure whatever the outcome
}

void TCustomCoilForm::WriteReport(ReportWriter& out) { WriteTextReport(doc_->Copy().Coil(), out); }

QString TCustomCoilForm::ResultText() { return QString::fromStdString(DataText(doc_->Copy().Coil())); }

// ---- settings and units ----

void TCustomCoilForm::LoadSettings() {
    TCustomHeatXForm::LoadSettings();
    const Settings key = Settings::Program();
    QList<int> widths;
    const int design[] = {90, 126, 65};
    for (int c = 0; c < 3; ++c) {
        const long long w = key.ReadInteger(kMainWindowSection, Format("Col%d", c), design[c]);
        widths.append(static_cast<int>((w > 10 && w < 2000 ? w : design[c]) * Grid()->Scale()));
    }
    Grid()->SetColWidths(widths);
}

void TCustomCoilForm::SaveSettings() {
    TCustomHeatXForm::SaveSettings();
    Settings key = Settings::Program();
    // The defaults of the next new document are those of a document kept; a document the user
    // discarded (No to the save question) leaves them as the last kept one left them, edits
    // stored while it was open (its coil model, a calibration) included.
    if (Saved())
        SaveDocumentDefaults(*doc_, key);
    else
        RestoreDocumentDefaultTexts(kept_defaults_, key);
    SaveColumnWidths(key);
    key.WriteString(kMainWindowSection, "FileName", FileName().toStdString());
}

void TCustomCoilForm::SaveColumnWidths(Settings& key) const {
    const QList<int> widths = Grid()->ColWidths();
    for (int c = 0; c < widths.size() && c < 3; ++c)
        WriteChangedInteger(key, kMainWindowSection, Format("Col%d", c),
                            static_cast<long long>(widths[c] / Grid()->Scale() + 0.5));
}

void TCustomCoilForm::ShowHelp() { OpenHelp(this, kCoilsHelp); }

void TCustomCoilForm::ReadUnitChoices(const Settings& settings) {
    for (const SettingDefault& d : UnitChoiceDefaults()) {
        UnitSelection& s = UnitSel(d.selection);
        s.Selected = static_cast<std::int32_t>(ClampUnitIndex(
            s.Type, static_cast<int>(settings.ReadInteger(d.section, d.name, s.Selected))));
        s.Refresh();
    }
}

void TCustomCoilForm::WriteUnitChoices(Settings& settings) {
    for (const SettingDefault& d : UnitChoiceDefaults())
        WriteChangedInteger(settings, d.section, d.name, UnitSel(d.selection).Selected);
}

void TCustomCoilForm::UnitSystemChanged() {
    // Every quantity the windows and reports show follows the unit system; a unit the user
    // picked stays.
    ApplyUnitSystem(Units());
    Grid()->ApplyUnitSystem();
    StoreGridUnits();
    ShowData();
    UpdateReport();
}

void TCustomCoilForm::Closing() {
    SaveSettings();
    Settings shared = Settings::Shared();
    WriteUnitChoices(shared);
    SaveUnitSelections(Units());
}

}  // namespace ovrel::ui
