#pragma once
// "Clip screen": a picture of a window (with its frame where the platform lets a program read
// the screen, else the window's own drawing), written as a JPEG file into the user's data
// folder and put on the clipboard, as JPEG data and as an image.

#include <QImage>
#include <QString>

#include "io/Folders.h"

class QWidget;

namespace ovrel::ui {

// The window's picture at the screen's own scale.
QImage GrabWindow(QWidget& window);

// Writes the picture (ClipJpeg.h) and puts it on the clipboard; returns the file's path.
// Raises ovrel::Error when the picture cannot be written (the clipboard is then left alone).
QString ClipPicture(const QImage& picture, const TFolders& folders = Folders());

// GrabWindow, then ClipPicture.
QString ClipScreen(QWidget& window, const TFolders& folders = Folders());

}  // namespace ovrel::ui
