#pragma once
// Checks of a text before it replaces a data file: an XML text must parse and have a root
// element, an INI text must consist of sections, "key=value" entries, comments and blank lines.

#include <string>
#include <string_view>

namespace ovrel {

// "" when the text is well-formed XML with a root element, else what is wrong and on which line
// ("line 3: Start-end tags mismatch").
std::string XmlTextProblem(std::string_view text);
// "" when every line is blank, a comment (";" or "#"), a section "[name]" or an entry
// "key=value" inside a section; else the first line that is not ("line 7: no \"=\" in the entry").
std::string IniTextProblem(std::string_view text);

}  // namespace ovrel
