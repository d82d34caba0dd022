// The viewer and the memo window.
#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>

#include "io/Settings.h"
#include "tests/ui/shell/OwnSettings.h"
#include "ui/shell/MemoForm.h"
#include "ui/shell/ViewForm.h"

namespace ovrel::ui {
namespace {

using ViewForm = test::OwnSettingsTest;
using MemoForm = test::OwnSettingsTest;

TEST_F(ViewForm, ShowsReadOnlyTextWithItsTabStopsAndKeepsItsPlace) {
    {
        TViewForm view;
        EXPECT_EQ(view.windowTitle(), "Viewer");
        EXPECT_GE(view.minimumWidth(), TViewForm::kMinWidth);
        EXPECT_GE(view.minimumHeight(), TViewForm::kMinHeight);
        EXPECT_TRUE(view.RichEdit()->isReadOnly());
        view.Writer().AddBold("Diagnostics");
        view.Writer().AddLine("ho\t0.061");
        const auto tabs = view.RichEdit()->document()->findBlockByNumber(1).blockFormat().tabPositions();
        ASSERT_EQ(tabs.size(), 2);
        EXPECT_LT(tabs[0].position, tabs[1].position);
        EXPECT_NEAR(tabs[1].position / tabs[0].position, 130.0 / 80.0, 1e-9);
        // A cleared viewer's new text keeps them.
        view.Clear();
        view.Writer().AddLine("again\t1");
        EXPECT_EQ(view.RichEdit()->document()->firstBlock().blockFormat().tabPositions(), tabs);
        EXPECT_EQ(view.PlainText(), "again\t1\n");
        view.Clear();
        EXPECT_EQ(view.PlainText(), "");

        view.resize(400, 450);
        view.show();
        view.hide();
    }
    EXPECT_EQ(Settings::Program().ReadInteger("ViewForm", "Height", 0), 450);
    TViewForm again;
    EXPECT_EQ(again.size(), QSize(400, 450));
}

TEST_F(MemoForm, MemoOnTheInformationColours) {
    TMemoForm memo;
    EXPECT_EQ(memo.windowTitle(), "Memo");
    const QPalette palette = memo.Memo()->palette();
    EXPECT_EQ(palette.color(QPalette::Base), memo.palette().color(QPalette::ToolTipBase));
    EXPECT_EQ(palette.color(QPalette::Text), memo.palette().color(QPalette::ToolTipText));
    memo.SetStatus(QStringLiteral("Ready..."));
    EXPECT_EQ(memo.StatusText(), "Ready...");
}

}  // namespace
}  // namespace ovrel::ui
