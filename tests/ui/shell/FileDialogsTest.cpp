// The file dialogs' icon provider never opens a file: a named pipe (whose opening waits for a
// writer) and a file without read permission get their icon and type at once, and a file's
// type is the one its name gives, whatever it holds.
#include "ui/shell/FileDialogs.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "ui/shell/CustomHeatXForm.h"

namespace ovrel::ui {
namespace {

class FileDialogsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString Path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    void Write(const char* name, const QByteArray& bytes) const {
        QFile f(Path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QTemporaryDir dir;
};

TEST_F(FileDialogsTest, TheProviderNeverOpensANamedPipe) {
    const QByteArray fifo = Path("pipe.dqx").toLocal8Bit();
    ASSERT_EQ(mkfifo(fifo.constData(), 0600), 0);
    // The provider asks on a thread of its own; this one tries to open the pipe's writing end,
    // which succeeds only while someone holds its reading end open (and then lets that reader
    // go on with an empty pipe).
    std::atomic<bool> done{false};
    bool opened_by_provider = false;
    QString type;
    bool icon_null = true;
    std::thread asker([&] {
        const QFileInfo info(QString::fromLocal8Bit(fifo));
        icon_null = FileDialogIcons().icon(info).isNull();
        type = FileDialogIcons().type(info);
        done = true;
    });
    while (!done) {
        const int writer = ::open(fifo.constData(), O_WRONLY | O_NONBLOCK);
        if (writer >= 0) {
            opened_by_provider = true;
            ::close(writer);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    asker.join();
    EXPECT_FALSE(opened_by_provider);
    EXPECT_FALSE(icon_null);
    EXPECT_FALSE(type.isEmpty());
}

TEST_F(FileDialogsTest, TypesComeFromTheNameNotTheContent) {
    const QByteArray png("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
    Write("notes.txt", png);    // a picture's bytes under a text name
    Write("noextension", png);  // no name to go by: a plain file
    Write("locked.txt", "text");
    ASSERT_TRUE(QFile::setPermissions(Path("locked.txt"), QFileDevice::Permissions()));
    const struct {
        const char* name;
        const char* mime;
    } cases[] = {
        {"notes.txt", "text/plain"},
        {"noextension", "application/octet-stream"},
        {"locked.txt", "text/plain"},
    };
    const QMimeDatabase db;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QFileInfo info(Path(c.name));
        EXPECT_EQ(FileDialogIcons().type(info), db.mimeTypeForName(QString::fromLatin1(c.mime)).comment());
        EXPECT_FALSE(FileDialogIcons().icon(info).isNull());
    }
    EXPECT_EQ(FileDialogIcons().type(QFileInfo(dir.path())), QFileDialog::tr("Folder"));
}

TEST_F(FileDialogsTest, EveryDialogOfTheProgramUsesTheProvider) {
    // The data file dialog of the main window, and the open and save dialogs of the tools.
    std::vector<const QAbstractFileIconProvider*> seen;
    auto look = [&seen] {
        QTimer::singleShot(0, [&seen] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* dialog = qobject_cast<QFileDialog*>(w);
                if (dialog == nullptr || !dialog->isVisible()) continue;
                seen.push_back(dialog->iconProvider());
                dialog->reject();
            }
        });
    };
    FileDialogRequest request;
    request.start = dir.path();
    request.filter = QStringLiteral("Data files (*.dqx)");
    for (const bool save : {false, true}) {
        request.save = save;
        look();
        EXPECT_TRUE(ChooseFileWithDialog(nullptr, request).isEmpty());
    }
    look();
    EXPECT_TRUE(OpenFileName(nullptr, QStringLiteral("Open"), dir.path(), QStringLiteral("All (*)")).isEmpty());
    look();
    EXPECT_TRUE(SaveFileName(nullptr, QStringLiteral("Save"), Path("x.png"), QStringLiteral("All (*)")).isEmpty());
    ASSERT_EQ(seen.size(), 4u);
    for (const auto* provider : seen) EXPECT_EQ(provider, &FileDialogIcons());
}

}  // namespace
}  // namespace ovrel::ui
