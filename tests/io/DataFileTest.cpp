#include "io/DataFile.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "io/Error.h"
#include "io/Settings.h"
#include "tests/io/TempDir.h"

namespace ovrel {
namespace {

using test::TempDir;

TFileProps SampleProps() {
    TFileProps p;
    p.ProjectName = "Cold store";
    p.ProjectNumber = "P-17";
    p.Description = {"First line", "Second line, with 100% care"};
    p.Author = "A. Engineer";
    p.Company = "Coolworks";
    p.Date = {2026, 12, 9};
    return p;
}

std::string Envelope(const char* root_attrs, const char* fileprops) {
    std::string attrs(root_attrs);
    return "<?xml version=\"1.0\"?><" + attrs + ">" + fileprops + "<ovrel/></" +
           attrs.substr(0, attrs.find(' ')) + ">";
}

class DataFileTest : public ::testing::Test {
protected:
    TempDir dir;
    RecordingNotifier notes;
    std::string name = dir / "coil.dqx";
};

TEST_F(DataFileTest, PropertiesRoundTripThroughTheXmlFile) {
    const TFileProps saved = SampleProps();
    ASSERT_TRUE(SaveDataFile(name, "ovrel", saved, [](TXMLFile& f, XmlNode root) {
        XmlNode coil;
        f.FindChild(root, "ovrel", coil, true);
        f.WriteFloat(coil, "Qt", true, "%0.3f", 21.5);
    }));
    const std::string text = TempDir::Read(name);
    EXPECT_NE(text.find("<datafile program=\"ovrel\" generator=\"Pellucor Software\" version=\"1.0.0.0\">"),
              std::string::npos);
    EXPECT_NE(text.find("<description>First line%13%10Second line, with 100% care</description>"),
              std::string::npos);
    EXPECT_NE(text.find("<date>09 12 2026</date>"), std::string::npos);
    EXPECT_LT(text.find("<fileprops>"), text.find("<ovrel>"));

    TDataFile file(&notes);
    TFileProps read;
    ASSERT_TRUE(file.Open(name, "OVREL", read));
    EXPECT_EQ(file.FileKind, TDataFile::Kind::Xml);
    EXPECT_EQ(read, saved);
    XmlNode coil;
    ASSERT_TRUE(file.Xml.FindChild(file.Root, "ovrel", coil));
    EXPECT_EQ(file.Xml.ReadFloat(coil, "Qt", 0), 21.5);
    EXPECT_TRUE(notes.messages.empty());
}

// Texts XML cannot hold (control characters, bytes that are not UTF-8, from a setting or
// another file) are replaced on saving: a second parser reads the saved file.
TEST_F(DataFileTest, SavedFilesAlwaysParse) {
    TFileProps props = SampleProps();
    props.ProjectName = std::string("bell\x07, escape\x1B[31m, nul ") + '\0' + " end";
    props.Author = "latin-1 caf\xE9, cut \xE2\x82";
    props.Description = {"form feed \x0C", "non-character \xEF\xBF\xBE"};
    ASSERT_TRUE(SaveDataFile(name, "ovrel", props, [](TXMLFile& f, XmlNode root) {
        XmlNode coil;
        f.FindChild(root, "ovrel", coil, true);
        f.WriteText(coil, "Mnf", true, "maker \x01\x02");
        f.WriteAttribute(coil, "caption", "caption \x1F\xFF");
    }));
    const std::string command = "xmllint --noout '" + name + "' 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << TempDir::Read(name);

    TDataFile file(&notes);
    TFileProps read;
    ASSERT_TRUE(file.Open(name, "ovrel", read));
    EXPECT_EQ(read.ProjectName, "bell\uFFFD, escape\uFFFD[31m, nul \uFFFD end");
    EXPECT_EQ(read.Author, "latin-1 caf\uFFFD, cut \uFFFD\uFFFD");
}

// A file cannot make the properties take more than their caps.
TEST_F(DataFileTest, PropertyTextsAreCapped) {
    const std::string huge(3 * kMaxDescriptionBytes, 'x');
    TempDir::Write(name, "<datafile program='ovrel'><fileprops><projectname>" + huge +
                             "</projectname><description>" + huge +
                             "</description><author>\xC3\xA9" + huge + "</author></fileprops></datafile>");
    TDataFile file(&notes);
    TFileProps read;
    ASSERT_TRUE(file.Open(name, "ovrel", read));
    EXPECT_EQ(read.ProjectName.size(), kMaxPropertyBytes);
    EXPECT_EQ(read.DescriptionText().size(), kMaxDescriptionBytes);
    EXPECT_EQ(read.Author.size(), kMaxPropertyBytes);
}

TEST_F(DataFileTest, ForeignFilesAreRefused) {
    struct Case {
        const char* what;
        std::string bytes;
        const char* refusal;
    };
    const Case cases[] = {
        {"another program", Envelope("datafile program='Tarnell'", ""), "written by the program \"Tarnell\""},
        {"another root", "<coilmakers program='ovrel'/>", "root element is \"coilmakers\""},
        {"text", "just some text", "neither XML nor a binary data file"},
        {"another signature", "\x06\x05Other", "signature"},
    };
    for (const auto& c : cases) {
        TempDir::Write(name, c.bytes);
        notes.messages.clear();
        TDataFile file(&notes);
        TFileProps props = SampleProps();
        EXPECT_FALSE(file.Open(name, "ovrel", props)) << c.what;
        EXPECT_EQ(notes.messages, (std::vector<std::string>{"Invalid file format..."})) << c.what;
        EXPECT_NE(file.Refusal.find(c.refusal), std::string::npos) << c.what << ": " << file.Refusal;
        EXPECT_EQ(props, SampleProps()) << c.what;
    }
    TDataFile missing(&notes);
    TFileProps props;
    notes.messages.clear();
    EXPECT_FALSE(missing.Open(dir / "none.dqx", "ovrel", props));
    EXPECT_TRUE(notes.messages.empty());
}

TEST_F(DataFileTest, RootAndProgramDifferingOnlyInCaseAreAccepted) {
    TempDir::Write(name, Envelope("DATAFILE program='Ovrel' version='1.0.0.0'", ""));
    TDataFile file(&notes);
    TFileProps props = SampleProps();
    ASSERT_TRUE(file.Open(name, "ovrel", props));
    EXPECT_EQ(file.Program, "Ovrel");
    EXPECT_EQ(file.Version, "1.0.0.0");
    EXPECT_EQ(props, SampleProps());  // no "fileprops": left as they were
}

TEST_F(DataFileTest, DatesReadAsDayMonthYearElseToday) {
    struct Case {
        const char* text;
        CivilDate expected;
    };
    const Case cases[] = {{"9 12 2026", {2026, 12, 9}},  {"09  12 2026", {2026, 12, 9}},
                          {"2026-12-09", Today()},        {"31 02 2026", Today()},
                          {"1 2", Today()},               {"1 2 3 4", Today()},
                          {"", Today()},                  {"29 02 2024", {2024, 2, 29}}};
    for (const auto& c : cases) {
        TempDir::Write(name, Envelope("datafile program='ovrel'",
                                      (std::string("<fileprops><date>") + c.text + "</date></fileprops>").c_str()));
        TDataFile file(&notes);
        TFileProps props = SampleProps();
        ASSERT_TRUE(file.Open(name, "ovrel", props)) << c.text;
        EXPECT_EQ(props.Date, c.expected) << c.text;
        EXPECT_EQ(props.ProjectName, "") << c.text;  // missing values become empty
    }
}

TEST_F(DataFileTest, BinaryFileGivesItsPropertiesAndLeavesTheCoilToRead) {
    ValueWriter w;
    w.WriteString(kFileSignature);
    w.WriteString("Cold store");
    w.WriteString("P-17");
    w.WriteString("First line\r\nSecond line, with 100% care");
    w.WriteString("A. Engineer");
    w.WriteString("Coolworks");
    w.WriteDate(SerialFromDate({2026, 12, 9}));
    w.WriteFloat(21.5);  // the coil's first value
    TempDir::Write(name, w.Bytes());
    TDataFile file(&notes);
    TFileProps props;
    ASSERT_TRUE(file.Open(name, "ovrel", props));
    EXPECT_EQ(file.FileKind, TDataFile::Kind::Binary);
    EXPECT_EQ(props, SampleProps());
    ASSERT_TRUE(file.Stream);
    EXPECT_EQ(file.Stream->ReadFloat(), 21.5);

    // Cut short inside the file properties: a read failure, not a refusal.
    TempDir::Write(name, w.Bytes().substr(0, 30));
    EXPECT_THROW(file.Open(name, "ovrel", props), ReadError);
}

TEST_F(DataFileTest, AFailedSaveLeavesTheOldFile) {
    ASSERT_TRUE(SaveDataFile(name, "ovrel", SampleProps(), nullptr));
    const std::string before = TempDir::Read(name);
    TFileProps other = SampleProps();
    other.ProjectName = "Changed";
    EXPECT_THROW(SaveDataFile(name, "ovrel", other, [](TXMLFile&, XmlNode) { throw DataError("boom"); }),
                 DataError);
    EXPECT_EQ(TempDir::Read(name), before);
    EXPECT_FALSE(SaveDataFile("", "ovrel", other, nullptr, &notes));
    EXPECT_EQ(notes.messages, (std::vector<std::string>{"File name not known"}));
}

TEST(FileProps, SerialDates) {
    EXPECT_EQ(DateFromSerial(0), (CivilDate{1899, 12, 30}));
    EXPECT_EQ(DateFromSerial(36526.75), (CivilDate{2000, 1, 1}));
    EXPECT_EQ(DateFromSerial(-1.25), (CivilDate{1899, 12, 29}));
    EXPECT_EQ(DateFromSerial(SerialFromDate({2026, 12, 9})), (CivilDate{2026, 12, 9}));
    EXPECT_FALSE(DateFromSerial(std::numeric_limits<double>::quiet_NaN()));
    EXPECT_FALSE(DateFromSerial(1e300));
}

TEST(FileProps, DescriptionLinesAndTextExport) {
    TFileProps p = SampleProps();
    p.SetDescriptionText("a\nb\r\nc\rd");
    EXPECT_EQ(p.Description, (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(TFileProps::UnescapeLineBreaks(TFileProps::EscapeLineBreaks("x\r\ny")), "x\r\ny");
    p.Description = {"one", "two"};
    EXPECT_EQ(p.ExportLines(), (std::vector<std::string>{"'Cold store'", "'P-17'", "2", "'one'", "'two'",
                                                         "'A. Engineer'", "'Coolworks'", "'09 12 2026'"}));
    p.SetDescriptionText("");
    EXPECT_TRUE(p.Description.empty());
}

TEST(FileProps, DefaultsComeFromTheSettingsStore) {
    TempDir dir;
    TFolders folders;
    folders.SettingsFolder = dir / "config/";
    Settings key("Software\\Pellucor\\ovrel", folders);
    TFileProps p;
    p.LoadDefaults(key);
    EXPECT_EQ(p.ProjectName, "");
    EXPECT_EQ(p.Author, RegisteredOwner());
    EXPECT_EQ(p.Company, "");
    EXPECT_EQ(p.Date, Today());
    TFileProps s = SampleProps();
    s.SaveDefaults(key);
    p.LoadDefaults(key);
    EXPECT_EQ(p.ProjectNumber, "P-17");
    EXPECT_EQ(p.Company, "Coolworks");
    EXPECT_EQ(key.ReadString("file properties", "author", ""), "A. Engineer");
}

}  // namespace
}  // namespace ovrel
