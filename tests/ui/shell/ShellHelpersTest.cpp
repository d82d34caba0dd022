// The display-free helpers of the shell: document flags, Copy to XML, the recent-files list,
// the screen clip's JPEG file and the help lookup.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <csetjmp>
#include <cstdio>
#include <filesystem>
#include <vector>

#include <jpeglib.h>
#include <sys/stat.h>

#include "io/Error.h"
#include "io/Settings.h"
#include "tests/io/TempDir.h"
#include "ui/shell/ClipJpeg.h"
#include "ui/shell/DocumentFlags.h"
#include "ui/shell/Help.h"
#include "ui/shell/RecentFiles.h"
#include "ui/shell/XmlCopy.h"

namespace ovrel::ui {
namespace {

using test::TempDir;
namespace fs = std::filesystem;

TEST(DocumentFlags, OperationsAndPanelTexts) {
    struct Step {
        const char* what;
        void (*apply)(TDocumentFlags&);
        bool saved, solved, modified;
        std::string_view edit, solve;
    };
    const Step steps[] = {
        {"new", [](TDocumentFlags&) {}, true, false, false, kReadyText, kNotSolvedText},
        {"solved", [](TDocumentFlags& f) { f.SetSolved(true); }, true, true, false, kReadyText, kSolvedText},
        {"edited", [](TDocumentFlags& f) { f.SetModified(true); }, false, false, true, kModifiedText, kNotSolvedText},
        {"solved again", [](TDocumentFlags& f) { f.SetSolved(true); }, false, true, true, kModifiedText, kSolvedText},
        {"solve failed", [](TDocumentFlags& f) { f.SetDataError(); }, false, false, true, kModifiedText, kDataErrorText},
        {"saved", [](TDocumentFlags& f) { f.SetSaved(true); }, true, false, false, kReadyText, kDataErrorText},
        {"solved after the failure", [](TDocumentFlags& f) { f.SetSolved(true); }, true, true, false, kReadyText, kSolvedText},
        {"unsaved", [](TDocumentFlags& f) { f.SetSaved(false); }, false, true, false, kReadyText, kSolvedText},
        {"not modified", [](TDocumentFlags& f) { f.SetModified(false); }, false, true, false, kReadyText, kSolvedText},
    };
    TDocumentFlags flags;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.apply(flags);
        EXPECT_EQ(flags.Saved(), s.saved);
        EXPECT_EQ(flags.Solved(), s.solved);
        EXPECT_EQ(flags.Modified(), s.modified);
        EXPECT_EQ(flags.EditStateText(), s.edit);
        EXPECT_EQ(flags.SolveStateText(), s.solve);
    }
    EXPECT_EQ(FileNamePanelText("/home/a/coils/big coil.dqx"), "big coil.dqx");
    EXPECT_EQ(FileNamePanelText(""), "");
}

const std::vector<GridRowText> kMainRows = {
    {"Coil Model", "544 920 4r 12f 7c", "Typical"},
    {"Barometer", "101.325", "kPa"},
    {"On Coil", "25.0/17.0", "°C"},
    {"Air Volume", "1.252", "m³/s"},
    {"Design Duty  ", "20.0", "kW"},
};

TEST(CopyToXml, TextOfTheMainWindowsRows) {
    const std::string expected =
        "<?xml version=\"1.0\"?>\r\n"
        "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\" "
        "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd\">\r\n"
        "<544_920_4r_12f_7c>\r\n"
        "  <Barometer Units=\"kPa\">101.325</Barometer>\r\n"
        "  <On_Coil Units=\"°C\">25.0/17.0</On_Coil>\r\n"
        "  <Air_Volume Units=\"m³/s\">1.252</Air_Volume>\r\n"
        "  <Design_Duty__ Units=\"kW\">20.0</Design_Duty__>\r\n"
        "</544_920_4r_12f_7c>";
    EXPECT_EQ(CopyToXmlText(kMainRows), expected);
}

TEST(CopyToXml, CellTextsAreEscapedSoTheTextParses) {
    const std::vector<GridRowText> rows = {
        {"Model", "coil 1", ""},
        {"Note", "<b>\"1\" & '2'</b>", "a<b"},
        {"Units", "x", "\"q\" & 'r'"},
    };
    const std::string text = CopyToXmlText(rows);
    EXPECT_NE(text.find("<Note Units=\"a&lt;b\">&lt;b&gt;&quot;1&quot; &amp; &apos;2&apos;&lt;/b&gt;</Note>"),
              std::string::npos);
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(text.c_str(), pugi::parse_default | pugi::parse_doctype));
    const pugi::xml_node root = doc.document_element();
    EXPECT_STREQ(root.name(), "coil_1");
    EXPECT_STREQ(root.child("Note").child_value(), "<b>\"1\" & '2'</b>");
    EXPECT_STREQ(root.child("Note").attribute("Units").value(), "a<b");
    EXPECT_STREQ(root.child("Units").attribute("Units").value(), "\"q\" & 'r'");
    // No data rows: an empty root, still a whole text.
    EXPECT_EQ(CopyToXmlText({}).substr(CopyToXmlText({}).size() - 7), "<>\r\n</>");
}

TEST(RecentFiles, NewestFirstAtMostEightWithoutRepeats) {
    TRecentFiles recent;
    for (int i = 1; i <= 10; ++i) recent.Add("/data/coil" + std::to_string(i) + ".dqx");
    ASSERT_EQ(recent.Files().size(), TRecentFiles::kMaxFiles);
    EXPECT_EQ(recent.Files().front(), "/data/coil10.dqx");
    EXPECT_EQ(recent.Files().back(), "/data/coil3.dqx");
    // An entry opened again moves to the front; the same file under another spelling is one.
    recent.Add("/data/./x/../coil5.dqx");
    EXPECT_EQ(recent.Files().front(), "/data/coil5.dqx");
    EXPECT_EQ(recent.Files().size(), TRecentFiles::kMaxFiles);
    EXPECT_EQ(std::count(recent.Files().begin(), recent.Files().end(), "/data/coil5.dqx"), 1);
    recent.Remove("/data/coil5.dqx");
    EXPECT_EQ(recent.Files().front(), "/data/coil10.dqx");
    recent.Add("");
    EXPECT_EQ(recent.Files().size(), 7u);
    // A relative name is taken from the working folder.
    recent.Add("rel.dqx");
    EXPECT_EQ(recent.Files().front(), (fs::current_path() / "rel.dqx").lexically_normal().string());
}

TEST(RecentFiles, RoundTripThroughTheSettingsStore) {
    TempDir dir;
    TFolders folders;
    folders.SettingsFolder = dir / "config/";
    Settings key("Software\\Pellucor\\ovrel", folders);
    TRecentFiles recent({"/b/two.dqx", "/a/one.dqx"});
    recent.Save(key);
    TRecentFiles read;
    read.Load(key);
    EXPECT_EQ(read.Files(), (std::vector<std::string>{"/b/two.dqx", "/a/one.dqx"}));
    // A shorter list leaves no stale entries behind; repeats and blanks written by hand drop.
    TRecentFiles({"/c/three.dqx"}).Save(key);
    key.WriteString(TRecentFiles::kSection, "File3", "/c/three.dqx");
    key.WriteString(TRecentFiles::kSection, "File2", "");
    read.Load(key);
    EXPECT_EQ(read.Files(), std::vector<std::string>{"/c/three.dqx"});

    EXPECT_EQ(RecentFileMenuText(0, "/a/R&D coil.dqx"), "&1 R&&D coil.dqx");
    EXPECT_EQ(RecentFileMenuText(7, "/a/b.dqx"), "&8 b.dqx");
}

// Decodes a JPEG file's bytes to RGB.
struct Decoded {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
};

Decoded DecodeJpeg(const std::string& bytes) {
    Decoded out;
    jpeg_decompress_struct info{};
    jpeg_error_mgr err{};
    info.err = jpeg_std_error(&err);
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK) return out;
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    out.width = static_cast<int>(info.output_width);
    out.height = static_cast<int>(info.output_height);
    out.rgb.resize(static_cast<size_t>(out.width) * out.height * 3);
    while (info.output_scanline < info.output_height) {
        unsigned char* row = out.rgb.data() + static_cast<size_t>(info.output_scanline) * out.width * 3;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return out;
}

// A picture of two halves, red above blue, with rows padded beyond their pixels.
struct TwoHalves {
    static constexpr int kWidth = 40, kHeight = 30, kStride = kWidth * 3 + 8;
    std::vector<std::uint8_t> bytes = std::vector<std::uint8_t>(kStride * kHeight, 0x55);
    TwoHalves() {
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                std::uint8_t* p = &bytes[y * kStride + x * 3];
                p[0] = y < kHeight / 2 ? 220 : 20;
                p[1] = 30;
                p[2] = y < kHeight / 2 ? 20 : 220;
            }
    }
    RgbPixels Pixels() const { return {kWidth, kHeight, kStride, bytes.data()}; }
};

TEST(ClipJpeg, EncodesThePictureAndReplacesTheOlderClip) {
    TempDir dir;
    TFolders folders;
    folders.DataFolder = dir / "Pellucor/ovrel/";
    folders.ProgramName = "ovrel";
    fs::create_directories(folders.DataFolder);
    const std::string older = folders.DataFolder + "ovrel.jpg";
    TempDir::Write(older, "an older clip");

    const TwoHalves picture;
    const std::string file = WriteClipJpeg(picture.Pixels(), folders);
    EXPECT_EQ(file, older);
    const Decoded d = DecodeJpeg(TempDir::Read(file));
    ASSERT_EQ(d.width, TwoHalves::kWidth);
    ASSERT_EQ(d.height, TwoHalves::kHeight);
    auto pixel = [&](int x, int y, int c) { return static_cast<int>(d.rgb[(y * d.width + x) * 3 + c]); };
    EXPECT_NEAR(pixel(20, 3, 0), 220, 12);
    EXPECT_NEAR(pixel(20, 3, 2), 20, 12);
    EXPECT_NEAR(pixel(20, 26, 0), 20, 12);
    EXPECT_NEAR(pixel(20, 26, 2), 220, 12);
    // Only the clip is in the folder: no temporary file stays behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(folders.DataFolder), fs::directory_iterator()), 1);
}

TEST(ClipJpeg, BadPicturesAndUnwritableFoldersRaiseAndKeepTheOlderClip) {
    const TwoHalves picture;
    RgbPixels empty = picture.Pixels();
    empty.Width = 0;
    EXPECT_THROW(EncodeJpeg(empty), InputError);
    RgbPixels short_rows = picture.Pixels();
    short_rows.Stride = TwoHalves::kWidth * 3 - 1;
    EXPECT_THROW(EncodeJpeg(short_rows), InputError);

    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
    TempDir dir;
    TFolders folders;
    folders.DataFolder = dir / "data/";
    folders.ProgramName = "ovrel";
    fs::create_directories(folders.DataFolder);
    TempDir::Write(folders.DataFolder + "ovrel.jpg", "older");
    ::chmod(folders.DataFolder.c_str(), 0555);
    EXPECT_THROW(WriteClipJpeg(picture.Pixels(), folders), FileError);
    ::chmod(folders.DataFolder.c_str(), 0755);
    EXPECT_EQ(TempDir::Read(folders.DataFolder + "ovrel.jpg"), "older");
}

TEST(Help, DocumentsAreFoundWithoutRegardToCase) {
    TempDir dir;
    TFolders folders;
    folders.CommonFolder = dir / "Common Files/";
    TempDir::Write(folders.CommonFolder + "Coils.htm", "<html></html>");
    EXPECT_EQ(FindHelpFile("Coils.htm", folders), folders.CommonFolder + "Coils.htm");
    EXPECT_EQ(FindHelpFile("coils.htm", folders), folders.CommonFolder + "Coils.htm");
    EXPECT_EQ(FindHelpFile("FatDlg.htm", folders), "");
    folders.CommonFolder = dir / "missing/";
    EXPECT_EQ(FindHelpFile("Coils.htm", folders), "");
}

TEST(Help, TheInstalledDataHoldsEveryHelpDocumentTheWindowsOpen) {
    TFolders folders;
    folders.CommonFolder = std::string(OVREL_SOURCE_DATA_DIR) + "/Common Files/";
    for (const char* name : {"Coils.htm", "coils.htm", "FatDlg.htm", "airstatedlg.htm", "ovrel-cli.htm"}) {
        SCOPED_TRACE(name);
        const std::string file = FindHelpFile(name, folders);
        ASSERT_FALSE(file.empty());
        const std::string text = TempDir::Read(file);
        EXPECT_NE(text.find("</html>"), std::string::npos);
        // Links between the documents lead to documents that are there.
        for (size_t at = text.find("href=\""); at != std::string::npos; at = text.find("href=\"", at + 1)) {
            const std::string target = text.substr(at + 6, text.find('"', at + 6) - at - 6);
            if (target.starts_with("#") || target.starts_with("http")) continue;
            const std::string page = target.substr(0, target.find('#'));
            EXPECT_TRUE(fs::exists(folders.CommonFolder + page)) << "link to " << target;
        }
    }
}

}  // namespace
}  // namespace ovrel::ui
