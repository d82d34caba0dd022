#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "core/geometry/CoilMakers.h"

namespace ovrel {

// The user's copy lives in the user's data folder (XDG_DATA_HOME, else ~/.local/share) under
// "ovrel/Common Files/"; the installed copy under the installed data root, or the source
// tree's data folder when the program runs from its build tree.
CoilMakersFiles DefaultCoilMakersFiles() {
    namespace fs = std::filesystem;
    CoilMakersFiles files;
    fs::path user_root;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) user_root = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home)
        user_root = fs::path(home) / ".local/share";
    if (!user_root.empty())
        files.user = (user_root / "ovrel/Common Files" / kCoilMakersFileName).string();
    std::error_code ec;
    for (const char* root : {OVREL_INSTALL_DATA_DIR, OVREL_SOURCE_DATA_DIR}) {
        if (!*root) continue;
        const fs::path candidate = fs::path(root) / "Common Files" / kCoilMakersFileName;
        if (files.installed.empty() || fs::is_regular_file(candidate, ec)) {
            files.installed = candidate.string();
            if (fs::is_regular_file(candidate, ec)) break;
        }
    }
    return files;
}

}  // namespace ovrel
