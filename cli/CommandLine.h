#pragma once
// Option parsing shared by the ovrel-cli commands.
//
// Options are "--name" followed by a fixed number of values ("--pair 0 25 17"), or
// "--name=value" for one value. Values may start with "-" ("--evap -5"). Anything else is
// a positional argument. A malformed command line raises UsageError (exit status 2).

#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "io/Error.h"

namespace ovrel::cli {

class UsageError : public InputError {
public:
    using InputError::InputError;
};

struct OptionDef {
    const char* name;    // without the leading dashes
    int values;          // how many values follow the option
    const char* metavar; // shown in the help, e.g. "KPA" or "X Y"
    const char* help;
    bool repeatable = false;
};

// Options every command takes; added to each command's own list.
inline constexpr OptionDef kJsonOption{"json", 0, "", "print one JSON object (base units)"};
inline constexpr OptionDef kHelpOption{"help", 0, "", "show this help"};

class CommandLine {
public:
    CommandLine(std::span<const std::string> tokens, std::span<const OptionDef> options,
                int max_positional = 0);

    bool Has(const std::string& name) const { return values_.count(name) != 0; }
    // First value of the option; raises UsageError when it was not given.
    const std::string& Value(const std::string& name) const;
    std::string Value(const std::string& name, const std::string& fallback) const;
    // All values of the first occurrence (for options taking several values).
    const std::vector<std::string>& Values(const std::string& name) const;
    // Every occurrence of a repeatable option.
    std::vector<std::vector<std::string>> Occurrences(const std::string& name) const;

    // Typed reading; a value that is not a number raises UsageError naming the option.
    double Number(const std::string& name, double fallback) const;
    double Number(const std::string& name) const;
    long long Integer(const std::string& name, long long fallback) const;
    static double ToNumber(const std::string& option, const std::string& text);
    static long long ToInteger(const std::string& option, const std::string& text);

    const std::vector<std::string>& positional() const { return positional_; }

private:
    std::map<std::string, std::vector<std::vector<std::string>>> values_;
    std::vector<std::string> positional_;
};

// The help text of a command: synopsis, description and one line per option.
std::string HelpText(const std::string& command, const std::string& synopsis,
                     const std::string& description, std::span<const OptionDef> options);

}  // namespace ovrel::cli
