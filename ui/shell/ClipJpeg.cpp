#include "ui/shell/ClipJpeg.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

#include "io/AtomicFile.h"
#include "io/Error.h"

namespace ovrel::ui {

namespace {

// libjpeg reports a failure by calling error_exit, which must not return: jump back out.
struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void OnError(j_common_ptr info) {
    auto* mgr = reinterpret_cast<ErrorManager*>(info->err);
    (*info->err->format_message)(info, mgr->message);
    std::longjmp(mgr->jump, 1);
}

}  // namespace

std::string EncodeJpeg(const RgbPixels& pixels, int quality) {
    if (pixels.Width <= 0 || pixels.Height <= 0 || pixels.Data == nullptr)
        throw InputError("The picture is empty.");
    if (pixels.Stride < 3 * pixels.Width) throw InputError("The picture's rows are too short.");

    jpeg_compress_struct info{};
    ErrorManager errors{};
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = OnError;
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // Everything the jump can skip over is declared before setjmp.
    if (setjmp(errors.jump)) {
        jpeg_destroy_compress(&info);
        std::free(buffer);
        throw FileError(std::string("JPEG encoding failed: ") + errors.message);
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(pixels.Width);
    info.image_height = static_cast<JDIMENSION>(pixels.Height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(pixels.Data + static_cast<size_t>(info.next_scanline) *
                                                              static_cast<size_t>(pixels.Stride));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    std::string bytes(reinterpret_cast<const char*>(buffer), size);
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return bytes;
}

std::string ClipFileName(const TFolders& folders) {
    return folders.DataFolder + folders.ProgramName + ".jpg";
}

std::string WriteClipJpeg(const RgbPixels& pixels, const TFolders& folders) {
    const std::string bytes = EncodeJpeg(pixels);
    const std::string file = ClipFileName(folders);
    PrepareDataFolderFor(file, folders);
    WriteFileAtomically(file, bytes);
    return file;
}

}  // namespace ovrel::ui
