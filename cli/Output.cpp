#include <cstdio>

#include "cli/Commands.h"

namespace ovrel::cli {

void Print(const std::string& text) { std::fwrite(text.data(), 1, text.size(), stdout); }

int NotAvailable(const char* command) {
    std::fprintf(stderr, "ovrel-cli %s: this command is not available in this build\n", command);
    return 1;
}

}  // namespace ovrel::cli
