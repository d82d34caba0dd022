#include "io/TextCheck.h"

#include <gtest/gtest.h>

namespace ovrel {
namespace {

TEST(TextCheck, Xml) {
    const struct {
        const char* text;
        const char* problem;
    } cases[] = {
        {"<catalog kind=\"coil\"><item/></catalog>", ""},
        {"<?xml version=\"1.0\"?>\n<catalog>\n  <item>\n</catalog>\n", "line 4: Start-end tags mismatch"},
        {"", "line 1: No document element found"},
        {"<!-- only a comment -->", "line 1: No document element found"},
        {"<a></a><b/>", ""},  // pugixml takes a fragment: the first element is the root
    };
    for (const auto& c : cases) EXPECT_EQ(XmlTextProblem(c.text), c.problem) << c.text;
}

TEST(TextCheck, Ini) {
    const struct {
        const char* text;
        const char* problem;
    } cases[] = {
        {"; units\r\n[Coils]\r\nUnits=1\r\n\r\n[Air]\r\nv = 2 = 3\r\n", ""},
        {"\xEF\xBB\xBF[A]\nk=v", ""},
        {"[A]\nk=v\nnot an entry\n", "line 3: no \"=\" in the entry"},
        {"k=v\n[A]\n", "line 1: the entry is outside any section"},
        {"[A\nk=v\n", "line 1: the section name has no \"]\""},
        {"[ ]\n", "line 1: the section has no name"},
        {"[A]\n=v\n", "line 2: the entry has no key"},
    };
    for (const auto& c : cases) EXPECT_EQ(IniTextProblem(c.text), c.problem) << c.text;
}

}  // namespace
}  // namespace ovrel
