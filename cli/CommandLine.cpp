#include "cli/CommandLine.h"

#include "io/Format.h"

namespace ovrel::cli {

CommandLine::CommandLine(std::span<const std::string> tokens, std::span<const OptionDef> options,
                         int max_positional) {
    for (size_t i = 0; i < tokens.size(); ++i) {
        const std::string& tok = tokens[i];
        if (tok.size() < 3 || tok.compare(0, 2, "--") != 0) {
            if (tok.size() > 1 && tok[0] == '-' && !ParseDouble(tok)) {
                throw UsageError("unknown option '" + tok + "'");
            }
            if (static_cast<int>(positional_.size()) >= max_positional)
                throw UsageError("unexpected argument '" + tok + "'");
            positional_.push_back(tok);
            continue;
        }
        std::string name = tok.substr(2);
        std::optional<std::string> inline_value;
        if (auto eq = name.find('='); eq != std::string::npos) {
            inline_value = name.substr(eq + 1);
            name = name.substr(0, eq);
        }
        const OptionDef* spec = nullptr;
        for (const auto& s : options)
            if (name == s.name) spec = &s;
        if (!spec) throw UsageError("unknown option '--" + name + "'");
        if (values_.count(name) && !spec->repeatable)
            throw UsageError("option '--" + name + "' given twice");
        std::vector<std::string> vals;
        if (inline_value) {
            if (spec->values != 1)
                throw UsageError("option '--" + name + "' does not take '=' with a value");
            vals.push_back(*inline_value);
        } else {
            for (int k = 0; k < spec->values; ++k) {
                if (i + 1 >= tokens.size())
                    throw UsageError("option '--" + name + "' needs " + spec->metavar);
                vals.push_back(tokens[++i]);
            }
        }
        values_[name].push_back(std::move(vals));
    }
}

const std::string& CommandLine::Value(const std::string& name) const {
    const auto& v = Values(name);
    if (v.empty()) throw UsageError("option '--" + name + "' takes no value");
    return v.front();
}

std::string CommandLine::Value(const std::string& name, const std::string& fallback) const {
    return Has(name) ? Value(name) : fallback;
}

const std::vector<std::string>& CommandLine::Values(const std::string& name) const {
    auto it = values_.find(name);
    if (it == values_.end()) throw UsageError("option '--" + name + "' is required");
    return it->second.front();
}

std::vector<std::vector<std::string>> CommandLine::Occurrences(const std::string& name) const {
    auto it = values_.find(name);
    return it == values_.end() ? std::vector<std::vector<std::string>>{} : it->second;
}

double CommandLine::ToNumber(const std::string& option, const std::string& text) {
    auto v = ParseDouble(text);
    if (!v) throw UsageError("bad value for '--" + option + "': '" + text + "' is not a number");
    return *v;
}

long long CommandLine::ToInteger(const std::string& option, const std::string& text) {
    auto v = ParseInteger(text);
    if (!v)
        throw UsageError("bad value for '--" + option + "': '" + text + "' is not a whole number");
    return *v;
}

double CommandLine::Number(const std::string& name, double fallback) const {
    return Has(name) ? ToNumber(name, Value(name)) : fallback;
}

double CommandLine::Number(const std::string& name) const { return ToNumber(name, Value(name)); }

long long CommandLine::Integer(const std::string& name, long long fallback) const {
    return Has(name) ? ToInteger(name, Value(name)) : fallback;
}

std::string HelpText(const std::string& command, const std::string& synopsis,
                     const std::string& description, std::span<const OptionDef> options) {
    std::string out = "Usage: ovrel-cli " + command + " " + synopsis + "\n\n" + description + "\n";
    if (!options.empty()) out += "\nOptions:\n";
    for (const auto& s : options) {
        std::string left = std::string("  --") + s.name;
        if (s.values > 0) left += std::string(" ") + s.metavar;
        if (left.size() < 30) left.append(30 - left.size(), ' ');
        else left += "  ";
        out += left + s.help + "\n";
    }
    return out;
}

}  // namespace ovrel::cli
