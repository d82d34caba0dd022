#include "ui/tools/designsettings/CoilSettingsForm.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cmath>
#include <exception>

#include "core/coil/CoilDocument.h"
#include "core/units/UnitSelections.h"
#include "io/Error.h"
#include "io/Settings.h"
#include "ui/grid/FmtEdit.h"
#include "ui/grid/QtText.h"
#include "ui/shell/Help.h"
#include "ui/shell/MessageBoxes.h"
#include "ui/shell/WindowSettings.h"
#include "ui/tools/ToolWidgets.h"

namespace ovrel::ui {
namespace {

constexpr int kSignificantDigits = 5;
constexpr const char* kAirOnFormat = "%0.1f/%0.1f";

struct FieldControl {
    DesignField Field;
    const char* Name;      // the edit's objectName
    const char* UnitText;  // the caption after an edit without a unit type
};
constexpr FieldControl kFieldControls[] = {
    {DesignField::Aspect, "AspectEdit", "L/H"},   {DesignField::FaceVelocity, "VfEdit", ""},
    {DesignField::FluidIn, "FluidInEdit", ""},    {DesignField::Rows, "RowsEdit", ""},
    {DesignField::Fins, "FinsEdit", ""},
};

// The unit selection whose display unit an edit of the type shows.
const char* SelectionOf(TUnitsType type) {
    switch (type) {
    case utVelocity: return "air/v";
    case utTemperature: return "air/t";
    case utFinDensity: return "fat/fin_spacing";
    default: return nullptr;
    }
}

TCustomFmtEdit* MakeEdit(QWidget* parent, const char* name, const QString& caption, TUnitsType units,
                         const char* format, double lo, double hi) {
    auto* edit = new TFmtEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setAccessibleName(caption);
    edit->SetFormatStr(QString::fromLatin1(format));
    edit->SetFormatType(ft_Fixed);
    edit->SetSigDigs(kSignificantDigits);
    if (!std::isnan(lo)) edit->SetRange(lo, hi);
    edit->SetUnitsType(units);
    edit->setAlignment(Qt::AlignRight);
    return edit;
}

// One row of a page: the caption, the edit and its unit (a units label for an edit with a
// unit type, else the plain text).
void AddRow(QGridLayout& grid, TCustomFmtEdit* edit, const QString& caption, const char* unit_text) {
    const int row = grid.rowCount();
    auto* label = new QLabel(caption);
    label->setBuddy(edit);
    grid.addWidget(label, row, 0);
    grid.addWidget(edit, row, 1);
    if (edit->UnitsType() != utNone) {
        auto* units = new TFmtEditLabel;
        units->setObjectName(edit->objectName() + QStringLiteral("Units"));
        edit->SetUnitsLabel(units);
        grid.addWidget(units, row, 2);
    } else if (*unit_text != '\0') {
        grid.addWidget(new QLabel(QString::fromLatin1(unit_text)), row, 2);
    }
}

QWidget* MakePage(QTabWidget& pages, const char* name, const QString& caption, QGridLayout*& grid) {
    auto* page = new QWidget;
    page->setObjectName(QString::fromLatin1(name));
    grid = new QGridLayout(page);
    grid->setColumnStretch(1, 1);
    pages.addTab(page, caption);
    return page;
}

}  // namespace

TCoilSettingsForm::TCoilSettingsForm(QWidget* parent)
    : QDialog(parent), help_([](QWidget* p, std::string_view name) { OpenHelp(p, name); }) {
    setObjectName(QString::fromLatin1(kDesignSettingsSection.data(),
                                      static_cast<qsizetype>(kDesignSettingsSection.size())));
    setWindowTitle(tr("Design Settings"));
    setAccessibleName(windowTitle());

    reset_ = new TLinkButton(tr("Restore &Defaults"), tr("The coil's default design values"), this);
    reset_->setObjectName(QStringLiteral("ResetAuto"));
    connect(reset_, &QPushButton::clicked, this, &TCoilSettingsForm::RestoreDefaults);

    pages_ = new QTabWidget(this);
    pages_->setObjectName(QStringLiteral("PageControl1"));
    pages_->setAccessibleName(tr("Design settings pages"));
    pages_->setUsesScrollButtons(false);  // the window is as wide as the four tabs

    auto edit_of = [this](DesignField field) {
        const DesignFieldDef& def = DesignFieldOf(field);
        const FieldControl& c = kFieldControls[static_cast<int>(field)];
        const DesignFieldRange range = TypedRangeOf(field);
        TCustomFmtEdit* edit = MakeEdit(this, c.Name, tr(def.Caption), def.Units, def.Format,
                                        range.Lo, range.Hi);
        edits_[static_cast<int>(field)] = edit;
        connect(edit, &TCustomFmtEdit::Left, this, [this, field] { FieldLeft(field); });
        return edit;
    };
    auto add = [&](QGridLayout& grid, DesignField field) {
        TCustomFmtEdit* edit = edit_of(field);
        AddRow(grid, edit, tr(DesignFieldOf(field).Caption),
               kFieldControls[static_cast<int>(field)].UnitText);
    };

    QGridLayout* grid = nullptr;
    MakePage(*pages_, "AutoSizePage", tr("Auto Size"), grid);
    add(*grid, DesignField::Aspect);
    add(*grid, DesignField::FaceVelocity);
    grid->setRowStretch(grid->rowCount(), 1);

    MakePage(*pages_, "TypicalPage", tr("Typical"), grid);
    air_on_ = MakeEdit(this, "AirOnEdit", tr("Inlet Air Temp"), utTemperature, kAirOnFormat, NAN, NAN);
    air_on_->setToolTip(tr("Dry bulb/wet bulb, or a dry bulb alone at 45 % relative humidity"));
    connect(air_on_, &TCustomFmtEdit::Left, this, &TCoilSettingsForm::AirOnLeft);
    AddRow(*grid, air_on_, tr("Inlet Air Temp"), "");
    add(*grid, DesignField::FluidIn);
    add(*grid, DesignField::Rows);
    add(*grid, DesignField::Fins);
    grid->setRowStretch(grid->rowCount(), 1);

    MakePage(*pages_, "CircuitsPage", tr("Circuits"), grid);
    auto* circuits_text = new QLabel(
        tr("How many circuits a coil needs, and how the tubes are linked, is described in the help."));
    circuits_text->setWordWrap(true);
    grid->addWidget(circuits_text, 0, 0);
    more_info_ = new TLinkButton(tr("&More Information..."), tr("Open the help on coils"), this);
    more_info_->setObjectName(QStringLiteral("Label5"));
    connect(more_info_, &QPushButton::clicked, this, [this] { if (help_) help_(this, kCoilsHelp); });
    grid->addWidget(more_info_, 1, 0, Qt::AlignLeft);
    grid->setRowStretch(2, 1);

    MakePage(*pages_, "FactorsPage", tr("Factors"), grid);
    fouling_ = new QCheckBox(tr("Include &fouling factors"));
    fouling_->setObjectName(QStringLiteral("cbUseFouling"));
    fouling_->setAccessibleName(tr("Include fouling factors"));
    connect(fouling_, &QCheckBox::toggled, this, [this](bool on) { values_.UseFouling = on; });
    grid->addWidget(fouling_, 0, 0);
    grid->setRowStretch(1, 1);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->setObjectName(QStringLiteral("Buttons"));
    buttons->button(QDialogButtonBox::Close)->setObjectName(QStringLiteral("CloseButton"));
    buttons->button(QDialogButtonBox::Close)->setAutoDefault(false);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(reset_, 0, Qt::AlignLeft);
    layout->addWidget(pages_, 1);
    layout->addWidget(buttons);

    InstallToolKeys(*this);
    pages_->setCurrentIndex(0);
    ShowValues();
    resize(sizeHint());
}

TCoilSettingsForm::~TCoilSettingsForm() {
    // The dialog hides itself as it goes, which takes the focus from an edit: nothing is taken
    // from the edits any more.
    for (TCustomFmtEdit* edit : findChildren<TCustomFmtEdit*>()) edit->disconnect(this);
}

TCustomFmtEdit* TCoilSettingsForm::FieldEdit(DesignField field) const {
    return edits_[static_cast<int>(field)];
}

void TCoilSettingsForm::HandOver(TCoilDocument& doc) {
    doc_ = &doc;
    RestoreWindowPosition(*this, Settings::Program(), false);
    // The edits show the display units the program has chosen.
    for (TCustomFmtEdit* edit : edits_) {
        if (const char* sel = SelectionOf(edit->UnitsType())) edit->SetUnitsValue(UnitSel(sel).Selected);
    }
    air_on_->SetUnitsValue(UnitSel("air/t").Selected);
    values_ = HandOverDesignSettings(Settings::Program(), doc);
    ShowValues();
}

void TCoilSettingsForm::Execute(TCoilDocument& doc) {
    HandOver(doc);
    exec();
}

void TCoilSettingsForm::ShowValues() {
    const double numbers[] = {values_.Aspect, values_.FaceVelocity, values_.FluidIn, values_.Rows,
                              values_.Fins};
    for (int i = 0; i < 5; ++i) {
        edits_[i]->SetValue(numbers[i]);
        edits_[i]->SetModified(false);
    }
    air_on_->SetValue(values_.AirOn);
    air_on_->SetModified(false);
    fouling_->setChecked(values_.UseFouling);
}

void TCoilSettingsForm::RestoreDefaults() {
    if (doc_ == nullptr) return;
    values_ = DesignDefaults(doc_->Coil());
    ShowValues();
}

void TCoilSettingsForm::FieldLeft(DesignField field) {
    TCustomFmtEdit* edit = FieldEdit(field);
    const std::optional<double> typed = ValueNumber(edit->GetValue());
    edit->SetModified(false);
    double* slot = nullptr;
    switch (field) {
    case DesignField::Aspect: slot = &values_.Aspect; break;
    case DesignField::FaceVelocity: slot = &values_.FaceVelocity; break;
    case DesignField::FluidIn: slot = &values_.FluidIn; break;
    case DesignField::Rows: slot = &values_.Rows; break;
    case DesignField::Fins: slot = &values_.Fins; break;
    }
    // A text that does not read as a number gets the value back it had.
    if (typed && std::isfinite(*typed)) *slot = DesignFieldValue(field, *typed);
    edit->SetValue(*slot);
}

void TCoilSettingsForm::AirOnLeft() {
    const bool typed = air_on_->Modified();
    air_on_->SetModified(false);
    const double pa = doc_ != nullptr ? doc_->Coil().GetBarometer() : 101.325;
    try {
        values_.AirOn = NormalisedAirOn(ValueText(air_on_->GetValue()), pa);
    } catch (const std::exception& e) {
        air_on_->SetValue(values_.AirOn);
        if (typed) MessageBoxes::Warn(this, QString::fromUtf8(e.what()));
        return;
    }
    air_on_->SetValue(values_.AirOn);
}

void TCoilSettingsForm::CommitFocusedEdit() {
    QWidget* focused = focusWidget();
    for (int i = 0; i < 5; ++i) {
        // A number outside the edit's limits is not taken (the edit says why).
        if (focused == edits_[i] && edits_[i]->Modified() && !edits_[i]->Validate())
            FieldLeft(static_cast<DesignField>(i));
    }
    if (focused == air_on_ && air_on_->Modified() && !air_on_->Validate()) AirOnLeft();
}

void TCoilSettingsForm::done(int result) {
    CommitFocusedEdit();
    Settings store = Settings::Program();
    try {
        SaveWindowPosition(*this, store);
        if (doc_ != nullptr) CloseDesignSettings(store, *doc_, values_);
    } catch (const Error& e) {
        MessageBoxes::Error(this, tr("The design settings could not be stored: %1").arg(ToQ(e.what())));
        if (doc_ != nullptr) ApplyDesignSettings(*doc_, values_);
    }
    // The window keeps no document between uses.
    doc_ = nullptr;
    QDialog::done(result);
}

}  // namespace ovrel::ui
