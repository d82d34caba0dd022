// The Coil Maker window on the source tree's database, and its round trip through the fin
// and tube editor.
#include "ui/tools/coilmaker/CoilMakerForm.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <gmock/gmock.h>

#include <cmath>

#include "io/Format.h"
#include "tests/ui/tools/ToolsFixture.h"
#include "ui/shell/MessageBoxes.h"
#include "ui/tools/coilmaker/CoilMakerRows.h"
#include "ui/tools/fintube/FatEditor.h"

namespace ovrel::ui {
namespace {

using test::ToolsTest;

class CoilMakerFormTest : public ToolsTest {
protected:
    void SetUp() override {
        ToolsTest::SetUp();
        record = coil().Geometry.ModelRecord();
        form = std::make_unique<TCoilMakerForm>(CoilMakers());
        form->SetModelRecord(record);
        form->SetMakerListEnabled(true);
    }
    QString Cell(int row, int column) const {
        return form->ReportList()->model()->index(row, column).data().toString();
    }
    // Double click on a row's first cell.
    void DoubleClick(int row) {
        QTableView* list = form->ReportList();
        const QRect cell = list->visualRect(list->model()->index(row, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, cell.center());
    }
    TModelRec record;
    std::unique_ptr<TCoilMakerForm> form;
    MessageScript script;
};

TEST_F(CoilMakerFormTest, ShowsTheMakersModelsAndTheMatchingRow) {
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    EXPECT_EQ(form->MakerList()->currentText(), QString::fromStdString(record.Mnf));
    EXPECT_GE(form->MakerList()->count(), 4);
    const int rows = form->ReportList()->model()->rowCount();
    ASSERT_EQ(rows, static_cast<int>(CoilMakers().Models().size()));
    ASSERT_GE(form->SelectedRow(), 0);
    EXPECT_EQ(Cell(form->SelectedRow(), 0), QString::fromStdString(record.Model));
    EXPECT_EQ(form->ReportList()->model()->headerData(6, Qt::Horizontal).toString(), "Tube pattern");
    EXPECT_EQ(form->CurrentLabel()->text(), QString::fromStdString(CurrentTubeText(record)));
    EXPECT_TRUE(form->ReportList()->hasFocus());
    form->reject();
    EXPECT_EQ(form->ModelRecord(), record);
}

TEST_F(CoilMakerFormTest, AcceptByDoubleClickTakesTheRowsModel) {
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    const int last = form->ReportList()->model()->rowCount() - 1;
    ASSERT_GT(last, 0);
    const MakerModel chosen = CoilMakers().Models()[static_cast<size_t>(last)];
    DoubleClick(last);
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_EQ(form->ModelRecord().Model, chosen.Name);
    EXPECT_EQ(form->ModelRecord().Sy, chosen.Sy);
    EXPECT_EQ(form->ModelRecord().fHeight, record.fHeight);  // the size stays

    // Round trip: the editor takes the chosen record.
    FatEditor editor(*doc);
    editor.Activate();
    editor.TakeMakerRecord(form->ModelRecord());
    EXPECT_EQ(coil().Geometry.ModelRecord().Model, chosen.Name);
    EXPECT_EQ(coil().Geometry.Sy(), chosen.Sy);
}

TEST_F(CoilMakerFormTest, AnotherMakerAndNoSelection) {
    form->show();
    form->ChooseMaker("ZQ");
    EXPECT_EQ(form->SelectedRow(), 0);
    EXPECT_EQ(Cell(0, 0), QString::fromStdString(CoilMakers().Models().front().Name));
    form->SelectRow(-1);
    form->accept();  // nothing happens without a selected row
    EXPECT_TRUE(form->isVisible());
    form->SelectRow(1);
    QTest::mouseClick(form->findChild<QWidget*>("AcceptButton"), Qt::LeftButton);
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_EQ(form->ModelRecord().Mnf, "ZQ");
    EXPECT_EQ(form->ModelRecord().Model, CoilMakers().Models()[1].Name);
}

TEST_F(CoilMakerFormTest, EditedDatabaseFillsTheListAgain) {
    form->SetEditButtonVisible(true);
    form->show();
    const int before = form->ReportList()->model()->rowCount();
    QString read_file, save_file;
    form->SetTextEditor([&](QWidget*, const QString& read, const QString& save) {
        read_file = read;
        save_file = save;
        std::string text = test::TempDir::Read(read.toStdString());
        const std::string model = "<model name=\"Extra tube\" d=\"4\"><tube id=\"12\" od=\"13\"/></model>";
        text.insert(text.find("</item>"), model);
        test::TempDir::Write(save.toStdString(), text);
        return true;
    });
    form->EditDatabase();
    EXPECT_EQ(read_file.toStdString(), InstalledMakers());  // the user has no copy yet
    EXPECT_EQ(save_file.toStdString(), CoilMakers().UserFile());
    ASSERT_EQ(form->ReportList()->model()->rowCount(), before + 1);
    EXPECT_EQ(Cell(before, 0), "Extra tube");
    EXPECT_EQ(Cell(form->SelectedRow(), 0), QString::fromStdString(record.Model));
    EXPECT_TRUE(script.Asked().empty());
}

TEST(CoilMakerRows, MatchingAndColumns) {
    MakerModel a = DefaultMakerModel(), b = a, c = a;
    b.Name = "1/2 inch, wide";  // a name with a comma keeps its columns
    c.FinFactor = 1.2;
    TModelRec rec;
    CopyMakerModel(a, rec);
    EXPECT_EQ(MatchMakerRow({c, a, b}, rec), 1);  // the full score
    rec.Model = "other";
    EXPECT_EQ(MatchMakerRow({a, c, b}, rec), 2);  // a tie: the later row
    rec.OD += 0.0001;  // 0.1 mm off
    EXPECT_EQ(MatchMakerRow({a, b}, rec), -1);
    const std::vector<std::string> cols = MakerRowTexts(b);
    ASSERT_EQ(cols.size(), 12u);
    EXPECT_EQ(cols[0], "1/2 inch, wide");
    EXPECT_EQ(cols[6], "Staggered");
    EXPECT_EQ(cols[11], "0");
}

TEST(CoilMakerRows, LengthsInTheSessionsUnits) {
    const MakerModel m = DefaultMakerModel();
    UnitRegistry units;
    UnitSystemTable table;
    ApplyUnitSystem(units, table);
    const std::vector<std::string> metric = MakerRowTexts(m, units);
    EXPECT_EQ(MakerColumnCaption(1, units), "ID,mm");
    EXPECT_EQ(MakerColumnCaption(5, units), "tFin,mm");
    EXPECT_EQ(MakerColumnCaption(6, units), "Tube pattern");
    EXPECT_EQ(metric[2], Format("%0.4f", m.OD * 1000));
    table.SetImperial();
    ApplyUnitSystem(units, table);
    const std::vector<std::string> imperial = MakerRowTexts(m, units);
    EXPECT_EQ(MakerColumnCaption(1, units), "ID,inch");
    EXPECT_EQ(MakerColumnCaption(3, units), "Sx,inch");
    EXPECT_EQ(imperial[2], Format("%0.4f", m.OD / 0.0254));
    EXPECT_EQ(imperial[3], Format("%0.4f", m.Sx / 0.0254));
    EXPECT_EQ(imperial[5], Format("%0.4f", m.FinThickness / 0.0254));
    for (int i : {0, 6, 7, 8, 9, 10, 11}) EXPECT_EQ(imperial[i], metric[i]) << i;
}

TEST_F(CoilMakerFormTest, TheMainWindowsCommandTakesTheChosenModelIntoTheDocument) {
    struct Counter : DocumentObserver {
        int told = 0;
        void InputsChanged(const TCoilDocument&, const InputSet&) override { ++told; }
    } counter;
    doc->AddObserver(&counter);
    CoilMakers().LoadMaker(record.Mnf);
    const MakerModel chosen = CoilMakers().Models().back();
    ASSERT_NE(chosen.Name, record.Model);
    const struct {
        const char* what;
        bool accept;
    } cases[] = {{"Cancel", false}, {"Accept", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        bool edit_button_shown = true, maker_list_enabled = false;
        QTimer::singleShot(0, [&] {
            ASSERT_EQ(QApplication::activeModalWidget(), form.get());
            edit_button_shown = form->findChild<QWidget*>("SpeedButton1")->isVisible();
            maker_list_enabled = form->MakerList()->isEnabled();
            // The window shows the document's model.
            EXPECT_EQ(Cell(form->SelectedRow(), 0), QString::fromStdString(record.Model));
            form->SelectRow(form->ReportList()->model()->rowCount() - 1);
            if (c.accept) form->accept(); else form->reject();
        });
        EXPECT_EQ(ChooseCoilMaker(*form, *doc), c.accept);
        EXPECT_FALSE(edit_button_shown);
        EXPECT_TRUE(maker_list_enabled);
        if (!c.accept) {
            EXPECT_EQ(coil().Geometry.ModelRecord(), record);
            EXPECT_EQ(counter.told, 0);
            EXPECT_FALSE(doc->Modified());
        }
    }
    EXPECT_EQ(coil().Geometry.ModelRecord().Model, chosen.Name);
    EXPECT_DOUBLE_EQ(coil().Geometry.Sy(), chosen.Sy);
    const double steps = coil().GetHeight() / (2 * chosen.Sy);
    EXPECT_NEAR(steps, std::round(steps), 1e-9);
    EXPECT_GE(steps, 1 - 1e-9);
    EXPECT_GT(counter.told, 0);
    EXPECT_TRUE(doc->Modified());
    doc->RemoveObserver(&counter);
}

}  // namespace
}  // namespace ovrel::ui
