#pragma once
// Texts from outside (files, settings, other programs) made safe for where they go: cut to a
// size, made valid XML character data, or shown on a terminal without acting on it.

#include <cstddef>
#include <string>
#include <string_view>

namespace ovrel {

// The text cut to at most `max_bytes` bytes, stepping back so that no UTF-8 character is cut
// in two.
std::string CutText(std::string_view text, std::size_t max_bytes);

// The text as valid XML 1.0 character data in UTF-8: every byte that is not part of a
// well-formed UTF-8 character, and every character XML cannot hold (control characters other
// than tab, line feed and carriage return; U+FFFE, U+FFFF), becomes U+FFFD.
std::string ValidXmlText(std::string_view text);
// True when ValidXmlText would give the text back unchanged.
bool IsValidXmlText(std::string_view text);

// Why a name from outside (a table, a file) cannot be kept as it stands: "it is not valid
// UTF-8" or "it holds a control character" (C0 including tab and line feed, DEL, the C1
// range); empty when it is plain text.
std::string PlainTextProblem(std::string_view text);

// The text as it may be printed on a terminal: control characters (C0 other than tab and line
// feed, DEL, the C1 range) and bytes that are not well-formed UTF-8 are written as "\xHH"
// (the C1 characters as "\u00HH"), so that a text cannot move the cursor, clear the screen or
// set the terminal's title. With `keep_line_breaks` false, tab and line feed are escaped too.
std::string TerminalText(std::string_view text, bool keep_line_breaks = true);

}  // namespace ovrel
