// The detailed method's settings dialog: every setting reaches its control and comes back,
// OK gives the edited settings and Cancel none, and each control is named and reached with Tab.
#include "ui/tools/method/MethodSettingsForm.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace ovrel::ui {
namespace {

using detailed::TBoiling;
using detailed::DetailedSettings;
using detailed::TFriction;
using detailed::TSaturation;

DetailedSettings NotTheDefaults() {
    DetailedSettings s;
    s.Segments = 37;
    s.Boiling = TBoiling::GungorWinterton;
    s.Friction = TFriction::LockhartMartinelli;
    s.Saturation = TSaturation::Fixed;
    s.Bends = false;
    return s;
}

TEST(MethodSettingsForm, EverySettingReachesItsControlAndComesBack) {
    TMethodSettingsForm form;
    EXPECT_EQ(form.Settings(), DetailedSettings{});
    for (const DetailedSettings& s : {NotTheDefaults(), DetailedSettings{}}) {
        form.SetSettings(s);
        EXPECT_EQ(form.Settings(), s);
    }
    form.SetSettings(NotTheDefaults());
    EXPECT_EQ(form.findChild<QComboBox*>("BoilingBox")->currentText(), "Gungor & Winterton");
    EXPECT_EQ(form.findChild<QComboBox*>("FrictionBox")->currentText(), "Lockhart\u2013Martinelli");
    EXPECT_EQ(form.findChild<QComboBox*>("SaturationBox")->currentText(),
              "Fixed at the evaporating temperature");
    // The spin box holds the segments to the method's range.
    QSpinBox* segments = form.findChild<QSpinBox*>("SegmentsSpin");
    segments->setValue(0);
    EXPECT_EQ(form.Settings().Segments, DetailedSettings::kMinSegments);
    segments->setValue(1000);
    EXPECT_EQ(form.Settings().Segments, DetailedSettings::kMaxSegments);
}

TEST(MethodSettingsForm, OkGivesTheEditedSettingsAndCancelNone) {
    for (const bool ok : {true, false}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        DetailedSettings s;
        QTimer::singleShot(0, [ok] {
            auto* form = qobject_cast<TMethodSettingsForm*>(QApplication::activeModalWidget());
            ASSERT_NE(form, nullptr);
            form->findChild<QSpinBox*>("SegmentsSpin")->setValue(20);
            form->findChild<QCheckBox*>("BendsCheck")->setChecked(false);
            form->findChild<QPushButton*>(ok ? "OkButton" : "CancelButton")->click();
        });
        EXPECT_EQ(TMethodSettingsForm::EditSettings(nullptr, s), ok);
        EXPECT_EQ(s.Segments, ok ? 20 : 10);
        EXPECT_EQ(s.Bends, !ok);
    }
}

TEST(MethodSettingsForm, EveryControlIsNamedAndReachedWithTab) {
    TMethodSettingsForm form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    const QList<QWidget*> controls = {form.findChild<QSpinBox*>("SegmentsSpin"),
                                      form.findChild<QComboBox*>("BoilingBox"),
                                      form.findChild<QComboBox*>("FrictionBox"),
                                      form.findChild<QComboBox*>("SaturationBox"),
                                      form.findChild<QCheckBox*>("BendsCheck"),
                                      form.findChild<QPushButton*>("OkButton"),
                                      form.findChild<QPushButton*>("CancelButton")};
    for (QWidget* c : controls) {
        ASSERT_NE(c, nullptr);
        EXPECT_FALSE(c->accessibleName().isEmpty()) << c->objectName().toStdString();
    }
    // Tab from the first control visits every other one.
    controls[0]->setFocus();
    QList<QWidget*> visited = {QApplication::focusWidget()};
    for (int i = 0; i < controls.size() + 2; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget();
    }
    for (QWidget* c : controls) EXPECT_TRUE(visited.contains(c)) << c->objectName().toStdString();
}

}  // namespace
}  // namespace ovrel::ui
