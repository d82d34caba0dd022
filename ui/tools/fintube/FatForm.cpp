#include "ui/tools/fintube/FatForm.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTextBrowser>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>
#include <exception>

#include "core/coil/CoilDocument.h"
#include "core/geometry/CoilMakers.h"
#include "core/geometry/ModelRec.h"
#include "core/units/UnitSelections.h"
#include "io/Settings.h"
#include "ui/grid/FmtEdit.h"
#include "ui/grid/QtText.h"
#include "ui/shell/Help.h"
#include "ui/shell/WindowSettings.h"
#include "ui/tools/coilmaker/CoilMakerForm.h"
#include "ui/tools/designsettings/CoilSettingsForm.h"
#include "ui/tools/ToolWidgets.h"

namespace ovrel::ui {
namespace {

constexpr std::string_view kFatHelp = "FatDlg.htm";
constexpr int kSpinCount = 6;
constexpr int kLinkCount = 6;
constexpr int kEditChars = 11;     // the number edits are this many characters wide
constexpr int kSummaryChars = 34;  // the summary view at least this many

// The spin of an edit: the spins follow the edits after the target duty.
FatEdit EditOfSpin(FatSpinControl spin) { return static_cast<FatEdit>(static_cast<int>(spin) + 1); }

struct SpinDef {
    FatSpinControl Spin;
    const char* Name;
    bool FocusesEdit;  // the spin moves the keyboard focus to its edit first
};
constexpr SpinDef kSpins[kSpinCount] = {
    {FatSpinControl::FinHeight, "FinHeightSpin", false},
    {FatSpinControl::FinnedLength, "FinnedLengthSpin", false},
    {FatSpinControl::Rows, "RowsSpin", true},
    {FatSpinControl::FinDensity, "FinDensitySpin", true},
    {FatSpinControl::FinPitch, "FinPitchSpin", true},
    {FatSpinControl::Circuits, "CircuitsSpin", false},
};

constexpr const char* kLinkNames[kLinkCount] = {"HeightLabel",     "LengthLabel",  "RowsLabel",
                                                "FinDensityLabel", "AutoFaceArea", "AutoRowsFins"};

struct MaterialDef {
    FatMaterialList List;
    const char* Name;
    const char* Caption;
};
constexpr MaterialDef kMaterials[] = {
    {FatMaterialList::Tube, "TubeMaterialCombo", "Tube Material"},
    {FatMaterialList::Fin, "FinMaterialCombo", "Fin Material"},
    {FatMaterialList::Casing, "CasingMaterialCombo", "Casing Material"},
};

QStringList Lines(std::string_view list) {
    return ToQ(list).split(QStringLiteral("\r\n"));
}

// A caption shown on a button as it stands (an ampersand is no mnemonic there).
QString Literal(const char* text) { return QString::fromUtf8(text).replace(QLatin1Char('&'), QStringLiteral("&&")); }

}  // namespace

TFatForm::TFatForm(QWidget* parent, TCoilSettingsForm* settings)
    : QDialog(parent), settings_(settings) {
    setObjectName(QString::fromLatin1(kFatFormName));
    setWindowTitle(tr("Fin & Tube Editor"));
    setAccessibleName(tr("Fin and Tube Editor"));
    setSizeGripEnabled(true);
    if (settings_ == nullptr) settings_ = new TCoilSettingsForm(this);
    BuildControls();
    InstallToolKeys(*this);

    auto* help = new QShortcut(QKeySequence::HelpContents, this);
    connect(help, &QShortcut::activated, this, [this] { OpenHelp(this, kFatHelp); });

    // The unit-bearing edits show the session's units; a unit the user picks on an edit's
    // label is the pick of its quantity (kept when the unit system changes).
    ShowSessionUnits();
    for (const FatEditDef& def : FatEdits()) {
        if (*def.Selection == '\0') continue;
        TCustomFmtEdit* edit = Edit(def.Edit);
        const char* selection = def.Selection;
        connect(edit, &TCustomFmtEdit::UnitsEdited, this,
                [edit, selection] { PickUnit(UnitSel(selection), edit->UnitsValue()); });
    }
    Settings store = Settings::Program();
    resize(sizeHint());
    RestoreWindowPosition(*this, store, true);
}

TFatForm::~TFatForm() {
    // The dialog hides itself as it goes, which takes the focus from an edit: nothing is taken
    // from the edits any more.
    for (TCustomFmtEdit* edit : findChildren<TCustomFmtEdit*>()) edit->disconnect(this);
}

void TFatForm::BuildControls() {
    BuildEdits();
    BuildSpins();
    TLinkButton* pitch_link = BuildAutoSizeLinks();
    BuildTubeControls();
    BuildSerpentineLink();
    BuildMaterialLists();
    BuildKeepAirflowBox();
    QGridLayout* grid = LayOutRows(pitch_link);
    BuildSummary();
    BuildCommandButtons();
    LayOutWindow(grid);
    SetTabOrder(pitch_link);
}

// The number edits with their formats, ranges and units.
void TFatForm::BuildEdits() {
    const int edit_width = kEditChars * fontMetrics().averageCharWidth();
    for (const FatEditDef& def : FatEdits()) {
        auto* edit = new TFmtEdit(this);
        edit->setObjectName(QString::fromLatin1(def.Control));
        edit->setAccessibleName(tr(def.Caption));
        edit->SetFormatStr(QString::fromLatin1(def.Format));
        edit->SetFormatType(def.ManualFormat ? ft_Manual : ft_Fixed);
        edit->SetSigDigs(kFatSignificantDigits);
        edit->SetRange(def.Lo, def.Hi);
        edit->SetUnitsType(def.Units);
        edit->setMinimumWidth(edit_width);
        edit->setAlignment(Qt::AlignRight);
        edits_[static_cast<int>(def.Edit)] = edit;
        connect(edit, &TCustomFmtEdit::Left, this, [this, e = def.Edit] { EditLeft(e); });
    }
}

// The units label of a unit-bearing edit (nothing for an edit without units).
QWidget* TFatForm::UnitsLabel(FatEdit e) {
    TCustomFmtEdit* edit = Edit(e);
    if (edit->UnitsType() == utNone) return nullptr;
    auto* label = new TFmtEditLabel(this);
    label->setObjectName(edit->objectName() + QStringLiteral("Units"));
    edit->SetUnitsLabel(label);
    return label;
}

void TFatForm::BuildSpins() {
    for (const SpinDef& s : kSpins) {
        auto* spin = new TSpinButton(this);
        spin->setObjectName(QString::fromLatin1(s.Name));
        spin->setAccessibleName(tr(FatEditOf(EditOfSpin(s.Spin)).Caption) + tr(" spin"));
        spins_[static_cast<int>(s.Spin)] = spin;
        connect(spin, &TSpinButton::Spun, this, [this, which = s.Spin](SpinDirection dir) { Spun(which, dir); });
    }
}

// The auto-size links; returns the fin pitch caption, which sizes the fin spacing too.
TLinkButton* TFatForm::BuildAutoSizeLinks() {
    for (int i = 0; i < kLinkCount; ++i) {
        const FatAutoSizeLink& def = ovrel::ui::AutoSizeLink(static_cast<FatAutoSize>(i));
        auto* link = new TLinkButton(Literal(def.Caption), tr(def.Hint), this);
        link->setObjectName(QString::fromLatin1(kLinkNames[i]));
        links_[i] = link;
        connect(link, &QPushButton::clicked, this, [this, i] {
            if (!editor_) return;
            CommitFocusedEdit();
            editor_->AutoSize(static_cast<FatAutoSize>(i));
            ShowAll();
        });
    }
    auto* pitch_link = new TLinkButton(tr("Fin Pitch"), tr(ovrel::ui::AutoSizeLink(FatAutoSize::FinSpacing).Hint), this);
    pitch_link->setObjectName(QStringLiteral("FinPitchLabel"));
    connect(pitch_link, &QPushButton::clicked, links_[static_cast<int>(FatAutoSize::FinSpacing)], &QPushButton::click);
    return pitch_link;
}

// The tube size (read only) and the button that chooses the tube model from a maker's range.
void TFatForm::BuildTubeControls() {
    tube_size_ = new TFmtEdit(this);
    tube_size_->setObjectName(QStringLiteral("TubeSizeEd"));
    tube_size_->setAccessibleName(tr("Tube Size"));
    tube_size_->SetFormatStr(QStringLiteral("%s"));
    tube_size_->SetFormatType(ft_Manual);
    tube_size_->setReadOnly(true);
    tube_size_->setEnabled(false);
    maker_button_ = MakeToolButton(this, tr("..."), "MnfButton", tr("Choose the tube model"),
                                   tr("Choose from a coil maker's range"));
    connect(maker_button_, &QToolButton::clicked, this, &TFatForm::ChooseMaker);
}

void TFatForm::BuildSerpentineLink() {
    serp_ = new TLinkButton(QString(), tr("Show the circuit"), this);
    serp_->setObjectName(QStringLiteral("SerpLabel"));
    serp_->setAccessibleName(tr("Serpentine"));
    connect(serp_, &QPushButton::clicked, this, [this] {
        if (editor_ && editor_->ShowCircuitPicture()) ShowSummary();
    });
}

void TFatForm::BuildMaterialLists() {
    const QStringList codes = Lines(kMaterialCodeList);
    const QStringList names = Lines(kMaterialNameList);
    for (const MaterialDef& m : kMaterials) {
        auto* combo = new QComboBox(this);
        combo->setObjectName(QString::fromLatin1(m.Name));
        combo->setAccessibleName(tr(m.Caption));
        for (int i = 0; i < codes.size(); ++i) {
            combo->addItem(codes[i]);
            if (i < names.size()) combo->setItemData(i, names[i], Qt::ToolTipRole);
        }
        materials_[static_cast<int>(m.List)] = combo;
        connect(combo, &QComboBox::activated, this, [this, list = m.List](int index) {
            if (!editor_ || index < 0) return;
            CommitFocusedEdit();
            editor_->ChangeMaterial(list, static_cast<std::uint8_t>(index));
            ShowAll();
        });
    }
    // Tube Cu, fin Al, casing GI until a coil is shown.
    materials_[0]->setCurrentIndex(kCopper);
    materials_[1]->setCurrentIndex(kAluminium);
    materials_[2]->setCurrentIndex(kGalvanisedIron);
}

void TFatForm::BuildKeepAirflowBox() {
    keep_airflow_ = new QCheckBox(tr("&Keep entered airflow on auto size"), this);
    keep_airflow_->setObjectName(QStringLiteral("CBKeepAirFlow"));
    keep_airflow_->setAccessibleName(tr("Keep entered airflow on auto size"));
    connect(keep_airflow_, &QCheckBox::toggled, this, [this](bool on) {
        if (editor_) editor_->SetKeepAirflow(on);
    });
}

// The rows of the grid: caption (or auto-size link), edit, spin, unit.
QGridLayout* TFatForm::LayOutRows(TLinkButton* pitch_link) {
    auto* grid = new QGridLayout;
    grid->setColumnStretch(1, 1);
    int row = 0;
    auto caption = [this](const QString& text, QWidget* buddy) {
        auto* label = new QLabel(text, this);
        label->setBuddy(buddy);
        return label;
    };
    auto add = [&](QWidget* head, FatEdit e, QWidget* spin, QWidget* tail) {
        grid->addWidget(head, row, 0);
        grid->addWidget(Edit(e), row, 1);
        if (spin) grid->addWidget(spin, row, 2);
        if (tail) grid->addWidget(tail, row, 3, Qt::AlignLeft);
        ++row;
    };
    add(caption(tr("&Target Duty"), Edit(FatEdit::DesignDuty)), FatEdit::DesignDuty, nullptr,
        UnitsLabel(FatEdit::DesignDuty));
    grid->addWidget(caption(tr("Tube Size"), tube_size_), row, 0);
    grid->addWidget(tube_size_, row, 1);
    grid->addWidget(maker_button_, row, 2);
    ++row;
    add(links_[static_cast<int>(FatAutoSize::Height)], FatEdit::FinHeight,
        Spin(FatSpinControl::FinHeight), UnitsLabel(FatEdit::FinHeight));
    add(links_[static_cast<int>(FatAutoSize::Length)], FatEdit::FinnedLength,
        Spin(FatSpinControl::FinnedLength), UnitsLabel(FatEdit::FinnedLength));
    add(links_[static_cast<int>(FatAutoSize::Rows)], FatEdit::Rows, Spin(FatSpinControl::Rows), nullptr);
    add(links_[static_cast<int>(FatAutoSize::FinSpacing)], FatEdit::FinDensity,
        Spin(FatSpinControl::FinDensity), UnitsLabel(FatEdit::FinDensity));
    add(pitch_link, FatEdit::FinPitch, Spin(FatSpinControl::FinPitch), UnitsLabel(FatEdit::FinPitch));
    add(caption(tr("C&ircuits"), Edit(FatEdit::Circuits)), FatEdit::Circuits,
        Spin(FatSpinControl::Circuits), serp_);
    for (const MaterialDef& m : kMaterials) {
        QComboBox* combo = materials_[static_cast<int>(m.List)];
        grid->addWidget(caption(tr(m.Caption), combo), row, 0);
        grid->addWidget(combo, row, 1);
        ++row;
    }
    grid->addWidget(keep_airflow_, row++, 0, 1, 4);
    auto* auto_links = new QHBoxLayout;
    auto_links->addWidget(links_[static_cast<int>(FatAutoSize::FaceArea)]);
    auto_links->addWidget(links_[static_cast<int>(FatAutoSize::RowsAndFins)]);
    auto_links->addStretch(1);
    grid->addLayout(auto_links, row++, 0, 1, 4);
    grid->setRowStretch(row, 1);
    return grid;
}

void TFatForm::BuildSummary() {
    summary_ = new QTextBrowser(this);
    summary_->setObjectName(QStringLiteral("HTMLViewer1"));
    summary_->setAccessibleName(tr("Summary"));
    summary_->setOpenLinks(false);
    summary_->setTabChangesFocus(true);
    summary_->setMinimumWidth(kSummaryChars * fontMetrics().averageCharWidth());
    // The summary fits without scroll bars at the window's usual size; a larger font or a
    // smaller window still reaches every line.
    summary_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    summary_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

// Settings, Accept and Cancel, and the status line.
void TFatForm::BuildCommandButtons() {
    settings_button_ = MakeToolButton(this, tr("&Settings..."), "SettingsBtn", tr("Settings"), tr("Settings"));
    connect(settings_button_, &QToolButton::clicked, this, &TFatForm::OpenSettings);

    accept_ = MakeCommandButton(this, tr("&Accept"), "AcceptButton");
    cancel_ = MakeCommandButton(this, tr("&Cancel"), "CancelButton");
    connect(accept_, &QPushButton::clicked, this, &TFatForm::accept);
    connect(cancel_, &QPushButton::clicked, this, &TFatForm::reject);

    status_ = MakeStatusLine(this);
}

// The rows beside the summary, the buttons under them and the status line at the bottom.
void TFatForm::LayOutWindow(QGridLayout* grid) {
    auto* body = new QHBoxLayout;
    body->addLayout(grid, 0);
    body->addWidget(summary_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(settings_button_);
    buttons->addStretch(1);
    buttons->addWidget(accept_);
    buttons->addWidget(cancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addLayout(buttons);
    layout->addWidget(status_);
}

// The tab order follows the rows (the spin buttons take no focus), then the summary's
// neighbours.
void TFatForm::SetTabOrder(TLinkButton* pitch_link) {
    QWidget* order[] = {Edit(FatEdit::DesignDuty), maker_button_,
                        links_[0], Edit(FatEdit::FinHeight),
                        links_[1], Edit(FatEdit::FinnedLength),
                        links_[2], Edit(FatEdit::Rows),
                        links_[3], Edit(FatEdit::FinDensity),
                        pitch_link, Edit(FatEdit::FinPitch),
                        Edit(FatEdit::Circuits), serp_,
                        materials_[0], materials_[1], materials_[2], keep_airflow_,
                        links_[4], links_[5], summary_, settings_button_, accept_, cancel_};
    for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
}

// ---- opening and closing ----

void TFatForm::Open(TCoilDocument& doc, const FatEditOptions& options) {
    options_ = options;
    closing_ = false;
    editor_ = std::make_unique<FatEditor>(doc);
    editor_->SetChangeNotification(options_.Changed);
    editor_->SetDesignDuty(options_.DesignDuty.value_or(doc.DesignDuty()));
    editor_->SetKeepAirflow(false);
    keep_airflow_->setChecked(false);
    // The stored design values go to the coil before the editor saves its state.
    settings_->HandOver(doc);
    ShowSessionUnits();
    UseInk();
    editor_->Activate();
    Edit(FatEdit::DesignDuty)->SetValue(editor_->DesignDuty());
    ShowAll();
    Edit(FatEdit::FinHeight)->setFocus();
}

TModalResult TFatForm::Execute(TCoilDocument& doc, const FatEditOptions& options) {
    Open(doc, options);
    return exec() == QDialog::Accepted ? mrOk : mrCancel;
}

void TFatForm::accept() {
    CommitFocusedEdit();
    QDialog::accept();
}

void TFatForm::reject() {
    // What was typed and not yet taken is dropped with the rest.
    for (TCustomFmtEdit* edit : edits_) edit->SetModified(false);
    if (editor_) {
        editor_->Cancel();
        ShowAll();
    }
    QDialog::reject();
}

void TFatForm::done(int result) {
    closing_ = true;
    Settings store = Settings::Program();
    try {
        SaveWindowPosition(*this, store);
        FatUnitChoices units{};
        size_t u = 0;
        for (const FatEditDef& def : FatEdits()) {
            if (*def.UnitKey != '\0') units[u++] = Edit(def.Edit)->UnitsValue();
        }
        SaveFatUnitChoices(store, units);
    } catch (const std::exception&) {
        // A settings folder that cannot be written costs the window its place, nothing more.
    }
    QDialog::done(result);
    // The window keeps no document between uses.
    editor_.reset();
}

void TFatForm::UnitSystemChanged() { ShowSessionUnits(); }

void TFatForm::ShowSessionUnits() {
    for (const FatEditDef& def : FatEdits())
        if (def.Units != utNone) Edit(def.Edit)->SetUnitsValue(FatEditUnit(def));
}

void TFatForm::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() == QEvent::PaletteChange && editor_) {
        UseInk();
        editor_->RebuildSummary();
        ShowSummary();
    }
}

void TFatForm::UseInk() {
    if (!editor_) return;
    // Figures in range take the view's text colour, so a dark theme shows them light.
    const QColor ink = palette().color(QPalette::Text);
    editor_->SetInk({static_cast<std::uint8_t>(ink.red()), static_cast<std::uint8_t>(ink.green()),
                     static_cast<std::uint8_t>(ink.blue())});
}

// ---- showing ----

void TFatForm::ShowAll() {
    if (!editor_) return;
    const FatControls& c = editor_->Controls();
    tube_size_->setText(ToQ(c.TubeSize));
    tube_size_->setCursorPosition(0);
    const double values[] = {c.FinHeight, c.FinnedLength, c.Rows, c.FinDensity, c.FinPitch, c.Circuits};
    for (int i = 0; i < kSpinCount; ++i) {
        TCustomFmtEdit* edit = Edit(EditOfSpin(static_cast<FatSpinControl>(i)));
        edit->SetValue(values[i]);
        edit->SetModified(false);
    }
    materials_[static_cast<int>(FatMaterialList::Tube)]->setCurrentIndex(c.TubeMaterial);
    materials_[static_cast<int>(FatMaterialList::Fin)]->setCurrentIndex(c.FinMaterial);
    materials_[static_cast<int>(FatMaterialList::Casing)]->setCurrentIndex(c.CasingMaterial);
    serp_->setText(ToQ(c.Serpentine));
    serp_->updateGeometry();
    ShowSummary();
    const FatSummary& s = editor_->Summary();
    if (!s.Caption.empty()) setWindowTitle(ToQ(s.Caption));
    status_->setText(ToQ(editor_->StatusText()));
}

void TFatForm::ShowSummary() {
    if (!editor_) return;
    summary_->setHtml(ToQ(editor_->SummaryHtml()));
}

// ---- changes ----

void TFatForm::EditLeft(FatEdit which) {
    TCustomFmtEdit* edit = Edit(which);
    if (!editor_ || closing_ || !edit->Modified()) return;
    edit->SetModified(false);
    const std::optional<double> value = ValueNumber(edit->GetValue());
    if (!value || !std::isfinite(*value)) return;  // a text that is no number changes nothing
    switch (which) {
    case FatEdit::DesignDuty:
        editor_->SetDesignDuty(*value);
        edit->SetValue(editor_->DesignDuty());
        return;
    case FatEdit::FinHeight: editor_->ChangeFinHeight(*value); break;
    case FatEdit::FinnedLength: editor_->ChangeFinnedLength(*value); break;
    case FatEdit::Rows: editor_->ChangeRows(*value); break;
    case FatEdit::FinDensity: editor_->ChangeFinDensity(*value); break;
    case FatEdit::FinPitch: editor_->ChangeFinPitch(*value); break;
    case FatEdit::Circuits: editor_->ChangeCircuits(*value); break;
    }
    ShowAll();
}

void TFatForm::CommitFocusedEdit() {
    QWidget* focused = focusWidget();
    for (int i = 0; i < kFatEditCount; ++i) {
        // A number outside the edit's limits is not taken (the edit says why).
        if (focused == edits_[i] && edits_[i]->Modified() && !edits_[i]->Validate())
            EditLeft(static_cast<FatEdit>(i));
    }
}

void TFatForm::Spun(FatSpinControl spin, SpinDirection dir) {
    if (!editor_) return;
    CommitFocusedEdit();
    if (kSpins[static_cast<int>(spin)].FocusesEdit) Edit(EditOfSpin(spin))->setFocus(Qt::OtherFocusReason);
    editor_->Spin(spin, dir);
    ShowAll();
}

void TFatForm::ChooseMaker() {
    if (!editor_) return;
    CommitFocusedEdit();
    if (maker_form_ == nullptr) maker_form_ = new TCoilMakerForm(CoilMakers(), this);
    maker_form_->SetModelRecord(editor_->ModelRecord());
    maker_form_->SetEditButtonVisible(options_.MakerEditButton);
    maker_form_->SetMakerListEnabled(options_.MakerListEnabled);
    if (maker_form_->exec() != QDialog::Accepted || !editor_) return;
    editor_->TakeMakerRecord(maker_form_->ModelRecord());
    ShowAll();
}

void TFatForm::OpenSettings() {
    if (!editor_) return;
    CommitFocusedEdit();
    settings_->Execute(editor_->Document());
    if (!editor_) return;
    editor_->AfterSettings();
    serp_->setText(ToQ(editor_->Controls().Serpentine));
}

}  // namespace ovrel::ui
