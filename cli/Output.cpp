#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "cli/Commands.h"
#include "io/Error.h"

namespace ovrel::cli {

namespace {

bool g_output_failed = false;  // said already

std::string Why(int err) { return err != 0 ? std::strerror(err) : "write error"; }

}  // namespace

void Print(const std::string& text) {
    if (g_output_failed) return;
    errno = 0;
    const size_t written = std::fwrite(text.data(), 1, text.size(), stdout);
    if (written != text.size() || std::ferror(stdout)) {
        const int err = errno;
        g_output_failed = true;
        throw Error("cannot write the output: " + Why(err));
    }
}

int CheckedExit(const char* command, int status) {
    const int failed = status == 0 ? 1 : status;
    errno = 0;
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        const int err = errno;
        if (!g_output_failed)
            std::fprintf(stderr, "ovrel-cli%s%s: cannot write the output: %s\n", *command ? " " : "",
                         command, Why(err).c_str());
        g_output_failed = true;
        status = failed;
    }
    if (std::fflush(stderr) != 0 || std::ferror(stderr)) status = failed;
    return g_output_failed ? failed : status;
}

size_t TextWidth(const std::string& text) {
    size_t chars = 0;
    for (unsigned char c : text) chars += (c & 0xC0) != 0x80 ? 1 : 0;
    return chars;
}

std::string Pad(const std::string& text, size_t width) {
    const size_t chars = TextWidth(text);
    return chars >= width ? text : text + std::string(width - chars, ' ');
}

int Failed(const char* command, const std::string& message) {
    std::fprintf(stderr, "ovrel-cli %s: %s\n", command, message.c_str());
    return 1;
}

int NotAvailable(const char* command) {
    std::fprintf(stderr, "ovrel-cli %s: this command is not available in this build\n", command);
    return 1;
}

}  // namespace ovrel::cli
