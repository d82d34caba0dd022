// ovrel-read-check: reads files with the desktop program's own readers for the kinds that no
// command opens (scripts/monkey checks every file the program saved). Kind by extension:
//   .psx  a moist air state file, read as the Moist Air State window's Open reads it
// Prints "FILE: ok" or "FILE: <the reader's message>" per file; exit status 0 when every file
// was read, 1 when one was refused, 2 for a file of a kind it does not know.

#include <algorithm>
#include <cstdio>
#include <exception>
#include <string>

#include "core/fluids/PsyPointFile.h"
#include "io/Error.h"
#include "io/SafeText.h"

namespace {

bool EndsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fputs("Usage: ovrel-read-check FILE.psx...\n", stderr);
        return 2;
    }
    int status = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string file = argv[i];
        const std::string shown = ovrel::TerminalText(file);
        if (!EndsWith(file, ".psx")) {
            std::fprintf(stderr, "%s: not a kind this program reads\n", shown.c_str());
            status = 2;
            continue;
        }
        try {
            ovrel::ReadPsxFile(file);
            std::printf("%s: ok\n", shown.c_str());
        } catch (const std::exception& e) {
            std::printf("%s: %s\n", shown.c_str(), ovrel::TerminalText(e.what()).c_str());
            status = std::max(status, 1);
        }
    }
    return status;
}
