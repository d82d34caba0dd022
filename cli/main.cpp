// ovrel-cli: the command-line face of the coil calculation, for scripts and batch work.

#include <csignal>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "cli/CommandLine.h"
#include "cli/Commands.h"
#include "core/Version.h"
#include "io/Folders.h"
#include "io/SafeText.h"

namespace {

using namespace ovrel::cli;

struct Command {
    const char* name;
    int (*run)(const Args&);
    const char* summary;
};

const Command kCommands[] = {
    {"geometry", RunGeometry, "fin-and-tube geometry of a coil designation"},
    {"psychro", RunPsychro, "moist-air states from any pair of properties"},
    {"folders", RunFolders, "the program's folders and settings files"},
    {"fileprops", RunFileProps, "the envelope and file properties of a data file"},
    {"refrigerants", RunRefrigerants, "the refrigerants of the database"},
    {"refrigerant", RunRefrigerant, "properties of one refrigerant"},
    {"rate", RunRate, "rate a coil (cooling duty)"},
    {"size", RunSize, "size a coil for a design duty"},
    {"simulate", RunSimulate, "section-by-section simulation of a coil"},
    {"report", RunReport, "coil reports"},
    {"save", RunSave, "save a coil document"},
    {"open", RunOpen, "open a coil document"},
    {"makers", RunMakers, "the coil makers database"},
    {"export-chart", RunExportChart, "the psychrometric chart file of a document"},
    {"locations", RunLocations, "places of the world locations database with their design data"},
    {"barometer", RunBarometer, "barometric pressure of a site from its altitude, and back"},
};

void PrintUsage(std::FILE* to) {
    std::fprintf(to, "Usage: ovrel-cli <command> [options]\n\n%s %s: DX evaporator coil rating "
                     "and sizing.\n\nCommands:\n",
                 ovrel::kProgramTitle, ovrel::ProgramVersion());
    for (const auto& c : kCommands) std::fprintf(to, "  %-14s%s\n", c.name, c.summary);
    std::fprintf(to, "\n'ovrel-cli <command> --help' describes a command's options.\n");
}

}  // namespace

int main(int argc, char** argv) {
    // A closed pipe on the output is a failed write (EPIPE), reported like any other.
    std::signal(SIGPIPE, SIG_IGN);
    if (argc < 2) {
        PrintUsage(stderr);
        return CheckedExit("", 2);
    }
    std::string name = argv[1];
    if (name == "--help" || name == "-h" || name == "help") {
        PrintUsage(stdout);
        return CheckedExit("", 0);
    }
    if (name == "--version") {
        std::printf("%s %s\n", ovrel::kProgramTitle, ovrel::ProgramVersion());
        return CheckedExit("", 0);
    }
    // The command-line tool is a face of the desktop program: same data folder and settings.
    ovrel::ActAsProgram(ovrel::kProgramName);
    Args args(argv + 2, argv + argc);
    for (const auto& c : kCommands) {
        if (name != c.name) continue;
        int status;
        try {
            status = c.run(args);
        } catch (const UsageError& e) {
            std::fprintf(stderr, "ovrel-cli %s: %s\n('ovrel-cli %s --help' lists the options)\n",
                         c.name, ovrel::TerminalText(e.what()).c_str(), c.name);
            status = 2;
        } catch (const std::exception& e) {
            // A message may quote a file's text: it cannot act on the terminal.
            std::fprintf(stderr, "ovrel-cli %s: %s\n", c.name, ovrel::TerminalText(e.what()).c_str());
            status = 1;
        }
        return CheckedExit(c.name, status);
    }
    std::fprintf(stderr, "ovrel-cli: unknown command '%s'\n\n", name.c_str());
    PrintUsage(stderr);
    return CheckedExit("", 2);
}
