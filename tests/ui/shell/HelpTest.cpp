// The help documents in the program's own viewer: shown without a web browser, links followed
// from page to page, back, forward and home; a missing document is said.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QUrl>

#include <filesystem>

#include "tests/io/TempDir.h"
#include "tests/ui/shell/OwnSettings.h"
#include "ui/shell/Help.h"
#include "ui/shell/HelpForm.h"
#include "ui/shell/MessageBoxes.h"

namespace ovrel::ui {
namespace {

using ovrel::test::TempDir;

// Receives what is handed to the desktop (a desktop without a web browser takes nothing).
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    UrlCatcher() {
        for (const char* scheme : {"file", "http", "https"})
            QDesktopServices::setUrlHandler(QString::fromUtf8(scheme), this, "Open");
    }
    ~UrlCatcher() override {
        for (const char* scheme : {"file", "http", "https"})
            QDesktopServices::unsetUrlHandler(QString::fromUtf8(scheme));
    }
    QList<QUrl> urls;
public slots:
    void Open(const QUrl& url) { urls.append(url); }
};

class HelpTest : public test::OwnSettingsTest {
protected:
    void TearDown() override {
        if (THelpForm* viewer = THelpForm::Current()) viewer->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        test::OwnSettingsTest::TearDown();
    }
    static TFolders Shipped() {
        TFolders folders;
        folders.CommonFolder = std::string(OVREL_SOURCE_DATA_DIR) + "/Common Files/";
        return folders;
    }
    static QString Page(const THelpForm& viewer) {
        return QFileInfo(viewer.Browser()->source().toLocalFile()).fileName();
    }
};

TEST_F(HelpTest, ShowsTheDocumentInItsOwnViewerAndFollowsLinks) {
    const TFolders folders = Shipped();
    UrlCatcher desktop;
    MessageScript script;
    ASSERT_TRUE(OpenHelp(nullptr, "coils.htm", folders));
    EXPECT_TRUE(desktop.urls.isEmpty());
    EXPECT_TRUE(script.Asked().empty());
    THelpForm* viewer = THelpForm::Current();
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_EQ(Page(*viewer), "Coils.htm");
    EXPECT_TRUE(viewer->Browser()->toPlainText().contains("evaporator coils"));
    EXPECT_TRUE(viewer->windowTitle().startsWith("Help: Ovrel")) << viewer->windowTitle().toStdString();
    EXPECT_FALSE(viewer->BackAction()->isEnabled());

    // From the keyboard: Tab goes to the links in turn, Enter follows one.
    viewer->show();
    viewer->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(viewer));
    viewer->Browser()->setFocus();
    QTest::keyClick(viewer->Browser(), Qt::Key_Tab);  // "Main window"
    QTest::keyClick(viewer->Browser(), Qt::Key_Tab);  // "Fin & Tube Editor"
    QTest::keyClick(viewer->Browser(), Qt::Key_Return);
    EXPECT_EQ(Page(*viewer), "FatDlg.htm");
    EXPECT_TRUE(viewer->BackAction()->isEnabled());
    viewer->BackAction()->trigger();
    EXPECT_EQ(Page(*viewer), "Coils.htm");
    EXPECT_TRUE(viewer->ForwardAction()->isEnabled());
    viewer->ForwardAction()->trigger();
    EXPECT_EQ(Page(*viewer), "FatDlg.htm");
    viewer->HomeAction()->trigger();
    EXPECT_EQ(Page(*viewer), "Coils.htm");

    // Another document comes into the same viewer; Home stays the main page.
    ASSERT_TRUE(OpenHelp(nullptr, "airstatedlg.htm", folders));
    EXPECT_EQ(THelpForm::Current(), viewer);
    EXPECT_EQ(Page(*viewer), "airstatedlg.htm");
    viewer->HomeAction()->trigger();
    EXPECT_EQ(Page(*viewer), "Coils.htm");
    EXPECT_TRUE(desktop.urls.isEmpty());
}

TEST_F(HelpTest, AMissingDocumentIsSaid) {
    TempDir dir;
    TFolders folders;
    folders.CommonFolder = dir / "Common Files/";
    std::filesystem::create_directories(folders.CommonFolder);
    MessageScript script;
    EXPECT_FALSE(OpenHelp(nullptr, "FatDlg.htm", folders));
    ASSERT_EQ(script.Asked().size(), 1u);
    EXPECT_EQ(script.Texts()[0], QStringLiteral("The help document FatDlg.htm was not found in %1")
                                     .arg(QString::fromStdString(folders.CommonFolder)));
    EXPECT_EQ(THelpForm::Current(), nullptr);
}

// Opened from a modal window the viewer belongs to it, so that the modal window does not
// block it.
TEST_F(HelpTest, FromAModalWindowTheViewerCanBeUsed) {
    const TFolders folders = Shipped();
    QDialog dialog;
    bool usable = false;
    QTimer::singleShot(0, [&] {
        OpenHelp(&dialog, "FatDlg.htm", folders);
        THelpForm* viewer = THelpForm::Current();
        usable = viewer != nullptr && viewer->isVisible() && viewer->parentWidget() == &dialog;
        dialog.reject();
    });
    dialog.exec();
    EXPECT_TRUE(usable);
}

}  // namespace
}  // namespace ovrel::ui

#include "HelpTest.moc"
