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

// The text of the first value after "key": in a JSON text (up to the next ",", "}" or "]");
// empty when the key is absent.
std::string JsonRaw(const std::string& json, const std::string& key);
// The number of "key"; NaN when absent or not a number.
double JsonNumber(const std::string& json, const std::string& key);
// The text of "key" without its quotes; "?" when absent or not a text.
std::string JsonText(const std::string& json, const std::string& key);
// The lines of a text, without their line ends.
std::vector<std::string> Lines(const std::string& text);

}  // namespace ovrel::test
