#include "io/AtomicFile.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

#include "io/Error.h"
#include "tests/io/TempDir.h"

namespace ovrel {
namespace {

using test::TempDir;

size_t FileCount(const std::filesystem::path& dir) {
    size_t n = 0;
    for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(dir)) ++n;
    return n;
}

TEST(AtomicFileTest, CreatesAndReplacesKeepingPermissions) {
    TempDir dir;
    std::string name = dir / "a.txt";
    WriteFileAtomically(name, "first");
    EXPECT_EQ(TempDir::Read(name), "first");
    ::chmod(name.c_str(), 0640);
    WriteFileAtomically(name, "second");
    EXPECT_EQ(TempDir::Read(name), "second");
    struct stat st {};
    ASSERT_EQ(::stat(name.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(FileCount(dir.path()), 1u);  // no temporary file left
}

TEST(AtomicFileTest, FollowsASymbolicLink) {
    TempDir dir;
    std::string real = dir / "real.txt", link = dir / "link.txt";
    TempDir::Write(real, "old");
    std::filesystem::create_symlink(real, link);
    WriteFileAtomically(link, "new");
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(TempDir::Read(real), "new");
}

TEST(AtomicFileTest, RefusesAReadOnlyFileAndLeavesIt) {
    TempDir dir;
    const std::string name = dir / "ro.txt", link = dir / "link.txt";
    std::filesystem::create_symlink(name, link);
    // The owner's write bit decides also for a user whom access() lets write anything.
    for (const mode_t mode : {0444, 0400, 0044}) {
        for (const std::string& path : {name, link}) {
            SCOPED_TRACE(path + " mode " + std::to_string(mode));
            ::chmod(name.c_str(), 0600);
            TempDir::Write(name, "kept");
            ASSERT_EQ(::chmod(name.c_str(), mode), 0);
            try {
                WriteFileAtomically(path, "new");
                ADD_FAILURE() << "written";
            } catch (const FileError& e) {
                EXPECT_NE(std::string(e.what()).find("is read-only"), std::string::npos) << e.what();
            }
            ::chmod(name.c_str(), 0600);
            EXPECT_EQ(TempDir::Read(name), "kept");
            EXPECT_EQ(FileCount(dir.path()), 2u);  // no temporary file left
        }
    }
}

TEST(AtomicFileTest, FailedWriteLeavesTheOldFile) {
    TempDir dir;
    std::string name = dir / "keep.txt";
    TempDir::Write(name, "old content");
    // A file size limit makes the write of the new content fail half-way.
    struct rlimit old_limit {};
    ::getrlimit(RLIMIT_FSIZE, &old_limit);
    auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old_limit;
    small.rlim_cur = 16;
    ::setrlimit(RLIMIT_FSIZE, &small);
    EXPECT_THROW(WriteFileAtomically(name, std::string(4096, 'n')), FileError);
    ::setrlimit(RLIMIT_FSIZE, &old_limit);
    std::signal(SIGXFSZ, old_handler);
    EXPECT_EQ(TempDir::Read(name), "old content");
    EXPECT_EQ(FileCount(dir.path()), 1u);
}

TEST(AtomicFileTest, MissingFolderOrNameIsAnError) {
    TempDir dir;
    EXPECT_THROW(WriteFileAtomically(dir / "none/x.txt", "x"), FileError);
    EXPECT_THROW(WriteFileAtomically("", "x"), FileError);
    std::string content = "left";
    EXPECT_FALSE(ReadWholeFile(dir / "none/x.txt", content));
    EXPECT_TRUE(content.empty());
    EXPECT_FALSE(ReadWholeFile(dir.path().string(), content));  // a folder
}

// A save onto anything but a regular file is refused and leaves the path as it was, with no
// temporary file beside it; a link is written through to its target, a dangling one refused.
TEST(AtomicFileTest, RefusesPathsThatAreNotRegularFiles) {
    TempDir dir;
    const std::string folder = dir / "folder", fifo = dir / "fifo", sock = dir / "sock";
    std::filesystem::create_directory(folder);
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    ASSERT_LT(sock.size(), sizeof addr.sun_path);
    std::strcpy(addr.sun_path, sock.c_str());
    ASSERT_EQ(::bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    const std::string dangling = dir / "dangling", to_folder = dir / "to-folder";
    std::filesystem::create_symlink(dir / "nothing-here", dangling);
    std::filesystem::create_symlink(folder, to_folder);
    struct Case {
        std::string path;
        const char* reason;
        std::filesystem::file_type type;
    } cases[] = {
        {folder, "a folder", std::filesystem::file_type::directory},
        {fifo, "a named pipe", std::filesystem::file_type::fifo},
        {sock, "a socket", std::filesystem::file_type::socket},
        {dangling, "points nowhere", std::filesystem::file_type::symlink},
        {to_folder, "a folder", std::filesystem::file_type::symlink},
    };
    const size_t files = FileCount(dir.path());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        try {
            WriteFileAtomically(c.path, "new");
            ADD_FAILURE() << "written";
        } catch (const FileError& e) {
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
        }
        EXPECT_EQ(std::filesystem::symlink_status(c.path).type(), c.type);
        EXPECT_EQ(FileCount(dir.path()), files);
    }
    EXPECT_TRUE(std::filesystem::is_empty(folder));
    EXPECT_FALSE(std::filesystem::exists(dir / "nothing-here"));
    ::close(s);

    // A chain of links ends at the file that is replaced; the links stay links.
    const std::string real = dir / "real.txt", first = dir / "first", second = dir / "second";
    TempDir::Write(real, "old");
    std::filesystem::create_symlink(real, second);
    std::filesystem::create_symlink(second, first);
    WriteFileAtomically(first, "through");
    EXPECT_EQ(TempDir::Read(real), "through");
    EXPECT_TRUE(std::filesystem::is_symlink(first));
    EXPECT_TRUE(std::filesystem::is_symlink(second));

    std::string content, why;
    EXPECT_FALSE(ReadWholeFile(fifo, content, &why));  // never blocks on a pipe
    EXPECT_EQ(why, "it is a named pipe");
}

}  // namespace
}  // namespace ovrel
