#include "automation/ServerRegistration.h"

#include <array>
#include <filesystem>
#include <ostream>
#include <system_error>
#include <utility>

#include "automation/AutomationServer.h"
#include "io/AtomicFile.h"
#include "io/Error.h"
#include "io/Format.h"

namespace ovrel::automation {

namespace fs = std::filesystem;

namespace {

constexpr std::array<std::pair<std::string_view, StartSwitch>, 4> kSwitches = {{
    {"REGSERVER", StartSwitch::RegServer},
    {"UNREGSERVER", StartSwitch::UnregServer},
    {"AUTOMATION", StartSwitch::Automation},
    {"EMBEDDING", StartSwitch::Embedding},
}};

constexpr std::string_view kClientStartArgument = "--automation";

// Characters a service file's Exec line takes without quotes.
bool PlainPathCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           std::string_view("/._-+,:@%=").find(c) != std::string_view::npos;
}

// The path as one word of the Exec line, which the bus splits like a shell: single quotes
// where any other character occurs, each single quote written as '\''.
std::string ExecWord(const std::string& path) {
    bool plain = !path.empty();
    for (char c : path) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f)
            throw InputError("the program's path holds a control character: " + path);
        plain = plain && PlainPathCharacter(c);
    }
    if (plain) return path;
    std::string word = "'";
    for (char c : path) word += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return word + "'";
}

}  // namespace

StartSwitch SwitchOf(std::string_view argument) {
    if (argument.size() < 2 || argument[0] != '-') return StartSwitch::None;
    argument.remove_prefix(argument[1] == '-' ? 2 : 1);
    for (const auto& [name, value] : kSwitches)
        if (EqualNoCase(argument, name)) return value;
    return StartSwitch::None;
}

StartSwitch FindStartSwitch(int argc, const char* const* argv) {
    for (int i = 1; i < argc; ++i) {
        const StartSwitch s = SwitchOf(argv[i]);
        if (s != StartSwitch::None) return s;
    }
    return StartSwitch::None;
}

std::string RunningProgram() {
    return FolderEnvironment::FromProcess().executable;
}

std::string ServicesFolder(const TFolders& folders) {
    // The user's data folder is the XDG data home with "Pellucor/" after it.
    const fs::path data_home = fs::path(folders.UserDataFolder).parent_path().parent_path();
    return (data_home / "dbus-1" / "services").string() + "/";
}

std::string ServiceFilePath(const TFolders& folders) {
    return ServicesFolder(folders) + kServiceName + ".service";
}

std::string ServiceFileText(const std::string& program) {
    return Format(
        "# Starts Ovrel when a program calls its automation object; written by\n"
        "# \"ovrel --regserver\", removed by \"ovrel --unregserver\".\n"
        "[D-BUS Service]\n"
        "Name=%s\n"
        "Exec=%s %s\n",
        kServiceName, ExecWord(program), std::string(kClientStartArgument));
}

void WriteServiceFile(const std::string& program, const TFolders& folders) {
    const std::string text = ServiceFileText(program);
    std::error_code ec;
    fs::create_directories(ServicesFolder(folders), ec);
    if (ec)
        throw FileError("could not create the folder " + ServicesFolder(folders) + ": " +
                        ec.message());
    WriteFileAtomically(ServiceFilePath(folders), text);
}

bool RemoveServiceFile(const TFolders& folders) {
    std::error_code ec;
    const bool removed = fs::remove(ServiceFilePath(folders), ec);
    if (ec) throw FileError("could not remove " + ServiceFilePath(folders) + ": " + ec.message());
    return removed;
}

std::string RefreshServiceFile(const std::string& program, const TFolders& folders) {
    std::string text;
    if (!ReadWholeFile(ServiceFilePath(folders), text)) return {};  // not registered
    try {
        if (text != ServiceFileText(program)) WriteServiceFile(program, folders);
    } catch (const Error& e) {
        return e.what();
    }
    return {};
}

int RunRegistrationSwitch(StartSwitch s, const std::string& program, std::ostream& out,
                          std::ostream& err, const TFolders& folders) {
    try {
        if (s == StartSwitch::RegServer) {
            WriteServiceFile(program, folders);
            out << "Registered " << kServiceName << " for " << program << " in "
                << ServiceFilePath(folders) << "\n";
        } else if (s == StartSwitch::UnregServer) {
            if (RemoveServiceFile(folders))
                out << "Removed the registration " << ServiceFilePath(folders) << "\n";
            else
                out << "Not registered: there is no " << ServiceFilePath(folders) << "\n";
        }
        return 0;
    } catch (const Error& e) {
        err << e.what() << "\n";
        return 1;
    }
}

}  // namespace ovrel::automation
