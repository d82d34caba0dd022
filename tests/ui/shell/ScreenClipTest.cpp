// Clip screen: the window's picture as a JPEG file in the data folder and on the clipboard.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMimeData>

#include "io/Error.h"
#include "tests/io/TempDir.h"
#include "ui/shell/ScreenClip.h"

namespace ovrel::ui {
namespace {

using ovrel::test::TempDir;

TEST(ScreenClip, PictureGoesToTheDataFolderAndTheClipboard) {
    TempDir dir;
    TFolders folders;
    folders.DataFolder = dir / "data/";
    folders.ProgramName = "ovrel";
    std::filesystem::create_directories(folders.DataFolder);

    QLabel window(QStringLiteral("Clip me"));
    window.resize(160, 90);
    window.show();
    const QString file = ClipScreen(window, folders);
    EXPECT_EQ(file.toStdString(), folders.DataFolder + "ovrel.jpg");
    const std::string bytes = TempDir::Read(file.toStdString());
    ASSERT_GE(bytes.size(), 4u);
    EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 0xFF);  // a JPEG file's start of image
    EXPECT_EQ(static_cast<unsigned char>(bytes[1]), 0xD8);

    const QMimeData* data = QApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->data(QStringLiteral("image/jpeg")).toStdString(), bytes);
    const QImage image = qvariant_cast<QImage>(data->imageData());
    EXPECT_EQ(image.size(), window.grab().size());
}

TEST(ScreenClip, AFolderThatCannotBeWrittenRaisesAndLeavesTheClipboard) {
    QApplication::clipboard()->setText(QStringLiteral("kept"));
    TFolders folders;
    folders.DataFolder = "/proc/nonexistent-folder/ovrel/";  // not even root can create it
    folders.ProgramName = "ovrel";
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::white);
    EXPECT_THROW(ClipPicture(picture, folders), Error);
    EXPECT_EQ(QApplication::clipboard()->text(), "kept");
}

}  // namespace
}  // namespace ovrel::ui
