// The pressure and altitude calculator and the location window on a small database of their
// own: the edits converting each other, the status texts, the lists by region and by country,
// Preselect, the search field and a missing database.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <gmock/gmock.h>

#include "core/fluids/Psychro.h"
#include "io/LocationTable.h"
#include "tests/ui/shell/OwnSettings.h"
#include "ui/grid/FmtEdit.h"
#include "ui/shell/MessageBoxes.h"
#include "ui/tools/pressure/AltBaromForm.h"
#include "ui/tools/locations/SelectLocationForm.h"

namespace ovrel::ui {
namespace {

using ::testing::ElementsAre;

LocationEntry Entry(const char* country, const char* region, const char* place, float alt,
                    float db, float wb) {
    LocationEntry e;
    e.country = country;
    e.region = region;
    e.record.place = place;
    e.record.latitude = -12.25f;
    e.record.longitude = 45.5f;
    e.record.time_zone = -5.0f;
    e.record.altitude = alt;
    e.record.cool_db = db;
    e.record.cool_wb = wb;
    return e;
}

class LocationToolsTest : public test::OwnSettingsTest {
protected:
    void SetUp() override {
        OwnSettingsTest::SetUp();
        WriteLocationDatabase(folder(), {Entry("Alpha", "North", "Zeta", 1609.0f, 32.5f, 23.1f),
                                         Entry("Alpha", "South", "Mid", 10.0f, 30.0f, 20.0f),
                                         Entry("Alpha", "South", "Harbour", 2.0f, 31.0f, 24.0f),
                                         Entry("Beta", "", "Beta City", 500.0f, 28.0f, 19.0f)});
    }
    std::string folder() const { return (Dir().path() / "db").string() + "/"; }
    static QStringList Items(const QComboBox* box) {
        QStringList items;
        for (int i = 0; i < box->count(); ++i) items << box->itemText(i);
        return items;
    }
    static QStringList Items(const QListWidget* list) {
        QStringList items;
        for (int i = 0; i < list->count(); ++i) items << list->item(i)->text();
        return items;
    }
    static void Pick(QComboBox* box, const QString& text) {
        box->setCurrentIndex(box->findText(text));
        emit box->activated(box->currentIndex());
    }
};

TEST_F(LocationToolsTest, RegionsByKeyZeroAndCountriesInTheCombinedDatabase) {
    TSelectLocationForm form(nullptr, folder());
    form.Activate();
    EXPECT_EQ(Items(form.DatabaseList()), QStringList({"+All", "Alpha", "Beta"}));

    // A region key 0 lists every place of the database.
    Pick(form.DatabaseList(), "Alpha");
    EXPECT_EQ(form.RegionList()->currentText(), "+All");
    EXPECT_EQ(Items(form.PlaceList()), QStringList({"Harbour", "Mid", "Zeta"}));
    Pick(form.RegionList(), "South");
    EXPECT_EQ(Items(form.PlaceList()), QStringList({"Harbour", "Mid"}));

    // "+All" by country: only that country's places; a place without a region is named by its
    // country.
    Pick(form.DatabaseList(), "+All");
    Pick(form.RegionList(), "Beta");
    ASSERT_EQ(Items(form.PlaceList()), QStringList({"Beta City"}));
    EXPECT_EQ(form.LocationPanel()->text(), "Beta City, Beta");
    EXPECT_EQ(form.RecordPanel()->text(), "Record 1 of 1");  // the row of the list, not of the file
    EXPECT_EQ(form.Details()->item(0, 1)->text(), "12.25S");
    EXPECT_EQ(form.Details()->item(1, 1)->text(), "45.50E");
    EXPECT_EQ(form.Details()->item(2, 1)->text(), "5W");
    EXPECT_EQ(form.Details()->item(3, 0)->text(), "Altitude");
}

TEST_F(LocationToolsTest, PreselectAndTheSearchField) {
    {
        TSelectLocationForm form(nullptr, folder());
        form.Activate();
        Pick(form.DatabaseList(), "Alpha");
        form.reject();  // saves the database
    }
    TSelectLocationForm form(nullptr, folder());
    form.Preselect(" Mid, South ");
    form.Activate();
    EXPECT_EQ(form.DatabaseList()->currentText(), "Alpha");
    EXPECT_EQ(form.RegionList()->currentText(), "South");
    EXPECT_EQ(form.PlaceList()->currentItem()->text(), "Mid");
    EXPECT_EQ(form.LocationText(), "Mid, South");

    // The search across every database of "+All", as the name is typed.
    Pick(form.DatabaseList(), "+All");
    Pick(form.RegionList(), "+All");
    QTest::keyClicks(form.SearchField(), "ta");
    EXPECT_EQ(Items(form.PlaceList()), QStringList({"Beta City", "Zeta"}));
    QTest::keyClicks(form.SearchField(), " c");
    ASSERT_EQ(Items(form.PlaceList()), QStringList({"Beta City"}));
    EXPECT_EQ(form.LocationPanel()->text(), "Beta City, Beta");
    form.SearchField()->clear();
    EXPECT_EQ(form.PlaceList()->count(), 4);
}

TEST_F(LocationToolsTest, AMissingDatabaseIsNamedAndTheListsStay) {
    std::filesystem::remove(folder() + "Beta.wdb");
    MessageScript script;
    TSelectLocationForm form(nullptr, folder());
    form.Activate();
    Pick(form.DatabaseList(), "Alpha");
    Pick(form.DatabaseList(), "Beta");
    ASSERT_EQ(script.Texts().size(), 1);
    EXPECT_EQ(script.Texts()[0].toStdString(), MissingDatabaseMessage("Beta"));
    EXPECT_EQ(form.DatabaseList()->currentText(), "Alpha");
    EXPECT_EQ(form.PlaceList()->count(), 3);
}

// Types a text into an edit and leaves it with Tab.
void TypeAndLeave(TFmtEdit* edit, const QString& text) {
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Tab);
}

TEST_F(LocationToolsTest, TheCalculatorsEditsConvertEachOther) {
    TAltBaromForm form(nullptr, folder());
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    EXPECT_EQ(form.Status(), "Ready...");

    form.SetPressure(95.0);
    EXPECT_EQ(form.PressureEdit()->text(), "95.000");
    EXPECT_EQ(form.AltitudeEdit()->text(), QString::number(Altitude(95.0), 'f', 1));

    TypeAndLeave(form.AltitudeEdit(), "0");
    EXPECT_EQ(form.Status(), "Altitude modified by user");
    EXPECT_EQ(form.PressureEdit()->text(), QString::number(AtmPressure(0.0), 'f', 3));

    TypeAndLeave(form.PressureEdit(), "90");
    EXPECT_EQ(form.Status(), "Pressure modified by user");
    const QString altitude = QString::number(Altitude(90.0), 'f', 1);
    EXPECT_EQ(form.AltitudeEdit()->text(), altitude);
    // Leaving the altitude unchanged keeps it.
    form.AltitudeEdit()->setFocus();
    QTest::keyClick(form.AltitudeEdit(), Qt::Key_Tab);
    EXPECT_EQ(form.AltitudeEdit()->text(), altitude);
    EXPECT_EQ(form.Status(), "Pressure modified by user");

    // A value beyond the range is not taken: the edit says the limit and keeps the typed text
    // and the focus; Accept keeps the window open; Esc brings the value back.
    {
        MessageScript script;
        TypeAndLeave(form.PressureEdit(), "150");
        QTest::qWait(10);
        EXPECT_EQ(script.Texts(), QStringList{"120 kPa is the upper limit"});
        EXPECT_TRUE(form.PressureEdit()->hasFocus());
        EXPECT_EQ(form.PressureEdit()->text(), "150");
        EXPECT_DOUBLE_EQ(form.Pressure(), 90.0);
        form.accept();
        EXPECT_EQ(script.Texts().size(), 2);
        EXPECT_TRUE(form.isVisible());
        EXPECT_DOUBLE_EQ(form.Pressure(), 90.0);
        QTest::keyClick(form.PressureEdit(), Qt::Key_Escape);
        EXPECT_EQ(form.PressureEdit()->text(), "90.000");
    }

    // Down and Enter go on to the next control, Up back; Enter on a button presses it.
    form.PressureEdit()->setFocus();
    QTest::keyClick(form.PressureEdit(), Qt::Key_Down);
    EXPECT_TRUE(form.AltitudeEdit()->hasFocus());
    QTest::keyClick(form.AltitudeEdit(), Qt::Key_Up);
    EXPECT_TRUE(form.PressureEdit()->hasFocus());
    QTest::keyClick(form.PressureEdit(), Qt::Key_Return);
    EXPECT_TRUE(form.AltitudeEdit()->hasFocus());
    EXPECT_TRUE(form.isVisible());

    // Accept takes the pending text of the focused edit.
    form.PressureEdit()->setFocus();
    form.PressureEdit()->selectAll();
    QTest::keyClicks(form.PressureEdit(), "100");
    form.accept();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_DOUBLE_EQ(form.Pressure(), 100.0);

    // The values come back from the shared settings.
    TAltBaromForm again(nullptr, folder());
    EXPECT_EQ(again.PressureEdit()->text(), "100.000");
}

TEST_F(LocationToolsTest, TheCalculatorIsDestroyedWithATextTypedInItsEdit) {
    // The edit's focus-out comes while the window's children are destroyed; no handler of the
    // window may run then (the sanitizer build sees it).
    for (const char* typed : {"100", "150"}) {
        auto form = std::make_unique<TAltBaromForm>(nullptr, folder());
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        form->PressureEdit()->setFocus();
        form->PressureEdit()->selectAll();
        QTest::keyClicks(form->PressureEdit(), typed);
        MessageScript script;
        form.reset();
    }
}

TEST_F(LocationToolsTest, TheCalculatorSaysTheLimitInTheUnitItShows) {
    constexpr int kPsi = 1, kInchHg = 4, kFeet = 1;
    TAltBaromForm form(nullptr, folder());
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    form.SetPressure(95.0);
    const struct {
        TFmtEdit* edit;
        int unit;
        const char* typed;
        const char* why;
    } cases[] = {
        {form.PressureEdit(), 0, "150", "120 kPa is the upper limit"},
        {form.PressureEdit(), 0, "69.9", "70 kPa is the lower limit"},
        {form.PressureEdit(), kInchHg, "40", "35.436 inHg is the upper limit"},
        {form.PressureEdit(), kPsi, "10", "10.1526 psi is the lower limit"},
        {form.AltitudeEdit(), 0, "5000", "3063.8 m is the upper limit"},
        {form.AltitudeEdit(), kFeet, "-5000", "-4597.6 ft is the lower limit"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        c.edit->clearFocus();
        c.edit->SetUnitsValue(c.unit);
        MessageScript script;
        TypeAndLeave(c.edit, c.typed);
        QTest::qWait(10);
        EXPECT_EQ(script.Texts(), QStringList{c.why});
        EXPECT_TRUE(c.edit->hasFocus());
        EXPECT_EQ(c.edit->text(), c.typed);
        EXPECT_DOUBLE_EQ(form.Pressure(), 95.0);  // nothing taken
        QTest::keyClick(c.edit, Qt::Key_Escape);
    }
}

TEST_F(LocationToolsTest, APickedPlaceSetsTheAltitudeAndTheStatus) {
    TAltBaromForm form(nullptr, folder());
    form.show();
    TSelectLocationForm* locations = form.LocationForm();
    QTimer::singleShot(0, locations, [locations] {
        locations->SearchField()->setText("Zeta");
        locations->accept();
    });
    form.SearchLocation();
    EXPECT_EQ(form.Status(), "Zeta, North: 32.5/23.1 °C");
    EXPECT_NEAR(form.Altitude(), 1609.0, 1e-9);
    EXPECT_NEAR(form.Pressure(), AtmPressure(1609.0), 1e-9);

    // Cancel there changes nothing, and Cancel here returns Cancel.
    QTimer::singleShot(0, locations, [locations] { locations->reject(); });
    form.SearchLocation();
    EXPECT_NEAR(form.Altitude(), 1609.0, 1e-9);
    form.reject();
    EXPECT_EQ(form.result(), QDialog::Rejected);
}

}  // namespace
}  // namespace ovrel::ui
