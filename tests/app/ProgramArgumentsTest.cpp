#include "app/ProgramArguments.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ovrel::app {
namespace {

struct ArgumentsCase {
    std::vector<std::string> arguments;
    ProgramAction action;
    std::string message;
};

TEST(ProgramArguments, HelpVersionAndMistakesAreKnownBeforeAnyWindow) {
    const std::vector<ArgumentsCase> cases = {
        {{}, ProgramAction::Start, ""},
        {{"coil.dqx"}, ProgramAction::Start, ""},
        {{"my", "coil.dqx"}, ProgramAction::Start, ""},  // a name with a space, unquoted
        {{"--help"}, ProgramAction::Help, ""},
        {{"-h"}, ProgramAction::Help, ""},
        {{"coil.dqx", "--version"}, ProgramAction::Version, ""},
        {{"-v"}, ProgramAction::Version, ""},
        {{"--regserver"}, ProgramAction::Start, ""},  // the registration switches end later
        {{"-Automation"}, ProgramAction::Start, ""},
        {{"-platform", "offscreen", "coil.dqx"}, ProgramAction::Start, ""},
        {{"--style", "Fusion"}, ProgramAction::Start, ""},
        {{"-reverse"}, ProgramAction::Start, ""},
        {{"--bogus"}, ProgramAction::Usage, "unknown option --bogus"},
        {{"coil.dqx", "-x"}, ProgramAction::Usage, "unknown option -x"},
        {{"-style"}, ProgramAction::Usage, "option -style needs a value"},
        {{"--", "-odd-name.dqx"}, ProgramAction::Start, ""},
        {{"-"}, ProgramAction::Start, ""},
    };
    for (const auto& c : cases) {
        std::string line;
        for (const auto& a : c.arguments) line += a + " ";
        SCOPED_TRACE(line);
        const ProgramArguments read = ReadProgramArguments(c.arguments);
        EXPECT_EQ(read.action, c.action);
        EXPECT_EQ(read.message, c.message);
    }
}

TEST(ProgramArguments, UsageNamesTheFileAndEverySwitch) {
    const std::string usage = ProgramUsage("ovrel");
    for (const char* word : {"FILE", "--help", "--version", "--regserver", "--unregserver",
                             "--automation", "-platform"})
        EXPECT_NE(usage.find(word), std::string::npos) << word;
}

}  // namespace
}  // namespace ovrel::app
