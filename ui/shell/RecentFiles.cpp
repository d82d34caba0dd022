#include "ui/shell/RecentFiles.h"

#include <algorithm>
#include <filesystem>

#include "io/Format.h"
#include "io/Settings.h"

namespace ovrel::ui {

namespace {

namespace fs = std::filesystem;

std::string Normal(std::string_view path) {
    if (path.empty()) return {};
    std::error_code ec;
    fs::path p = fs::absolute(fs::path(path), ec);
    if (ec) p = fs::path(path);
    return p.lexically_normal().string();
}

std::string KeyOf(std::size_t i) { return Format("File%d", static_cast<int>(i + 1)); }

}  // namespace

TRecentFiles::TRecentFiles(std::vector<std::string> files) {
    for (auto it = files.rbegin(); it != files.rend(); ++it) Add(*it);
}

void TRecentFiles::Load(const Settings& key) {
    files_.clear();
    for (std::size_t i = 0; i < kMaxFiles; ++i) {
        std::string path = Normal(key.ReadString(kSection, KeyOf(i), ""));
        if (path.empty() || std::find(files_.begin(), files_.end(), path) != files_.end()) continue;
        files_.push_back(std::move(path));
    }
}

void TRecentFiles::Save(Settings& key) const {
    key.EraseSection(kSection);
    for (std::size_t i = 0; i < files_.size(); ++i) key.WriteString(kSection, KeyOf(i), files_[i]);
}

void TRecentFiles::Add(std::string_view path) {
    std::string p = Normal(path);
    if (p.empty()) return;
    Remove(p);
    files_.insert(files_.begin(), std::move(p));
    if (files_.size() > kMaxFiles) files_.resize(kMaxFiles);
}

void TRecentFiles::Remove(std::string_view path) {
    const std::string p = Normal(path);
    files_.erase(std::remove(files_.begin(), files_.end(), p), files_.end());
}

std::string RecentFileMenuText(std::size_t index, std::string_view path) {
    std::string text = Format("&%d ", static_cast<int>(index + 1));
    for (char c : fs::path(path).filename().string()) {
        if (c == '&') text += '&';
        text += c;
    }
    return text;
}

}  // namespace ovrel::ui
