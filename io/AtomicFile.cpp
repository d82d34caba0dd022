#include "io/AtomicFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "io/Error.h"

namespace ovrel {

namespace {

std::string Reason(const std::string& path, const char* step, int err) {
    return "Unable to write to " + path + " (" + step + ": " + std::strerror(err) + ")";
}

// The file actually replaced: the target of a symbolic link, else the path itself.
std::string ResolveTarget(const std::string& path) {
    std::error_code ec;
    if (std::filesystem::is_symlink(std::filesystem::symlink_status(path, ec))) {
        auto resolved = std::filesystem::weakly_canonical(path, ec);
        if (!ec) return resolved.string();
    }
    return path;
}

}  // namespace

void WriteFileAtomically(const std::string& path, std::string_view content) {
    if (path.empty()) throw FileError("Unable to write to  (no file name)");
    const std::string target = ResolveTarget(path);
    std::filesystem::path p(target);
    const std::string folder = p.has_parent_path() ? p.parent_path().string() : std::string(".");
    std::string tmpl = folder;
    tmpl.append("/.").append(p.filename().string()).append(".XXXXXX");
    std::vector<char> name(tmpl.begin(), tmpl.end());
    name.push_back('\0');

    int fd = ::mkstemp(name.data());
    if (fd < 0) throw FileError(Reason(path, "create temporary file", errno));
    const std::string tmp(name.data());

    auto fail = [&](const char* step, int err) {
        if (fd >= 0) ::close(fd);
        ::unlink(tmp.c_str());
        throw FileError(Reason(path, step, err));
    };

    // The new file takes the permission bits of the one it replaces (mkstemp gives 0600);
    // a new file gets the usual 0666 less the umask.
    struct stat st {};
    mode_t mode;
    if (::stat(target.c_str(), &st) == 0) {
        mode = st.st_mode & 07777;
    } else {
        mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    if (::fchmod(fd, mode) != 0) fail("set permissions", errno);

    const char* data = content.data();
    size_t left = content.size();
    while (left > 0) {
        ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            fail("write", errno);
        }
        data += n;
        left -= static_cast<size_t>(n);
    }
    if (::fsync(fd) != 0) fail("flush", errno);
    int fd_copy = fd;
    fd = -1;
    if (::close(fd_copy) != 0) fail("close", errno);
    if (::rename(tmp.c_str(), target.c_str()) != 0) fail("rename", errno);

    // Make the rename itself durable.
    int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

bool ReadWholeFile(const std::string& path, std::string& content) {
    content.clear();
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return false;
    content = std::move(data);
    return true;
}

}  // namespace ovrel
