#include "ui/tools/fintube/CircuitPictures.h"

#include <QBuffer>
#include <QImage>

#include <cmath>
#include <filesystem>
#include <map>
#include <mutex>
#include <tuple>

#include "io/Format.h"
#include "ui/tools/fintube/CircuitDrawing.h"

namespace ovrel::ui {
namespace {

bool IsFile(const std::string& path) {
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

std::string Find(const std::string& relative, const TFolders& folders) {
    const std::string data = FindDataFile(relative, folders);
    return IsFile(data) ? data : std::string();
}

std::string EncodePng(const std::vector<unsigned char>& rgb) {
    const QImage image(rgb.data(), kCircuitPictureWidth, kCircuitPictureHeightPixels, kCircuitPictureWidth * 3,
                       QImage::Format_RGB888);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

}  // namespace

std::string CircuitPictureName(double rows, double tubes_per_circuit) {
    return Format("%0.0fr%0.0ft.png", rows, tubes_per_circuit);
}

std::string CircuitPictureRelative(double rows, double tubes_per_circuit, bool in_line) {
    return std::string(kCircuitPictureFolder) + (in_line ? kInlinePictureFolder : "") +
           CircuitPictureName(rows, tubes_per_circuit);
}

std::string FindCircuitPicture(double rows, double tubes_per_circuit, bool in_line,
                               const TFolders& folders) {
    if (in_line) {
        std::string found = Find(CircuitPictureRelative(rows, tubes_per_circuit, true), folders);
        if (!found.empty()) return found;
    }
    return Find(CircuitPictureRelative(rows, tubes_per_circuit, false), folders);
}

const std::string& DrawnCircuitPng(double rows, double tubes_per_circuit, bool in_line) {
    static const std::string none;
    // Rounded as the file names are.
    const double r = std::nearbyint(rows), t = std::nearbyint(tubes_per_circuit);
    if (!(r >= 1 && r <= kCircuitPictureMaxRows && t >= 1 && t <= kCircuitPictureMaxTubes)) return none;
    static std::mutex mutex;
    static std::map<std::tuple<int, int, bool>, std::string> drawn;
    const auto key = std::make_tuple(static_cast<int>(r), static_cast<int>(t), in_line);
    std::lock_guard<std::mutex> lock(mutex);
    auto it = drawn.find(key);
    if (it == drawn.end())
        it = drawn.emplace(key, EncodePng(DrawCircuitPicture(std::get<0>(key), std::get<1>(key), in_line))).first;
    return it->second;
}

std::string DrawnCircuitPictureUrl(double rows, double tubes_per_circuit, bool in_line) {
    const std::string& png = DrawnCircuitPng(rows, tubes_per_circuit, in_line);
    if (png.empty()) return {};
    return "data:image/png;base64," + QByteArray::fromStdString(png).toBase64().toStdString();
}

}  // namespace ovrel::ui
