#include "io/PrivateFolder.h"

#include <cerrno>
#include <sys/stat.h>

namespace ovrel {

bool IsPrivateFolder(const std::string& path, uid_t uid) {
    struct stat st {};
    if (path.empty() || lstat(path.c_str(), &st) != 0) return false;
    return S_ISDIR(st.st_mode) && st.st_uid == uid && (st.st_mode & 07777) == 0700;
}

std::optional<std::string> SocketFolder(const char* runtime_folder, const std::string& temp_root,
                                        const std::string& program, uid_t uid) {
    if (runtime_folder != nullptr && runtime_folder[0] == '/' && IsPrivateFolder(runtime_folder, uid))
        return std::string(runtime_folder);
    if (temp_root.empty() || temp_root.front() != '/') return std::nullopt;
    std::string own = temp_root;
    if (own.back() != '/') own += '/';
    own += program + "-" + std::to_string(uid);
    // mkdir never follows a link in the name's place; what stands there (made by this user
    // before, or by anyone else) is checked as it is.
    if (mkdir(own.c_str(), 0700) != 0 && errno != EEXIST) return std::nullopt;
    if (!IsPrivateFolder(own, uid)) return std::nullopt;
    return own;
}

}  // namespace ovrel
