#include "io/OpenWithProgram.h"

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace ovrel {

namespace fs = std::filesystem;

std::string HandOverBlock(std::string_view text) {
    const auto n = static_cast<std::uint32_t>(text.size());
    std::string block;
    for (int i = 0; i < 4; ++i) block += static_cast<char>((n >> (8 * i)) & 0xFF);
    block.append(text.substr(0, n));
    return block;
}

bool LocalFamilyPrograms::Start(const std::string& program, const std::string& file_name) {
    // Started through an intermediate child that exits at once, so the program is not left
    // as a child of this process (no zombie when it ends).
    pid_t child = ::fork();
    if (child < 0) return false;
    if (child == 0) {
        if (::fork() == 0) {
            ::setsid();
            char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(file_name.c_str()), nullptr};
            ::execv(program.c_str(), argv);
            ::_exit(127);
        }
        ::_exit(0);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool OpenWithProgram(const std::string& program_path, const std::string& file_name,
                     FamilyPrograms& programs, Notifier* notifier) {
    Notifier& notes = notifier ? *notifier : DefaultNotifier();
    const fs::path path(program_path);
    std::error_code ec;
    // Programs here carry no extension: a missing one is "not found...", one that is there
    // but cannot run "Program not executable...".
    if (!path.has_extension() && fs::exists(path, ec) && ::access(program_path.c_str(), X_OK) != 0) {
        notes.Message(program_path + "\r\nProgram not executable...");
        return false;
    }
    if (!fs::is_regular_file(path, ec)) {
        notes.Message(program_path + "\rnot found...");
        return false;
    }
    if (auto running = programs.FindRunning(path.stem().string())) {
        programs.HandOverText(*running, file_name);
        return true;
    }
    return programs.Start(program_path, file_name);
}

}  // namespace ovrel
