// The install notice and the merge's decider of the desktop program.
#include <gtest/gtest.h>

#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "ui/shell/ConfirmChangeDlg.h"

namespace ovrel::ui {
namespace {

const MergeQuestion kQuestion{"Install notice: units.ini", "Air",
                              {"[Air]", "t=0", "v=1"},
                              {"[Air]", "t=1", "v=1", "dp=2"}};

QStringList Lines(const QListWidget& list) {
    QStringList lines;
    for (int i = 0; i < list.count(); ++i) lines << list.item(i)->text();
    return lines;
}

TEST(ConfirmChangeDlg, ShowsBothSidesOfTheSection) {
    TConfirmChangeDlg dialog;
    dialog.SetQuestion(kQuestion);
    EXPECT_EQ(dialog.windowTitle(), "Install notice: units.ini");
    EXPECT_EQ(Lines(*dialog.UserList()), (QStringList{"[Air]", "t=0", "v=1"}));
    EXPECT_EQ(Lines(*dialog.InstallList()), (QStringList{"[Air]", "t=1", "v=1", "dp=2"}));
    EXPECT_TRUE(dialog.Button(MergeChoice::UseInstallData)->isDefault());
    EXPECT_EQ(dialog.Button(MergeChoice::KeepYourData)->toolTip(), "Keep your data and ignore installed data");
    EXPECT_EQ(dialog.Button(MergeChoice::DecideLater)->text(), "&Decide later");
}

TEST(QtMergeDecider, EachAnswerOfTheWindowReachesTheMerge) {
    struct Case {
        const char* what;
        std::function<void(TConfirmChangeDlg&)> answer;
        MergeChoice expected;
    };
    auto click = [](MergeChoice c) {
        return [c](TConfirmChangeDlg& d) { QTest::mouseClick(d.Button(c), Qt::LeftButton); };
    };
    const Case cases[] = {
        {"keep", click(MergeChoice::KeepYourData), MergeChoice::KeepYourData},
        {"use install", click(MergeChoice::UseInstallData), MergeChoice::UseInstallData},
        {"accept all", click(MergeChoice::AcceptAll), MergeChoice::AcceptAll},
        {"decide later", click(MergeChoice::DecideLater), MergeChoice::DecideLater},
        {"Escape", [](TConfirmChangeDlg& d) { QTest::keyClick(&d, Qt::Key_Escape); }, MergeChoice::DecideLater},
        {"Enter: the default button",
         [](TConfirmChangeDlg& d) { QTest::keyClick(d.Button(MergeChoice::UseInstallData), Qt::Key_Return); },
         MergeChoice::UseInstallData},
        {"closed unanswered", [](TConfirmChangeDlg& d) { d.close(); }, MergeChoice::DecideLater},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QtMergeDecider decider(nullptr, [&](TConfirmChangeDlg& d) {
            d.show();
            c.answer(d);
        });
        EXPECT_EQ(decider.Decide(kQuestion), c.expected);
    }
}

}  // namespace
}  // namespace ovrel::ui
