#include "cli/StandardStreams.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "cli/Commands.h"
#include "io/DataFile.h"
#include "io/Error.h"

namespace ovrel::cli {

std::string ReadStandardInput() {
    std::string bytes;
    char buffer[65536];
    while (true) {
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            throw FileError(std::string("standard input cannot be read: ") + std::strerror(errno));
        }
        bytes.append(buffer, static_cast<size_t>(n));
        if (bytes.size() > kMaxDataFileBytes)
            throw FileError("standard input holds more than a data file can (" +
                            std::to_string(kMaxDataFileBytes / (1024 * 1024)) + " MB)");
    }
    return bytes;
}

StandardOutputFile::StandardOutputFile(const std::string& name) {
    std::error_code ec;
    std::string base = std::filesystem::temp_directory_path(ec).string();
    if (ec || base.empty()) base = "/tmp";
    std::string pattern = base + "/ovrel-cli-XXXXXX";
    if (!::mkdtemp(pattern.data()))
        throw FileError("no folder for the output in " + base + ": " + std::strerror(errno));
    folder_ = pattern;
    path_ = folder_ + "/" + name;
}

StandardOutputFile::~StandardOutputFile() {
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
}

std::string StandardOutputFile::Bytes() const {
    std::ifstream in(path_, std::ios::binary);
    if (!in) throw FileError("the output written to " + path_ + " cannot be read back");
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw FileError("the output written to " + path_ + " cannot be read back");
    return bytes;
}

void StandardOutputFile::Send() const { Print(Bytes()); }

}  // namespace ovrel::cli
