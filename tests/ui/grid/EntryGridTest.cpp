#include "ui/grid/EntryGrid.h"

#include <QCheckBox>
#include <QDialog>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "tests/ui/grid/GridTestUtil.h"

namespace ovrel::ui {
namespace {

const QStringList kLines = {
    "Property; Value; Units",
    "Air Volume; %0.3f; m³/s; NPE; 0.1; 20",
    "On Coil; %0.1f/%0.1f; °C; PE; -30; 45",
    "Calculate; enum; ; Cooling Duty; Coil Size",
    "Rows; %d; ; Spin; 1; 12",
    "Evaporating; %0.1f; °C; Spin; -30; 20",
    "Defrost; check",
    "Barometer; %0.3f; kPa; PE; 70; 120",
    "Refrigerant; enum; ; R22; R134a; R404A; R407C; R410A; R507; R717; R744; R290; R600a",
};
constexpr int kSettle = 60;  // ms: later than the same press

enum Row { kAirVolume = 1, kOnCoil, kCalculate, kRows, kEvaporating, kDefrost, kBarometer, kRefrig };

class EntryGridTest : public ::testing::Test {
protected:
    void SetUp() override {
        grid.SetNotifier(&notes);
        grid.SetLines(kLines);
        grid.SetRowUnits(kEvaporating, utTemperature, 0, 1, ft_Fixed, 0, 0);
        grid.resize(420, 320);
        grid.show();
        grid.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&grid));
        grid.setFocus();
    }

    QPoint CellCenter(int col, int row) const {
        return grid.visualRect(grid.model()->index(row - 1, col)).center();
    }
    void Click(int col, int row) { QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, CellCenter(col, row)); }
    void Select(int col, int row) { ASSERT_TRUE(grid.SetCurrentCell(col, row)); }
    // Each key goes to the widget that has the focus at that moment (the editor, once open).
    void Type(const QString& text) {
        for (const QChar c : text) QTest::keyClicks(QApplication::focusWidget(), QString(c));
    }
    void Key(Qt::Key key, Qt::KeyboardModifiers mods = {}) {
        QTest::keyClick(QApplication::focusWidget(), key, mods);
    }

    RecordingNotifier notes;
    TEntryGrid grid;
    BeepCounter beeps;
};

TEST_F(EntryGridTest, TypingCommitsWithEnterAndRefusesWhatIsOutsideTheLimits) {
    QSignalSpy set(&grid, &TEntryGrid::OnDoSetData);
    Select(1, kAirVolume);
    Type("2.5");  // the first key opens the editor with all text selected
    ASSERT_TRUE(grid.IsEditing());
    Key(Qt::Key_Return);
    EXPECT_FALSE(grid.IsEditing());
    EXPECT_EQ(grid.Cell(1, kAirVolume), "2.500");
    EXPECT_DOUBLE_EQ(grid.GetNumber(kAirVolume), 2.5);
    ASSERT_EQ(set.count(), 1);
    EXPECT_EQ(set.at(0), (QList<QVariant>{1, kAirVolume}));
    EXPECT_TRUE(grid.hasFocus());

    // Above the limit: nothing is committed and nothing is cut to the limit; the editor
    // stays with the typed text, beeps and says why. Enter again says it again.
    Key(Qt::Key_Return);
    ASSERT_TRUE(grid.IsEditing());
    Type("25");
    Key(Qt::Key_Return);
    EXPECT_TRUE(grid.IsEditing());
    EXPECT_EQ(grid.Editor()->text(), "25");
    EXPECT_EQ(beeps.count, 1);
    EXPECT_EQ(notes.messages, (std::vector<std::string>{"20 m³/s is the upper limit"}));
    EXPECT_EQ(grid.Cell(1, kAirVolume), "2.500");
    EXPECT_EQ(set.count(), 1);
    Key(Qt::Key_Return);
    EXPECT_TRUE(grid.IsEditing());
    EXPECT_EQ(notes.messages.size(), 2u);
    // Corrected, it is taken.
    grid.Editor()->selectAll();
    Type("20");
    Key(Qt::Key_Return);
    EXPECT_FALSE(grid.IsEditing());
    EXPECT_DOUBLE_EQ(grid.GetNumber(kAirVolume), 20);
    EXPECT_EQ(set.count(), 2);
    EXPECT_EQ(beeps.count, 2);

    // A refused letter beeps; Esc restores the text and commits nothing.
    Type("7e");
    EXPECT_EQ(beeps.count, 3);
    EXPECT_EQ(grid.Editor()->text(), "7");
    Key(Qt::Key_Escape);
    EXPECT_FALSE(grid.IsEditing());
    EXPECT_EQ(grid.Cell(1, kAirVolume), "20.000");
    EXPECT_EQ(set.count(), 2);

    // Moving away commits the edit; the arrow moves the current cell.
    Type("3");
    Key(Qt::Key_Down);
    EXPECT_FALSE(grid.IsEditing());
    EXPECT_EQ(grid.Row(), kOnCoil);
    EXPECT_EQ(grid.Cell(1, kAirVolume), "3.000");
    EXPECT_EQ(set.count(), 3);
}

TEST_F(EntryGridTest, AModalWindowOpenedByTheCommitDoesNotBreakTheEdit) {
    // The window answers a refused value with a message box and shows its rows again. The
    // box takes the focus, and in its event loop the editor is told to close (as the item
    // delegate does when its editor loses the focus) while the item view is still inside the
    // commit.
    int sets = 0;
    QObject::connect(&grid, &TEntryGrid::OnDoSetData, &grid, [&](int, int row) {
        ++sets;
        QDialog box(&grid);
        QTimer::singleShot(0, &box, [&] {
            if (QWidget* editor = grid.Editor())
                emit grid.itemDelegate()->closeEditor(editor, QAbstractItemDelegate::NoHint);
            grid.SetValue(1, row, std::string("20/15"));
        });
        QTimer::singleShot(kSettle, &box, &QDialog::accept);
        box.exec();
        // What the window does next may let the event loop run (a second box, a redraw).
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    });
    for (const Qt::Key leave : {Qt::Key_Return, Qt::Key_Down}) {
        Select(1, kOnCoil);
        Type("25/17/3");
        ASSERT_TRUE(grid.IsEditing());
        sets = 0;
        Key(leave);
        QApplication::processEvents();
        EXPECT_EQ(sets, 1);
        EXPECT_FALSE(grid.IsEditing());
        EXPECT_EQ(grid.Cell(1, kOnCoil), "20.0/15.0");
        // The grid goes on working once it has the focus back: a new edit opens and closes.
        grid.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&grid));
        grid.setFocus();
        Select(1, kAirVolume);
        Type("2");
        ASSERT_TRUE(grid.IsEditing());
        Key(Qt::Key_Escape);
        EXPECT_FALSE(grid.IsEditing());
    }
}

// A notifier that answers as a message box does: a modal window that takes the focus from
// the editor while it is open.
class BoxLikeNotifier : public Notifier {
public:
    explicit BoxLikeNotifier(QWidget* parent) : parent_(parent) {}
    void Message(std::string_view text) override {
        messages.emplace_back(text);
        QDialog box(parent_);
        QTimer::singleShot(kSettle, &box, &QDialog::accept);
        box.exec();
    }
    std::vector<std::string> messages;

private:
    QWidget* parent_;
};

TEST_F(EntryGridTest, AValueOutsideTheLimitsIsRefusedInTheRowsUnitAndNeverCut) {
    BoxLikeNotifier boxes(&grid);
    grid.SetNotifier(&boxes);
    QSignalSpy set(&grid, &TEntryGrid::OnDoSetData);
    grid.SetValue(1, kEvaporating, 5.0);
    // Enter: the box says why; the editor is still open with what was typed, and Esc brings
    // back the value from before.
    Select(1, kEvaporating);
    Type("99");
    Key(Qt::Key_Return);
    QApplication::processEvents();
    grid.activateWindow();  // the offscreen platform gives the window back by request only
    ASSERT_TRUE(QTest::qWaitForWindowActive(&grid));
    ASSERT_EQ(boxes.messages, (std::vector<std::string>{"20 °C is the upper limit"}));
    EXPECT_TRUE(grid.IsEditing());
    EXPECT_EQ(ValueNumber(grid.Editor()->GetValue()), 99.0);
    EXPECT_TRUE(grid.Editor()->Modified());
    EXPECT_EQ(QApplication::focusWidget(), grid.Editor());
    EXPECT_EQ(set.count(), 0);
    EXPECT_EQ(grid.Cell(1, kEvaporating), "5.0");
    Key(Qt::Key_Escape);
    EXPECT_FALSE(grid.IsEditing());
    EXPECT_EQ(grid.Cell(1, kEvaporating), "5.0");

    // Leaving the cell: the cell keeps its value; the limit is said in the row's unit.
    grid.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&grid));
    grid.setFocus();
    grid.SetRowUnitsValue(kEvaporating, 1);  // °F
    ASSERT_EQ(grid.Cell(2, kEvaporating), "°F");
    Select(1, kEvaporating);
    Type("-40");
    Key(Qt::Key_Down);
    QApplication::processEvents();
    EXPECT_EQ(boxes.messages.back(), "-22 °F is the lower limit");
    EXPECT_FALSE(grid.IsEditing());
    EXPECT_DOUBLE_EQ(grid.GetNumber(kEvaporating), 5.0);
    EXPECT_EQ(set.count(), 0);
    // A pair: each number is checked.
    grid.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&grid));
    grid.setFocus();
    Select(1, kOnCoil);
    Type("50/17");
    Key(Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(boxes.messages.back(), "45 °C is the upper limit");
    EXPECT_EQ(set.count(), 0);
    // A window's commit before a command takes nothing outside the limits either.
    grid.CommitEdit();
    EXPECT_FALSE(grid.IsEditing());
    EXPECT_EQ(set.count(), 0);
    EXPECT_EQ(boxes.messages.size(), 4u);
    grid.SetNotifier(&notes);
}

TEST_F(EntryGridTest, TabGoesFromValueCellToValueCellAndOutOfTheGrid) {
    QWidget window;
    auto* before = new QLineEdit(&window);
    before->setObjectName("before");
    auto* inside = new TEntryGrid(&window);
    auto* after = new QLineEdit(&window);
    after->setObjectName("after");
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(before);
    layout->addWidget(inside);
    layout->addWidget(after);
    inside->SetNotifier(&notes);
    inside->SetLines(kLines);
    inside->SetRowEnabled(kRows, false);  // Tab passes a disabled row
    window.resize(420, 420);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QSignalSpy set(inside, &TEntryGrid::OnDoSetData);

    // Into the grid from the widget before it: the first value cell.
    before->setFocus();
    Key(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), inside);
    EXPECT_EQ(inside->Row(), kAirVolume);
    EXPECT_EQ(inside->Col(), 1);
    // Down the rows; an open edit is committed on the way.
    Type("2.5");
    ASSERT_TRUE(inside->IsEditing());
    Key(Qt::Key_Tab);
    EXPECT_FALSE(inside->IsEditing());
    EXPECT_EQ(inside->Cell(1, kAirVolume), "2.500");
    EXPECT_EQ(set.count(), 1);
    std::vector<int> rows{inside->Row()};
    for (int i = 0; i < 7; ++i) {
        Key(Qt::Key_Tab);
        if (QApplication::focusWidget() != inside) break;
        rows.push_back(inside->Row());
    }
    EXPECT_EQ(rows, (std::vector<int>{kOnCoil, kCalculate, kEvaporating, kDefrost, kBarometer, kRefrig}));
    // After the last row the focus leaves the grid; Shift+Tab comes back to the last row.
    EXPECT_EQ(QApplication::focusWidget(), after);
    Key(Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_EQ(QApplication::focusWidget(), inside);
    EXPECT_EQ(inside->Row(), kRefrig);
    Key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(inside->Row(), kBarometer);
    // From the units column Shift+Tab takes the row's own value cell first.
    ASSERT_TRUE(inside->SetCurrentCell(2, kEvaporating));
    Key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(inside->Row(), kEvaporating);
    EXPECT_EQ(inside->Col(), 1);
    // Up past the first row and out.
    ASSERT_TRUE(inside->SetCurrentCell(1, kOnCoil));
    Key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(inside->Row(), kAirVolume);
    Key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), before);

    // A grid alone in its window goes round from the last value cell to the first.
    grid.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&grid));
    grid.setFocus();
    Select(1, kRefrig);
    Key(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), &grid);
    EXPECT_EQ(grid.Row(), kAirVolume);
    Key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(grid.Row(), kRefrig);
}

TEST_F(EntryGridTest, PickListStepsWithTheArrowsAndDropsOpen) {
    QSignalSpy set(&grid, &TEntryGrid::OnDoSetData);
    Select(1, kCalculate);
    EXPECT_TRUE(grid.PullDownButton()->isVisible());
    Key(Qt::Key_Right);
    EXPECT_EQ(grid.Cell(1, kCalculate), "Coil Size");
    Key(Qt::Key_Right);  // after the last, the first
    EXPECT_EQ(grid.Cell(1, kCalculate), "Cooling Duty");
    Key(Qt::Key_Left);  // before the first, the last
    EXPECT_EQ(grid.Cell(1, kCalculate), "Coil Size");
    EXPECT_EQ(set.count(), 3);
    EXPECT_FALSE(grid.IsEditing());  // typing never opens an editor on a pick list
    Key(Qt::Key_A);
    EXPECT_FALSE(grid.IsEditing());

    // The pull-down button opens the list: three rows high for two items.
    QTest::mouseClick(grid.PullDownButton(), Qt::LeftButton);
    ASSERT_TRUE(grid.PickListOpen());
    auto* list = grid.findChild<QListWidget*>("pickList");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->currentRow(), 1);
    EXPECT_EQ(list->parentWidget()->height() - 2 * qobject_cast<QFrame*>(list->parentWidget())->frameWidth(),
              3 * grid.DefaultRowHeight());
    QTest::keyClick(list, Qt::Key_Up);  // the release writes the item
    EXPECT_EQ(grid.Cell(1, kCalculate), "Cooling Duty");
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_FALSE(grid.PickListOpen());
    EXPECT_EQ(set.count(), 5);

    // Ten items: six rows high.
    Select(1, kRefrig);
    grid.OpenPickList();
    ASSERT_TRUE(grid.PickListOpen());
    EXPECT_EQ(list->parentWidget()->height() - 2 * qobject_cast<QFrame*>(list->parentWidget())->frameWidth(),
              6 * grid.DefaultRowHeight());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(2)).center());
    EXPECT_FALSE(grid.PickListOpen());
    EXPECT_EQ(grid.Cell(1, kRefrig), "R404A");

    // The pull-down button closes an open list; so does the mouse moving over another cell,
    // but not over the row's own value cell.
    grid.OpenPickList();
    QTest::mouseClick(grid.PullDownButton(), Qt::LeftButton);
    EXPECT_FALSE(grid.PickListOpen());
    // The same through the window, as the pointer gives it (the open list takes the press).
    grid.OpenPickList();
    const QPoint on_button = grid.PullDownButton()->mapTo(&grid, grid.PullDownButton()->rect().center());
    QTest::mouseClick(grid.windowHandle(), Qt::LeftButton, {}, on_button);
    EXPECT_FALSE(grid.PickListOpen());
    QTest::qWait(kSettle);
    QTest::mouseClick(grid.windowHandle(), Qt::LeftButton, {}, on_button);
    EXPECT_TRUE(grid.PickListOpen());
    grid.ClosePickList();
    grid.OpenPickList();
    QWidget* popup = list->parentWidget();
    const auto move_to = [&](int col, int row) {
        const QPoint global = grid.viewport()->mapToGlobal(CellCenter(col, row));
        QMouseEvent move(QEvent::MouseMove, popup->mapFromGlobal(global), global, Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(popup, &move);
    };
    move_to(1, kRefrig);
    EXPECT_TRUE(grid.PickListOpen());
    move_to(0, kAirVolume);
    EXPECT_FALSE(grid.PickListOpen());
}

TEST_F(EntryGridTest, SpinButtonsStepAndStopAtTheLimits) {
    QSignalSpy set(&grid, &TEntryGrid::OnDoSetData);
    grid.SetValue(1, kEvaporating, 18.3);
    Select(1, kEvaporating);
    ASSERT_TRUE(grid.SpinUpButton()->isVisible());
    QTest::mouseClick(grid.SpinUpButton(), Qt::LeftButton);
    EXPECT_EQ(grid.Cell(1, kEvaporating), "19.0");
    QTest::mouseClick(grid.SpinUpButton(), Qt::LeftButton);
    QTest::mouseClick(grid.SpinUpButton(), Qt::LeftButton);  // held at 20
    EXPECT_EQ(grid.Cell(1, kEvaporating), "20.0");
    EXPECT_EQ(set.count(), 2);
    QTest::mouseClick(grid.SpinUpButton(), Qt::LeftButton);  // at the limit: nothing
    EXPECT_EQ(set.count(), 2);
    Key(Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(grid.Cell(1, kEvaporating), "19.0");

    grid.SetValue(1, kRows, 1LL);
    Select(1, kRows);
    QTest::mouseClick(grid.SpinDownButton(), Qt::LeftButton);
    EXPECT_EQ(grid.Cell(1, kRows), "1");
    Key(Qt::Key_Up, Qt::AltModifier);
    EXPECT_EQ(grid.Cell(1, kRows), "2");
    // The editor hides the spin buttons while it is open.
    Key(Qt::Key_Return);
    EXPECT_TRUE(grid.IsEditing());
    EXPECT_FALSE(grid.SpinUpButton()->isVisible());
    Key(Qt::Key_Return);
    EXPECT_TRUE(grid.SpinUpButton()->isVisible());
}

TEST_F(EntryGridTest, UnitsClickChangesTheShownUnitNotTheValue) {
    QSignalSpy after(&grid, &TEntryGrid::OnAfterRightClick);
    grid.SetValue(1, kEvaporating, 7.2);
    int items = 0;
    int height = 0;
    int item_height = 0;
    WhenUnitsChooserOpens([&](TUnitsForm* form, QListWidget* list) {
        items = list->count();
        height = form->height() - 2 * list->frameWidth();
        item_height = list->sizeHintForRow(0);
        EXPECT_EQ(list->currentRow(), 0);
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Escape);  // Escape also takes the highlighted unit
    });
    Click(2, kEvaporating);
    EXPECT_EQ(items, 3);
    EXPECT_EQ(height, static_cast<int>(std::lround(3.5 * item_height)));
    EXPECT_EQ(grid.Cell(2, kEvaporating), "°F");
    EXPECT_EQ(grid.Cell(1, kEvaporating), "45.0");
    EXPECT_DOUBLE_EQ(grid.GetNumber(kEvaporating), 7.2);
    EXPECT_DOUBLE_EQ(grid.RangeHi(kEvaporating), 68);
    EXPECT_EQ(grid.RowUnitsValue(kEvaporating), 1);
    EXPECT_EQ(after.count(), 1);
    EXPECT_EQ(grid.Col(), 2);
    EXPECT_EQ(grid.Row(), kEvaporating);

    // From the keyboard: Enter on the units cell.
    WhenUnitsChooserOpens([](TUnitsForm*, QListWidget* list) {
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Return);
    });
    Key(Qt::Key_Return);
    EXPECT_EQ(grid.Cell(2, kEvaporating), "K");
    EXPECT_EQ(grid.Cell(1, kEvaporating), "280.35");
    EXPECT_EQ(after.count(), 2);

    // A row without units: no chooser, the event still comes.
    Click(2, kAirVolume);
    EXPECT_EQ(after.count(), 3);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

// The darkest grey level of the text drawn in a cell.
int DarkestIn(const QImage& image, const QRect& cell) {
    int darkest = 255;
    for (int y = cell.top(); y <= cell.bottom(); ++y) {
        for (int x = cell.left(); x <= cell.right(); ++x) {
            darkest = std::min(darkest, qGray(image.pixel(x, y)));
        }
    }
    return darkest;
}

TEST_F(EntryGridTest, DisabledRowShowsNeitherEditorNorButtons) {
    QSignalSpy set(&grid, &TEntryGrid::OnDoSetData);
    grid.SetValue(1, kAirVolume, 8.888);
    grid.SetValue(1, kBarometer, 88.888);
    grid.SetRowEnabled(kBarometer, false);
    // Drawn in the grey text colour: lighter than the same digits of an enabled row.
    Select(0, kRows);
    const QImage picture = grid.viewport()->grab().toImage();
    const auto value_rect = [&](int row) {
        return grid.visualRect(grid.model()->index(row - 1, 1)).adjusted(1, 1, -1, -1);
    };
    EXPECT_GT(DarkestIn(picture, value_rect(kBarometer)),
              DarkestIn(picture, value_rect(kAirVolume)) + 40);

    grid.SetRowEnabled(kCalculate, false);
    Select(1, kBarometer);
    EXPECT_FALSE(grid.PropertyEditorButton()->isVisible());
    Type("5");
    Key(Qt::Key_Return);
    EXPECT_FALSE(grid.IsEditing());
    Select(1, kCalculate);
    EXPECT_FALSE(grid.PullDownButton()->isVisible());
    Key(Qt::Key_Right);  // moves on to the units cell, as on any other row
    EXPECT_EQ(grid.Cell(1, kCalculate), "Cooling Duty");
    EXPECT_EQ(grid.Col(), 2);
    EXPECT_EQ(set.count(), 0);
    Select(1, kCalculate);
    grid.SetRowEnabled(kCalculate, true);
    EXPECT_TRUE(grid.PullDownButton()->isVisible());
}

TEST_F(EntryGridTest, PropertyEditorOkWritesBackCancelDoesNot) {
    QSignalSpy set(&grid, &TEntryGrid::OnDoSetData);
    TModalResult answer = mrOk;
    GridValue seen;
    grid.SetPropertyEditor(kBarometer, [&](GridValue& v) {
        seen = v;
        v = 101.325;
        return answer;
    });
    grid.SetValue(1, kBarometer, 95.0);
    Select(1, kBarometer);
    ASSERT_TRUE(grid.PropertyEditorButton()->isVisible());
    QTest::mouseClick(grid.PropertyEditorButton(), Qt::LeftButton);
    EXPECT_DOUBLE_EQ(std::get<double>(seen), 95.0);
    EXPECT_EQ(grid.Cell(1, kBarometer), "101.325");
    EXPECT_EQ(set.count(), 1);
    EXPECT_TRUE(grid.hasFocus());

    answer = mrCancel;
    grid.SetValue(1, kBarometer, 90.0);
    Key(Qt::Key_F4);
    EXPECT_EQ(grid.Cell(1, kBarometer), "90.000");
    EXPECT_EQ(set.count(), 1);

    // A property-editor row without a handler: the button does nothing.
    Select(1, kOnCoil);
    EXPECT_FALSE(grid.RunPropertyEditor());
}

TEST_F(EntryGridTest, ClickRulesAndCheckBox) {
    // Clicking into an unfocused grid on its current cell does not open the editor; a second
    // click on that cell does.
    Select(1, kAirVolume);
    QWidget other;
    other.setFocusPolicy(Qt::StrongFocus);
    other.setParent(&grid);
    other.show();
    other.setFocus();
    ASSERT_FALSE(grid.hasFocus());
    Click(1, kAirVolume);
    EXPECT_TRUE(grid.hasFocus());
    EXPECT_FALSE(grid.IsEditing());
    QTest::qWait(1);
    Click(1, kAirVolume);
    EXPECT_TRUE(grid.IsEditing());
    Key(Qt::Key_Escape);

    QSignalSpy set(&grid, &TEntryGrid::OnDoSetData);
    // A click on the check box of a check row toggles it (and makes it the current cell);
    // elsewhere in the cell it only selects.
    Select(1, kAirVolume);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.CheckRect(kDefrost).center());
    EXPECT_EQ(grid.Cell(1, kDefrost), "[x]");
    EXPECT_EQ(grid.Row(), kDefrost);
    EXPECT_EQ(grid.model()->index(kDefrost - 1, 1).data(Qt::CheckStateRole), Qt::Checked);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {},
                      grid.visualRect(grid.model()->index(kDefrost - 1, 1)).topRight() + QPoint(-3, 3));
    EXPECT_EQ(grid.Cell(1, kDefrost), "[x]");
    EXPECT_FALSE(grid.IsEditing());
    Key(Qt::Key_Space);
    EXPECT_EQ(grid.Cell(1, kDefrost), "[ ]");
    EXPECT_EQ(set.count(), 2);
    grid.SetRowEnabled(kDefrost, false);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.CheckRect(kDefrost).center());
    EXPECT_EQ(grid.Cell(1, kDefrost), "[ ]");

    QSignalSpy widths(&grid, &TEntryGrid::OnColWidthsChanged);
    grid.horizontalHeader()->resizeSection(0, grid.columnWidth(0) + 10);
    EXPECT_EQ(widths.count(), 1);

    // Reassigning the lines hides the side controls.
    Select(1, kCalculate);
    EXPECT_TRUE(grid.PullDownButton()->isVisible());
    grid.SetLines({"Property; Value; Units"});
    EXPECT_FALSE(grid.PullDownButton()->isVisible());
}

TEST_F(EntryGridTest, EditorKeysGoToTheGridAtTheEdgesOfTheText) {
    QSignalSpy set(&grid, &TEntryGrid::OnDoSetData);
    Select(1, kBarometer);
    Key(Qt::Key_Return);
    ASSERT_TRUE(grid.IsEditing());
    EXPECT_TRUE(grid.Editor()->hasSelectedText());  // all text selected on opening
    EXPECT_FALSE(grid.PropertyEditorButton()->isVisible());
    Key(Qt::Key_F2);  // a plain caret at the end
    EXPECT_FALSE(grid.Editor()->hasSelectedText());
    Key(Qt::Key_Right);  // at the end: to the grid, which moves on
    EXPECT_FALSE(grid.IsEditing());
    EXPECT_EQ(grid.Col(), 2);
    EXPECT_EQ(set.count(), 0);  // nothing was typed, nothing committed

    Select(1, kBarometer);
    Type("99");
    Key(Qt::Key_Home);
    EXPECT_TRUE(grid.IsEditing());  // Home moves the caret first
    Key(Qt::Key_Left);              // at the start: to the grid
    EXPECT_FALSE(grid.IsEditing());
    EXPECT_EQ(grid.Col(), 0);
    EXPECT_EQ(grid.Cell(1, kBarometer), "99.000");
    EXPECT_EQ(set.count(), 1);

    // A pair row takes two numbers joined by "/".
    Select(1, kOnCoil);
    Type("24/17");
    Key(Qt::Key_Return);
    EXPECT_EQ(grid.Cell(1, kOnCoil), "24.0/17.0");
    EXPECT_EQ(std::get<std::string>(grid.GetValue(1, kOnCoil)), "24.0/17.0");

    // A double click on a pick-list row steps to the next item.
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, CellCenter(1, kCalculate));
    EXPECT_EQ(grid.Cell(1, kCalculate), "Coil Size");
    EXPECT_FALSE(grid.IsEditing());
}

TEST_F(EntryGridTest, SelectCellAndCanEditShowMayRefuse) {
    grid.SetOnSelectCell([](int, int row) { return row != kRows; });
    Select(1, kCalculate);
    Key(Qt::Key_Down);
    EXPECT_EQ(grid.Row(), kCalculate);
    EXPECT_FALSE(grid.SetCurrentCell(1, kRows));
    grid.SetOnCanEditShow([](int, int row) { return row != kAirVolume; });
    Select(1, kAirVolume);
    Key(Qt::Key_Return);
    EXPECT_FALSE(grid.IsEditing());
    Select(0, kOnCoil);  // never in the caption column
    Key(Qt::Key_Return);
    EXPECT_FALSE(grid.IsEditing());
}

}  // namespace
}  // namespace ovrel::ui
