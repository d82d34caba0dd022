#include "io/AtomicFile.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <sys/resource.h>
#include <sys/stat.h>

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

}  // namespace
}  // namespace ovrel
