// Fuzz target: the command-line option parser. The input is split at NUL bytes into tokens and
// parsed against options of every shape (flags, one value, several values, repeatable). A
// malformed command line raises UsageError and nothing else; a parsed one answers every
// question about its options.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "cli/CommandLine.h"

namespace {

using ovrel::cli::CommandLine;
using ovrel::cli::OptionDef;
using ovrel::cli::UsageError;

const OptionDef kOptions[] = {
    {"json", 0, "", "flag"},
    {"pa", 1, "KPA", "one value"},
    {"pair", 3, "CODE X Y", "three values"},
    {"set", 2, "FIELD VALUE", "repeatable pair", true},
    {"jobs", 1, "N", "a whole number"},
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    std::vector<std::string> tokens(1);
    for (size_t i = 0; i < size && tokens.size() < 64; ++i) {
        if (data[i] == 0)
            tokens.emplace_back();
        else
            tokens.back() += static_cast<char>(data[i]);
    }
    const int max_positional = size > 0 ? data[0] % 3 : 0;
    try {
        const CommandLine cl(tokens, kOptions, max_positional);
        if (static_cast<int>(cl.positional().size()) > max_positional) std::abort();
        for (const OptionDef& o : kOptions) {
            if (!cl.Has(o.name)) continue;
            const auto occurrences = cl.Occurrences(o.name);
            if (occurrences.empty() || (!o.repeatable && occurrences.size() != 1)) std::abort();
            for (const auto& values : occurrences)
                if (static_cast<int>(values.size()) != o.values) std::abort();
            try {
                if (o.values > 0) {
                    (void)cl.Number(o.name);
                    (void)cl.Integer(o.name, 0);
                }
            } catch (const UsageError&) {
            }
        }
    } catch (const UsageError& e) {
        if (std::string(e.what()).empty()) std::abort();
    }
    return 0;
}
