#include "ui/shell/TextEditorForm.h"

#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/io/TempDir.h"
#include "ui/shell/MessageBoxes.h"

namespace ovrel::ui {
namespace {

using test::TempDir;

class TextEditorFormTest : public ::testing::Test {
protected:
    QString Path(const char* name) const { return QString::fromStdString(dir / name); }
    TempDir dir;
    MessageScript script;
};

TEST_F(TextEditorFormTest, SavesParsedTextIntoTheUserCopy) {
    TempDir::Write(dir / "installed/CoilMakers.xml", "<catalog kind=\"coil\"/>");
    TTextEditorForm form;
    ASSERT_TRUE(form.Open(Path("installed/CoilMakers.xml"), Path("user/CoilMakers.xml")));
    EXPECT_EQ(form.Kind(), EditorTextKind::Xml);
    EXPECT_EQ(form.Editor()->toPlainText(), "<catalog kind=\"coil\"/>");
    form.Editor()->setPlainText("<catalog kind=\"coil\"><item><maker>Acme</maker></item></catalog>");
    form.accept();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(TempDir::Read(dir / "user/CoilMakers.xml"),
              "<catalog kind=\"coil\"><item><maker>Acme</maker></item></catalog>");
    EXPECT_EQ(TempDir::Read(dir / "installed/CoilMakers.xml"), "<catalog kind=\"coil\"/>");
    EXPECT_TRUE(script.Asked().empty());
}

TEST_F(TextEditorFormTest, RefusesTextThatDoesNotParse) {
    const struct {
        const char* file;
        const char* good;
        const char* bad;
        const char* message;
    } cases[] = {
        {"user/CoilMakers.xml", "<catalog/>", "<catalog><item></catalog>",
         "CoilMakers.xml is not saved: line 1: Start-end tags mismatch"},
        {"user/units.ini", "[Coils]\nUnits=1\n", "[Coils]\nUnits 1\n",
         "units.ini is not saved: line 2: no \"=\" in the entry"},
    };
    for (const auto& c : cases) {
        script.Clear();
        TempDir::Write(dir / c.file, c.good);
        TTextEditorForm form;
        ASSERT_TRUE(form.Open(Path(c.file), Path(c.file)));
        form.show();
        form.Editor()->selectAll();
        form.Editor()->insertPlainText(c.bad);  // as typed: the text counts as changed
        QTest::mouseClick(form.findChild<QWidget*>("SaveButton"), Qt::LeftButton);
        EXPECT_TRUE(form.isVisible()) << c.file;  // still open, nothing written
        EXPECT_EQ(script.Texts(), QStringList{c.message});
        EXPECT_EQ(TempDir::Read(dir / c.file), c.good);
        // Cancel asks before the changes go; No keeps the window open, Yes closes it.
        script.Answer(QMessageBox::No);
        form.reject();
        EXPECT_TRUE(form.isVisible());
        script.Answer(QMessageBox::Yes);
        form.reject();
        EXPECT_FALSE(form.isVisible());
        EXPECT_EQ(form.result(), QDialog::Rejected);
        EXPECT_EQ(TempDir::Read(dir / c.file), c.good);
    }
}

TEST_F(TextEditorFormTest, AFileThatFailsWhileReadIsSaidWithItsReason) {
    TTextEditorForm form;
    EXPECT_FALSE(form.Open(QStringLiteral("/proc/self/mem"), Path("user/units.ini")));
    EXPECT_EQ(script.Texts(), QStringList{"Cannot read /proc/self/mem (Input/output error)"});
    EXPECT_FALSE(std::filesystem::exists(dir / "user/units.ini"));
}

TEST_F(TextEditorFormTest, UnchangedCancelClosesWithoutAsking) {
    TTextEditorForm form;
    ASSERT_TRUE(form.Open(Path("none.ini"), Path("user/none.ini")));
    EXPECT_EQ(form.Editor()->toPlainText(), "");
    form.show();
    form.reject();
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(script.Asked().empty());
    EXPECT_FALSE(std::filesystem::exists(dir / "user/none.ini"));
}

}  // namespace
}  // namespace ovrel::ui
