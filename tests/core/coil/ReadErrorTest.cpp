// Files that open but fail while they are read (a bad disk, a broken network mount): every
// reader of the system says that the file cannot be read and why, through the project's own
// errors, instead of letting the library's stream error escape. /proc/self/mem gives such a
// file: it opens as a regular file and its first read fails with EIO.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "core/coil/DocumentFile.h"
#include "core/fluids/PsyPointFile.h"
#include "core/fluids/RefrigLib.h"
#include "core/geometry/CoilMakers.h"
#include "core/units/UnitSelections.h"
#include "io/AtomicFile.h"
#include "io/ChartFile.h"
#include "io/CsvBatchReader.h"
#include "io/DataFile.h"
#include "io/Error.h"
#include "io/IniFile.h"
#include "io/LocationDb.h"
#include "io/LocationTable.h"
#include "io/Settings.h"
#include "io/XmlFile.h"
#include "tests/ErrorText.h"
#include "tests/core/coil/DocumentFixture.h"

namespace ovrel::test {
namespace {

constexpr const char* kBroken = "/proc/self/mem";

using ReadErrors = DocumentTest;

// Each reader raises FileError with "<file>" cannot be read: Input/output error.
TEST_F(ReadErrors, EveryReaderSaysTheFileCannotBeRead) {
    // A settings file of a program whose settings folder holds a link to the broken file.
    TFolders folders;
    folders.SettingsFolder = (dir / "settings") + "/";
    std::filesystem::create_directories(dir / "settings");
    const std::string settings_file = SettingsFileOfKey("Software\\Pellucor\\Broken", folders);
    std::filesystem::create_directories(std::filesystem::path(settings_file).parent_path());
    std::filesystem::create_symlink(kBroken, settings_file);

    const std::string expected = "\"/proc/self/mem\" cannot be read: Input/output error";
    struct Case {
        const char* reader;
        std::function<void()> read;
        std::string message;  // the whole message, or what it holds when `whole` is false
        bool whole = true;
    } cases[] = {
        {"whole file", [] { std::string s; ReadWholeFile(kBroken, s); }, expected},
        {"data file", [] { TFileProps p; TDataFile(nullptr).Open(kBroken, "ovrel", p); }, expected},
        {"XML file", [] { TXMLFile f; XmlNode root; f.Open(kBroken, root, false); }, expected},
        {"chart file", [] { ReadChartFile(kBroken); }, expected},
        {"INI file", [] { TMemIniFile ini(kBroken); }, expected},
        {"INI file read by entry", [] { TIniFile(kBroken).ReadString("a", "b", ""); }, expected},
        {"units file", [] { UnitRegistry units; LoadUnitSelections(units, std::string(kBroken)); },
         expected},
        {"settings", [&] { Settings("Software\\Pellucor\\Broken", folders).ReadInteger("a", "b", 0); },
         "\"" + settings_file + "\" cannot be read: Input/output error"},
        {"refrigerant database", [] { OpenNamedRefrigLib(kBroken); },
         "The refrigerant database \"/proc/self/mem\" cannot be read: Input/output error"},
        {"locations database", [] { ReadLocationFile(kBroken); }, expected},
        {"locations table", [] { ReadLocationTable(kBroken); }, expected},
        {"moist air state file", [] { ReadPsxFile(kBroken); }, expected},
        {"batch file", [] { BatchLine line; CsvBatchReader::OpenFile(kBroken)->Next(line); }, expected},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reader);
        EXPECT_EQ(ErrorText<FileError>(c.read), c.message);
    }
    // The refrigerant library was left as it was.
    EXPECT_NO_THROW(RefrigLib().SelectRefrigerant("R22"));
}

// Readers that go on without the file say why and keep what they had: the document is left as
// it was, and the coil makers database uses the installed copy, leaving the user's file alone.
TEST_F(ReadErrors, ReadersThatGoOnSayWhy) {
    doc->SetModel("600 x 1000 3r 10f 8c");
    const std::string model = doc->Coil().GetModel();
    TFileProps props;
    RecordingNotifier notes;
    const DocumentOpenResult r = OpenDocument(kBroken, *doc, props, notes);
    EXPECT_EQ(r.Status, DocumentOpenStatus::Unreadable);
    EXPECT_EQ(r.Detail, "\"/proc/self/mem\" cannot be read: Input/output error");
    ASSERT_EQ(notes.messages.size(), 1u);
    EXPECT_EQ(notes.messages[0], r.Detail);
    EXPECT_EQ(doc->Coil().GetModel(), model);

    RecordingNotifier said;
    CoilMakersDatabase makers(kBroken, std::string(OVREL_SOURCE_DATA_DIR) + "/Common Files/CoilMakers.xml",
                              &said);
    EXPECT_FALSE(makers.MakerNames().empty());  // from the installed copy
    ASSERT_EQ(said.messages.size(), 1u);
    EXPECT_EQ(said.messages[0].rfind(
                  "The coil makers database \"/proc/self/mem\" cannot be read (Input/output error).", 0),
              0u)
        << said.messages[0];
}

}  // namespace
}  // namespace ovrel::test
