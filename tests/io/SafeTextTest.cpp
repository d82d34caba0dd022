// Texts made safe: cut at a character boundary, valid XML character data, terminal output.
#include "io/SafeText.h"

#include <gtest/gtest.h>

namespace ovrel {
namespace {

const std::string kFffd = "\xEF\xBF\xBD";

TEST(SafeText, CutTextNeverSplitsACharacter) {
    struct Case {
        const char* text;
        size_t max;
        const char* expected;
    } cases[] = {
        {"abc", 5, "abc"},
        {"abc", 2, "ab"},
        {"a\xC3\xA9", 2, "a"},               // "aé" cut inside the é
        {"a\xE2\x82\xAC" "b", 3, "a"},       // "a€b" cut inside the €
        {"a\xE2\x82\xAC" "b", 4, "a\xE2\x82\xAC"},
        {"", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CutText(c.text, c.max), c.expected);
    }
}

TEST(SafeText, ValidXmlTextReplacesWhatXmlCannotHold) {
    struct Case {
        std::string text, expected;
    } cases[] = {
        {"plain <&> text", "plain <&> text"},
        {"tab\tline\ncr\r", "tab\tline\ncr\r"},
        {"bell\x07" "esc\x1B" "nul" + std::string(1, '\0'), "bell" + kFffd + "esc" + kFffd + "nul" + kFffd},
        {"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80"},
        {"latin1 caf\xE9!", "latin1 caf" + kFffd + "!"},
        {"cut \xE2\x82", "cut " + kFffd + kFffd},
        {"overlong \xC0\xAF", "overlong " + kFffd + kFffd},
        {"surrogate \xED\xA0\x80", "surrogate " + kFffd + kFffd + kFffd},
        {"non-characters \xEF\xBF\xBE\xEF\xBF\xBF", "non-characters " + kFffd + kFffd},
        {"above U+10FFFF \xF4\x90\x80\x80", "above U+10FFFF " + kFffd + kFffd + kFffd + kFffd},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ValidXmlText(c.text), c.expected);
        EXPECT_EQ(IsValidXmlText(c.text), c.text == c.expected);
        EXPECT_TRUE(IsValidXmlText(ValidXmlText(c.text)));
    }
}

// A name from outside is kept only as plain UTF-8 text: no broken or overlong bytes, no
// control character of C0, DEL or C1.
TEST(SafeText, PlainTextProblemNamesWhatIsWrong) {
    struct Case {
        std::string text;
        const char* problem;
    } cases[] = {
        {"", ""},
        {"Zürich, São Paulo, 東京", ""},
        {"\xC3\x28", "it is not valid UTF-8"},
        {"\xC0\xAF", "it is not valid UTF-8"},  // an overlong "/"
        {"\xED\xA0\x80", "it is not valid UTF-8"},  // a surrogate
        {"a\xE6\x9D", "it is not valid UTF-8"},  // cut short
        {"a\tb", "it holds a control character"},
        {"a\nb", "it holds a control character"},
        {"\x1B[2J", "it holds a control character"},
        {"a\x7F", "it holds a control character"},
        {"a\xC2\x9B", "it holds a control character"},  // C1 CSI
        {std::string("a\0b", 3), "it holds a control character"},
    };
    for (const Case& c : cases) EXPECT_EQ(PlainTextProblem(c.text), c.problem) << TerminalText(c.text);
}

TEST(SafeText, TerminalTextEscapesControlCharacters) {
    struct Case {
        std::string text;
        bool keep_line_breaks;
        std::string expected;
    } cases[] = {
        {"Project\tA\n", true, "Project\tA\n"},
        {"Project\tA\n", false, "Project\\x09A\\x0A"},
        {"\x1B]0;title\x07", true, "\\x1B]0;title\\x07"},       // set the window title
        {"\x1B[2J\x1B[H", true, "\\x1B[2J\\x1B[H"},             // clear the screen
        {"over\rwrite\x7F", true, "over\\x0Dwrite\\x7F"},
        {"c1 \xC2\x9B" "31m", true, "c1 \\u009B31m"},            // the one-character CSI
        {"raw \x9B" "31m", true, "raw \\x9B31m"},                // a stray byte
        {"caf\xC3\xA9 \xE2\x82\xAC", true, "caf\xC3\xA9 \xE2\x82\xAC"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(TerminalText(c.text, c.keep_line_breaks), c.expected);
    }
}

}  // namespace
}  // namespace ovrel
