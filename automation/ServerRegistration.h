#pragma once
// The automation server's command line and its registration with the session bus.
//
// The registration is a D-Bus service file in the user's own services folder
// ($XDG_DATA_HOME/dbus-1/services, else ~/.local/share/dbus-1/services): with it, a client's
// first call starts the program with "--automation". "--regserver" writes it, "--unregserver"
// removes it; both end the program at once, before any window is made. "--automation" and
// "--embedding" mark a start by a client. A normal start keeps an existing registration up to
// date (it names the program that runs now) but makes none.
//
// The program's main calls, before it creates its windows:
//   const StartSwitch s = FindStartSwitch(argc, argv);
//   if (EndsProgram(s)) return RunRegistrationSwitch(s, RunningProgram(), std::cout, std::cerr);
//   if (s == StartSwitch::None) RefreshServiceFile(RunningProgram());  // "" or why not
// and then starts an AutomationServer on its main window.

#include <iosfwd>
#include <string>
#include <string_view>

#include "io/Folders.h"

namespace ovrel::automation {

enum class StartSwitch {
    None,         // a start by the user
    RegServer,    // write the registration and end
    UnregServer,  // remove the registration and end
    Automation,   // started by a client
    Embedding,    // started by a client, as an embedded object
};

// The switch "REGSERVER", "UNREGSERVER", "AUTOMATION" or "EMBEDDING" of an argument written
// after "-" or "--", compared without regard to case ("--regserver", "-RegServer");
// StartSwitch::None for any other argument.
StartSwitch SwitchOf(std::string_view argument);
// The first switch among the arguments after the program name; None when there is none.
StartSwitch FindStartSwitch(int argc, const char* const* argv);
inline bool EndsProgram(StartSwitch s) {
    return s == StartSwitch::RegServer || s == StartSwitch::UnregServer;
}
inline bool StartedByClient(StartSwitch s) {
    return s == StartSwitch::Automation || s == StartSwitch::Embedding;
}

// The full path of the running program.
std::string RunningProgram();

// The user's D-Bus services folder and the service file in it.
std::string ServicesFolder(const TFolders& folders = Folders());
std::string ServiceFilePath(const TFolders& folders = Folders());
// The service file that starts `program` (a full path) for a client. A path holding a
// control character raises InputError.
std::string ServiceFileText(const std::string& program);

// Writes the service file for `program` (creating the folder); raises FileError.
void WriteServiceFile(const std::string& program, const TFolders& folders = Folders());
// Removes the service file; false when there was none. Raises FileError when it stays.
bool RemoveServiceFile(const TFolders& folders = Folders());
// A normal start: rewrites an existing service file that does not start `program`. Returns ""
// or why the file could not be brought up to date.
std::string RefreshServiceFile(const std::string& program, const TFolders& folders = Folders());

// Carries out "--regserver" or "--unregserver", says what was done on `out` or what failed on
// `err`, and returns the program's exit status (0 done, 1 failed).
int RunRegistrationSwitch(StartSwitch s, const std::string& program, std::ostream& out,
                          std::ostream& err, const TFolders& folders = Folders());

}  // namespace ovrel::automation
