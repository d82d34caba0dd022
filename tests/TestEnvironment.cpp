#include "tests/TestEnvironment.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace ovrel::test {

void UseTestHome() {
    std::error_code ec;
    std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
    std::string name = ec ? std::string("tests") : program.filename().string();
    std::filesystem::path home = std::filesystem::path(OVREL_TEST_HOME_ROOT) / name;
    std::filesystem::create_directories(home, ec);
    if (ec) std::fprintf(stderr, "cannot make the test home %s: %s\n", home.c_str(), ec.message().c_str());
    setenv("HOME", home.c_str(), 1);
    for (const char* variable : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_DOCUMENTS_DIR"}) unsetenv(variable);
}

}  // namespace ovrel::test

// Allocations that the system's font, display and bus libraries keep for the life of the
// process are not leaks of ours (read by LeakSanitizer in the sanitizer builds).
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig\n"
           "leak:libdbus-1\n"
           "leak:libglib-2.0\n";
}
