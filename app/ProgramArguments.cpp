#include "app/ProgramArguments.h"

#include <array>
#include <string_view>

#include "automation/ServerRegistration.h"

namespace ovrel::app {

namespace {

// The standard options of Qt's application classes: those followed by a value, and those
// standing alone. Qt takes them with one dash or two.
constexpr std::array kQtOptionsWithValue = {
    "platform", "platformpluginpath", "platformtheme", "plugin", "qmljsdebugger",
    "qwindowgeometry", "qwindowicon", "qwindowtitle", "geometry", "title", "display",
    "name", "style", "stylesheet", "session", "visual", "ncols", "cmap", "dialogs",
    "fn", "font", "bg", "background", "fg", "foreground", "btn", "button", "im", "inputstyle"};
constexpr std::array kQtOptionsAlone = {"reverse", "widgetcount", "nograb", "dograb", "sync",
                                        "testability"};

std::string_view OptionName(std::string_view argument) {
    argument.remove_prefix(argument.size() > 1 && argument[1] == '-' ? 2 : 1);
    return argument;
}

template <std::size_t N>
bool Among(std::string_view name, const std::array<const char*, N>& names) {
    for (const char* n : names)
        if (name == n) return true;
    return false;
}

}  // namespace

ProgramArguments ReadProgramArguments(const std::vector<std::string>& arguments) {
    ProgramArguments result;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument.size() < 2 || argument[0] != '-') continue;  // a part of the file's name
        if (argument == "--") break;                               // names only from here on
        const std::string_view name = OptionName(argument);
        if (name == "help" || argument == "-h") return {ProgramAction::Help, {}};
        if (name == "version" || argument == "-v") return {ProgramAction::Version, {}};
        if (automation::SwitchOf(argument) != automation::StartSwitch::None) continue;
        if (Among(name, kQtOptionsAlone)) continue;
        if (Among(name, kQtOptionsWithValue)) {
            if (i + 1 == arguments.size())
                return {ProgramAction::Usage, "option " + argument + " needs a value"};
            ++i;
            continue;
        }
        result = {ProgramAction::Usage, "unknown option " + argument};
        return result;
    }
    return result;
}

std::string ProgramUsage(const std::string& program) {
    return "usage: " + program + " [OPTION...] [FILE.dqx]\n"
           "\n"
           "Opens the desktop program, with the data file FILE when one is named.\n"
           "\n"
           "  -h, --help       print this text and end\n"
           "  -v, --version    print the program's version and end\n"
           "  --regserver      register the automation service for the user's session bus\n"
           "                   and end\n"
           "  --unregserver    remove that registration and end\n"
           "  --automation     start for an automation client (the session bus starts it so)\n"
           "\n"
           "The standard options of Qt programs are taken too, such as -platform NAME and\n"
           "-style NAME.\n";
}

}  // namespace ovrel::app
