#include "io/Folders.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "io/Error.h"
#include "tests/io/TempDir.h"

namespace ovrel {
namespace {

using test::TempDir;
namespace fs = std::filesystem;

std::string WithSlashOf(const std::string& s) { return s + "/"; }

class FoldersTest : public ::testing::Test {
protected:
    FoldersTest() {
        env.executable = dir / "build/cli/ovrel-cli";
        env.home = dir / "home";
        env.source_data_dir = dir / "src/data";
        env.install_data_dir = dir / "usr/share/ovrel";
        env.build_dir = dir / "build";
        env.build_data_dir = dir / "build/data";
        fs::create_directories(env.home);
    }
    TempDir dir;
    FolderEnvironment env;
};

TEST_F(FoldersTest, HomeBasedDefaults) {
    TFolders f = WorkOutFolders(env);
    EXPECT_EQ(f.ProgramFolder, dir / "build/cli/");
    EXPECT_EQ(f.ProgramName, "ovrel-cli");
    EXPECT_EQ(f.DocumentsFolder, dir / "home/Documents/");  // no XDG documents folder named
    EXPECT_EQ(f.DataFolder, dir / "home/Documents/Pellucor/ovrel-cli/");
    EXPECT_FALSE(fs::exists(dir / "home/Documents"));  // created only by a save
    EXPECT_EQ(f.SettingsFolder, dir / "home/.config/Pellucor/");
    EXPECT_EQ(f.UserDataFolder, dir / "home/.local/share/Pellucor/");
    EXPECT_EQ(f.MakerFolder, dir / "usr/share/ovrel/");  // nothing exists: the install folder
    EXPECT_EQ(f.CommonFolder, dir / "usr/share/ovrel/Common Files/");
    EXPECT_EQ(f.ChartProgramPath, dir / "build/cli/tarnell");  // nothing else known: beside it
    EXPECT_EQ(f.ProgramFilesFolder, dir / "usr/share/");
    EXPECT_EQ(f.ProgramIniFile, dir / "usr/share/ovrel/ovrel-cli.ini");
}

TEST_F(FoldersTest, CompanionExecutableActsAsTheProgram) {
    env.program_name = "ovrel";  // the command-line tool shares the program's folders
    TFolders f = WorkOutFolders(env);
    EXPECT_EQ(f.ProgramFolder, dir / "build/cli/");
    EXPECT_EQ(f.ProgramName, "ovrel");
    EXPECT_EQ(f.DataFolder, dir / "home/Documents/Pellucor/ovrel/");
    EXPECT_EQ(f.ProgramIniFile, dir / "usr/share/ovrel/ovrel.ini");
}

TEST_F(FoldersTest, XdgFoldersAndDocuments) {
    fs::create_directories(dir / "home/.config");
    fs::create_directories(dir / "home/Dokumente");
    TempDir::Write(dir / "home/.config/user-dirs.dirs",
                   "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
                   "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n");
    EXPECT_EQ(WorkOutFolders(env).DocumentsFolder, dir / "home/Dokumente/");

    env.xdg_config_home = dir / "cfg";
    env.xdg_data_home = dir / "data";
    env.xdg_documents_dir = dir / "docs";
    fs::create_directories(env.xdg_documents_dir);
    TFolders f = WorkOutFolders(env);
    EXPECT_EQ(f.DocumentsFolder, dir / "docs/");
    EXPECT_EQ(f.SettingsFolder, dir / "cfg/Pellucor/");
    EXPECT_EQ(f.UserDataFolder, dir / "data/Pellucor/");

    // A named folder that does not exist yet is still the one (a save creates it).
    env.xdg_documents_dir = dir / "not there";
    EXPECT_EQ(WorkOutFolders(env).DocumentsFolder, dir / "not there/");
    EXPECT_FALSE(fs::exists(dir / "not there"));
}

// Working the folders out writes nothing into HOME; the first save into the data folder
// creates it (and the documents folder), a file elsewhere creates nothing.
TEST_F(FoldersTest, TheDataFolderIsCreatedOnlyBySavingIntoIt) {
    const TFolders f = WorkOutFolders(env);
    EXPECT_TRUE(fs::is_empty(env.home));
    PrepareDataFolderFor(dir / "elsewhere/x.tnl", f);
    PrepareDataFolderFor(f.DataFolder + "sub/x.tnl", f);
    EXPECT_FALSE(fs::exists(dir / "elsewhere"));
    EXPECT_TRUE(fs::is_empty(env.home));
    // A file dialog starts at the nearest folder that exists.
    EXPECT_EQ(NearestExistingFolder(f.DataFolder), dir / "home/");
    PrepareDataFolderFor(f.DataFolder + "NoName.tnl", f);
    EXPECT_TRUE(fs::is_directory(dir / "home/Documents/Pellucor/ovrel-cli"));
    EXPECT_EQ(NearestExistingFolder(f.DataFolder), f.DataFolder);
    EXPECT_EQ(NearestExistingFolder("/no-such-folder/x/"), "/");
}

TEST_F(FoldersTest, NoHomeAtAllFailsTheStart) {
    env.home.clear();
    try {
        WorkOutFolders(env);
        FAIL();
    } catch (const FileError& e) {
        EXPECT_STREQ(e.what(), "Could not find My Documents folder location.");
    }
}

// Relative folder variables are ignored, so no folder lands inside the working folder.
TEST_F(FoldersTest, RelativeFolderVariablesAreIgnored) {
    env.xdg_config_home = "cfg";
    env.xdg_data_home = "./data";
    env.xdg_documents_dir = "docs";
    fs::create_directories("docs");  // even where it exists
    const TFolders f = WorkOutFolders(env);
    fs::remove("docs");
    EXPECT_EQ(f.SettingsFolder, dir / "home/.config/Pellucor/");
    EXPECT_EQ(f.UserDataFolder, dir / "home/.local/share/Pellucor/");
    EXPECT_EQ(f.DocumentsFolder, dir / "home/Documents/");
    env.home = "home";
    EXPECT_THROW(WorkOutFolders(env), FileError);
}

TEST(ProcessFolders, RelativeVariablesFromTheEnvironmentAreIgnored) {
    TempDir dir;
    ::setenv("HOME", "relative-home", 1);
    ::setenv("XDG_CONFIG_HOME", "relative-config", 1);
    ::setenv("XDG_DATA_HOME", "relative-data", 1);
    const FolderEnvironment env = FolderEnvironment::FromProcess();
    EXPECT_EQ(env.home.front(), '/');  // the password database's home
    EXPECT_TRUE(env.xdg_config_home.empty());
    EXPECT_TRUE(env.xdg_data_home.empty());
    ::setenv("HOME", dir.path().c_str(), 1);
    ::unsetenv("XDG_CONFIG_HOME");
    ::unsetenv("XDG_DATA_HOME");
}

TEST_F(FoldersTest, MakerFolderForEachLayout) {
    // Build tree: the source tree's data folder.
    fs::create_directories(env.source_data_dir);
    EXPECT_EQ(WorkOutFolders(env).MakerFolder, dir / "src/data/");
    // Installed: <prefix>/bin/../share/ovrel/ wins over the source tree.
    env.executable = dir / "opt/ovrel/bin/ovrel";
    fs::create_directories(dir / "opt/ovrel/share/ovrel");
    EXPECT_EQ(WorkOutFolders(env).MakerFolder, dir / "opt/ovrel/share/ovrel/");
    // Below a maker folder holding "Common Files".
    env.executable = dir / "opt/Pellucor/Ovrel/ovrel";
    // No "Common Files" there: the install folder (an installed program never reads the
    // source tree).
    EXPECT_EQ(WorkOutFolders(env).MakerFolder, dir / "usr/share/ovrel/");
    fs::create_directories(dir / "opt/Pellucor/Common Files");
    EXPECT_EQ(WorkOutFolders(env).MakerFolder, dir / "opt/Pellucor/");
    env.executable = dir / "opt/PELLSW/x/ovrel";
    fs::create_directories(dir / "opt/pellsw/Common Files");
    EXPECT_EQ(WorkOutFolders(env).MakerFolder, dir / "opt/pellsw/");
}

TEST_F(FoldersTest, ChartProgramIsFoundWhereItIsBuiltOrInstalled) {
    env.install_bin_dir = dir / "usr/bin";
    env.build_chart_program = dir / "build/app/tarnell/tarnell";
    // Nothing exists: where the configured install would put it.
    EXPECT_EQ(WorkOutFolders(env).ChartProgramPath, dir / "usr/bin/tarnell");
    // The build tree's program.
    TempDir::Write(env.build_chart_program, "");
    EXPECT_EQ(WorkOutFolders(env).ChartProgramPath, env.build_chart_program);
    // Installed beside the running program: that one wins.
    TempDir::Write(dir / "build/cli/tarnell", "");
    EXPECT_EQ(WorkOutFolders(env).ChartProgramPath, dir / "build/cli/tarnell");
    // A folder of that name is no program; an installed program does not start the build
    // tree's chart program either.
    env.executable = dir / "other/ovrel";
    fs::create_directories(dir / "other/tarnell");
    EXPECT_EQ(WorkOutFolders(env).ChartProgramPath, dir / "usr/bin/tarnell");
    env.executable = dir / "build/app/ovrel";
    EXPECT_EQ(WorkOutFolders(env).ChartProgramPath, env.build_chart_program);
}

// Only code run from the build tree (its program, or the module loaded from it) reads the
// source tree's and the build tree's data; an installed program reads its install prefix's.
TEST_F(FoldersTest, OnlyAProgramOfTheBuildTreeReadsTheSourceTree) {
    fs::create_directories(env.source_data_dir);
    env.install_bin_dir = dir / "usr/bin";
    env.build_chart_program = dir / "build/app/tarnell/tarnell";
    TempDir::Write(env.build_chart_program, "");
    struct Case {
        const char* what;
        fs::path executable;
        fs::path code_file;
        bool from_build;
    };
    const Case cases[] = {
        {"the program of the build tree", dir / "build/app/ovrel", {}, true},
        {"a test of the build tree", dir / "build/tests/io/io_FoldersTest", {}, true},
        {"the module of the build tree", "/usr/bin/python3", dir / "build/python/ovrel/_ovrel.so", true},
        {"an installed program", dir / "opt/ovrel/bin/ovrel", {}, false},
        {"an installed module", "/usr/bin/python3", dir / "usr/lib/python3/dist-packages/ovrel/_ovrel.so", false},
        {"a folder whose name only begins like the build tree's", dir / "build-old/app/ovrel", {}, false},
        {"a path that climbs out of the build tree", dir / "build/../opt/ovrel", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        env.executable = c.executable;
        env.code_file = c.code_file;
        EXPECT_EQ(RunsFromBuildTree(env), c.from_build);
        const TFolders f = WorkOutFolders(env);
        EXPECT_EQ(f.MakerFolder, c.from_build ? dir / "src/data/" : dir / "usr/share/ovrel/");
        EXPECT_EQ(f.CommonFolder, f.MakerFolder + "Common Files/");
        EXPECT_EQ(f.BuildDataFolder, c.from_build ? dir / "build/data/" : std::string());
        if (c.executable.parent_path() != "/usr/bin") {
            EXPECT_EQ(f.ChartProgramPath, c.from_build ? env.build_chart_program : dir / "usr/bin/tarnell");
        }
        EXPECT_EQ(FallbackDataFolder(env), c.from_build ? dir / "src/data/" : dir / "usr/share/ovrel/");
    }
    env.build_dir.clear();  // built without a build tree of its own
    env.executable = dir / "build/app/ovrel";
    EXPECT_FALSE(RunsFromBuildTree(env));
}

// The install folders come from where the code lies, for each layout.
TEST(InstalledLayout, FromWhereTheCodeLies) {
    TempDir dir;
    struct Case {
        const char* what;
        fs::path executable, code_file, data, bin;
    };
    fs::create_directories(dir / "site/ovrel/data");
    const Case cases[] = {
        {"a program", dir / "opt/x/bin/ovrel-cli", {}, dir / "opt/x/share/ovrel", dir / "opt/x/bin"},
        {"Debian's module", "/usr/bin/python3", dir / "r/usr/lib/python3/dist-packages/ovrel/_ovrel.so",
         dir / "r/usr/share/ovrel", dir / "r/usr/bin"},
        {"a venv's module", "/v/bin/python3", dir / "v/lib/python3.11/site-packages/ovrel/_ovrel.so",
         dir / "v/share/ovrel", dir / "v/bin"},
        {"a module with its own data", "/usr/bin/python3", dir / "site/ovrel/_ovrel.so", dir / "site/ovrel/data", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FolderEnvironment env;
        env.executable = c.executable;
        env.code_file = c.code_file;
        InstalledLayout(env);
        EXPECT_EQ(env.install_data_dir, c.data.string());
        EXPECT_EQ(env.install_bin_dir, c.bin.string());
    }
}

// A program or module below a folder holding the build's marker reads the folders it names;
// one anywhere else finds no build tree, even beside it.
TEST(BuildTreeMarker, IsFoundAboveTheCodeOnly) {
    TempDir dir;
    TempDir::Write(dir / ("build/" + std::string(kBuildTreeMarker)),
                   "# comment\nsource_data_dir=" + (dir / "src/data") +
                       "\nbuild_data_dir=" + (dir / "build/data") +
                       "\nbuild_chart_program=" + (dir / "build/app/tarnell/tarnell") +
                       "\nunknown=/x\n");
    fs::create_directories(dir / "src/data");
    struct Case {
        const char* what;
        fs::path executable, code_file;
        bool found;
    };
    const Case cases[] = {
        {"a program of the build tree", dir / "build/cli/ovrel-cli", {}, true},
        {"the module of the build tree", "/usr/bin/python3", dir / "build/python/ovrel/_ovrel.so", true},
        {"an installed program", dir / "usr/bin/ovrel-cli", {}, false},
        {"an installed module run by a build tree's program", dir / "build/cli/python3",
         dir / "usr/lib/python3/dist-packages/ovrel/_ovrel.so", false},
        {"a program beside the build folder", dir / "build-old/ovrel-cli", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FolderEnvironment env;
        env.executable = c.executable;
        env.code_file = c.code_file;
        env.home = dir / "home";
        InstalledLayout(env);
        FindBuildTree(env);
        EXPECT_EQ(env.build_dir, c.found ? (dir / "build") : "");
        EXPECT_EQ(env.source_data_dir, c.found ? (dir / "src/data") : "");
        EXPECT_EQ(env.build_data_dir, c.found ? (dir / "build/data") : "");
        EXPECT_EQ(env.build_chart_program, c.found ? (dir / "build/app/tarnell/tarnell") : "");
        EXPECT_EQ(RunsFromBuildTree(env), c.found);
        EXPECT_EQ(WorkOutFolders(env).MakerFolder, c.found ? dir / "src/data/" : WithSlashOf(env.install_data_dir));
    }
}

TEST_F(FoldersTest, TheUsersCopyOfADataFileIsReadFirst) {
    fs::create_directories(env.source_data_dir);
    TFolders f = WorkOutFolders(env);
    EXPECT_EQ(FindDataFile("Coils/units.ini", f), dir / "src/data/Coils/units.ini");
    TempDir::Write(UserDataFile("Coils/units.ini", f), "[x]\n");
    EXPECT_EQ(FindDataFile("Coils/units.ini", f), dir / "home/.local/share/Pellucor/Coils/units.ini");
}

TEST(ProcessFolders, ComeFromTheEnvironment) {
    TempDir dir;
    ::setenv("HOME", dir.path().c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (dir / "c").c_str(), 1);
    ::unsetenv("XDG_DOCUMENTS_DIR");
    const TFolders& f = ReloadFolders();
    EXPECT_EQ(f.SettingsFolder, dir / "c/Pellucor/");
    EXPECT_EQ(f.ProgramName, "io_FoldersTest");
    EXPECT_EQ(&f, &Folders());
}

}  // namespace
}  // namespace ovrel
