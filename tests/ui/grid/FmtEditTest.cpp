#include "ui/grid/FmtEdit.h"

#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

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

TEST_F(FmtEditTest, TypedNumbersAreHeldToTheLimitsWithHalfAPercentGrace) {
    edit->SetFormatStr("%0.3f");
    struct Case {
        double lo, hi;
        const char* typed;
        const char* shown;
        int beeps;
    };
    const Case cases[] = {
        {0.1, 20, "25", "20.000", 1},       {0.1, 20, "20.09", "20.090", 0},
        {0.1, 20, "0.0996", "0.100", 0},    {0.1, 20, "0.05", "0.100", 1},
        {0.1, 20, "--", "0.100", 1},  // a lone minus reads as 0, held to the low limit
        {0, 0, "-12345", "-12345.000", 0},
    };
    for (const auto& c : cases) {
        edit->SetRange(c.lo, c.hi);
        beeps.count = 0;
        TypeAndEnter(edit, c.typed);
        EXPECT_EQ(edit->text(), c.shown) << c.typed;
        EXPECT_EQ(beeps.count, c.beeps) << c.typed;
    }
    EXPECT_DOUBLE_EQ(std::get<double>(edit->GetValue()), -12345);
    // A held number keeps the focus when the user tabs away.
    edit->SetRange(0.1, 20);
    second->setFocus();
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, "99");
    QTest::keyClick(edit, Qt::Key_Tab);
    QTest::qWait(10);
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(edit->text(), "20.000");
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
    TypeAndEnter(edit, "120");
    EXPECT_EQ(edit->text(), "113.0");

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

}  // namespace
}  // namespace ovrel::ui
