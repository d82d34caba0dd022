// The Design Settings window: its pages, the clamps of the edits as they are left, Restore
// Defaults, "More Information..." and what closing stores and applies.
#include "ui/tools/designsettings/CoilSettingsForm.h"

#include <QApplication>
#include <QCheckBox>
#include <QTabWidget>
#include <QTest>

#include <gmock/gmock.h>

#include <string>

#include "core/fluids/Psychro.h"
#include "io/Format.h"
#include "io/Settings.h"
#include "tests/ui/tools/ToolsFixture.h"
#include "ui/grid/FmtEdit.h"
#include "ui/shell/MessageBoxes.h"

namespace ovrel::ui {
namespace {

using test::ToolsTest;

class CoilSettingsFormTest : public ToolsTest {
protected:
    void SetUp() override {
        ToolsTest::SetUp();
        form = std::make_unique<TCoilSettingsForm>();
        form->SetHelpCall([this](QWidget*, std::string_view name) { help.emplace_back(name); });
        form->HandOver(*doc);
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
    // Types into an edit on its page and leaves it with Tab.
    void Type(TCustomFmtEdit* edit, const QString& text) {
        form->Pages()->setCurrentWidget(edit->parentWidget());
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Tab);
    }
    static Settings Store() { return Settings::Program(); }

    MessageScript script;
    std::unique_ptr<TCoilSettingsForm> form;
    std::vector<std::string> help;
};

TEST_F(CoilSettingsFormTest, FourPagesTheFirstShown) {
    QTabWidget* pages = form->Pages();
    ASSERT_EQ(pages->count(), 4);
    const char* titles[] = {"Auto Size", "Typical", "Circuits", "Factors"};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(pages->tabText(i), titles[i]);
    EXPECT_EQ(pages->currentIndex(), 0);
    // The first hand-over with nothing stored shows the coil's defaults.
    EXPECT_EQ(form->FieldEdit(DesignField::Aspect)->text(), "1.4");
    EXPECT_EQ(form->FieldEdit(DesignField::FaceVelocity)->text().toStdString(),
              FormatFixed(coil().DefaultDesignVf, 2));
    EXPECT_EQ(form->AirOnEdit()->text(), "24.0/16.0");
    EXPECT_EQ(form->FieldEdit(DesignField::FaceVelocity)->UnitsLabel()->text(), "m/s");
    EXPECT_TRUE(form->FoulingBox()->isChecked());
    QTest::mouseClick(form->findChild<QWidget*>("Label5"), Qt::LeftButton);
    EXPECT_EQ(help, std::vector<std::string>{"Coils.htm"});
}

TEST_F(CoilSettingsFormTest, EditsClampWhenLeftAndClosingApplies) {
    const double wb25 = SetState(coil().GetBarometer(), 25, 0.45, 3).wb;
    // A value outside the setting's range (the edit's range narrowed to the setting's own
    // limits) is not taken, and the edit says the limit; within it a value is rounded where
    // the setting is whole.
    const struct {
        TCustomFmtEdit* edit;
        const char* typed;
        std::string shown;
        const char* why = "";
    } cases[] = {
        {form->FieldEdit(DesignField::Aspect), "0.3", "0.3", "0.5 is the lower limit"},
        {form->FieldEdit(DesignField::Aspect), "7", "7", "5 is the upper limit"},
        {form->FieldEdit(DesignField::Aspect), "5", "5.0"},
        {form->FieldEdit(DesignField::FaceVelocity), "0.5", "0.5", "1 m/s is the lower limit"},
        {form->FieldEdit(DesignField::FaceVelocity), "3.25", "3.25"},
        {form->FieldEdit(DesignField::Rows), "4.6", "5.0"},
        {form->FieldEdit(DesignField::Rows), "2", "2", "3 is the lower limit"},
        {form->FieldEdit(DesignField::Fins), "9.5", "10.0000"},
        {form->FieldEdit(DesignField::FluidIn), "6.4", "6.0"},
        {form->AirOnEdit(), "25", "25.0/" + FormatFixed(wb25, 1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.edit->objectName().toStdString() + " " + c.typed);
        script.Clear();
        Type(c.edit, c.typed);
        QTest::qWait(10);
        EXPECT_EQ(c.edit->text().toStdString(), c.shown);
        EXPECT_EQ(script.Texts(), *c.why ? QStringList{c.why} : QStringList{});
        if (*c.why) {
            EXPECT_TRUE(c.edit->hasFocus());
            QTest::keyClick(c.edit, Qt::Key_Escape);
        }
    }
    // Closing stores what the edits show and applies the design values to the coil.
    QTest::mouseClick(form->findChild<QWidget*>("CloseButton"), Qt::LeftButton);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(coil().DesignAspect, 5);
    EXPECT_EQ(coil().DesignVf, 3.25);
    EXPECT_EQ(coil().DesignRows, 5);
    EXPECT_EQ(coil().DesignFins, 10);
    Settings store = Store();
    EXPECT_EQ(store.ReadFloat(kDesignSettingsSection, "DesignFluidIn", 0), 6);
    EXPECT_EQ(store.ReadString(kDesignSettingsSection, "DesignAirOn", ""), "25.0/" + FormatFixed(wb25, 1));
}

TEST_F(CoilSettingsFormTest, RestoreDefaultsThenCloseStoresTheDefaults) {
    Type(form->FieldEdit(DesignField::Aspect), "3");
    Type(form->FieldEdit(DesignField::Rows), "6");
    form->Pages()->setCurrentIndex(3);
    QTest::mouseClick(form->FoulingBox(), Qt::LeftButton);
    EXPECT_FALSE(form->Values().UseFouling);
    QTest::mouseClick(form->findChild<QWidget*>("ResetAuto"), Qt::LeftButton);
    EXPECT_EQ(form->FieldEdit(DesignField::Aspect)->text(), "1.4");
    EXPECT_EQ(form->FieldEdit(DesignField::Rows)->text(), "4.0");
    EXPECT_TRUE(form->FoulingBox()->isChecked());  // the coil's present value
    EXPECT_FALSE(Store().ValueExists(kDesignSettingsSection, "DesignAspect"));  // nothing yet
    // The window has no cancel: Escape closes it and keeps what it shows.
    QTest::keyClick(form->Pages(), Qt::Key_Escape);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(Store().ReadFloat(kDesignSettingsSection, "DesignAspect", 0), 1.4);
    EXPECT_EQ(coil().DesignAspect, 1.4);
    EXPECT_EQ(coil().DesignRows, 4);
    // The next hand-over applies the stored values over another coil's.
    coil().DesignRows = 6;
    form->HandOver(*doc);
    EXPECT_EQ(coil().DesignRows, 4);
}

}  // namespace
}  // namespace ovrel::ui
