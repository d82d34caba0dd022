#include "ui/shell/ScreenClip.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

#include "ui/shell/ClipJpeg.h"

namespace ovrel::ui {

QImage GrabWindow(QWidget& window) {
    QWidget& top = *window.window();
    // On X11 the screen can be read: the window with its frame, as it shows.
    if (QGuiApplication::platformName() == QLatin1String("xcb") && top.isVisible()) {
        if (QScreen* screen = top.screen()) {
            const QRect frame = top.frameGeometry().translated(-screen->geometry().topLeft());
            const QPixmap shot =
                screen->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
            if (!shot.isNull()) return shot.toImage();
        }
    }
    return top.grab().toImage();
}

QString ClipPicture(const QImage& picture, const TFolders& folders) {
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
    const RgbPixels pixels{rgb.width(), rgb.height(), static_cast<int>(rgb.bytesPerLine()),
                           rgb.constBits()};
    const QString file = QString::fromStdString(WriteClipJpeg(pixels, folders));

    QFile written(file);
    QByteArray jpeg;
    if (written.open(QIODevice::ReadOnly)) jpeg = written.readAll();
    auto* data = new QMimeData;
    data->setData(QStringLiteral("image/jpeg"), jpeg);
    data->setImageData(rgb);
    QApplication::clipboard()->setMimeData(data);
    return file;
}

QString ClipScreen(QWidget& window, const TFolders& folders) {
    return ClipPicture(GrabWindow(window), folders);
}

}  // namespace ovrel::ui
