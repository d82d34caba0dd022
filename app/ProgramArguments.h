#pragma once
// The desktop program's command line, read before any window (or display) is needed:
// "--help" and "--version" print their text and end, an option the program does not know
// is a usage error, and everything else starts the program.

#include <string>
#include <vector>

namespace ovrel::app {

enum class ProgramAction {
    Start,    // open the windows (with the file named, if any)
    Help,     // print the usage text and end with status 0
    Version,  // print the version and end with status 0
    Usage,    // print the message and the usage hint and end with status 2
};

struct ProgramArguments {
    ProgramAction action = ProgramAction::Start;
    std::string message;  // with Usage: what is wrong, naming the argument
};

// Reads the arguments after the program's name. Known are "--help" ("-h"), "--version"
// ("-v"), the automation switches ("--regserver", "--unregserver", "--automation",
// "--embedding", with one or two dashes and in any case) and the standard options of Qt
// programs ("-platform NAME", "-style NAME", "-reverse" ...), which Qt takes itself; any
// other argument beginning with "-" is a usage error. The rest is the data file's name.
ProgramArguments ReadProgramArguments(const std::vector<std::string>& arguments);

// The text "--help" prints.
std::string ProgramUsage(const std::string& program);

}  // namespace ovrel::app
