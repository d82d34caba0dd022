#include "ui/tools/method/MethodSettingsForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace ovrel::ui {

namespace {

template <std::size_t N>
QComboBox* ChoiceBox(QWidget* parent, const char* name, const char* accessible,
                     const std::array<const char*, N>& captions) {
    auto* box = new QComboBox(parent);
    box->setObjectName(QString::fromUtf8(name));
    box->setAccessibleName(QString::fromUtf8(accessible));
    for (const char* c : captions) box->addItem(QString::fromUtf8(c));
    return box;
}

}  // namespace

TMethodSettingsForm::TMethodSettingsForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("MethodSettingsForm"));
    setWindowTitle(QStringLiteral("Detailed Method Settings"));
    setAccessibleName(windowTitle());

    segments_ = new QSpinBox(this);
    segments_->setObjectName(QStringLiteral("SegmentsSpin"));
    segments_->setAccessibleName(QStringLiteral("Segments per tube"));
    segments_->setRange(detailed::DetailedSettings::kMinSegments,
                        detailed::DetailedSettings::kMaxSegments);
    boiling_ = ChoiceBox(this, "BoilingBox", "Boiling correlation", kBoilingCaptions);
    friction_ = ChoiceBox(this, "FrictionBox", "Two-phase friction", kFrictionCaptions);
    saturation_ = ChoiceBox(this, "SaturationBox", "Saturation temperature", kSaturationCaptions);
    bends_ = new QCheckBox(QStringLiteral("&Return bends' pressure drop"), this);
    bends_->setObjectName(QStringLiteral("BendsCheck"));
    bends_->setAccessibleName(QStringLiteral("Return bends"));

    auto* form = new QFormLayout;
    form->setObjectName(QStringLiteral("MethodSettingsLayout"));
    form->addRow(QStringLiteral("&Segments per tube:"), segments_);
    form->addRow(QStringLiteral("&Boiling:"), boiling_);
    form->addRow(QStringLiteral("Two-phase &friction:"), friction_);
    form->addRow(QStringLiteral("Sa&turation temperature:"), saturation_);
    form->addRow(QString(), bends_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("MethodSettingsButtons"));
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("OkButton"));
    buttons->button(QDialogButtonBox::Ok)->setAccessibleName(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("CancelButton"));
    buttons->button(QDialogButtonBox::Cancel)->setAccessibleName(QStringLiteral("Cancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    setTabOrder(segments_, boiling_);
    setTabOrder(boiling_, friction_);
    setTabOrder(friction_, saturation_);
    setTabOrder(saturation_, bends_);
    SetSettings({});
}

void TMethodSettingsForm::SetSettings(const detailed::DetailedSettings& s) {
    segments_->setValue(s.Segments);
    boiling_->setCurrentIndex(static_cast<int>(s.Boiling));
    friction_->setCurrentIndex(static_cast<int>(s.Friction));
    saturation_->setCurrentIndex(static_cast<int>(s.Saturation));
    bends_->setChecked(s.Bends);
}

detailed::DetailedSettings TMethodSettingsForm::Settings() const {
    detailed::DetailedSettings s;
    s.Segments = segments_->value();
    s.Boiling = static_cast<detailed::TBoiling>(boiling_->currentIndex());
    s.Friction = static_cast<detailed::TFriction>(friction_->currentIndex());
    s.Saturation = static_cast<detailed::TSaturation>(saturation_->currentIndex());
    s.Bends = bends_->isChecked();
    return s;
}

bool TMethodSettingsForm::EditSettings(QWidget* parent, detailed::DetailedSettings& settings) {
    TMethodSettingsForm form(parent);
    form.SetSettings(settings);
    if (form.exec() != QDialog::Accepted) return false;
    settings = form.Settings();
    return true;
}

}  // namespace ovrel::ui
