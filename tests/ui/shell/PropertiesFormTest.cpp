// The file properties dialog over the document's file properties.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "io/Settings.h"
#include "tests/ui/shell/OwnSettings.h"
#include "ui/shell/PropertiesForm.h"

namespace ovrel::ui {
namespace {

TFileProps Sample() {
    TFileProps p;
    p.ProjectName = "Hospital wing";
    p.ProjectNumber = "P-0917";
    p.Description = {"AHU 3, cooling coil", "second line"};
    p.Author = "J. Engineer";
    p.Company = "Coil & Co";
    p.Date = CivilDate{2026, 12, 9};
    return p;
}

QPushButton* ButtonOf(TPropertiesForm& form, QDialogButtonBox::StandardButton which) {
    return form.findChild<QDialogButtonBox*>("Buttons")->button(which);
}

using PropertiesFormTest = test::OwnSettingsTest;

TEST_F(PropertiesFormTest, PagesShowAndGiveBackEveryValue) {
    TPropertiesForm form;
    ASSERT_EQ(form.Pages()->count(), 3);
    EXPECT_EQ(form.Pages()->tabText(0), "&Project");
    EXPECT_EQ(form.Pages()->tabText(1), "&User");
    EXPECT_EQ(form.Pages()->tabText(2), "&General");
    form.SetProps(Sample(), QStringLiteral("/data/wing.dqx"));
    EXPECT_EQ(form.DescriptionEdit()->toPlainText(), "AHU 3, cooling coil\nsecond line");
    EXPECT_EQ(form.DateEdit()->date(), QDate(2026, 12, 9));
    EXPECT_EQ(form.Props(), Sample());
}

TEST_F(PropertiesFormTest, TypedValuesAreTakenOnOkOnly) {
    TPropertiesForm form;
    form.SetProps(Sample());
    form.show();
    form.AuthorEdit()->clear();
    QTest::keyClicks(form.AuthorEdit(), "A. Other");
    form.DescriptionEdit()->clear();
    QTest::keyClicks(form.DescriptionEdit(), "one");
    QTest::keyClick(form.DescriptionEdit(), Qt::Key_Return);
    QTest::keyClicks(form.DescriptionEdit(), "two");
    TFileProps expected = Sample();
    expected.Author = "A. Other";
    expected.Description = {"one", "two"};
    EXPECT_EQ(form.Props(), expected);

    QTest::mouseClick(ButtonOf(form, QDialogButtonBox::Cancel), Qt::LeftButton);
    EXPECT_EQ(form.result(), QDialog::Rejected);
    // Nothing became a default.
    EXPECT_FALSE(Settings::Program().SectionExists("File Properties"));
}

TEST_F(PropertiesFormTest, OkWithTheDefaultsBoxStoresTheDefaultsOfNewDocuments) {
    TPropertiesForm form;
    form.SetProps(Sample());
    form.show();
    form.DefaultsBox()->setChecked(true);
    QTest::mouseClick(ButtonOf(form, QDialogButtonBox::Ok), Qt::LeftButton);
    EXPECT_EQ(form.result(), QDialog::Accepted);
    TFileProps fresh;
    fresh.LoadDefaults(Settings::Program());
    EXPECT_EQ(fresh.ProjectName, "Hospital wing");
    EXPECT_EQ(fresh.ProjectNumber, "P-0917");
    EXPECT_EQ(fresh.Author, "J. Engineer");
    EXPECT_EQ(fresh.Company, "Coil & Co");
    // Its place is kept too (not its size).
    EXPECT_TRUE(Settings::Program().ValueExists("PropertiesForm", "Left"));
}

}  // namespace
}  // namespace ovrel::ui
