#pragma once
// The recent-files list of the File menu: the last eight documents opened or saved, newest
// first, kept in the program key's section "Recent Files" as "File1" ... "File8".

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace ovrel {
class Settings;
}

namespace ovrel::ui {

class TRecentFiles {
public:
    static constexpr std::size_t kMaxFiles = 8;
    static constexpr std::string_view kSection = "Recent Files";

    TRecentFiles() = default;
    explicit TRecentFiles(std::vector<std::string> files);

    // Reads the list (empty values and repeats are skipped, at most eight kept).
    void Load(const Settings& program_key);
    // Rewrites the section with the list.
    void Save(Settings& program_key) const;

    // Puts a document at the front (moving it there when it is in the list already) and drops
    // the oldest beyond eight. Paths are taken as absolute, normalised paths.
    void Add(std::string_view path);
    // Takes a document out (one that could not be opened any more).
    void Remove(std::string_view path);
    void Clear() { files_.clear(); }

    const std::vector<std::string>& Files() const { return files_; }

private:
    std::vector<std::string> files_;
};

// The menu text of an entry: "&" + its number (1 ... 8) + " " + the file's name without its
// folder, any "&" of the name doubled so that it shows as itself.
std::string RecentFileMenuText(std::size_t index, std::string_view path);

}  // namespace ovrel::ui
