// The moist air state window: the rows and their units, the highlight of the inputs, Paste,
// Accept with an invalid state, the leave rule, the XML and comma texts, and ".psx" files.
#include "ui/tools/airstate/AirStateBox.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <pugixml.hpp>

#include <gmock/gmock.h>

#include "core/fluids/PsyPointFile.h"
#include "tests/io/TempDir.h"
#include "tests/ui/shell/OwnSettings.h"
#include "ui/grid/EntryGrid.h"
#include "ui/shell/MessageBoxes.h"
#include "ui/tools/airstate/AirStateDlg.h"

namespace ovrel::ui {
namespace {

class AirStateBoxTest : public test::OwnSettingsTest {
protected:
    void SetUp() override {
        OwnSettingsTest::SetUp();
        item = DefaultPsyPoint();
        box = std::make_unique<TAirStateBox>(item);
    }
    void Type(int row, double value) {
        box->Grid()->SetValue(1, row, value);
        emit box->Grid()->OnDoSetData(1, row);
    }
    std::vector<int> Highlighted() const {
        std::vector<int> rows;
        for (int r = kRowPressure; r <= kRowSpecificHeat; ++r)
            if (box->Grid()->ValueHighlighted(r)) rows.push_back(r);
        return rows;
    }
    TPsyPoint item;
    std::unique_ptr<TAirStateBox> box;
};

TEST_F(AirStateBoxTest, RowsShowTheirUnitsAndTheInputsAreHighlighted) {
    EXPECT_EQ(box->ValueText(kRowName), "Moist Air");
    EXPECT_EQ(box->ValueText(kRowPressure), "101.325");
    EXPECT_EQ(box->UnitsText(kRowMoisture), "g/kg");
    EXPECT_EQ(box->UnitsText(kRowRelHumidity), "%");
    EXPECT_EQ(box->Status(), "Ready...");
    EXPECT_THAT(Highlighted(), ::testing::ElementsAre(kRowDryBulb, kRowWetBulb));
    EXPECT_FALSE(box->Grid()->RowEnabled(kRowSpecificHeat));

    Type(kRowRelHumidity, 0.4);  // dry bulb and relative humidity
    EXPECT_THAT(Highlighted(), ::testing::ElementsAre(kRowDryBulb, kRowRelHumidity));
    EXPECT_EQ(box->ValueText(kRowRelHumidity), "40.0");
    EXPECT_EQ(box->ValueText(kRowDryBulb), "25.0");
}

TEST_F(AirStateBoxTest, PasteMakesDryAndWetBulbTheInputs) {
    Type(kRowRelHumidity, 0.4);
    box->PasteText("24/17");
    EXPECT_DOUBLE_EQ(box->State().db, 24.0);
    EXPECT_DOUBLE_EQ(box->State().wb, 17.0);
    EXPECT_EQ(box->ValueText(kRowDryBulb), "24.0");
    EXPECT_THAT(Highlighted(), ::testing::ElementsAre(kRowDryBulb, kRowWetBulb));
    EXPECT_EQ(box->CopyCommand(), "24.000/17.000");

    MessageScript script;
    box->PasteText("warm");
    EXPECT_EQ(script.Asked().size(), 1u);
    EXPECT_DOUBLE_EQ(box->State().db, 24.0);
}

TEST_F(AirStateBoxTest, AnInvalidStateAcceptsAsCancelAndIsPutBack) {
    Type(kRowWetBulb, 40.0);  // above the dry bulb
    EXPECT_NE(box->Status(), "Ready...");
    EXPECT_EQ(box->ValueText(kRowWetBulb), "40.0");  // as typed

    // Saving is refused in the status line; no dialog opens.
    box->Action(TechAction::Save)->trigger();
    EXPECT_EQ(box->Status(), "Can't save invalid data...");

    box->AcceptActionExecute();
    EXPECT_EQ(box->ModalResult(), mrCancel);
    EXPECT_EQ(box->Status(), "Ready...");
    EXPECT_DOUBLE_EQ(item.State.wb, 17.0);
    EXPECT_EQ(box->ValueText(kRowWetBulb), "17.0");
}

TEST_F(AirStateBoxTest, AnInvalidStateBlanksThePropertiesOfNoState) {
    const QString enthalpy = box->ValueText(kRowEnthalpy);
    Type(kRowWetBulb, 40.0);  // above the dry bulb
    ASSERT_NE(box->Status(), "Ready...");
    EXPECT_EQ(box->ValueText(kRowDryBulb), "25.0");
    EXPECT_EQ(box->ValueText(kRowWetBulb), "40.0");
    EXPECT_EQ(box->ValueText(kRowPressure), "101.325");
    for (const int row : {kRowEnthalpy, kRowMoisture, kRowRelHumidity, kRowDewPoint,
                          kRowVapourPressure, kRowSatPressure, kRowDensity, kRowSpecificHeat})
        EXPECT_EQ(box->ValueText(row), "") << row;
    // A valid state shows every figure again.
    Type(kRowWetBulb, 17.0);
    EXPECT_EQ(box->Status(), "Ready...");
    EXPECT_EQ(box->ValueText(kRowEnthalpy), enthalpy);
}

TEST_F(AirStateBoxTest, ADryBulbBeyondTheLibrarysRangeIsRefusedAsTyped) {
    MessageScript script;
    box->show();
    box->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(box.get()));
    TEntryGrid* grid = box->Grid();
    grid->setFocus();
    ASSERT_TRUE(grid->SetCurrentCell(1, kRowDryBulb));
    const QString enthalpy = box->ValueText(kRowEnthalpy);
    const auto type = [](const QString& text) {
        for (const QChar c : text) QTest::keyClicks(QApplication::focusWidget(), QString(c));
    };
    type("200");
    ASSERT_TRUE(grid->IsEditing());
    QTest::keyClick(grid->Editor(), Qt::Key_Return);
    EXPECT_EQ(script.Texts(), QStringList{"99 °C is the upper limit"});
    EXPECT_TRUE(grid->IsEditing());  // the typed value waits to be put right
    EXPECT_DOUBLE_EQ(item.State.db, 25.0);
    EXPECT_EQ(box->ValueText(kRowEnthalpy), enthalpy);
    EXPECT_EQ(box->Status(), "Ready...");
    // In °F the limit is said in °F.
    QTest::keyClick(grid->Editor(), Qt::Key_Escape);
    grid->SetRowUnitsValue(kRowDryBulb, 1);
    ASSERT_TRUE(grid->SetCurrentCell(1, kRowDryBulb));
    type("-80");
    QTest::keyClick(grid->Editor(), Qt::Key_Return);
    EXPECT_EQ(script.Texts().back(), "-76 °F is the lower limit");
    QTest::keyClick(grid->Editor(), Qt::Key_Escape);
    EXPECT_DOUBLE_EQ(item.State.db, 25.0);
}

TEST_F(AirStateBoxTest, CopyToXmlIsWellFormedAndViewIsCommaText) {
    box->Grid()->SetCell(1, kRowName, "Room <A> & \"B\"");
    emit box->Grid()->OnDoSetData(1, kRowName);
    const QString xml = box->CopyXmlCommand();
    EXPECT_TRUE(xml.startsWith("<?xml version=\"1.0\"?>"));
    pugi::xml_document doc;
    const QByteArray bytes = xml.toUtf8();
    ASSERT_TRUE(doc.load_buffer(bytes.constData(), static_cast<size_t>(bytes.size())));
    const pugi::xml_node props = doc.child("airstate").child("properties");
    EXPECT_STREQ(props.attribute("name").value(), "Room <A> & \"B\"");
    EXPECT_STREQ(props.find_child_by_attribute("item", "code", "pa").child_value(), "101.325");
    EXPECT_STREQ(props.find_child_by_attribute("item", "code", "wa").attribute("units").value(),
                 "g/kg");

    const QStringList lines = box->ViewCommand().split("\r\n", Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), kAirStateRowCount);
    EXPECT_EQ(lines[0], "Property,Value,Units");
    EXPECT_EQ(lines[kRowDryBulb], "\"Dry Bulb\",25.0,°C");
}

TEST_F(AirStateBoxTest, PsxFilesRoundTripAndBrokenOnesAreRefused) {
    const ovrel::test::TempDir dir;
    const std::string path = dir / "room.psx";
    box->PasteText("30/20");
    EXPECT_FALSE(box->SaveFile(path));
    box->PasteText("24/17");
    EXPECT_FALSE(box->OpenFile(path));
    EXPECT_DOUBLE_EQ(box->State().db, 30.0);

    const std::string broken = dir / "broken.psx";
    ovrel::test::TempDir::Write(broken, std::string(kAirStateRecordSize - 1, '\0'));
    const auto error = box->OpenFile(broken);
    ASSERT_TRUE(error);
    EXPECT_EQ(*error, "Error reading file " + broken);
    EXPECT_DOUBLE_EQ(box->State().db, 30.0);
}

TEST_F(AirStateBoxTest, TheDialogKeepsUnitsAndHandsTheStateBack) {
    {
        TAirStateDlg dlg(QStringLiteral("OnCoilDlg"));
        dlg.SetTemperature("27/19");
        EXPECT_EQ(dlg.Temperature(), "27.0/19.0");
        dlg.Modal = false;
        dlg.Execute(nullptr);
        ASSERT_NE(dlg.Window(), nullptr);
        dlg.Window()->Grid()->SetRowUnitsValue(kRowDryBulb, 1);
        dlg.Window()->PasteText("28/20");
        dlg.Window()->AcceptActionExecute();
        EXPECT_DOUBLE_EQ(dlg.Item().State.db, 28.0);
        EXPECT_EQ(dlg.Values().Units[kRowDryBulb], 1);
    }
    TAirStateDlg again(QStringLiteral("OnCoilDlg"));
    EXPECT_EQ(again.Values().Units[kRowDryBulb], 1);
    again.Modal = false;
    again.Execute(nullptr);
    EXPECT_EQ(again.Window()->Grid()->RowUnitsValue(kRowDryBulb), 1);
    again.Window()->CancelActionExecute();
}

TEST_F(AirStateBoxTest, AModelessWindowGoesWithItsDialog) {
    // The window shows the dialog's own item: it may not outlive it, closed or open.
    for (const bool close_first : {true, false}) {
        SCOPED_TRACE(close_first);
        QPointer<TAirStateBox> window;
        {
            TAirStateDlg dlg(QStringLiteral("ScratchDlg"));
            dlg.Modal = false;
            dlg.Execute(nullptr);
            window = dlg.Window();
            ASSERT_NE(window, nullptr);
            if (close_first) window->CancelActionExecute();
        }
        EXPECT_EQ(window, nullptr);
    }
}

TEST_F(AirStateBoxTest, TheDialogShowsTheSessionsUnitsExceptPickedOnes) {
    UnitSystemTable imperial;
    imperial.SetImperial();
    SetUnitSystemTable(&imperial);
    {
        TAirStateDlg dlg(QStringLiteral("AirStateDlg"));
        dlg.Modal = false;
        dlg.Execute(nullptr);
        ASSERT_NE(dlg.Window(), nullptr);
        TEntryGrid* grid = dlg.Window()->Grid();
        EXPECT_EQ(grid->Cell(2, kRowDryBulb), QString::fromUtf8("°F"));
        EXPECT_EQ(grid->Cell(2, kRowPressure), "inHg");
        EXPECT_EQ(grid->Cell(2, kRowRelHumidity), "%");  // a proportion keeps its unit
        grid->SetRowUnitsValue(kRowDewPoint, 2);        // K, picked
        dlg.Window()->CancelActionExecute();
    }
    UnitSystemTable metric;
    SetUnitSystemTable(&metric);
    TAirStateDlg again(QStringLiteral("AirStateDlg"));
    again.Modal = false;
    again.Execute(nullptr);
    ASSERT_NE(again.Window(), nullptr);
    EXPECT_EQ(again.Window()->Grid()->Cell(2, kRowDryBulb), QString::fromUtf8("°C"));
    EXPECT_EQ(again.Window()->Grid()->Cell(2, kRowDewPoint), "K");
    again.Window()->CancelActionExecute();
    SetUnitSystemTable(nullptr);
}

TEST_F(AirStateBoxTest, TheOnCoilEditorShowsTheRowsAirAtTheBarometer) {
    // The main window's editor: its caption and item, the name and the pressure fixed (the
    // barometer has its own row), the row's text read at the barometer.
    QString caption, name;
    bool name_editable = true, pressure_editable = true;
    std::string pressure;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<TAirStateBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        caption = box->windowTitle();
        name = box->ValueText(kRowName);
        pressure = box->ValueText(kRowPressure).toStdString();
        name_editable = box->Grid()->RowEnabled(kRowName);
        pressure_editable = box->Grid()->RowEnabled(kRowPressure);
        EXPECT_EQ(box->ValueText(kRowDryBulb), "26.0");
        EXPECT_EQ(box->Grid()->Row(), kRowDryBulb);  // the first row that can be edited
        box->PasteText("27/19");
        box->AcceptActionExecute();
    });
    QString text = "26/18";
    ASSERT_TRUE(TAirStateDlg::EditAirState(nullptr, 95.0, text));
    EXPECT_EQ(caption, "On Coil Air");
    EXPECT_EQ(name, "On Coil");
    EXPECT_FALSE(name_editable);
    EXPECT_FALSE(pressure_editable);
    EXPECT_EQ(pressure, "95.000");
    EXPECT_EQ(text, "27.0/19.0");

    // The tool of the menu keeps its own caption, and both rows are editable there.
    TAirStateBox* tool = TAirStateDlg::ShowAirStateTool(nullptr);
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(tool->windowTitle(), "Moist Air State");
    EXPECT_TRUE(tool->Grid()->RowEnabled(kRowName));
    EXPECT_TRUE(tool->Grid()->RowEnabled(kRowPressure));
    tool->CancelActionExecute();
}

}  // namespace
}  // namespace ovrel::ui
