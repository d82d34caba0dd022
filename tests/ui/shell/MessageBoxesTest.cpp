#include "ui/shell/MessageBoxes.h"

#include <gtest/gtest.h>

namespace ovrel::ui {
namespace {

TEST(MessageBoxes, ScriptAnswersInOrderThenDefaults) {
    MessageScript script;
    script.Answer(QMessageBox::No);
    EXPECT_EQ(MessageBoxes::Ask(nullptr, "Untitled not saved. Save now?"), QMessageBox::No);
    // The queue is empty: the default button answers, or the first button when none is given.
    EXPECT_EQ(MessageBoxes::Ask(nullptr, "Again?"), QMessageBox::Yes);
    EXPECT_EQ(MessageBoxes::Show(nullptr, MessageKind::Warning, "Sure?",
                                 QMessageBox::Cancel | QMessageBox::Retry),
              QMessageBox::Retry);
    MessageBoxes::Error(nullptr, "Data Error...");
    MessageBoxes::Beep();

    ASSERT_EQ(script.Asked().size(), 4u);
    EXPECT_EQ(script.Texts(), (QStringList{"Untitled not saved. Save now?", "Again?", "Sure?",
                                           "Data Error..."}));
    EXPECT_EQ(script.Asked()[3].kind, MessageKind::Critical);
    EXPECT_EQ(script.Asked()[0].title, "Ovrel");
    EXPECT_EQ(script.Beeps(), 1);
}

TEST(MessageBoxes, NotifierShowsCoreMessages) {
    MessageScript script;
    BoxNotifier notifier;
    notifier.Message("Invalid file format...");
    EXPECT_EQ(script.Texts(), QStringList{"Invalid file format..."});
}

}  // namespace
}  // namespace ovrel::ui
