#pragma once
// Points the process's folders (HOME and the XDG folders) at a temporary folder for one test,
// and puts them back afterwards.

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "io/Folders.h"
#include "tests/io/TempDir.h"

namespace ovrel::test {

class TempHome {
public:
    explicit TempHome(const TempDir& dir) {
        Set("HOME", dir / "home");
        Set("XDG_DATA_HOME", dir / "data");
        Set("XDG_CONFIG_HOME", dir / "config");
        std::filesystem::create_directories(dir / "home");
        ReloadFolders();
    }
    ~TempHome() {
        for (auto& [name, value] : saved_) {
            if (value.has_value()) ::setenv(name.c_str(), value->c_str(), 1);
            else ::unsetenv(name.c_str());
        }
        ReloadFolders();
    }

private:
    void Set(const std::string& name, const std::string& value) {
        const char* old = std::getenv(name.c_str());
        saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        ::setenv(name.c_str(), value.c_str(), 1);
    }
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

}  // namespace ovrel::test
