#include "io/AtomicFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "io/Error.h"

namespace ovrel {

namespace {

std::string Reason(const std::string& path, const char* step, int err) {
    return "Unable to write to " + path + " (" + step + ": " + std::strerror(err) + ")";
}

const char* KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISFIFO(mode)) return "a named pipe";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

// The file actually replaced: the final target of a symbolic link (a chain of links is
// followed), else the path itself. Only a writable regular file, or nothing yet, may be
// replaced: a read-only file, a folder, a device, a pipe or a socket is refused, and so is a
// link that points nowhere.
std::string WritableTarget(const std::string& path) {
    struct stat own {};
    if (::lstat(path.c_str(), &own) != 0) {
        if (errno == ENOENT) return path;  // a new file
        throw FileError(Reason(path, "look up", errno));
    }
    std::string target = path;
    if (S_ISLNK(own.st_mode)) {
        std::error_code ec;
        const std::filesystem::path resolved = std::filesystem::canonical(path, ec);
        if (ec)
            throw FileError("Unable to write to " + path +
                            " (it is a symbolic link that points nowhere: " + ec.message() + ")");
        target = resolved.string();
    }
    struct stat st {};
    if (::stat(target.c_str(), &st) != 0) throw FileError(Reason(path, "look up", errno));
    if (!S_ISREG(st.st_mode))
        throw FileError("Unable to write to " + path + " (it is " + KindOf(st.st_mode) +
                        ", not a regular file)");
    // A read-only file stays as it is, although its folder would let the rename replace it.
    // Its owner's write bit decides as well as access(), so that a file made read-only with
    // chmod is kept also for a user whom access() lets write everything.
    if ((st.st_mode & S_IWUSR) == 0 || ::access(target.c_str(), W_OK) != 0)
        throw FileError("Unable to write to " + path + " (it is read-only)");
    return target;
}

}  // namespace

void WriteFileAtomically(const std::string& path, std::string_view content) {
    if (path.empty()) throw FileError("Unable to write to  (no file name)");
    const std::string target = WritableTarget(path);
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

bool ReadWholeFile(const std::string& path, std::string& content, std::string* why) {
    content.clear();
    const auto fail = [&](std::string reason) {
        if (why) *why = std::move(reason);
        return false;
    };
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return fail(std::strerror(errno));
    if (!S_ISREG(st.st_mode)) return fail(std::string("it is ") + KindOf(st.st_mode));
    int fd = -1;
    do fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) return fail(std::strerror(errno));
    std::string data;
    char chunk[64 * 1024];
    int error = 0;
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = errno;
            break;
        }
        if (n == 0) break;
        data.append(chunk, static_cast<size_t>(n));
    }
    ::close(fd);
    if (error != 0) {
        // The file is there but its content is not: it must never be taken for a missing file.
        if (why) return fail(std::strerror(error));
        throw FileError(UnreadableFileText(path, std::strerror(error)));
    }
    content = std::move(data);
    return true;
}

std::string UnreadableFileText(const std::string& path, const std::string& reason) {
    return "\"" + path + "\" cannot be read: " + reason;
}

}  // namespace ovrel
