// The automation server's start switches and its service file in the user's D-Bus services
// folder: written, kept up to date, removed, and the path quoted for the bus's command line.

#include "automation/ServerRegistration.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <vector>

#include "io/Error.h"
#include "tests/io/TempDir.h"

namespace ovrel::test {
namespace {

using automation::StartSwitch;

TEST(StartSwitches, AreWordsAfterDashesInAnyCase) {
    const struct {
        const char* argument;
        StartSwitch expected;
    } cases[] = {
        {"--regserver", StartSwitch::RegServer},
        {"-RegServer", StartSwitch::RegServer},
        {"--UNREGSERVER", StartSwitch::UnregServer},
        {"-automation", StartSwitch::Automation},
        {"--Embedding", StartSwitch::Embedding},
        {"regserver", StartSwitch::None},
        {"/regserver", StartSwitch::None},
        {"---regserver", StartSwitch::None},
        {"--regservers", StartSwitch::None},
        {"-", StartSwitch::None},
        {"coil.dqx", StartSwitch::None},
    };
    for (const auto& c : cases)
        EXPECT_EQ(automation::SwitchOf(c.argument), c.expected) << c.argument;

    // The program's own name is no switch; the first switch counts.
    const char* argv[] = {"--automation", "coil.dqx", "--unregserver", "--regserver"};
    EXPECT_EQ(automation::FindStartSwitch(4, argv), StartSwitch::UnregServer);
    EXPECT_EQ(automation::FindStartSwitch(2, argv), StartSwitch::None);
    EXPECT_TRUE(automation::EndsProgram(StartSwitch::RegServer));
    EXPECT_FALSE(automation::EndsProgram(StartSwitch::Automation));
    EXPECT_TRUE(automation::StartedByClient(StartSwitch::Embedding));
}

TEST(ServiceFile, StartsTheProgramForAClient) {
    const struct {
        const char* program;
        const char* exec;
    } cases[] = {
        {"/usr/bin/ovrel", "Exec=/usr/bin/ovrel --automation\n"},
        {"/home/a b/ovrel", "Exec='/home/a b/ovrel' --automation\n"},
        {"/opt/it's/ovrel", "Exec='/opt/it'\\''s/ovrel' --automation\n"},
        {"/opt/$HOME;rm/ovrel", "Exec='/opt/$HOME;rm/ovrel' --automation\n"},
    };
    for (const auto& c : cases) {
        const std::string text = automation::ServiceFileText(c.program);
        EXPECT_NE(text.find("[D-BUS Service]\nName=org.pellucor.Ovrel\n"), std::string::npos);
        EXPECT_TRUE(text.ends_with(c.exec)) << text;
    }
    EXPECT_THROW(automation::ServiceFileText("/opt/a\nExec=/bin/sh/ovrel"), InputError);
}

class Registration : public ::testing::Test {
protected:
    TFolders Folders(const std::string& data_home) {
        FolderEnvironment env;
        env.executable = dir / "bin/ovrel";
        env.home = dir / "home";
        env.xdg_config_home = dir / "config";
        env.xdg_data_home = data_home;
        env.xdg_documents_dir = dir / "home";
        std::filesystem::create_directories(dir / "home");
        return WorkOutFolders(env);
    }
    TempDir dir;
};

TEST_F(Registration, ServicesFolderIsInTheUsersDataHome) {
    EXPECT_EQ(automation::ServiceFilePath(Folders(dir / "data")),
              dir / "data/dbus-1/services/org.pellucor.Ovrel.service");
    EXPECT_EQ(automation::ServicesFolder(Folders("")), dir / "home/.local/share/dbus-1/services/");
}

TEST_F(Registration, RegServerWritesAndUnregServerRemoves) {
    const TFolders folders = Folders(dir / "data");
    const std::string file = automation::ServiceFilePath(folders);
    std::ostringstream out, err;
    EXPECT_EQ(automation::RunRegistrationSwitch(StartSwitch::RegServer, "/usr/bin/ovrel", out, err,
                                                folders),
              0);
    EXPECT_EQ(TempDir::Read(file), automation::ServiceFileText("/usr/bin/ovrel"));
    EXPECT_NE(out.str().find(file), std::string::npos);

    // A normal start brings a registration up to date, and makes none where there is none.
    EXPECT_EQ(automation::RefreshServiceFile("/opt/ovrel/bin/ovrel", folders), "");
    EXPECT_EQ(TempDir::Read(file), automation::ServiceFileText("/opt/ovrel/bin/ovrel"));

    EXPECT_EQ(automation::RunRegistrationSwitch(StartSwitch::UnregServer, "/usr/bin/ovrel", out,
                                                err, folders),
              0);
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_EQ(automation::RefreshServiceFile("/usr/bin/ovrel", folders), "");
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_EQ(automation::RunRegistrationSwitch(StartSwitch::UnregServer, "/usr/bin/ovrel", out,
                                                err, folders),
              0);  // nothing to remove is no failure
    EXPECT_EQ(err.str(), "");
}

TEST_F(Registration, AFolderThatCannotBeMadeFailsWithAMessage) {
    TempDir::Write(dir / "data/dbus-1", "a file where the folder belongs");
    std::ostringstream out, err;
    EXPECT_EQ(automation::RunRegistrationSwitch(StartSwitch::RegServer, "/usr/bin/ovrel", out, err,
                                                Folders(dir / "data")),
              1);
    EXPECT_NE(err.str().find("could not create the folder"), std::string::npos) << err.str();
}

}  // namespace
}  // namespace ovrel::test
