#include "io/TextCheck.h"

#include <pugixml.hpp>

#include <algorithm>

#include "io/Format.h"

namespace ovrel {
namespace {

int LineOfOffset(std::string_view text, std::ptrdiff_t offset) {
    const auto end = text.begin() + std::clamp<std::ptrdiff_t>(offset, 0, static_cast<std::ptrdiff_t>(text.size()));
    return 1 + static_cast<int>(std::count(text.begin(), end, '\n'));
}

}  // namespace

std::string XmlTextProblem(std::string_view text) {
    pugi::xml_document doc;
    const pugi::xml_parse_result result = doc.load_buffer(text.data(), text.size());
    if (!result) return Format("line %d: %s", LineOfOffset(text, result.offset), result.description());
    if (!doc.document_element()) return "the text has no root element";
    return {};
}

std::string IniTextProblem(std::string_view text) {
    bool in_section = false;
    int number = 0;
    size_t start = 0;
    if (text.substr(0, 3) == "\xEF\xBB\xBF") start = 3;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        ++number;
        std::string_view line = TrimView(text.substr(start, end - start));
        start = end + 1;
        if (line.empty() || line.front() == ';' || line.front() == '#') continue;
        if (line.front() == '[') {
            if (line.back() != ']') return Format("line %d: the section name has no \"]\"", number);
            if (TrimView(line.substr(1, line.size() - 2)).empty())
                return Format("line %d: the section has no name", number);
            in_section = true;
            continue;
        }
        const size_t eq = line.find('=');
        if (eq == std::string_view::npos) return Format("line %d: no \"=\" in the entry", number);
        if (TrimView(line.substr(0, eq)).empty()) return Format("line %d: the entry has no key", number);
        if (!in_section) return Format("line %d: the entry is outside any section", number);
    }
    return {};
}

}  // namespace ovrel
