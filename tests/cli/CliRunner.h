#pragma once
// Runs the ovrel-cli program built beside the tests and captures what it prints.

#include <string>
#include <vector>

namespace ovrel::test {

struct CliResult {
    int status = -1;     // exit status
    std::string out;     // standard output
    std::string err;     // standard error
};

// Runs ovrel-cli with the given arguments (no shell is involved); `input` is fed to stdin.
CliResult RunCli(const std::vector<std::string>& args, const std::string& input = "");

}  // namespace ovrel::test
