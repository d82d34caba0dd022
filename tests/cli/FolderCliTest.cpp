#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <vector>

#include "io/DataFile.h"
#include "tests/cli/CliRunner.h"

namespace ovrel {
namespace {

using test::RunCli;

// Points HOME and the XDG folders of the program run at a temporary folder.
class FolderCli : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (std::filesystem::temp_directory_path() / "ovrel-cli-XXXXXX").string();
        dir = ::mkdtemp(tmpl.data());
        for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_DOCUMENTS_DIR"}) {
            const char* v = std::getenv(name);
            saved.emplace_back(name, v ? std::optional<std::string>(v) : std::nullopt);
        }
        ::setenv("HOME", dir.c_str(), 1);
        ::unsetenv("XDG_CONFIG_HOME");
        ::unsetenv("XDG_DATA_HOME");
        ::unsetenv("XDG_DOCUMENTS_DIR");
    }
    void TearDown() override {
        for (const auto& [name, value] : saved) {
            if (value) ::setenv(name.c_str(), value->c_str(), 1);
            else ::unsetenv(name.c_str());
        }
        std::filesystem::remove_all(dir);
    }
    std::string Write(const std::string& name, const std::string& bytes) {
        std::string path = dir + "/" + name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    std::string dir;
    std::vector<std::pair<std::string, std::optional<std::string>>> saved;
};

// Every path below a folder, "/"-terminated for folders.
std::vector<std::string> Tree(const std::string& root) {
    std::vector<std::string> paths;
    for (const auto& e : std::filesystem::recursive_directory_iterator(root))
        paths.push_back(e.path().string() + (e.is_directory() ? "/" : ""));
    std::sort(paths.begin(), paths.end());
    return paths;
}

// A command that saves nothing leaves a fresh HOME exactly as it was; a save writes its file
// and nothing else (no documents or data folder).
TEST_F(FolderCli, CommandsThatDoNotSaveWriteNothingIntoHome) {
    const std::vector<std::vector<std::string>> commands = {
        {"rate"}, {"rate", "--json"}, {"simulate"}, {"report"}, {"refrigerants"}, {"refrigerant", "R22"},
        {"makers"}, {"folders"}, {"folders", "--json"}, {"locations"}, {"--version"}, {"--help"},
        {"rate", "--evap", "99"},  // refused
    };
    const auto before = Tree(dir);
    for (const auto& args : commands) {
        SCOPED_TRACE(args.front() + (args.size() > 1 ? " " + args[1] : ""));
        RunCli(args);
        EXPECT_EQ(Tree(dir), before);
    }
    ASSERT_EQ(RunCli({"save", dir + "/coil.dqx"}).status, 0);
    EXPECT_EQ(Tree(dir), std::vector<std::string>{dir + "/coil.dqx"});
}

TEST_F(FolderCli, FoldersFollowTheEnvironment) {
    auto r = RunCli({"folders", "--json"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("\"DocumentsFolder\":\"" + dir + "/Documents/\""), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\"DataFolder\":\"" + dir + "/Documents/Pellucor/ovrel/\""), std::string::npos);
    EXPECT_NE(r.out.find("\"file\":\"" + dir + "/.config/Pellucor/Common.ini\""), std::string::npos);
    EXPECT_NE(r.out.find("\"Coils/units.ini\""), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(dir + "/Documents"));  // created only by a save
    r = RunCli({"folders"});
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("MakerFolder"), std::string::npos);
    EXPECT_EQ(RunCli({"folders", "--bogus"}).status, 2);
}

TEST_F(FolderCli, FilePropsOfAnXmlAndABinaryFile) {
    TFileProps p;
    p.ProjectName = "Cold store";
    p.Description = {"one", "two"};
    p.Date = {2026, 12, 9};
    std::string xml = dir + "/a.dqx";
    ASSERT_TRUE(SaveDataFile(xml, "ovrel", p, nullptr));
    auto r = RunCli({"fileprops", xml, "--json"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("\"kind\":\"xml\""), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\"program\":\"ovrel\""), std::string::npos);
    EXPECT_NE(r.out.find("\"version\":\"1.0.0.0\""), std::string::npos);
    EXPECT_NE(r.out.find("\"description\":[\"one\",\"two\"]"), std::string::npos);
    EXPECT_NE(r.out.find("\"date\":\"09 12 2026\""), std::string::npos);

    ValueWriter w;
    w.WriteString(kFileSignature);
    p.WriteStream(w);
    r = RunCli({"fileprops", Write("old.dqx", w.Bytes())});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("older binary data file"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Cold store"), std::string::npos);
}

TEST_F(FolderCli, RefusedAndBrokenFiles) {
    std::string foreign = Write("f.dqx", "<datafile program='Tarnell' version='1.0.0.0'/>");
    auto r = RunCli({"fileprops", foreign});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("Invalid file format..."), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("Tarnell"), std::string::npos);
    EXPECT_EQ(RunCli({"fileprops", foreign, "--program", "tarnell"}).status, 0);

    ValueWriter w;
    w.WriteString(kFileSignature);
    w.WriteString("cut");
    r = RunCli({"fileprops", Write("cut.dqx", w.Bytes())});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("Error reading file..."), std::string::npos) << r.err;

    EXPECT_EQ(RunCli({"fileprops", dir + "/none.dqx"}).status, 1);
    EXPECT_EQ(RunCli({"fileprops"}).status, 2);
    EXPECT_EQ(RunCli({"fileprops", "--help"}).status, 0);
}

}  // namespace
}  // namespace ovrel
