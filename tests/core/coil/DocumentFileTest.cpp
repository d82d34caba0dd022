// Saving and opening whole coil documents: the round trip, older files and damaged files.

#include "core/coil/DocumentCoilAccess.h"
#include "core/coil/DocumentFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <random>
#include <sys/stat.h>
#include <unistd.h>
#include <string>
#include <vector>

#include "io/Error.h"
#include "io/Format.h"
#include "tests/ErrorText.h"
#include "tests/core/coil/DocumentFixture.h"

namespace ovrel::test {
namespace {

using DocumentFile = DocumentTest;

TFileProps SampleProps() {
    TFileProps p;
    p.ProjectName = "Cold store 3";
    p.ProjectNumber = "P-1187";
    p.SetDescriptionText("Evaporator for the\r\nchiller room");
    p.Author = "J. Smith";
    p.Company = "Smith Refrigeration";
    p.Date = {2026, 12, 9};
    return p;
}

// The text without the line holding `what`.
std::string WithoutLine(const std::string& text, const std::string& what) {
    const size_t at = text.find(what);
    if (at == std::string::npos) return text;
    const size_t start = text.rfind('\n', at);
    const size_t end = text.find('\n', at);
    return text.substr(0, start) + text.substr(end);
}

// Every input of the coil and its document that the file holds.
void ExpectSameInputs(TCoilDocument& a, TCoilDocument& b) {
    TEvapCoil& x = DocumentCoilAccess::Coil(a);
    TEvapCoil& y = DocumentCoilAccess::Coil(b);
    EXPECT_EQ(x.GetModel(), y.GetModel());
    EXPECT_EQ(x.Geometry.ModelRecord(), y.Geometry.ModelRecord());
    EXPECT_EQ(a.Barometer(), b.Barometer());
    EXPECT_EQ(x.AirOn->pa, y.AirOn->pa);
    EXPECT_EQ(x.AirOn->db, y.AirOn->db);
    EXPECT_EQ(x.AirOn->wb, y.AirOn->wb);
    EXPECT_EQ(x.AirOn->ha, y.AirOn->ha);
    EXPECT_EQ(x.AirOn->ro, y.AirOn->ro);
    // The leaving air is a result, saved to three decimals.
    EXPECT_EQ(x.AirOff->pa, y.AirOff->pa);
    EXPECT_NEAR(x.AirOff->db, y.AirOff->db, 0.0005);
    EXPECT_NEAR(x.AirOff->wb, y.AirOff->wb, 0.0005);
    EXPECT_EQ(x.AirMassflow, y.AirMassflow);
    EXPECT_EQ(x.InletAirflow, y.InletAirflow);
    EXPECT_EQ(x.AirFaceVelocity, y.AirFaceVelocity);
    EXPECT_EQ(x.RefrigState->GetTe(), y.RefrigState->GetTe());
    EXPECT_EQ(x.RefrigState->GetTc(), y.RefrigState->GetTc());
    EXPECT_EQ(x.RefrigState->sh, y.RefrigState->sh);
    EXPECT_EQ(x.RefrigState->sc, y.RefrigState->sc);
    EXPECT_EQ(x.RefrigState->RefRatio, y.RefrigState->RefRatio);
    EXPECT_EQ(x.RefrigState->Ie, y.RefrigState->Ie);
    EXPECT_EQ(x.Sections, y.Sections);
    EXPECT_EQ(x.Flooded, y.Flooded);
    EXPECT_EQ(x.InletQuality, y.InletQuality);
}

// Whatever edits a document takes, it never holds a state its own reader refuses: random edits
// (many at or beyond the edges of their ranges, which the document refuses), each followed by
// a save and an open of the saved file. A dry bulb alone at -30 degC took a wet bulb of
// -30.31 degC, which the reader refuses.
TEST_F(DocumentFile, NoEditLeavesAStateTheReaderRefuses) {
    std::mt19937 random(2101);
    auto uniform = [&](double lo, double hi) {
        return std::uniform_real_distribution<double>(lo, hi)(random);
    };
    auto pick = [&](std::size_t n) {
        return std::uniform_int_distribution<std::size_t>(0, n - 1)(random);
    };
    // Near one of the limits, or anywhere a little beyond them.
    auto edge = [&](double lo, double hi) {
        switch (pick(3)) {
            case 0:
                return lo + uniform(-0.5, 0.5);
            case 1:
                return hi + uniform(-0.5, 0.5);
            default:
                return uniform(lo - 5, hi + 5);
        }
    };
    const std::vector<std::function<void()>> edits = {
        [&] { doc->SetAirOn(Format("%0.6g", edge(-30, 45))); },  // a dry bulb alone
        [&] {
            const double db = edge(-30, 45);
            doc->SetAirOn(Format("%0.6g/%0.6g", db, db - uniform(0, 15)));
        },
        [&] { doc->SetDBon(edge(-30, 45)); },
        [&] { doc->SetWBon(edge(-30, 45)); },
        [&] { doc->SetBarometer(edge(70, 120)); },
        [&] { doc->SetEvapTemp(edge(-40, 15)); },
        [&] { doc->SetCondensingTemp(edge(-40, 100)); },
        [&] { doc->SetSuperheat(edge(0, 100)); },
        [&] { doc->SetSubcooling(edge(0, 100)); },
        [&] { doc->SetFaceVelocity(edge(0.5, 10)); },
        [&] { doc->SetAirVolume(edge(0.1, 20)); },
        [&] { doc->SetCalcMode(static_cast<std::uint8_t>(pick(2))); },
        [&] { doc->SetDesignDuty(edge(0.1, 500)); },
        [&] { doc->Solve(); },
        [&] {  // a designation near the limits of its sizes, or far beyond them
            doc->SetModelText(Format("%0.6g x %0.6g %dr %df %dc", edge(25, 9144), edge(100, 10000),
                                     static_cast<int>(pick(110)) - 5, static_cast<int>(pick(110)) - 5,
                                     static_cast<int>(pick(1700)) - 5));
        },
    };
    const std::string file = dir / "random.dqx";
    int refused = 0;
    for (int i = 0; i < 400; ++i) {
        const std::size_t k = pick(edits.size());
        try {
            edits[k]();
        } catch (const InputError&) {
            ++refused;
        } catch (const DataError&) {  // a solve of inputs that cannot be worked out
        }
        ASSERT_TRUE(SaveDocument(*doc, TFileProps(), file)) << i;
        auto read = NewDocument();
        TFileProps props;
        RecordingNotifier notes;
        const DocumentOpenResult r =
            OpenDocumentWhole(file, *read, props, CoilDocumentDefaults{}, notes);
        ASSERT_TRUE(r.Ok()) << "after edit " << i << " (kind " << k << ", air "
                            << AirText(doc->OnCoilAir(), "%0.6g") << "): " << r.Detail;
    }
    EXPECT_GT(refused, 50);  // the edits did reach past the ranges
}

TEST_F(DocumentFile, SaveAndOpenTellObservers) {
    struct Files : DocumentObserver {
        std::vector<std::string> opened, saved;
        void FileOpened(const TCoilDocument&, const std::string& f) override {
            opened.push_back(f);
        }
        void FileSaved(const TCoilDocument&, const std::string& f) override { saved.push_back(f); }
    } files;
    doc->AddObserver(&files);
    const std::string file = dir / "told.dqx";
    ASSERT_TRUE(SaveDocument(*doc, SampleProps(), file));
    TFileProps props;
    RecordingNotifier notes;
    ASSERT_TRUE(OpenDocument(file, *doc, props, notes).Ok());
    OpenDocument(dir / "missing.dqx", *doc, props, notes);  // nothing read: nothing told
    EXPECT_EQ(files.saved, std::vector<std::string>{file});
    EXPECT_EQ(files.opened, std::vector<std::string>{file});
}

TEST_F(DocumentFile, SaveAndOpenReproduceEveryInput) {
    coil().Geometry.ApplyMaker("Dorvane", 5);
    coil().SetModel("610 x 1200 6r 10f 12c");
    coil().SetFinMaterial(0);  // copper fins
    doc->GeometryChanged();
    doc->SetBarometer(95.5);
    doc->SetAirOn("27.5/19.5");
    doc->SetAirVolume(2.1);
    doc->SetRefrigerant("R134a");
    doc->SetEvapTemp(4.5);
    TEvapRefrigState& s = *coil().RefrigState;
    s.sh = 6.25;
    s.SetTc(40.5);
    s.sc = 3.5;
    s.RefRatio = 1.5;
    s.Ie = 0.65;
    coil().Sections = 2;
    coil().Flooded = true;
    coil().InletQuality = 0.25;
    ASSERT_EQ(doc->Solve(), csNone);
    const TFileProps props = SampleProps();
    const std::string file = dir / "coil.dqx";
    ASSERT_TRUE(SaveDocument(*doc, props, file));
    EXPECT_FALSE(doc->Modified());

    RefrigLib().SelectRefrigerant("R22");
    auto read = NewDocument();
    TFileProps read_props;
    RecordingNotifier notes;
    const DocumentOpenResult r = OpenDocument(file, *read, read_props, notes);
    ASSERT_TRUE(r.Ok()) << r.Detail;
    EXPECT_EQ(r.Kind, TDataFile::Kind::Xml);
    EXPECT_TRUE(r.CoilFound);
    EXPECT_TRUE(notes.messages.empty());
    EXPECT_EQ(read_props, props);
    EXPECT_EQ(read->Coil().Geometry.Mnf(), "Dorvane");
    EXPECT_EQ(read->Coil().Geometry.Mf(), 0);
    EXPECT_EQ(read->Refrigerant().RefrigerantName(), "R134a");
    ExpectSameInputs(*doc, *read);
    EXPECT_NEAR(read->Coil().Qt, doc->Coil().Qt, 0.0005);  // as saved, three decimals
    EXPECT_FALSE(read->Modified());
    EXPECT_FALSE(read->Solved());

    // Saved again, the file is the same; solved again, the results are the same.
    const std::string again = dir / "again.dqx";
    ASSERT_TRUE(SaveDocument(*read, read_props, again));
    // (The refrigerant pressure drop is worked out from the mass flow as saved, which the fluid
    // keeps to three decimals.)
    EXPECT_EQ(WithoutLine(TempDir::Read(again), "refrig_dp"), WithoutLine(TempDir::Read(file), "refrig_dp"));
    ASSERT_EQ(read->Solve(), csNone);
    EXPECT_NEAR(read->Coil().Qt, doc->Coil().Qt, 1e-3 * doc->Coil().Qt);
    EXPECT_NEAR(read->Coil().Qs, doc->Coil().Qs, 1e-3 * doc->Coil().Qs);
}

TEST_F(DocumentFile, OlderCoilElementIsSavedUnderTheNewName) {
    TFileProps props;
    RecordingNotifier notes;
    ASSERT_TRUE(OpenDocument(Fixture("evapcoil_massflow.dqx"), *doc, props, notes).Ok());
    EXPECT_DOUBLE_EQ(doc->Barometer(), 98.5);  // the document takes the coil's barometer
    EXPECT_DOUBLE_EQ(coil().AirOn->db, 27);
    EXPECT_DOUBLE_EQ(coil().AirMassflow, 2.25);
    EXPECT_EQ(props.Description, (std::vector<std::string>{"Evaporator for the", "chiller room"}));
    EXPECT_EQ(props.Date, (CivilDate{2026, 12, 9}));
    const std::string file = dir / "resaved.dqx";
    ASSERT_TRUE(SaveDocument(*doc, props, file));
    const std::string text = TempDir::Read(file);
    EXPECT_NE(text.find("<ovrel caption=\"Typical, 4, 610 x 1200  6r  10f  12c\">"), std::string::npos);
    EXPECT_EQ(text.find("evapcoil"), std::string::npos);
    EXPECT_EQ(text.find("MassFlow"), std::string::npos);
}

TEST_F(DocumentFile, OlderBinaryFileOpens) {
    TFileProps props;
    RecordingNotifier notes;
    const DocumentOpenResult r = OpenDocument(Fixture("old_binary.dat"), *doc, props, notes);
    ASSERT_TRUE(r.Ok()) << r.Detail;
    EXPECT_EQ(r.Kind, TDataFile::Kind::Binary);
    EXPECT_EQ(props, SampleProps());
    EXPECT_EQ(coil().GetModel(), "610 x 1200  6r  10f  12c");
    EXPECT_DOUBLE_EQ(doc->Barometer(), 98.5);
    EXPECT_DOUBLE_EQ(coil().AirOn->wb, 19);
    EXPECT_DOUBLE_EQ(coil().RefrigState->GetTe(), 4);
    EXPECT_DOUBLE_EQ(coil().RefrigState->sh, 6);
    EXPECT_EQ(doc->Refrigerant().RefrigerantName(), "R407C");
    EXPECT_NEAR(coil().Qt, 57.884, 0.001);
    EXPECT_FALSE(doc->Solved());
}

TEST_F(DocumentFile, DamagedFilesOpenWithFallbacksOrAClearError) {
    using S = DocumentOpenStatus;
    using K = TDataFile::Kind;
    struct Case {
        const char* file;
        S status;
        K kind;
        const char* message;  // "" when none
        bool modified;        // the coil was partly read
    };
    const Case cases[] = {
        {"garbage_elements.dqx", S::Opened, K::Xml, "", false},
        {"no_coil.dqx", S::Refused, K::Xml, "Invalid file format...", false},
        {"no_pa.dqx", S::Opened, K::Xml, "", false},
        {"wrong_root.dqx", S::Refused, K::None, "Invalid file format...", false},
        {"other_program.dqx", S::Refused, K::None, "Invalid file format...", false},
        {"cut_xml.dqx", S::Refused, K::None, "Invalid file format...", false},
        {"bad_signature.dat", S::Refused, K::None, "Invalid file format...", false},
        {"impossible_air.dqx", S::Refused, K::Xml, "Invalid file format...", true},
        {"truncated_binary.dat", S::ReadFailed, K::Binary, "Error reading file...", true},
        {"truncated_props.dat", S::ReadFailed, K::Binary, "Error reading file...", false},
        {"wrong_tag.dat", S::ReadFailed, K::Binary, "Error reading file...", true},
        {"not_there.dqx", S::Missing, K::None, "", false},
    };
    for (const Case& c : cases) {
        auto d = NewDocument();
        TFileProps props;
        RecordingNotifier notes;
        const DocumentOpenResult r = OpenDocument(Fixture(c.file), *d, props, notes);
        EXPECT_EQ(r.Status, c.status) << c.file << ": " << r.Detail;
        EXPECT_EQ(r.Kind, c.kind) << c.file;
        if (*c.message) {
            EXPECT_EQ(notes.messages, std::vector<std::string>{c.message}) << c.file;
            EXPECT_FALSE(r.Detail.empty()) << c.file;
        } else {
            EXPECT_TRUE(notes.messages.empty()) << c.file;
        }
        EXPECT_EQ(d->Modified(), c.modified) << c.file;
        EXPECT_FALSE(d->Solved()) << c.file;
    }
}

// Only a missing or empty file opens nothing silently: a folder or a file that cannot be read
// is said with its reason, and the document keeps what it had.
TEST_F(DocumentFile, UnreadablePathsAreSaidWithTheirReason) {
    using S = DocumentOpenStatus;
    const std::string folder = dir / "folder", fifo = dir / "fifo", locked = dir / "locked.dqx";
    std::filesystem::create_directory(folder);
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    TempDir::Write(dir / "empty.dqx", "");
    TempDir::Write(dir / "plain", "x");
    TempDir::Write(locked, "<datafile/>");
    ::chmod(locked.c_str(), 0);
    struct Case {
        std::string path;
        S status;
        const char* reason;  // in the message and Detail; nullptr: nothing said
    } cases[] = {
        {dir / "not_there.dqx", S::Missing, nullptr},
        {dir / "plain/under.dqx", S::Missing, nullptr},
        {dir / "empty.dqx", S::Missing, nullptr},
        {folder, S::Unreadable, "\" is a folder"},
        {fifo, S::Unreadable, "\" cannot be read: it is a named pipe"},
        {locked, S::Unreadable, "\" cannot be read: Permission denied"},
    };
    coil().Qt = 12.5;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        if (c.path == locked && ::geteuid() == 0) continue;  // root reads it all the same
        TFileProps props;
        props.Author = "before";
        RecordingNotifier notes;
        const DocumentOpenResult r = OpenDocument(c.path, *doc, props, notes);
        EXPECT_EQ(r.Status, c.status) << r.Detail;
        if (c.reason) {
            EXPECT_EQ(r.Detail, "\"" + c.path + c.reason);
            EXPECT_EQ(notes.messages, std::vector<std::string>{r.Detail});
        } else {
            EXPECT_TRUE(notes.messages.empty());
        }
        EXPECT_EQ(coil().Qt, 12.5);
        EXPECT_EQ(props.Author, "before");
    }
}

// A file whose geometry or conditions lie outside the ranges the program works with is
// refused with the reason, never rated.
TEST_F(DocumentFile, ValuesOutsideTheirRangesRefuseTheFile) {
    TFileProps props;
    const std::string saved = dir / "sound.dqx";
    ASSERT_TRUE(SaveDocument(*doc, props, saved));
    const std::string text = TempDir::Read(saved);
    struct Case {
        const char* element;  // the element whose text is replaced
        const char* value;
        const char* reason;
    } cases[] = {
        {"Rows", "1e20", "rows 1e+20 is outside 1...100"},
        {"fHeight", "1000", "finned height 1000 must be above 0 and at most 100 m"},
        {"Circ", "0", "circuits 0 is outside 1...1600"},
        {"ID", "0.02", "inside diameter 0.02 m is not below the outside diameter"},
        {"Sy", "0.01", "tube pitch 0.01 m is not above the tube outside diameter"},
        {"fpi", "-3", "fin density -3 must be above 0"},
        {"Pa", "500", "\"Pa\": barometric pressure 500 is outside 70...120 kPa"},
        {"dbi", "80", "\"dbi\": entering air temperature 80 is outside -30...45 degC"},
        {"ma", "1e9", "\"ma\": air mass flow 1e+09 must be above 0 and at most 50000 kg/s"},
        {"tc", "150", "\"tc\": condensing temperature 150 is outside -40...100 degC"},
        {"te", "80", "\"te\": evaporating temperature 80 is outside -40...15 degC"},
        {"sh", "-5", "\"sh\": superheat or subcooling -5 is outside 0...100 K"},
        {"Sections", "5000", "sections 5000 is outside 1...1000"},
        {"Sections", "0", "sections 0 is outside 1...1000"},
        {"Sections", "-4", "sections -4 is outside 1...1000"},
        {"Sections", "99999999999", "sections 1e+11 is outside 1...1000"},
        {"FPhase", "-25", "\"FPhase\": two-phase pressure drop multiplier -25 must be above 0 and at most 1000"},
        {"FPhase", "0", "\"FPhase\": two-phase pressure drop multiplier 0 must be above 0 and at most 1000"},
        {"RefRatio", "0", "\"RefRatio\": refrigerant circulation ratio 0 is outside 1...100"},
        {"RefRatio", "1e6", "\"RefRatio\": refrigerant circulation ratio 1e+06 is outside"},
        {"InletQuality", "2", "inlet quality 2 is outside 0...1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.element);
        const std::string open = std::string("<") + c.element + ">";
        const size_t at = text.rfind(open);  // the coil's own "Sections", not the geometry's
        ASSERT_NE(at, std::string::npos);
        const size_t end = text.find('<', at + open.size());
        const std::string file = dir / "bad.dqx";
        TempDir::Write(file, text.substr(0, at + open.size()) + c.value + text.substr(end));
        auto d = NewDocument();
        RecordingNotifier notes;
        const DocumentOpenResult r = OpenDocument(file, *d, props, notes);
        EXPECT_EQ(r.Status, DocumentOpenStatus::Refused);
        EXPECT_NE(r.Detail.find(c.reason), std::string::npos) << r.Detail;
        EXPECT_EQ(notes.messages, std::vector<std::string>{"Invalid file format..."});
        EXPECT_FALSE(d->Solved());
    }
    // A file far larger than any document is refused before it is read.
    const std::string huge = dir / "huge.dqx";
    TempDir::Write(huge, "<datafile/>");
    std::filesystem::resize_file(huge, kMaxDataFileBytes + 1);  // sparse: no disk taken
    {
        auto d = NewDocument();
        RecordingNotifier notes;
        const DocumentOpenResult r = OpenDocument(huge, *d, props, notes);
        EXPECT_EQ(r.Status, DocumentOpenStatus::Refused);
        EXPECT_EQ(r.Detail, "The file is larger than 64 MiB");
    }
    // A binary file's geometry and air get the same ranges.
    coil().Geometry.SetRows(1e20);
    const std::string binary = dir / "bad.dat";
    TempDir::Write(binary, BinaryDataFile(*doc, props));
    auto d = NewDocument();
    RecordingNotifier notes;
    const DocumentOpenResult r = OpenDocument(binary, *d, props, notes);
    EXPECT_EQ(r.Status, DocumentOpenStatus::Refused);
    EXPECT_NE(r.Detail.find("rows 1e+20"), std::string::npos) << r.Detail;
}

// A binary file is held to the ranges its saved XML form is read with, so whatever opens
// saves and opens again: the leaving air (half of the barometer) is checked too.
TEST_F(DocumentFile, BinaryLeavingAirGetsTheRangesOfTheDataFile) {
    const TempDir dir;
    TFileProps props;
    const struct {
        double pa, db, wb;
        const char* detail;
    } cases[] = {
        {49.25, 11, 10, "\"leaving air pressure\": barometric pressure 49.25 is outside 70...120 kPa"},
        {101.325, 11, 14, "the leaving wet bulb 14 degC is above its dry bulb 11 degC"},
    };
    for (const auto& c : cases) {
        // A hostile file's leaving state, which no edit operation would make.
        auto& leaving = const_cast<MoistAirState&>(doc->OffCoilAir());
        leaving.pa = c.pa;
        leaving.db = c.db;
        leaving.wb = c.wb;
        const std::string binary = dir / "leaving.dat";
        TempDir::Write(binary, BinaryDataFile(*doc, props));
        auto d = NewDocument();
        RecordingNotifier notes;
        const DocumentOpenResult r = OpenDocument(binary, *d, props, notes);
        EXPECT_EQ(r.Status, DocumentOpenStatus::Refused) << c.pa;
        EXPECT_EQ(r.Detail, c.detail);
    }
}

TEST_F(DocumentFile, GarbageElementsKeepTheDocumentsValues) {
    auto fresh = NewDocument();
    TFileProps props;
    props.ProjectNumber = "kept?";
    RecordingNotifier notes;
    ASSERT_TRUE(OpenDocument(Fixture("garbage_elements.dqx"), *doc, props, notes).Ok());
    EXPECT_EQ(props.ProjectNumber, "");  // a missing value of "fileprops" becomes empty
    EXPECT_EQ(props.Date, Today());      // an ISO date reads as today
    EXPECT_EQ(coil().Qt, 0);
    EXPECT_EQ(coil().GetModel(), fresh->Coil().GetModel());
    EXPECT_EQ(coil().Geometry.Mf(), fresh->Coil().Geometry.Mf());
    EXPECT_EQ(coil().AirOn->db, 25);
    EXPECT_EQ(coil().AirMassflow, fresh->Coil().AirMassflow);
    EXPECT_EQ(coil().RefrigState->GetTe(), 6);
    EXPECT_EQ(coil().Sections, 1);
    EXPECT_FALSE(coil().Flooded);
    EXPECT_EQ(coil().InletQuality, 0.2);
    EXPECT_EQ(doc->Solve(), csNone);
}

// A data file with nothing to rate is refused: the default coil is never passed off as the
// file's.
TEST_F(DocumentFile, FileWithoutCoilIsRefusedAndKeepsTheCoil) {
    coil().Qt = 12.5;
    TFileProps props;
    props.Author = "before";
    RecordingNotifier notes;
    const DocumentOpenResult r = OpenDocument(Fixture("no_coil.dqx"), *doc, props, notes);
    EXPECT_EQ(r.Status, DocumentOpenStatus::Refused);
    EXPECT_FALSE(r.CoilFound);
    EXPECT_EQ(r.Detail, "the file holds no coil, no \"ovrel\" element");
    EXPECT_EQ(notes.messages, std::vector<std::string>{"Invalid file format..."});
    EXPECT_EQ(coil().Qt, 12.5);

    auto whole = NewDocument();
    DocumentCoilAccess::Coil(*whole).Qt = 7.5;
    TFileProps whole_props;
    whole_props.Author = "before";
    EXPECT_FALSE(OpenDocumentWhole(Fixture("no_coil.dqx"), *whole, whole_props, CoilDocumentDefaults{}, notes).Ok());
    EXPECT_EQ(whole->Coil().Qt, 7.5);
    EXPECT_EQ(whole_props.Author, "before");
}

TEST_F(DocumentFile, SavingNeedsAFileNameAndAFolder) {
    RecordingNotifier notes;
    EXPECT_FALSE(SaveDocument(*doc, TFileProps(), "", &notes));
    EXPECT_EQ(notes.messages, std::vector<std::string>{"File name not known"});
    const std::string target = dir / "no/such/folder/x.dqx";
    EXPECT_EQ(
        test::ErrorText<FileError>([&] { SaveDocument(*doc, TFileProps(), target, &notes); }),
        "Unable to write to " + target + " (create temporary file: No such file or directory)");
}

// Opening as a whole: a file that is refused or breaks off leaves the open document and its
// properties exactly as they were, unmodified and untold; a whole file is taken over, and the
// document's observers (which stay with it) hear of it.
TEST_F(DocumentFile, OpeningWholeTakesOnlyAFileThatReadCompletely) {
    struct Opened : DocumentObserver {
        int count = 0;
        void FileOpened(const TCoilDocument&, const std::string&) override { ++count; }
    };
    const std::string good = dir / "good.dqx";
    {
        auto source = NewDocument();
        source->SetEvapTemp(1.5);
        ASSERT_TRUE(SaveDocument(*source, SampleProps(), good));
    }
    const struct {
        std::string file;
        bool taken;
    } cases[] = {
        {good, true},
        {Fixture("impossible_air.dqx"), false},
        {Fixture("truncated_binary.dat"), false},
        {Fixture("wrong_tag.dat"), false},
        {Fixture("truncated_props.dat"), false},
        {Fixture("wrong_root.dqx"), false},
        {Fixture("not_there.dqx"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        auto d = NewDocument();
        d->SetModel("600 x 1000 3r 10f 8c");
        d->SetBarometer(95);
        d->SetModified(false);
        const std::string model = d->Coil().GetModel();
        const double airflow = d->Coil().InletAirflow;
        TFileProps props;
        props.ProjectName = "mine";
        Opened told;
        d->AddObserver(&told);
        RecordingNotifier notes;
        const DocumentOpenResult r = OpenDocumentWhole(c.file, *d, props, CoilDocumentDefaults{}, notes);
        EXPECT_EQ(r.Ok(), c.taken);
        EXPECT_EQ(told.count, c.taken ? 1 : 0);
        if (c.taken) {
            EXPECT_EQ(d->Coil().RefrigState->GetTe(), 1.5);
            EXPECT_EQ(props.ProjectName, SampleProps().ProjectName);
            EXPECT_EQ(d->Coil().AirOn, &d->OnCoilAir());  // the coil works on this document's air
            EXPECT_EQ(d->Coil().AirOff, &d->OffCoilAir());
            continue;
        }
        EXPECT_EQ(d->Coil().GetModel(), model);
        EXPECT_EQ(d->Barometer(), 95);
        EXPECT_EQ(d->Coil().InletAirflow, airflow);
        EXPECT_EQ(d->Coil().AirOn, &d->OnCoilAir());
        EXPECT_EQ(props.ProjectName, "mine");
        EXPECT_FALSE(d->Modified());
        d->RemoveObserver(&told);
    }
}

TEST_F(DocumentFile, EveryCutOfAFileOpensOrFailsCleanly) {
    const std::string bytes = BinaryDataFile(*doc, SampleProps());
    const std::string xml = TempDir::Read(Fixture("evapcoil_massflow.dqx"));
    for (const std::string* whole : {&bytes, &xml}) {
        for (size_t n = 0; n < whole->size(); n += 3) {
            auto d = NewDocument();
            TFileProps props;
            SilentNotifier quiet;
            const DocumentOpenResult r = OpenDocumentBytes(whole->substr(0, n), *d, props, quiet);
            EXPECT_NE(r.Status, DocumentOpenStatus::Opened) << n;
        }
    }
}

}  // namespace
}  // namespace ovrel::test
