#include "io/PrivateFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "tests/io/TempDir.h"

namespace ovrel {
namespace {

using test::TempDir;

void MakeFolder(const std::string& path, mode_t mode) {
    ASSERT_EQ(mkdir(path.c_str(), 0700), 0) << path;
    ASSERT_EQ(chmod(path.c_str(), mode), 0) << path;
}

mode_t ModeOf(const std::string& path) {
    struct stat st {};
    return lstat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

enum class Chosen { Runtime, Own, None };

// Each case prepares the runtime folder (returning the value of the variable, or nothing when it
// is unset) and what stands at the user's own folder's name under the temporary root.
struct FolderCase {
    const char* what;
    std::function<std::optional<std::string>(const TempDir&, const std::string& own)> prepare;
    Chosen chosen;
};

TEST(SocketFolder, OnlyAFolderOfTheUsersOwnWithMode0700IsChosen) {
    const uid_t me = getuid();
    const std::vector<FolderCase> cases = {
        {"runtime folder private", [](const TempDir& d, const std::string&) {
             MakeFolder(d / "run", 0700);
             return std::optional(d / "run");
         }, Chosen::Runtime},
        {"runtime folder unset", [](const TempDir&, const std::string&) {
             return std::optional<std::string>();
         }, Chosen::Own},
        {"runtime folder empty", [](const TempDir&, const std::string&) {
             return std::optional<std::string>("");
         }, Chosen::Own},
        {"runtime folder relative", [](const TempDir&, const std::string&) {
             return std::optional<std::string>("run");
         }, Chosen::Own},
        {"runtime folder missing", [](const TempDir& d, const std::string&) {
             return std::optional(d / "gone");
         }, Chosen::Own},
        {"runtime folder 0755", [](const TempDir& d, const std::string&) {
             MakeFolder(d / "run", 0755);
             return std::optional(d / "run");
         }, Chosen::Own},
        {"runtime folder 1777 (a shared folder)", [](const TempDir& d, const std::string&) {
             MakeFolder(d / "run", 01777);
             return std::optional(d / "run");
         }, Chosen::Own},
        {"runtime folder a link to a private folder", [](const TempDir& d, const std::string&) {
             MakeFolder(d / "real", 0700);
             std::filesystem::create_directory_symlink(d / "real", d / "run");
             return std::optional(d / "run");
         }, Chosen::Own},
        {"runtime folder a file", [](const TempDir& d, const std::string&) {
             TempDir::Write(d / "run", "x");
             return std::optional(d / "run");
         }, Chosen::Own},
        {"own folder left by an earlier run", [](const TempDir&, const std::string& own) {
             MakeFolder(own, 0700);
             return std::optional<std::string>();
         }, Chosen::Own},
        {"own folder 0777", [](const TempDir&, const std::string& own) {
             MakeFolder(own, 0777);
             return std::optional<std::string>();
         }, Chosen::None},
        {"own folder's name a link to a private folder", [](const TempDir& d, const std::string& own) {
             MakeFolder(d / "elsewhere", 0700);
             std::filesystem::create_directory_symlink(d / "elsewhere", own);
             return std::optional<std::string>();
         }, Chosen::None},
        {"own folder's name a dangling link", [](const TempDir& d, const std::string& own) {
             std::filesystem::create_directory_symlink(d / "not-yet", own);
             return std::optional<std::string>();
         }, Chosen::None},
        {"own folder's name a file", [](const TempDir&, const std::string& own) {
             TempDir::Write(own, "x");
             return std::optional<std::string>();
         }, Chosen::None},
        {"runtime folder 0755 and own folder 0755", [](const TempDir& d, const std::string& own) {
             MakeFolder(d / "run", 0755);
             MakeFolder(own, 0755);
             return std::optional(d / "run");
         }, Chosen::None},
    };
    for (const FolderCase& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir root;
        const std::string own = root / ("tarnell-" + std::to_string(me));
        const std::optional<std::string> runtime = c.prepare(root, own);
        const auto got = SocketFolder(runtime ? runtime->c_str() : nullptr, root.path().string(), "tarnell", me);
        switch (c.chosen) {
        case Chosen::Runtime: EXPECT_EQ(got, runtime); break;
        case Chosen::Own:
            EXPECT_EQ(got, own);
            EXPECT_EQ(ModeOf(own), 0700u);
            break;
        case Chosen::None: EXPECT_EQ(got, std::nullopt); break;
        }
    }
}

TEST(SocketFolder, FoldersOfAnotherUserAreRefused) {
    TempDir root;
    const uid_t me = getuid();
    MakeFolder(root / "run", 0700);
    // Seen as another user, the folders this one made (0700 and all) are not theirs.
    EXPECT_EQ(SocketFolder((root / "run").c_str(), root.path().string(), "tarnell", me + 1), std::nullopt);
    EXPECT_FALSE(IsPrivateFolder(root / "run", me + 1));
    EXPECT_TRUE(IsPrivateFolder(root / "run", me));
    if (me != 0) GTEST_SKIP() << "giving a folder to another user needs root";
    // Another user made the runtime folder and, before this user, the own folder's name.
    const uid_t other = 4242;
    const std::string own = root / "tarnell-0";
    MakeFolder(own, 0700);
    ASSERT_EQ(chown((root / "run").c_str(), other, other), 0);
    ASSERT_EQ(chown(own.c_str(), other, other), 0);
    EXPECT_EQ(SocketFolder((root / "run").c_str(), root.path().string(), "tarnell", 0), std::nullopt);
    ASSERT_EQ(chown(own.c_str(), 0, 0), 0);
    EXPECT_EQ(SocketFolder((root / "run").c_str(), root.path().string(), "tarnell", 0), own);
}

TEST(SocketFolder, NoTemporaryRootNoFolder) {
    TempDir root;
    EXPECT_EQ(SocketFolder(nullptr, root / "missing", "tarnell", getuid()), std::nullopt);
    EXPECT_EQ(SocketFolder(nullptr, "", "tarnell", getuid()), std::nullopt);
    EXPECT_EQ(SocketFolder(nullptr, "relative", "tarnell", getuid()), std::nullopt);
}

}  // namespace
}  // namespace ovrel
