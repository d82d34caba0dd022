// Opening the help documents with the desktop's handler.
#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QUrl>

#include "tests/io/TempDir.h"
#include "ui/shell/Help.h"
#include "ui/shell/MessageBoxes.h"

namespace ovrel::ui {
namespace {

using test::TempDir;

// Receives the local files handed to the desktop.
class FileCatcher : public QObject {
    Q_OBJECT
public:
    FileCatcher() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "Open"); }
    ~FileCatcher() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    QList<QUrl> urls;
public slots:
    void Open(const QUrl& url) { urls.append(url); }
};

TEST(OpenHelp, HandsTheDocumentToTheDesktopOrSaysItIsMissing) {
    TempDir dir;
    TFolders folders;
    folders.CommonFolder = dir / "Common Files/";
    TempDir::Write(folders.CommonFolder + "Coils.htm", "<html></html>");
    FileCatcher desktop;
    MessageScript script;

    EXPECT_TRUE(OpenHelp(nullptr, "coils.htm", folders));
    ASSERT_EQ(desktop.urls.size(), 1);
    EXPECT_EQ(desktop.urls[0].toLocalFile().toStdString(), folders.CommonFolder + "Coils.htm");
    EXPECT_TRUE(script.Asked().empty());

    EXPECT_FALSE(OpenHelp(nullptr, "FatDlg.htm", folders));
    EXPECT_EQ(desktop.urls.size(), 1);
    ASSERT_EQ(script.Asked().size(), 1u);
    EXPECT_TRUE(script.Texts()[0].contains("FatDlg.htm"));
}

}  // namespace
}  // namespace ovrel::ui

#include "HelpTest.moc"
