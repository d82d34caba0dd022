#pragma once
// The pressure and altitude calculator: the barometric pressure of a site from its altitude
// and back, with the altitude of a place picked in the location window. It is the property
// editor of the main window's Barometer row:
//
//   double kpa = row_value;
//   if (TAltBaromForm::EditBarometer(this, kpa)) row_value = kpa;

#include <QDialog>
#include <QPointer>

#include <string>

#include "core/fluids/Barometer.h"

class QLabel;
class QPushButton;
class QToolButton;

namespace ovrel::ui {

class TFmtEdit;
class TFmtEditLabel;
class TSelectLocationForm;

class TAltBaromForm : public QDialog {
    Q_OBJECT

public:
    // The location window's database in `location_folder` (the user's or the shared one by
    // default).
    explicit TAltBaromForm(QWidget* parent = nullptr,
                           const std::string& location_folder = LocationFolder());
    ~TAltBaromForm() override;

    // Shows the calculator at a screen point (the mouse), modally, from a pressure (kPa);
    // true with the accepted pressure in `kpa`, false (and `kpa` unchanged) after Cancel.
    static bool EditBarometer(QWidget* parent, double& kpa, const QPoint& at);
    static bool EditBarometer(QWidget* parent, double& kpa);

    void SetPressure(double kpa);
    void SetAltitude(double m);
    double Pressure() const { return baro_.Pressure(); }
    double Altitude() const { return baro_.Altitude(); }
    QString Status() const;
    const TBarometer& Barometer() const { return baro_; }

    // Opens the location window on the last location; a place accepted there sets the
    // altitude.
    void SearchLocation();
    // The location window (made on first use).
    TSelectLocationForm* LocationForm();

    TFmtEdit* PressureEdit() const { return pressure_edit_; }
    TFmtEdit* AltitudeEdit() const { return altitude_edit_; }
    QToolButton* SearchButton() const { return search_button_; }

public slots:
    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowValues();
    void ShowStatus();
    void PressureLeft();
    void AltitudeLeft();

    TBarometer baro_;
    std::string location_folder_;
    QPointer<TSelectLocationForm> location_form_;
    TFmtEdit* pressure_edit_;
    TFmtEdit* altitude_edit_;
    TFmtEditLabel* pressure_units_;
    TFmtEditLabel* altitude_units_;
    QToolButton* search_button_;
    QPushButton* accept_button_;
    QPushButton* cancel_button_;
    QLabel* status_;
    QString pressure_shown_;
    QString altitude_shown_;
};

}  // namespace ovrel::ui
