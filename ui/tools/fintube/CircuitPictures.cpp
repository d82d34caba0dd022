#include "ui/tools/fintube/CircuitPictures.h"

#include <filesystem>

#include "io/Format.h"

namespace ovrel::ui {
namespace {

bool IsFile(const std::string& path) {
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

std::string Find(const std::string& relative, const TFolders& folders) {
    const std::string data = FindDataFile(relative, folders);
    if (IsFile(data)) return data;
    const std::string& build = folders.BuildDataFolder;
    if (!build.empty() && IsFile(build + relative)) return build + relative;
    return {};
}

}  // namespace

std::string BuildDataFolder() { return Folders().BuildDataFolder; }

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

}  // namespace ovrel::ui
