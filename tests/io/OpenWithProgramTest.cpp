#include "io/OpenWithProgram.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <sys/stat.h>
#include <thread>

#include "tests/io/TempDir.h"

namespace ovrel {
namespace {

using test::TempDir;

class FakePrograms : public FamilyPrograms {
public:
    std::optional<FamilyInstance> FindRunning(std::string_view title) override {
        searched.emplace_back(title);
        return running;
    }
    void HandOverText(const FamilyInstance& instance, std::string_view text) override {
        handed.emplace_back(instance.window, std::string(text));
    }
    bool Start(const std::string& program, const std::string& file) override {
        started.emplace_back(program, file);
        return true;
    }
    std::optional<FamilyInstance> running;
    std::vector<std::string> searched;
    std::vector<std::pair<std::string, std::string>> handed, started;
};

class OpenWithProgramTest : public ::testing::Test {
protected:
    OpenWithProgramTest() { TempDir::Write(program, "#!/bin/sh\n"); }
    TempDir dir;
    std::string program = dir / "Tarnell/Tarnell.exe";
    FakePrograms programs;
    RecordingNotifier notes;
};

TEST_F(OpenWithProgramTest, ARunningInstanceGetsTheFileName) {
    programs.running = FamilyInstance{42, "Tarnell"};
    EXPECT_TRUE(OpenWithProgram(program, "/data/coil.tnl", programs, &notes));
    EXPECT_EQ(programs.searched, (std::vector<std::string>{"Tarnell"}));
    ASSERT_EQ(programs.handed.size(), 1u);
    EXPECT_EQ(programs.handed[0].second, "/data/coil.tnl");
    EXPECT_TRUE(programs.started.empty());  // no second instance
    EXPECT_EQ(HandOverBlock("ab c"), std::string("\x04\0\0\0ab c", 8));
}

TEST_F(OpenWithProgramTest, OtherwiseTheProgramIsStarted) {
    EXPECT_TRUE(OpenWithProgram(program, "my file.tnl", programs, &notes));
    ASSERT_EQ(programs.started.size(), 1u);
    EXPECT_EQ(programs.started[0].second, "my file.tnl");
    EXPECT_TRUE(notes.messages.empty());
}

TEST_F(OpenWithProgramTest, RefusedPaths) {
    std::string plain = dir / "Tarnell/Tarnell";
    TempDir::Write(plain, "not a program");
    EXPECT_FALSE(OpenWithProgram(plain, "x", programs, &notes));
    EXPECT_FALSE(OpenWithProgram(dir / "none.exe", "x", programs, &notes));
    EXPECT_FALSE(OpenWithProgram(dir / "bin/tarnell", "x", programs, &notes));
    EXPECT_EQ(notes.messages, (std::vector<std::string>{plain + "\r\nProgram not executable...",
                                                        dir / "none.exe" + "\rnot found...",
                                                        dir / "bin/tarnell" + "\rnot found..."}));
    EXPECT_TRUE(programs.started.empty());
    ::chmod(plain.c_str(), 0755);  // an executable file needs no extension here
    EXPECT_TRUE(OpenWithProgram(plain, "x", programs, &notes));
}

TEST(LocalFamilyPrograms, StartsTheProgramWithTheFileName) {
    TempDir dir;
    std::string script = dir / "echo.sh", out = dir / "out.txt";
    TempDir::Write(script, "#!/bin/sh\nprintf '%s' \"$1\" > \"$(dirname \"$0\")/out.txt\"\n");
    ::chmod(script.c_str(), 0755);
    LocalFamilyPrograms local;
    EXPECT_FALSE(local.FindRunning("echo"));
    ASSERT_TRUE(local.Start(script, "a file.tnl"));
    for (int i = 0; i < 200 && TempDir::Read(out).empty(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(TempDir::Read(out), "a file.tnl");
}

}  // namespace
}  // namespace ovrel
