#include "ui/grid/FmtEdit.h"

#include <QApplication>
#include <QFocusEvent>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include "io/Notifier.h"
#include "tests/ui/grid/GridTestUtil.h"

namespace ovrel::ui {
namespace {

class FmtEditTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto* layout = new QVBoxLayout(&window);
        edit = new TFmtEdit(&window);
        second = new TFmtEdit(&window);
        label = new TFmtEditLabel(&window);
        layout->addWidget(edit);
        layout->addWidget(second);
        layout->addWidget(label);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        edit->setFocus();
    }

    // Enters the edit afresh, replaces its text by typing and presses Enter.
    void TypeAndEnter(TFmtEdit* e, const QString& typed) {
        second->setFocus();
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, typed);
        QTest::keyClick(e, Qt::Key_Return);
    }

    QWidget window;
    TFmtEdit* edit = nullptr;
    TFmtEdit* second = nullptr;
    TFmtEditLabel* label = nullptr;
    BeepCounter beeps;
};

TEST_F(FmtEditTest, ATypedNumberOutsideTheLimitsIsRefusedWithTheLimitItPasses) {
    RecordingNotifier said;
    edit->SetNotifier(&said);
    constexpr int kFahrenheit = 1, kMm = 2, kInch = 3;
    struct Case {
        TUnitsType type;
        int unit;
        const char* format;  // nullptr: the unit's format
        double lo, hi;       // base units
        const char* typed;
        const char* why;     // "" when taken
        const char* shown;
    };
    const Case cases[] = {
        {utNone, 0, "%0.3f", 0.1, 20, "25", "20 is the upper limit", "25"},
        {utNone, 0, "%0.3f", 0.1, 20, "20.09", "20 is the upper limit", "20.09"},  // no grace
        {utNone, 0, "%0.3f", 0.1, 20, "0.05", "0.1 is the lower limit", "0.05"},
        {utNone, 0, "%0.3f", 0.1, 20, "--", "0.1 is the lower limit", "--"},  // a lone minus is 0
        {utNone, 0, "%0.3f", 0.1, 20, "12.5", "", "12.500"},
        {utNone, 0, "%0.3f", 0.1, 20, "20", "", "20.000"},
        {utNone, 0, "%0.3f", 0, 0, "-12345", "", "-12345.000"},  // no limits
        {utNone, 0, "%d", 1, 12, "30", "12 is the upper limit", "30"},
        {utTemperature, 0, nullptr, -30, 45, "-31", "-30 °C is the lower limit", "-31"},
        {utTemperature, kFahrenheit, nullptr, -30, 45, "120", "113 °F is the upper limit", "120"},
        {utTemperature, kFahrenheit, nullptr, -30, 45, "113", "", "113.0"},
        {utTemperature, 0, "%0.1f/%0.1f", -30, 45, "50/20", "45 °C is the upper limit", "50/20"},
        {utLengthPrim, kMm, nullptr, 0.1, 9.144, "50000", "9144 mm is the upper limit", "50000"},
        {utLengthPrim, kInch, nullptr, 0.1, 9.144, "400", "360 inch is the upper limit", "400"},
        {utLengthPrim, kInch, nullptr, 0.1, 9.144, "3", "3.93701 inch is the lower limit", "3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        edit->SetUnitsType(c.type);
        edit->SetUnitsValue(c.unit);
        if (c.format != nullptr) edit->SetFormatStr(c.format);
        edit->SetRange(c.lo, c.hi);
        edit->SetValue(c.type == utNone ? GridValue(1.0) : GridValue(5.0));
        const GridValue before = edit->GetValue();
        said.messages.clear();
        beeps.count = 0;
        TypeAndEnter(edit, c.typed);
        EXPECT_EQ(edit->text(), c.shown);
        const bool refused = *c.why != 0;
        EXPECT_EQ(said.messages, refused ? std::vector<std::string>{c.why} : std::vector<std::string>{});
        EXPECT_EQ(beeps.count, refused ? 1 : 0);
        if (refused) {
            EXPECT_TRUE(edit->Modified());  // a refused text stays typed, not taken
            EXPECT_TRUE(edit->Validate());  // the owner is told so again
            EXPECT_EQ(edit->Refusal(), c.why);
            edit->SetValue(before);
        }
    }
}

TEST_F(FmtEditTest, ARefusedNumberKeepsTheFocusAndNeverLeaves) {
    RecordingNotifier said;
    edit->SetNotifier(&said);
    edit->SetFormatStr("%0.3f");
    edit->SetRange(0.1, 20);
    edit->SetValue(2.0);
    second->setFocus();
    edit->setFocus();
    QSignalSpy left(edit, &TFmtEdit::Left);
    edit->selectAll();
    QTest::keyClicks(edit, "99");
    QTest::keyClick(edit, Qt::Key_Tab);
    QTest::qWait(10);
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(edit->text(), "99");
    EXPECT_EQ(said.messages, std::vector<std::string>{"20 is the upper limit"});  // said once
    EXPECT_EQ(left.count(), 0);
    EXPECT_TRUE(edit->Modified());
    // The window going away keeps the typed text without a word, and nothing leaves.
    second->clearFocus();
    QFocusEvent away(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(edit, &away);
    EXPECT_EQ(said.messages.size(), 1u);
    EXPECT_EQ(left.count(), 0);
    EXPECT_EQ(edit->text(), "99");
    edit->setFocus();
    // Esc brings back the text from before the typing.
    QTest::keyClick(edit, Qt::Key_Escape);
    EXPECT_EQ(edit->text(), "2.000");
    // A number within the limits leaves with Tab.
    edit->selectAll();
    QTest::keyClicks(edit, "5");
    QTest::keyClick(edit, Qt::Key_Tab);
    QTest::qWait(10);
    EXPECT_TRUE(second->hasFocus());
    EXPECT_EQ(left.count(), 1);
    EXPECT_EQ(edit->text(), "5.000");
    EXPECT_EQ(said.messages.size(), 1u);
}

TEST_F(FmtEditTest, TypingFilterEscapeAndExponents) {
    edit->SetFormatStr("%0.1f");
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, "1e3");
    EXPECT_EQ(edit->text(), "13");
    EXPECT_EQ(beeps.count, 1);
    QTest::keyClick(edit, Qt::Key_Escape);  // back to the text of when the edit was entered
    EXPECT_EQ(edit->text(), "0.0");
    EXPECT_FALSE(edit->Modified());

    edit->SetFormatStr("%0.4g");
    TypeAndEnter(edit, "1e-3");
    EXPECT_EQ(beeps.count, 1);
    EXPECT_DOUBLE_EQ(std::get<double>(edit->GetValue()), 0.001);
    EXPECT_EQ(edit->text(), "0.001");

    edit->SetFormatStr("%d");
    TypeAndEnter(edit, "4.");
    EXPECT_EQ(edit->text(), "4");
    EXPECT_EQ(std::get<long long>(edit->GetValue()), 4);

    edit->SetFormatStr("%0.1f/%0.1f");
    TypeAndEnter(edit, "24/17x");
    EXPECT_EQ(edit->text(), "24.0/17.0");
    EXPECT_EQ(std::get<std::string>(edit->GetValue()), "24.0/17.0");
    TypeAndEnter(edit, "24");
    EXPECT_EQ(edit->text(), "24.0");

    // A text format takes any character; unreadable numbers come back as the text.
    edit->SetFormatStr("%S");
    edit->setText("0.0");
    edit->SetFormatStr("%S");
    EXPECT_EQ(edit->text(), "");
    edit->SetFormatStr("%0.2f");
    edit->setText("abc");
    EXPECT_EQ(std::get<std::string>(edit->GetValue()), "abc");
}

TEST_F(FmtEditTest, UnitsLabelChangesTheUnitOfEveryTiedEdit) {
    for (TFmtEdit* e : {edit, second}) {
        e->SetUnitsType(utTemperature);
        e->SetUnitsLabel(label);
        e->SetRange(-30, 45);
    }
    edit->SetValue(20.0);
    second->SetValue(-40.0);
    EXPECT_EQ(label->text(), "°C");
    EXPECT_EQ(edit->text(), "20.0");

    QSignalSpy first_edited(edit, &TFmtEdit::UnitsEdited);
    QSignalSpy second_edited(second, &TFmtEdit::UnitsEdited);
    WhenUnitsChooserOpens([](TUnitsForm*, QListWidget* list) {
        EXPECT_EQ(list->count(), 3);
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Return);
    });
    QTest::mouseClick(label, Qt::LeftButton);
    EXPECT_EQ(label->text(), "°F");
    EXPECT_EQ(edit->text(), "68.0");
    EXPECT_EQ(second->text(), "-40.0");
    EXPECT_DOUBLE_EQ(std::get<double>(edit->GetValue()), 20.0);
    EXPECT_EQ(first_edited.count(), 1);
    EXPECT_EQ(second_edited.count(), 1);

    // The limits follow the unit: 45 °C is 113 °F.
    RecordingNotifier said;
    edit->SetNotifier(&said);
    TypeAndEnter(edit, "120");
    EXPECT_EQ(edit->text(), "120");
    EXPECT_EQ(said.messages, std::vector<std::string>{"113 °F is the upper limit"});
    edit->SetValue(20.0);

    // Destroying an edit unties it.
    delete second;
    second = nullptr;
    EXPECT_EQ(label->Edits().size(), 1);
    second = new TFmtEdit(&window);
}

TEST_F(FmtEditTest, UnitChangesKeepTheValueNotTheRoundedText) {
    constexpr int kMm = 2, kInch = 3;
    edit->SetUnitsType(utLengthPrim);
    edit->SetUnitsValue(kInch);
    edit->SetValue(0.75);
    EXPECT_EQ(edit->text(), "29.53");
    EXPECT_DOUBLE_EQ(std::get<double>(edit->GetValue()), 0.75);
    // Through inch and back: the value shown is the one held, in each unit.
    const struct {
        int unit;
        const char* shown;
    } steps[] = {{kMm, "750.0"}, {kInch, "29.53"}, {kMm, "750.0"}};
    for (const auto& s : steps) {
        edit->SetUnitsValue(s.unit);
        EXPECT_EQ(edit->text(), s.shown) << s.unit;
    }
    // A number typed and not yet taken is what the new unit shows.
    edit->SetUnitsValue(kInch);
    edit->selectAll();
    QTest::keyClicks(edit, "30");
    edit->SetUnitsValue(kMm);
    EXPECT_EQ(edit->text(), "762.0");
    EXPECT_DOUBLE_EQ(std::get<double>(edit->GetValue()), 0.762);
}

TEST_F(FmtEditTest, EscapeAfterAUnitChangeBringsBackTheValueInTheNewUnit) {
    constexpr int kCelsius = 0, kFahrenheit = 1;
    edit->SetUnitsType(utTemperature);
    edit->SetUnitsValue(kCelsius);
    edit->SetValue(20.0);
    second->setFocus();
    edit->setFocus();  // the value from before the typing: 20 °C
    edit->selectAll();
    QTest::keyClicks(edit, "30");
    edit->SetUnitsValue(kFahrenheit);  // as the units label does, the edit keeping the focus
    EXPECT_EQ(edit->text(), "86.0");
    QTest::keyClick(edit, Qt::Key_Escape);
    EXPECT_EQ(edit->text(), "68.0");
    EXPECT_DOUBLE_EQ(std::get<double>(edit->GetValue()), 20.0);
}

}  // namespace
}  // namespace ovrel::ui
