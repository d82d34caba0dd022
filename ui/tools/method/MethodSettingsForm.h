#pragma once
// The property editor of the main window's "Calculation Method" row: the settings of the
// detailed tube-by-tube method (segments per tube, boiling correlation, two-phase friction,
// saturation temperature, return bends) in a small dialog.
//
//   DetailedSettings s = doc.DetailedSettings();
//   if (TMethodSettingsForm::EditSettings(this, s)) doc.SetDetailedSettings(s);

#include <QDialog>

#include <array>

#include "core/coil/detailed/DetailedSettings.h"

class QCheckBox;
class QComboBox;
class QSpinBox;

namespace ovrel::ui {

// The captions of the choices, by the settings' enum values.
inline constexpr std::array<const char*, 2> kBoilingCaptions = {"Shah", "Gungor & Winterton"};
inline constexpr std::array<const char*, 2> kFrictionCaptions = {"M\u00fcller-Steinhagen & Heck",
                                                                 "Lockhart\u2013Martinelli"};
inline constexpr std::array<const char*, 2> kSaturationCaptions = {
    "Follows the local pressure", "Fixed at the evaporating temperature"};

class TMethodSettingsForm : public QDialog {
    Q_OBJECT

public:
    explicit TMethodSettingsForm(QWidget* parent = nullptr);

    void SetSettings(const detailed::DetailedSettings& settings);
    detailed::DetailedSettings Settings() const;

    // Shows the dialog modally on `settings`; true with the accepted settings in `settings`,
    // false (and `settings` unchanged) after Cancel.
    static bool EditSettings(QWidget* parent, detailed::DetailedSettings& settings);

private:
    QSpinBox* segments_;
    QComboBox* boiling_;
    QComboBox* friction_;
    QComboBox* saturation_;
    QCheckBox* bends_;
};

}  // namespace ovrel::ui
