#include "io/IniFile.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "io/Error.h"
#include "tests/io/TempDir.h"

namespace ovrel {
namespace {

using test::TempDir;

enum class Kind { File, Memory };
void PrintTo(Kind k, std::ostream* os) { *os << (k == Kind::File ? "TIniFile" : "TMemIniFile"); }

// Opens `text` as an INI of the given kind (the file kind through a real file).
std::unique_ptr<CustomIniFile> Open(Kind kind, const TempDir& dir, std::string_view text) {
    std::string name = dir / "test.ini";
    TempDir::Write(name, text);
    if (kind == Kind::File) return std::make_unique<TIniFile>(name);
    return std::make_unique<TMemIniFile>(name);
}

class IniKinds : public ::testing::TestWithParam<Kind> {
protected:
    TempDir dir;
};

struct ReadCase {
    const char* what;
    std::string_view text;
    const char* section;
    const char* key;
    std::string_view expected;  // "<default>" when the fallback is expected
};

const ReadCase kReadCases[] = {
    {"plain", "[A]\nk=v\n", "A", "k", "v"},
    {"blanks around names and value", "  [ A ]  \n  k  =  v w  \n", "A", "k", "v w"},
    {"names trimmed on the call", "[A]\nk=v\n", "  A ", " k ", "v"},
    {"value with =", "[A]\nformula=a=b+c\n", "A", "formula", "a=b+c"},
    {"comma list stays one string", "[A]\nlist=1, 2 ,3\n", "A", "list", "1, 2 ,3"},
    {"section and key ignore case", "[Data Files]\nUnits.INI=x\n", "data files", "units.ini", "x"},
    {"UTF-8 byte order mark", "\xEF\xBB\xBF[A]\nk=v\n", "A", "k", "v"},
    {"CRLF line ends", "[A]\r\nk=v\r\nj=w\r\n", "A", "j", "w"},
    {"CR line ends", "[A]\rk=v\rj=w", "A", "j", "w"},
    {"no final line end", "[A]\nk=v", "A", "k", "v"},
    {"duplicate key: first wins", "[A]\nk=1\nk=2\n", "A", "k", "1"},
    {"section twice is read as one", "[A]\nk=1\n[B]\nx=0\n[a]\nk=2\nj=3\n", "A", "j", "3"},
    {"empty value", "[A]\nk=\n", "A", "k", ""},
    {"missing section", "[A]\nk=v\n", "B", "k", "<default>"},
    {"missing key", "[A]\nk=v\n", "A", "j", "<default>"},
    {"key in other section", "[A]\nk=v\n[B]\nj=w\n", "A", "j", "<default>"},
    {"comment line", "[A]\n;k=v\n", "A", ";k", "<default>"},
    {"key before any section", "k=v\n[A]\n", "A", "k", "<default>"},
    {"empty section name", "[]\nk=v\n", "", "k", "<default>"},
    {"empty key name", "[A]\n=v\n", "A", "", "<default>"},
    {"line without =", "[A]\njust text\n", "A", "just text", "<default>"},
    {"unclosed bracket is no section", "[A]\n[B\nk=v\n", "A", "k", "v"},
    {"text after the bracket", "[A] ; note\nk=v\n", "A", "k", "v"},
    {"empty file", "", "A", "k", "<default>"},
    {"NUL byte inside a value", std::string_view("[A]\nk=v\0w\n", 11), "A", "k",
     std::string_view("v\0w", 3)},
};

TEST_P(IniKinds, ReadsOddContent) {
    for (const auto& c : kReadCases) {
        auto ini = Open(GetParam(), dir, c.text);
        EXPECT_EQ(ini->ReadString(c.section, c.key, "<default>"), std::string(c.expected)) << c.what;
    }
}

TEST_P(IniKinds, ReadsUtf16WithByteOrderMark) {
    // "[A]\nk=\u00e9" in UTF-16 LE.
    const char text[] = "\xFF\xFE[\0A\0]\0\n\0k\0=\0\xE9\0";
    auto ini = Open(GetParam(), dir, std::string_view(text, sizeof text - 1));
    EXPECT_EQ(ini->ReadString("A", "k", ""), "\xC3\xA9");
}

TEST_P(IniKinds, ListsSectionsKeysAndValuesInFileOrder) {
    auto ini = Open(GetParam(), dir,
                    "; head\n[One]\nb=2\na = 1\nB=3\n\n[Two]\n[one]\nc=x=y\n");
    EXPECT_EQ(ini->ReadSections(), (std::vector<std::string>{"One", "Two"}));
    EXPECT_EQ(ini->ReadSection("ONE"), (std::vector<std::string>{"b", "a", "c"}));
    EXPECT_EQ(ini->ReadSectionValues("one"), (std::vector<std::string>{"b=2", "a=1", "c=x=y"}));
    EXPECT_TRUE(ini->ReadSection("Two").empty());
    EXPECT_TRUE(ini->SectionExists(" two"));
    EXPECT_FALSE(ini->SectionExists("Three"));
    EXPECT_TRUE(ini->ValueExists("One", "A"));
    EXPECT_FALSE(ini->ValueExists("Two", "a"));
}

TEST_P(IniKinds, TypedValuesFallBackWhenTheTextDoesNotRead) {
    auto ini = Open(GetParam(), dir,
                    "[N]\ni=42\nneg= -7 \nhex=0x1F\ndollar=$ff\nf=2.5e-3\ncomma=2,5\n"
                    "word=abc\nt=true\nno=0\nyes=1\nempty=\nhuge=99999999999999999999\n");
    EXPECT_EQ(ini->ReadInteger("N", "i", -1), 42);
    EXPECT_EQ(ini->ReadInteger("N", "neg", -1), -7);
    EXPECT_EQ(ini->ReadInteger("N", "hex", -1), 31);
    EXPECT_EQ(ini->ReadInteger("N", "dollar", -1), 255);
    EXPECT_EQ(ini->ReadInteger("N", "f", -1), -1);
    EXPECT_EQ(ini->ReadInteger("N", "huge", -1), -1);
    EXPECT_EQ(ini->ReadInteger("N", "missing", 9), 9);
    EXPECT_DOUBLE_EQ(ini->ReadFloat("N", "f", -1), 2.5e-3);
    EXPECT_DOUBLE_EQ(ini->ReadFloat("N", "i", -1), 42.0);
    EXPECT_DOUBLE_EQ(ini->ReadFloat("N", "comma", -1), -1);
    EXPECT_DOUBLE_EQ(ini->ReadFloat("N", "empty", 101.325), 101.325);
    EXPECT_TRUE(ini->ReadBool("N", "t", false));
    EXPECT_TRUE(ini->ReadBool("N", "yes", false));
    EXPECT_FALSE(ini->ReadBool("N", "no", true));
    EXPECT_TRUE(ini->ReadBool("N", "word", true));
    EXPECT_FALSE(ini->ReadBool("N", "missing", false));
}

TEST_P(IniKinds, WrittenValuesReadBackExactly) {
    auto ini = Open(GetParam(), dir, "");
    ini->WriteFloat("S", "third", 1.0 / 3.0);
    ini->WriteInteger("S", "int", -123456789012LL);
    ini->WriteBool("S", "flag", true);
    ini->WriteString("S", "list", "1,2,3");
    ini->WriteString("S", "eq", "a=b");
    ini->WriteString("S", "int", "changed");
    ini->UpdateFile();
    TIniFile again(ini->FileName());
    EXPECT_EQ(again.ReadFloat("s", "third", 0), 1.0 / 3.0);
    EXPECT_EQ(again.ReadString("S", "int", ""), "changed");
    EXPECT_TRUE(again.ReadBool("S", "flag", false));
    EXPECT_EQ(again.ReadString("S", "list", ""), "1,2,3");
    EXPECT_EQ(again.ReadString("S", "eq", ""), "a=b");
    EXPECT_EQ(again.ReadSection("S"), (std::vector<std::string>{"third", "int", "flag", "list", "eq"}));
}

TEST_P(IniKinds, WritesKeepCommentsLineEndsAndMark) {
    auto ini = Open(GetParam(), dir,
                    "\xEF\xBB\xBF; units\r\n[A]\r\nk = old ; x\r\n; trailing\r\n\r\n[B]\r\nz=1\r\n");
    ini->WriteString("a", "K", "new");
    ini->WriteString("A", "added", "v");
    ini->WriteString("C", "c", "3");
    ini->DeleteKey("B", "z");
    ini->UpdateFile();
    EXPECT_EQ(TempDir::Read(ini->FileName()),
              "\xEF\xBB\xBF; units\r\n[A]\r\nk=new\r\nadded=v\r\n; trailing\r\n\r\n[B]\r\n\r\n"
              "[C]\r\nc=3\r\n");
}

TEST_P(IniKinds, AKeyWrittenIntoASectionWithoutEntriesStaysInIt) {
    auto ini = Open(GetParam(), dir, "[A]\nk=1\n[B]\n; only a note\n[C]\n");
    ini->WriteString("B", "b", "2");
    ini->WriteString("C", "c", "3");
    ini->UpdateFile();
    EXPECT_EQ(TempDir::Read(ini->FileName()), "[A]\nk=1\n[B]\nb=2\n; only a note\n[C]\nc=3\n");
    TIniFile again(ini->FileName());
    EXPECT_EQ(again.ReadSection("A"), (std::vector<std::string>{"k"}));
    EXPECT_EQ(again.ReadString("B", "b", ""), "2");
    EXPECT_EQ(again.ReadString("C", "c", ""), "3");
}

TEST_P(IniKinds, EraseAndDeleteRemoveEveryCopy) {
    auto ini = Open(GetParam(), dir, "[A]\nk=1\nk=2\nj=0\n[B]\nx=1\n[a]\nk=3\n");
    ini->DeleteKey("A", "K");
    EXPECT_EQ(ini->ReadString("A", "k", "none"), "none");
    EXPECT_EQ(ini->ReadSection("A"), (std::vector<std::string>{"j"}));
    ini->EraseSection("a");
    EXPECT_EQ(ini->ReadSections(), (std::vector<std::string>{"B"}));
    ini->WriteSectionValues("A", {"p=1", "no equals", "q= 2=3"});
    EXPECT_EQ(ini->ReadSectionValues("A"), (std::vector<std::string>{"p=1", "q=2=3"}));
}

TEST_P(IniKinds, RefusesWritesThatWouldBreakTheFile) {
    auto ini = Open(GetParam(), dir, "[A]\nk=v\n");
    EXPECT_THROW(ini->WriteString("A", "k", "two\nlines"), InputError);
    EXPECT_THROW(ini->WriteString("A", "k=x", "v"), InputError);
    EXPECT_THROW(ini->WriteString("A", ";k", "v"), InputError);
    EXPECT_THROW(ini->WriteString("A", "[k]", "v"), InputError);
    EXPECT_THROW(ini->WriteString("A]", "k", "v"), InputError);
    ini->WriteString("  ", "k", "v");  // empty names: nothing is written
    ini->WriteString("A", " ", "v");
    ini->UpdateFile();
    EXPECT_EQ(TempDir::Read(ini->FileName()), "[A]\nk=v\n");
}

TEST_P(IniKinds, FailedWriteRaisesUnableToWrite) {
    std::string name = dir / "no such folder/test.ini";
    std::unique_ptr<CustomIniFile> ini;
    if (GetParam() == Kind::File) ini = std::make_unique<TIniFile>(name);
    else ini = std::make_unique<TMemIniFile>(name);
    try {
        ini->WriteString("A", "k", "v");
        ini->UpdateFile();
        FAIL() << "no error";
    } catch (const FileError& e) {
        EXPECT_EQ(std::string(e.what()), "Unable to write to " + name);
    }
}

TEST_P(IniKinds, AFileThatCannotBeReadIsNotWrittenOver) {
    std::string name = dir / "folder.ini";
    std::filesystem::create_directories(name);  // exists, but does not read as a file
    std::unique_ptr<CustomIniFile> ini;
    if (GetParam() == Kind::File) ini = std::make_unique<TIniFile>(name);
    else ini = std::make_unique<TMemIniFile>(name);
    EXPECT_EQ(ini->ReadString("A", "k", "dflt"), "dflt");
    EXPECT_THROW({
        ini->WriteString("A", "k", "v");
        ini->UpdateFile();
    }, FileError);
}

INSTANTIATE_TEST_SUITE_P(Both, IniKinds, ::testing::Values(Kind::File, Kind::Memory),
                         [](const auto& info) { return info.param == Kind::File ? "File" : "Memory"; });

TEST(TIniFileTest, ReadsValuesAndListsUpToTheirLimits) {
    TempDir dir;
    std::string name = dir / "big.ini";
    std::string text = "[A]\nlong=" + std::string(3000, 'x') + "\n";
    for (int i = 0; i < 2000; ++i) text += "key" + std::to_string(10000 + i) + "=1\n";  // 9 chars each
    TempDir::Write(name, text);
    TIniFile ini(name);
    EXPECT_EQ(ini.ReadString("A", "long", "").size(), TIniFile::kMaxValueChars);
    auto keys = ini.ReadSection("A");
    EXPECT_EQ(keys.size(), 1 + (TIniFile::kMaxListChars - 5) / 9);
    TMemIniFile mem(name);
    EXPECT_EQ(mem.ReadString("A", "long", "").size(), 3000u);
    EXPECT_EQ(mem.ReadSection("A").size(), 2001u);
}

TEST(TIniFileTest, EveryWriteGoesStraightToTheFile) {
    TempDir dir;
    std::string name = dir / "direct.ini";
    TIniFile ini(name);
    ini.WriteString("A", "k", "v");
    EXPECT_EQ(TempDir::Read(name), "[A]\nk=v\n");
    TempDir::Write(name, "[A]\nk=changed outside\n");
    EXPECT_EQ(ini.ReadString("A", "k", ""), "changed outside");
}

TEST(TMemIniFileTest, WritesOnlyOnUpdateFile) {
    TempDir dir;
    std::string name = dir / "mem.ini";
    TMemIniFile ini(name);  // missing file: empty
    EXPECT_TRUE(ini.ReadSections().empty());
    ini.WriteString("A", "k", "v");
    EXPECT_FALSE(std::filesystem::exists(name));
    ini.UpdateFile();
    EXPECT_EQ(TempDir::Read(name), "[A]\nk=v\n");
}

TEST(TMemIniFileTest, FromTextKeepsTheTextAndTheName) {
    auto ini = TMemIniFile::FromText("[R22]\r\nName = R22\r\n", "ref.rdf");
    EXPECT_EQ(ini->FileName(), "ref.rdf");
    EXPECT_EQ(ini->ReadString("r22", "name", ""), "R22");
    EXPECT_EQ(ini->Text(), "[R22]\r\nName = R22\r\n");
    auto nameless = TMemIniFile::FromText("[A]\n");
    EXPECT_THROW(nameless->UpdateFile(), FileError);
}

}  // namespace
}  // namespace ovrel
