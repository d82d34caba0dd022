#include "ui/tools/pressure/AltBaromForm.h"

#include <QAbstractButton>
#include <QCursor>
#include <QEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <variant>

#include "core/units/UnitSelections.h"
#include "ui/grid/FmtEdit.h"
#include "ui/grid/QtText.h"
#include "ui/shell/WindowSettings.h"
#include "ui/tools/locations/SelectLocationForm.h"
#include "ui/tools/ToolWidgets.h"

namespace ovrel::ui {

namespace {

double NumberOf(const TFmtEdit& edit, double fallback) {
    const GridValue v = edit.GetValue();
    if (const double* d = std::get_if<double>(&v)) return *d;
    return fallback;
}

}  // namespace

TAltBaromForm::TAltBaromForm(QWidget* parent, const std::string& location_folder)
    : QDialog(parent), location_folder_(location_folder) {
    setObjectName(QStringLiteral("AltBaromForm"));
    setWindowTitle(ToQ(kBarometerCaption));

    accept_button_ = new QPushButton(tr("&Accept"), this);
    NameControl(accept_button_, "acceptButton", tr("Accept"));
    accept_button_->setToolTip(tr("Return pressure to calling program"));
    cancel_button_ = new QPushButton(tr("&Cancel"), this);
    NameControl(cancel_button_, "cancelButton", tr("Cancel"));
    for (QPushButton* b : {accept_button_, cancel_button_}) b->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(accept_button_);
    buttons->addWidget(cancel_button_);
    buttons->addStretch();

    pressure_edit_ = new TFmtEdit(this);
    NameControl(pressure_edit_, "edPa", tr("Pressure"));
    pressure_units_ = new TFmtEditLabel(this);
    NameControl(pressure_units_, "pressureUnits", tr("Pressure units"));
    pressure_edit_->SetUnitsType(utPressureBar);
    pressure_edit_->SetFormatStr(QStringLiteral("%0.3f"));
    pressure_edit_->SetFormatType(ft_Fixed);
    pressure_edit_->SetSigDigs(5);
    pressure_edit_->SetRange(kBaroPressureLow, kBaroPressureHigh);
    pressure_edit_->SetUnitsLabel(pressure_units_);

    altitude_edit_ = new TFmtEdit(this);
    NameControl(altitude_edit_, "edAlt", tr("Altitude"));
    altitude_units_ = new TFmtEditLabel(this);
    NameControl(altitude_units_, "altitudeUnits", tr("Altitude units"));
    altitude_edit_->SetUnitsType(utAltitude);
    altitude_edit_->SetFormatStr(QStringLiteral("%0.1f"));
    altitude_edit_->SetFormatType(ft_Fixed);
    altitude_edit_->SetSigDigs(5);
    altitude_edit_->SetRange(kBaroAltitudeLow, kBaroAltitudeHigh);
    altitude_edit_->SetUnitsLabel(altitude_units_);

    search_button_ = new QToolButton(this);
    NameControl(search_button_, "searchButton", tr("Search for Location"));
    search_button_->setToolTip(tr("Search for Location"));
    search_button_->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    search_button_->setText(tr("..."));

    auto* edits = new QGridLayout;
    auto* pressure_caption = new QLabel(tr("&Pressure"), this);
    pressure_caption->setBuddy(pressure_edit_);
    auto* altitude_caption = new QLabel(tr("A&ltitude"), this);
    altitude_caption->setBuddy(altitude_edit_);
    edits->addWidget(pressure_caption, 0, 0);
    edits->addWidget(pressure_edit_, 0, 1);
    edits->addWidget(pressure_units_, 0, 2);
    edits->addWidget(altitude_caption, 1, 0);
    edits->addWidget(altitude_edit_, 1, 1);
    edits->addWidget(altitude_units_, 1, 2);
    edits->addWidget(search_button_, 1, 3);
    edits->setColumnMinimumWidth(2, fontMetrics().horizontalAdvance(QStringLiteral("inHg  ")));

    status_ = new QLabel(this);
    NameControl(status_, "statusLine", tr("Status"));
    status_->setFrameShape(QFrame::StyledPanel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addLayout(edits);
    layout->addWidget(status_);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    status_->setMinimumWidth(fontMetrics().averageCharWidth() * 42);

    connect(accept_button_, &QPushButton::clicked, this, &TAltBaromForm::accept);
    connect(cancel_button_, &QPushButton::clicked, this, &TAltBaromForm::reject);
    connect(search_button_, &QToolButton::clicked, this, &TAltBaromForm::SearchLocation);
    connect(pressure_edit_, &QLineEdit::editingFinished, this, &TAltBaromForm::PressureLeft);
    connect(altitude_edit_, &QLineEdit::editingFinished, this, &TAltBaromForm::AltitudeLeft);
    SayEditLimitsInBoxes(*this);
    for (QWidget* w : std::initializer_list<QWidget*>{pressure_edit_, altitude_edit_,
                                                      search_button_, accept_button_,
                                                      cancel_button_})
        w->installEventFilter(this);

    const BarometerSettings saved = ReadBarometerSettings(Settings::Shared());
    // The edits show the session's units of the place's pressure and altitude; a unit picked
    // on a label is the pick of that quantity.
    pressure_edit_->SetUnitsValue(UnitSel("place/barom_pressure").Selected);
    altitude_edit_->SetUnitsValue(UnitSel("place/altitude").Selected);
    connect(pressure_edit_, &TCustomFmtEdit::UnitsEdited, this,
            [this] { PickUnit(UnitSel("place/barom_pressure"), pressure_edit_->UnitsValue()); });
    connect(altitude_edit_, &TCustomFmtEdit::UnitsEdited, this,
            [this] { PickUnit(UnitSel("place/altitude"), altitude_edit_->UnitsValue()); });
    baro_.SetLastLocation(saved.last_location);
    baro_.SetPressure(saved.pressure);
    ShowValues();
    // The stored altitude is shown as it was kept.
    altitude_edit_->SetValue(saved.altitude);
    altitude_shown_ = altitude_edit_->text();
    RestoreWindowPosition(*this, Settings::Shared(), false);
}

TAltBaromForm::~TAltBaromForm() {
    // The edits lose the focus while the window's children are destroyed: their handlers must
    // not run on the window that is no longer there.
    pressure_edit_->disconnect(this);
    altitude_edit_->disconnect(this);
}

bool TAltBaromForm::EditBarometer(QWidget* parent, double& kpa) {
    return EditBarometer(parent, kpa, QCursor::pos());
}

bool TAltBaromForm::EditBarometer(QWidget* parent, double& kpa, const QPoint& mouse) {
    TAltBaromForm form(parent);
    form.SetPressure(kpa);
    form.adjustSize();
    QScreen* screen = QGuiApplication::screenAt(mouse);
    if (screen == nullptr) screen = QGuiApplication::primaryScreen();
    const QRect area = screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 1280, 800);
    const QSize size = form.frameGeometry().size();
    const WindowPlacement p = PlaceAtMouse(mouse.x() - area.left(), mouse.y() - area.top(),
                                           size.width(), size.height(),
                                           {area.width(), area.height()});
    form.move(area.left() + p.Left, area.top() + p.Top);
    if (form.exec() != QDialog::Accepted) return false;
    kpa = form.Pressure();
    return true;
}

QString TAltBaromForm::Status() const { return status_->text(); }

void TAltBaromForm::SetPressure(double kpa) {
    baro_.SetPressure(kpa);
    ShowValues();
}

void TAltBaromForm::SetAltitude(double m) {
    baro_.SetAltitude(m);
    ShowValues();
}

void TAltBaromForm::ShowValues() {
    pressure_edit_->SetValue(baro_.Pressure());
    altitude_edit_->SetValue(baro_.Altitude());
    pressure_shown_ = pressure_edit_->text();
    altitude_shown_ = altitude_edit_->text();
}

void TAltBaromForm::ShowStatus() { status_->setText(ToQ(baro_.Status())); }

void TAltBaromForm::PressureLeft() {
    if (pressure_edit_->text() == pressure_shown_) return;
    if (pressure_edit_->Validate()) return;  // outside the limits: not taken (the edit says why)
    baro_.EditPressure(NumberOf(*pressure_edit_, baro_.Pressure()));
    ShowValues();
    ShowStatus();
}

void TAltBaromForm::AltitudeLeft() {
    if (altitude_edit_->text() == altitude_shown_) return;
    if (altitude_edit_->Validate()) return;  // outside the limits: not taken (the edit says why)
    baro_.EditAltitude(NumberOf(*altitude_edit_, baro_.Altitude()));
    ShowValues();
    ShowStatus();
}

TSelectLocationForm* TAltBaromForm::LocationForm() {
    if (location_form_ == nullptr) location_form_ = new TSelectLocationForm(this, location_folder_);
    return location_form_;
}

void TAltBaromForm::SearchLocation() {
    TSelectLocationForm* form = LocationForm();
    form->Preselect(ToQ(baro_.LastLocation()));
    if (form->exec() != QDialog::Accepted || form->Shown() == nullptr) return;
    baro_.PickPlace(FromQ(form->LocationText()), *form->Shown());
    ShowValues();
    ShowStatus();
}

void TAltBaromForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    baro_.Activate();
    ShowStatus();
    pressure_edit_->setFocus();
}

bool TAltBaromForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const bool next = key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Down;
        // Enter presses a focused button; elsewhere Enter and Down go on, Up goes back.
        if (auto* button = qobject_cast<QAbstractButton*>(watched);
            button != nullptr && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            button->click();
            return true;
        }
        if (next) {
            focusNextPrevChild(true);
            return true;
        }
        if (key == Qt::Key_Up) {
            focusNextPrevChild(false);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TAltBaromForm::accept() {
    // A pending text of the focused edit counts; one outside its limits keeps the window open.
    for (TCustomFmtEdit* edit : {pressure_edit_, altitude_edit_}) {
        if (edit->hasFocus() && edit->Refusal()) {
            edit->Validate();
            return;
        }
    }
    if (pressure_edit_->hasFocus()) PressureLeft();
    if (altitude_edit_->hasFocus()) AltitudeLeft();
    QDialog::accept();
}

void TAltBaromForm::done(int result) {
    Settings shared = Settings::Shared();
    SaveWindowPosition(*this, shared);
    BarometerSettings values;
    values.pressure_units = pressure_edit_->UnitsValue();
    values.altitude_units = altitude_edit_->UnitsValue();
    values.last_location = baro_.LastLocation();
    values.pressure = NumberOf(*pressure_edit_, baro_.Pressure());
    values.altitude = NumberOf(*altitude_edit_, baro_.Altitude());
    WriteBarometerSettings(shared, values);
    QDialog::done(result);
}

}  // namespace ovrel::ui
