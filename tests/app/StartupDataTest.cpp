#include "app/StartupData.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/fluids/RefrigLib.h"
#include "io/Error.h"
#include "tests/ErrorText.h"
#include "tests/io/TempDir.h"

namespace ovrel::app {
namespace {

namespace fs = std::filesystem;
using test::ErrorText;
using test::TempDir;

// The shipped data files in a maker folder of their own, and a user data folder without copies.
class StartupData : public ::testing::Test {
protected:
    StartupData() {
        folders.MakerFolder = dir / "share/ovrel/";
        folders.CommonFolder = folders.MakerFolder + "Common Files/";
        folders.UserDataFolder = dir / "user/";
        for (const char* file : {kUnits, kRefrig, kMakers}) {
            fs::create_directories(fs::path(folders.MakerFolder + file).parent_path());
            fs::copy_file(std::string(OVREL_SOURCE_DATA_DIR) + "/" + file, folders.MakerFolder + file);
        }
    }
    ~StartupData() override { OpenRefrigLib(std::string(OVREL_SOURCE_DATA_DIR) + "/Common Files/RefLib8.rdf"); }
    static constexpr const char* kUnits = "Coils/units.ini";
    static constexpr const char* kRefrig = "Common Files/RefLib8.rdf";
    static constexpr const char* kMakers = "Common Files/CoilMakers.xml";
    TempDir dir;
    TFolders folders;
};

TEST_F(StartupData, AllFilesThereStartsOnTheirData) {
    LoadStartupData(folders);
    EXPECT_EQ(RefrigLib().FileName(), folders.MakerFolder + kRefrig);
    EXPECT_GT(RefrigLib().SectionNames().size(), 1u);  // the database's, not the built-in R22
}

// Each file missing, or a folder in its place: the start stops with the text the program's box
// shows, naming where it looked.
TEST_F(StartupData, AMissingOrUnreadableFileStopsTheStartNamingIt) {
    struct Case {
        const char* file;
        bool folder;  // else missing
        std::string text;
    };
    const std::string m = folders.MakerFolder, u = folders.UserDataFolder;
    const Case cases[] = {
        {kUnits, false, "The units file \"" + m + kUnits + "\" cannot be read: No such file or directory"},
        {kUnits, true, "The units file \"" + m + kUnits + "\" cannot be read: it is a folder"},
        {kRefrig, false, "The refrigerant database \"" + m + kRefrig + "\" cannot be read: No such file or directory"},
        {kRefrig, true, "The refrigerant database \"" + m + kRefrig + "\" cannot be read: it is a folder"},
        {kMakers, false, "No coil makers database with a maker can be read (looked in \"" + u + kMakers +
                             "\" and \"" + m + kMakers + "\")."},
        {kMakers, true, "No coil makers database with a maker can be read (looked in \"" + u + kMakers +
                            "\" and \"" + m + kMakers + "\")."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + (c.folder ? " a folder" : " missing"));
        const std::string path = m + c.file;
        fs::rename(path, path + ".away");
        if (c.folder) fs::create_directory(path);
        EXPECT_EQ(ErrorText<FileError>([&] { LoadStartupData(folders); }), c.text);
        fs::remove(path);
        fs::rename(path + ".away", path);
    }
    LoadStartupData(folders);  // mended: it starts
}

// A refrigerant database that reads but holds no refrigerant is no database either.
TEST_F(StartupData, ARefrigerantFileWithoutRefrigerantsStopsTheStart) {
    TempDir::Write(folders.MakerFolder + kRefrig, "[Notes]\nText=none\n");
    EXPECT_EQ(ErrorText<FileError>([&] { LoadStartupData(folders); }),
              "\"" + folders.MakerFolder + kRefrig + "\" is not a refrigerant database (no section holds a refrigerant)");
}

}  // namespace
}  // namespace ovrel::app
