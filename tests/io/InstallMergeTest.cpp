#include "io/InstallMerge.h"

#include <gtest/gtest.h>

#include <deque>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>

#include "io/IniFile.h"
#include "tests/io/TempDir.h"

namespace ovrel {
namespace {

using test::TempDir;
namespace fs = std::filesystem;

class ScriptedDecider : public MergeDecider {
public:
    MergeChoice Decide(const MergeQuestion& q) override {
        asked.push_back(q);
        if (answers.empty()) return MergeChoice::DecideLater;
        MergeChoice c = answers.front();
        answers.pop_front();
        return c;
    }
    std::deque<MergeChoice> answers;
    std::vector<MergeQuestion> asked;
};

void SetTime(const std::string& file, long seconds) {
    timespec t[2] = {{seconds, 0}, {seconds, 0}};
    ::utimensat(AT_FDCWD, file.c_str(), t, 0);
}

class InstallMergeTest : public ::testing::Test {
protected:
    InstallMergeTest() {
        TempDir::Write(program_ini, "[Data files]\nunits.ini = Coils, Coils/ , Unit choices\n");
    }
    // The folders exist before the settings store below is made from them.
    static TFolders MakeFolders(const TempDir& dir) {
        TFolders f;
        f.UserDataFolder = dir / "user/";
        f.MakerFolder = dir / "install/";
        f.SettingsFolder = dir / "cfg/";
        return f;
    }
    std::vector<MergeReport> Run() { return RunInstallMerge(program_ini, folders, decider, memory, &notes); }
    void Install(const std::string& text, long time = 1000) {
        TempDir::Write(install_file, text);
        SetTime(install_file, time);
    }
    void User(const std::string& text, long time = 2000) {
        TempDir::Write(user_file, text);
        SetTime(user_file, time);
    }
    TMemIniFile UserIni() { return TMemIniFile(user_file); }

    TempDir dir;
    TFolders folders = MakeFolders(dir);
    std::string program_ini = dir / "install/ovrel.ini";
    std::string user_file = dir / "user/Coils/units.ini";
    std::string install_file = dir / "install/Coils/units.ini";
    Settings memory{"Software\\Pellucor\\ovrel", folders};
    ScriptedDecider decider;
    RecordingNotifier notes;
};

TEST_F(InstallMergeTest, AnInstallFileAloneIsCopiedOnce) {
    Install("[air]\nt=0\n");
    auto r = Run();
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].Outcome, MergeOutcome::Copied);
    EXPECT_EQ(TempDir::Read(user_file), "[air]\nt=0\n");
    EXPECT_EQ(fs::last_write_time(user_file), fs::last_write_time(install_file));
    EXPECT_TRUE(fs::exists(install_file));  // the installed file stays; its version is remembered
    EXPECT_EQ(Run()[0].Outcome, MergeOutcome::AlreadyMerged);
    // A newly installed version is merged again.
    User("[air]\nt=1\n");
    Install("[air]\nt=0\n[fat]\nlength=2\n", 3000);
    decider.answers = {MergeChoice::KeepYourData};
    EXPECT_EQ(Run()[0].Outcome, MergeOutcome::Merged);
    EXPECT_EQ(UserIni().ReadString("fat", "length", ""), "2");
    EXPECT_EQ(UserIni().ReadString("air", "t", ""), "1");
    EXPECT_TRUE(decider.answers.empty());
}

TEST_F(InstallMergeTest, EqualModificationTimesLeaveTheUserFileAlone) {
    User("[air]\nt=5\n", 1000);
    Install("[air]\nt=0\n", 1000);
    EXPECT_EQ(Run()[0].Outcome, MergeOutcome::SameTime);
    EXPECT_EQ(TempDir::Read(user_file), "[air]\nt=5\n");
    EXPECT_TRUE(decider.asked.empty());
    SetTime(user_file, 5000);  // the twin counts as gone: no merge even after an edit
    EXPECT_EQ(Run()[0].Outcome, MergeOutcome::AlreadyMerged);
}

TEST_F(InstallMergeTest, LetterCaseAndNewSectionsNeedNoQuestion) {
    User("[air]\nt=Metric\nextra=1\n");
    Install("[AIR]\nT=metric\n[hex]\nduty=2\nmass=0\n");
    auto r = Run();
    EXPECT_EQ(r[0].Outcome, MergeOutcome::Merged);
    EXPECT_TRUE(decider.asked.empty());
    EXPECT_EQ(r[0].SectionsAdded, 1);
    EXPECT_EQ(UserIni().ReadSectionValues("hex"), (std::vector<std::string>{"duty=2", "mass=0"}));
    EXPECT_EQ(UserIni().ReadString("air", "extra", ""), "1");
    EXPECT_TRUE(fs::exists(dir / "user/Coils/units.bak"));
}

TEST_F(InstallMergeTest, ChangedSectionsAreAskedAndAnsweredEachWay) {
    User("[a]\nk=1\n[b]\nk=1\n[c]\nk=1\n[d]\nk=1\n");
    Install("[a]\nk=2\n[b]\nk=2\nnew=x\n[c]\nk=2\n[d]\nk=2\n");
    decider.answers = {MergeChoice::KeepYourData, MergeChoice::UseInstallData, MergeChoice::AcceptAll};
    auto r = Run();
    EXPECT_EQ(r[0].Outcome, MergeOutcome::Merged);
    ASSERT_EQ(decider.asked.size(), 3u);  // "d" is replaced without asking
    const MergeQuestion& q = decider.asked[1];
    EXPECT_EQ(q.Caption, "Install notice: units.ini");
    EXPECT_EQ(q.Section, "b");
    EXPECT_EQ(q.UserLines, (std::vector<std::string>{"[b]", "k=1"}));
    EXPECT_EQ(q.InstallLines, (std::vector<std::string>{"[b]", "k=2", "new=x"}));
    TMemIniFile user = UserIni();
    EXPECT_EQ(user.ReadString("a", "k", ""), "1");
    EXPECT_EQ(user.ReadSectionValues("b"), (std::vector<std::string>{"k=2", "new=x"}));
    EXPECT_EQ(user.ReadString("c", "k", ""), "2");
    EXPECT_EQ(user.ReadString("d", "k", ""), "2");
    EXPECT_EQ(r[0].SectionsKept, 1);
    EXPECT_EQ(r[0].SectionsReplaced, 3);
    EXPECT_EQ(Run()[0].Outcome, MergeOutcome::AlreadyMerged);
    EXPECT_EQ(decider.asked.size(), 3u);
}

TEST_F(InstallMergeTest, DecideLaterIsAskedAgainAtTheNextStart) {
    User("[a]\nk=1\n[b]\nk=1\n");
    Install("[new]\nx=1\n[a]\nk=2\n[b]\nk=2\n");
    decider.answers = {MergeChoice::DecideLater};
    EXPECT_EQ(Run()[0].Outcome, MergeOutcome::Postponed);
    EXPECT_EQ(decider.asked.size(), 1u);  // the merge of the pair stopped at once
    EXPECT_EQ(UserIni().ReadString("new", "x", ""), "1");  // what came before is written
    EXPECT_EQ(UserIni().ReadString("b", "k", ""), "1");
    EXPECT_TRUE(fs::exists(install_file));

    decider.answers = {MergeChoice::AcceptAll};
    EXPECT_EQ(Run()[0].Outcome, MergeOutcome::Merged);
    ASSERT_EQ(decider.asked.size(), 2u);
    EXPECT_EQ(decider.asked[1].Section, "a");
    EXPECT_EQ(UserIni().ReadString("b", "k", ""), "2");
}

TEST_F(InstallMergeTest, EntriesRunLastFirstAndAFailureStopsOnlyItsOwn) {
    TempDir::Write(program_ini,
                   "[Data files]\nunits.ini=Coils,Coils,Units\nRegions.idx=" + dir / "abs/" +
                       ", Common Files, Locations, index\n");
    Install("[air]\nt=0\n");
    TempDir::Write(dir / "install/Common Files/Regions.idx", "[r]\nx=1\n");
    TempDir::Write(dir / "abs", "a file where the folder should be");
    auto r = Run();
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].Entry.FileName, "Regions.idx");
    EXPECT_EQ(r[0].Entry.UserFile, dir / "abs/Regions.idx");
    EXPECT_EQ(r[0].Entry.Description, "Locations, index");
    EXPECT_EQ(r[0].Outcome, MergeOutcome::Failed);
    EXPECT_EQ(notes.messages.size(), 1u);
    EXPECT_EQ(r[1].Outcome, MergeOutcome::Copied);
}

TEST_F(InstallMergeTest, WithoutAWindowEveryQuestionIsPutOff) {
    User("[a]\nk=1\n");
    Install("[a]\nk=2\n");
    DecideLaterDecider later;
    EXPECT_EQ(RunInstallMerge(program_ini, folders, later, memory, &notes)[0].Outcome, MergeOutcome::Postponed);
    EXPECT_EQ(UserIni().ReadString("a", "k", ""), "1");
}

TEST_F(InstallMergeTest, NothingToDoWithoutAnInstallFile) {
    User("[a]\nk=1\n");
    EXPECT_EQ(Run()[0].Outcome, MergeOutcome::Nothing);
    TempDir::Write(program_ini, "; no section\n");
    EXPECT_TRUE(Run().empty());
}

}  // namespace
}  // namespace ovrel
