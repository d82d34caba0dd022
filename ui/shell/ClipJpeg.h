#pragma once
// The screen clip as a JPEG file: a window's picture, encoded with libjpeg and written
// atomically as ProgramName + ".jpg" into the user's data folder (the folder the data file
// dialogs start in), replacing an older clip. Plain code: the window hands over its pixels.

#include <cstdint>
#include <string>

#include "io/Folders.h"

namespace ovrel::ui {

// 8-bit RGB pixels, row after row; `stride` bytes from one row to the next (at least 3 x width).
struct RgbPixels {
    int Width = 0;
    int Height = 0;
    int Stride = 0;
    const std::uint8_t* Data = nullptr;
};

inline constexpr int kClipJpegQuality = 90;

// The JPEG file's bytes. Raises ovrel::InputError for an empty picture or a stride too small,
// ovrel::FileError when the encoder fails.
std::string EncodeJpeg(const RgbPixels& pixels, int quality = kClipJpegQuality);

// Where the clip goes: DataFolder + ProgramName + ".jpg".
std::string ClipFileName(const TFolders& folders = Folders());

// Encodes the picture and writes it to ClipFileName; returns the file's path. Raises as
// EncodeJpeg, and ovrel::FileError when the file cannot be written (an older clip then stays
// as it was).
std::string WriteClipJpeg(const RgbPixels& pixels, const TFolders& folders = Folders());

}  // namespace ovrel::ui
