// The coil makers database: reading makers and models with their defaults, the lookups,
// saving, and the shipped catalogue.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/geometry/CoilMakers.h"
#include "core/geometry/ModelRec.h"
#include "io/Error.h"
#include "io/Notifier.h"
#include "tests/core/units/TempHome.h"
#include "tests/io/TempDir.h"

namespace ovrel {
namespace {

using test::TempDir;

// Models equal field by field; lengths that went through millimetre text to within rounding.
void ExpectSameModel(const MakerModel& a, const MakerModel& b) {
    EXPECT_EQ(a.Maker, b.Maker);
    EXPECT_EQ(a.Name, b.Name);
    EXPECT_EQ(a.D, b.D);
    EXPECT_DOUBLE_EQ(a.ID, b.ID);
    EXPECT_DOUBLE_EQ(a.OD, b.OD);
    EXPECT_DOUBLE_EQ(a.Sx, b.Sx);
    EXPECT_DOUBLE_EQ(a.Sy, b.Sy);
    EXPECT_DOUBLE_EQ(a.FinThickness, b.FinThickness);
    EXPECT_EQ(a.Pattern, b.Pattern);
    EXPECT_EQ(a.TubeMaterial, b.TubeMaterial);
    EXPECT_EQ(a.FinMaterial, b.FinMaterial);
    EXPECT_DOUBLE_EQ(a.FinFactor, b.FinFactor);
    EXPECT_DOUBLE_EQ(a.TubeFactor, b.TubeFactor);
    EXPECT_EQ(a.Basis, b.Basis);
}

const std::string kShipped =
    (std::filesystem::path(OVREL_TEST_DATA_DIR) / "../../data/Common Files/CoilMakers.xml")
        .lexically_normal()
        .string();

// A maker whose fin data sits on the item and whose models give only name, d, tube and pat.
constexpr const char* kCatalog = R"(<?xml version="1.0"?>
<catalog kind="coil" version="1.0.0.0" developer="pellucor">
  <item>
    <maker>Acme</maker>
    <fin t="0.15" mt="Al" f="1"/>
    <model name="Five A" d="5"><tube id="14.9" od="15.875"/><pat sx="33" sy="38.1"/></model>
    <model name="Four" d="4"><tube id="11.9" od="12.7"/><pat sx="27.5" sy="31.75" kind="in-line"/></model>
    <model name="Five B" d="5"><tube id="14.9" od="15.875"/><pat sx="33" sy="38.1"/></model>
  </item>
  <item>
    <maker> Broken </maker>
    <tube mt="SS" f="oops"/>
    <pat kind="sideways"/>
    <circ basis="depth"/>
    <model name="Odd" d="x"><fin t="-" mt="Cu"/><tube id="9" od="abc"/><circ basis="nonsense"/></model>
  </item>
  <item><range>no maker here</range></item>
</catalog>
)";

struct Fixture : ::testing::Test {
    TempDir dir;
    RecordingNotifier notes;
    std::string user = dir / "user/Common Files/CoilMakers.xml";
    std::string installed = dir / "installed/Common Files/CoilMakers.xml";
    CoilMakersDatabase db{user, installed, &notes};

    void SetUp() override { TempDir::Write(installed, kCatalog); }
};

using CoilMakersFile = Fixture;

TEST_F(CoilMakersFile, MakerNamesInFileOrder) {
    EXPECT_EQ(db.MakerNames(), (std::vector<std::string>{"Acme", "Broken"}));
    CoilMakersDatabase missing(dir / "none.xml", dir / "none2.xml", &notes);
    EXPECT_TRUE(missing.MakerNames().empty());
    TempDir::Write(dir / "garbage.xml", "<catalog><item><maker>Half");
    CoilMakersDatabase garbage(dir / "garbage.xml", "", &notes);
    EXPECT_TRUE(garbage.MakerNames().empty());
}

TEST_F(CoilMakersFile, ModelsInheritTheMakersDefaults) {
    db.LoadMaker("ACME");
    ASSERT_EQ(db.Models().size(), 3u);
    for (const MakerModel& m : db.Models()) {
        SCOPED_TRACE(m.Name);
        EXPECT_EQ(m.Maker, "Acme");  // the file's spelling
        EXPECT_DOUBLE_EQ(m.FinThickness, 0.00015);
        EXPECT_EQ(m.FinMaterial, "Al");
        EXPECT_EQ(m.FinFactor, 1.0);
        EXPECT_EQ(m.TubeMaterial, "Cu");  // from the built-in default
    }
    const MakerModel& four = db.Models()[1];
    EXPECT_EQ(four.D, 4);
    EXPECT_DOUBLE_EQ(four.ID, 0.0119);
    EXPECT_DOUBLE_EQ(four.OD, 0.0127);
    EXPECT_DOUBLE_EQ(four.Sx, 0.0275);
    EXPECT_DOUBLE_EQ(four.Sy, 0.03175);
    EXPECT_EQ(four.Pattern, 1);
    EXPECT_EQ(db.Models()[0].Pattern, 0);
}

TEST_F(CoilMakersFile, UnreadableAttributesKeepTheirDefaults) {
    db.LoadMaker("broken");
    ASSERT_EQ(db.Models().size(), 1u);
    const MakerModel& m = db.Models()[0];
    const MakerModel def = DefaultMakerModel();
    EXPECT_EQ(m.Maker, "Broken");
    EXPECT_EQ(m.Name, "Odd");
    EXPECT_EQ(m.D, 0);
    EXPECT_EQ(m.FinThickness, def.FinThickness);
    EXPECT_EQ(m.FinMaterial, "Cu");
    EXPECT_DOUBLE_EQ(m.ID, 0.009);
    EXPECT_EQ(m.OD, def.OD);
    EXPECT_EQ(m.TubeMaterial, "SS");
    EXPECT_EQ(m.TubeFactor, 1.0);
    EXPECT_EQ(m.Pattern, 0);  // "sideways" kept the staggered default
    EXPECT_EQ(m.Basis, 1);    // the maker's "depth"; the model's "nonsense" keeps it
}

TEST_F(CoilMakersFile, FindMakerModelByTubeCode) {
    struct Case {
        int code;
        const char* name;
    } cases[] = {{5, "Five A"}, {105, "Five A"}, {4, "Four"}, {104, "Four"}, {9, "Five A"}, {0, "Five A"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(db.FindMakerModel("Acme", c.code).Name, c.name);
    }
    EXPECT_TRUE(notes.messages.empty());
    EXPECT_FALSE(std::filesystem::exists(user));
}

TEST_F(CoilMakersFile, UnknownMakerGivesTheMessageTheDefaultAndAddsItToTheUsersFile) {
    const MakerModel m = db.FindMakerModel("Nobody", 4);
    EXPECT_EQ(m, DefaultMakerModel());
    ASSERT_EQ(notes.messages.size(), 1u);
    EXPECT_EQ(notes.messages[0],
              "There are no matching coils for Nobody in the database!\r\n"
              "You may need to re-install the program to correct the database.");
    EXPECT_EQ(db.CachedMaker(), "Default");
    // The user's copy now holds the installed makers and "Default".
    ASSERT_TRUE(std::filesystem::exists(user));
    CoilMakersDatabase reread(user, "", &notes);
    EXPECT_EQ(reread.MakerNames(), (std::vector<std::string>{"Acme", "Broken", "Default"}));
    reread.LoadMaker("Default");
    ASSERT_EQ(reread.Models().size(), 1u);
    ExpectSameModel(reread.Models()[0], DefaultMakerModel());
    // The installed copy is left as it was.
    EXPECT_EQ(TempDir::Read(installed), kCatalog);
}

// The built-in maker answers its model without a word and without writing, whether the file
// lists it or not; a file that lists it gives its own models.
TEST_F(CoilMakersFile, TheBuiltInMakerNeedsNoEntryAndWritesNothing) {
    for (const char* name : {"Default", "default", "DEFAULT"}) {
        SCOPED_TRACE(name);
        CoilMakersDatabase fresh(user, installed, &notes);
        EXPECT_EQ(fresh.FindMakerModel(name, 4), DefaultMakerModel());
        EXPECT_EQ(fresh.FindMakerModel(name, 7), DefaultMakerModel());
        MakerModel given = DefaultMakerModel();
        given.TubeMaterial = "SS";
        EXPECT_EQ(fresh.MatchMakerModel(name, given).Name, "1/2 inch");
        fresh.LoadMaker(name);
        ASSERT_EQ(fresh.Models().size(), 1u);
        EXPECT_EQ(fresh.CachedMaker(), "Default");
    }
    EXPECT_TRUE(notes.messages.empty());
    EXPECT_FALSE(std::filesystem::exists(user));
    EXPECT_EQ(TempDir::Read(installed), kCatalog);
    // Also when no copy of the database can be read at all.
    CoilMakersDatabase none(dir / "none.xml", dir / "none2.xml", &notes);
    EXPECT_EQ(none.FindMakerModel("Default", 4), DefaultMakerModel());
    EXPECT_TRUE(notes.messages.empty());
    EXPECT_FALSE(std::filesystem::exists(dir / "none.xml"));

    // A file's own "Default" maker is read as any other.
    std::string listed = kCatalog;
    listed.replace(listed.find("<maker>Acme</maker>"), 19, "<maker>Default</maker>");
    TempDir::Write(user, listed);
    CoilMakersDatabase own(user, installed, &notes);
    own.LoadMaker("default");
    ASSERT_EQ(own.Models().size(), 3u);
    EXPECT_EQ(own.Models()[0].Name, "Five A");
}

// With no copy of the database at all, a maker other than the built-in one is an error that
// names both files: its coils are never silently the built-in one's, and nothing is written.
TEST_F(CoilMakersFile, NoFileAtAllIsAnErrorNamingBothFiles) {
    const std::string missing = dir / "missing.xml";
    CoilMakersDatabase empty(user, missing, &notes);
    try {
        empty.FindMakerModel("Typical", 4);
        ADD_FAILURE() << "no error";
    } catch (const FileError& e) {
        EXPECT_EQ(std::string(e.what()), "No coil makers database can be read (looked in \"" + user +
                                             "\" and \"" + missing +
                                             "\"): the coils of \"Typical\" cannot be looked up.");
    }
    EXPECT_TRUE(notes.messages.empty());
    EXPECT_FALSE(std::filesystem::exists(user));
    EXPECT_EQ(empty.FindMakerModel("Default", 4), DefaultMakerModel());  // the built-in one still
}

TEST_F(CoilMakersFile, AFileThatCannotBeWrittenIsReportedNotRaised) {
    TempDir::Write(dir / "blocker", "");
    CoilMakersDatabase db2(dir / "blocker/x/CoilMakers.xml", installed, &notes);
    EXPECT_EQ(db2.FindMakerModel("Nobody", 4), DefaultMakerModel());
    EXPECT_EQ(notes.messages.size(), 2u);  // the no-models message and the failed write
}

// A copy that exists but cannot be read is said once, never written over, and the installed
// copy is read in its place.
TEST_F(CoilMakersFile, AnUnreadableUsersCopyIsNeverWrittenOver) {
    const std::string cut = std::string(kCatalog).substr(0, 200);
    struct Case {
        const char* what;
        std::string content;  // empty: a folder in the file's place
        const char* reason;
    } cases[] = {
        {"truncated", cut, "at byte"},
        {"missing end tag", "<catalog><item><maker>Mine</maker></item>", "at byte"},
        {"empty", " ", "at byte"},
        {"a folder", "", "it is a folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(user);
        if (c.content.empty())
            std::filesystem::create_directories(user);
        else
            TempDir::Write(user, c.content);
        RecordingNotifier said;
        CoilMakersDatabase mine(user, installed, &said);
        EXPECT_EQ(mine.MakerNames(), (std::vector<std::string>{"Acme", "Broken"}));
        EXPECT_EQ(mine.SourceFile(), installed);
        EXPECT_EQ(mine.FindMakerModel("Acme", 4).Name, "Four");
        EXPECT_EQ(mine.FindMakerModel("Nobody", 4), DefaultMakerModel());  // nothing is added
        EXPECT_THROW(mine.SaveMaker("", true), FileError);
        ASSERT_EQ(said.messages.size(), 2u);  // the file once, then the no-models message
        EXPECT_NE(said.messages[0].find("\"" + user + "\" cannot be read"), std::string::npos);
        EXPECT_NE(said.messages[0].find(c.reason), std::string::npos) << said.messages[0];
        EXPECT_NE(said.messages[1].find("no matching coils for Nobody"), std::string::npos);
        if (c.content.empty())
            EXPECT_TRUE(std::filesystem::is_empty(user));
        else
            EXPECT_EQ(TempDir::Read(user), c.content);
        EXPECT_EQ(TempDir::Read(installed), kCatalog);
    }
}

// Nor is a user's copy started from an installed copy that cannot be read: it would hide the
// installed makers once the installed file is mended.
TEST_F(CoilMakersFile, AnUnreadableInstalledCopyStartsNoUsersCopy) {
    TempDir::Write(installed, "<catalog><item>");
    EXPECT_TRUE(db.MakerNames().empty());
    EXPECT_THROW(db.FindMakerModel("Typical", 4), FileError);  // no readable copy at all
    EXPECT_FALSE(std::filesystem::exists(user));
    ASSERT_EQ(notes.messages.size(), 1u);  // the unreadable file, said once
    EXPECT_NE(notes.messages[0].find("\"" + installed + "\" cannot be read"), std::string::npos);
    EXPECT_EQ(TempDir::Read(installed), "<catalog><item>");
}

TEST_F(CoilMakersFile, MatchMakerModelScoresAndKeepsTheGivenMaterials) {
    db.LoadMaker("Acme");
    MakerModel wanted = db.Models()[2];  // "Five B"
    wanted.TubeMaterial = "SS";
    wanted.FinMaterial = "Cu";
    MakerModel got = db.MatchMakerModel("Acme", wanted);
    EXPECT_EQ(got.Name, "Five B");  // name decides between the two equal tubes
    EXPECT_EQ(got.TubeMaterial, "SS");
    EXPECT_EQ(got.FinMaterial, "Cu");

    wanted.Name = "Something else";  // tie between "Five A" and "Five B": the later one wins
    EXPECT_EQ(db.MatchMakerModel("Acme", wanted).Name, "Five B");

    MakerModel odd = wanted;  // diameters of no model: the model of the same D
    odd.ID = 0.0101;
    odd.D = 4;
    got = db.MatchMakerModel("Acme", odd);
    EXPECT_EQ(got.Name, "Four");
    EXPECT_EQ(got.TubeMaterial, "SS");
    odd.D = 9;  // nor of the same D: the first model
    EXPECT_EQ(db.MatchMakerModel("Acme", odd).Name, "Five A");

    got = db.MatchMakerModel("Nobody", odd);  // a maker without models: the built-in model
    EXPECT_EQ(got.Maker, "Default");
    EXPECT_EQ(got.TubeMaterial, "SS");
    EXPECT_TRUE(notes.messages.empty());
}

TEST_F(CoilMakersFile, MatchToleratesRoundingOfTheMillimetreFigures) {
    db.LoadMaker("Acme");
    MakerModel m = db.Models()[1];
    m.ID = 11.9 / 1000.0;  // may differ from 11.9 * 0.001 in the last bit
    m.Sy = 0.03175 * (1 + 1e-13);
    EXPECT_EQ(db.MatchMakerModel("Acme", m).Name, "Four");
}

TEST_F(CoilMakersFile, SaveMakerWritesOnlyWhatDiffersFromTheItemAndReadsBack) {
    db.LoadMaker("Acme");
    TMnfRecVec models = db.Models();
    models[0].FinMaterial = "Cu";
    models[0].Basis = 1;
    models[1].TubeFactor = 1.6;
    db.SetModels("Acme", models);
    ASSERT_TRUE(db.SaveMaker("", true));
    const std::string text = TempDir::Read(user);
    EXPECT_NE(text.find("<fin mt=\"Cu\" />"), std::string::npos);
    EXPECT_NE(text.find("<circ basis=\"depth\" />"), std::string::npos);
    // The item has no tube defaults: material and factor are written for every model.
    EXPECT_NE(text.find("<tube id=\"11.9000\" od=\"12.7000\" mt=\"Cu\" f=\"1.6000\" />"),
              std::string::npos);
    EXPECT_NE(text.find("<pat sx=\"27.500\" sy=\"31.750\" kind=\"In-line\" />"), std::string::npos);
    EXPECT_NE(text.find("<maker> Broken </maker>"), std::string::npos);  // other makers kept

    CoilMakersDatabase reread(user, "", &notes);
    reread.LoadMaker("Acme");
    ASSERT_EQ(reread.Models().size(), models.size());
    for (std::size_t i = 0; i < models.size(); ++i) {
        SCOPED_TRACE(i);
        ExpectSameModel(reread.Models()[i], models[i]);
    }
}

// Names XML cannot hold (from an editor or another file) are replaced: the saved database
// parses with a second parser and reads back.
TEST_F(CoilMakersFile, SavedDatabaseIsAlwaysValidXml) {
    MakerModel m = DefaultMakerModel();
    m.Name = "tab\tbell\x07 latin-1 \xE9";
    m.TubeMaterial = "C\x1Bu";
    db.SetModels("Maker \x01\xFF", {m});
    ASSERT_TRUE(db.SaveMaker("", true));
    EXPECT_EQ(std::system(("xmllint --noout '" + user + "'").c_str()), 0) << TempDir::Read(user);
    CoilMakersDatabase reread(user, "", &notes);
    EXPECT_EQ(reread.MakerNames().back(), "Maker \uFFFD\uFFFD");
    reread.LoadMaker("Maker \uFFFD\uFFFD");
    ASSERT_EQ(reread.Models().size(), 1u);
    EXPECT_EQ(reread.Models()[0].Name, "tab\tbell\uFFFD latin-1 \uFFFD");
}

TEST_F(CoilMakersFile, SaveMakerWithoutCreateLeavesAMissingFileAlone) {
    db.SetModels("New", {DefaultMakerModel()});
    EXPECT_FALSE(db.SaveMaker(dir / "absent.xml", false));
    EXPECT_FALSE(std::filesystem::exists(dir / "absent.xml"));
    EXPECT_TRUE(db.SaveMaker(dir / "absent.xml", true));
    CoilMakersDatabase reread(dir / "absent.xml", "", &notes);
    EXPECT_EQ(reread.MakerNames(), std::vector<std::string>{"New"});
}

// The questions of the geometry come from the catalogue of every maker, read once: asking
// for makers in turn (a batch of mixed makers) never reads the file again; Invalidate and a
// save make the next question read it.
TEST_F(CoilMakersFile, QuestionsAreAnsweredFromTheCatalogueReadOnce) {
    EXPECT_EQ(db.FindMakerModel("Acme", 4).Name, "Four");
    TempDir::Write(installed, "<catalog/>");
    EXPECT_EQ(db.FindMakerModel("Broken", 0).Name, "Odd");
    EXPECT_EQ(db.FindMakerModel("acme", 5).Name, "Five A");
    EXPECT_EQ(db.MatchMakerModel("Acme", db.FindMakerModel("Acme", 4)).Name, "Four");
    EXPECT_EQ(db.Catalog().Names(), (std::vector<std::string>{"Acme", "Broken"}));
    EXPECT_TRUE(notes.messages.empty());
    EXPECT_FALSE(std::filesystem::exists(user));

    db.Invalidate();  // the file now lists no maker
    EXPECT_EQ(db.FindMakerModel("Acme", 4), DefaultMakerModel());
    EXPECT_EQ(notes.messages.size(), 1u);
    EXPECT_EQ(db.Catalog().Names(), std::vector<std::string>{"Default"});  // added to the user's file
}

TEST_F(CoilMakersFile, SavedModelsAreWhatTheQuestionsSee) {
    EXPECT_EQ(db.FindMakerModel("Acme", 4).Name, "Four");
    db.LoadMaker("Acme");
    TMnfRecVec models = db.Models();
    models[1].Name = "Four, renamed";
    db.SetModels("Acme", models);
    ASSERT_TRUE(db.SaveMaker("", true));
    EXPECT_EQ(db.FindMakerModel("Acme", 4).Name, "Four, renamed");
}

TEST_F(CoilMakersFile, CacheIsKeptForTheSameMakerAndReloadedForAnother) {
    db.LoadMaker("Acme");
    TempDir::Write(installed, "<catalog/>");
    db.LoadMaker("acme");  // same maker, cache not empty: no reading
    EXPECT_EQ(db.Models().size(), 3u);
    db.LoadMaker("Broken");
    EXPECT_TRUE(db.Models().empty());
}

TEST(CoilMakersText, DefaultModelTextRoundTrip) {
    TempDir dir;
    RecordingNotifier notes;
    CoilMakersDatabase db(dir / "u.xml", dir / "i.xml", &notes);
    const MakerModel def = DefaultMakerModel();
    const std::string text = FormatMakerModel(def);
    EXPECT_EQ(text,
              "1/2 inch, 12.5222, 13.3350, 33.0000, 38.1000, 0.1500, Staggered, Cu, Al, 1.0000, "
              "1.0000, 0");
    MakerModel back = ParseMakerModel(db, "Default", text);
    EXPECT_EQ(back.D, 0);
    back.D = def.D;
    EXPECT_EQ(back.Maker, def.Maker);
    EXPECT_EQ(back.Name, def.Name);
    EXPECT_DOUBLE_EQ(back.ID, def.ID);
    EXPECT_DOUBLE_EQ(back.OD, def.OD);
    EXPECT_DOUBLE_EQ(back.Sx, def.Sx);
    EXPECT_DOUBLE_EQ(back.Sy, def.Sy);
    EXPECT_DOUBLE_EQ(back.FinThickness, def.FinThickness);
    EXPECT_EQ(FormatMakerModel(back), text);
    EXPECT_TRUE(notes.messages.empty());
}

TEST(CoilMakersText, ElevenItemsFallBackToTheDatabase) {
    TempDir dir;
    RecordingNotifier notes;
    TempDir::Write(dir / "i.xml", kCatalog);
    CoilMakersDatabase db(dir / "u.xml", dir / "i.xml", &notes);
    const MakerModel m = ParseMakerModel(db, "Acme", "X, 1, 2, 3, 4, 5, Staggered, Cu, Al, 1, 1");
    EXPECT_EQ(m.Name, "Five A");  // FindMakerModel(maker, 0): the first model
    EXPECT_EQ(ParseMakerModel(db, "Acme", "4i, 11.9, 12.7, 27.5, 31.75, 0.15, Cu, Al, 1, 0").Pattern, 1);
}

TEST(CoilMakersRecord, ConversionsWithTheModelRecord) {
    TempDir dir;
    RecordingNotifier notes;
    TempDir::Write(dir / "i.xml", kCatalog);
    CoilMakersDatabase db(dir / "u.xml", dir / "i.xml", &notes);
    TModelRec rec;
    CopyMakerModel(db.FindMakerModel("Broken", 0), rec);
    EXPECT_EQ(rec.Mnf, "Broken");
    EXPECT_EQ(rec.Mt, kStainlessSteel);
    EXPECT_EQ(rec.Mf, kCopper);
    EXPECT_EQ(rec.cb, 1);
    const MakerModel back = MakerModelOf(rec);
    EXPECT_EQ(back.TubeMaterial, "SS");
    EXPECT_EQ(back.FinMaterial, "Cu");
}

// The process-wide database on the program's folders, behind the geometry's lookup.
TEST(ProcessCoilMakers, UnknownMakerAddsDefaultToTheUsersCopy) {
    TempDir dir;
    test::TempHome home(dir);
    RecordingNotifier notes;
    const CoilMakersFiles files = DefaultCoilMakersFiles();
    EXPECT_EQ(files.user, dir / "data/Pellucor/Common Files/CoilMakers.xml");
    EXPECT_EQ(files.installed, Folders().CommonFolder + "CoilMakers.xml");
    // The installed copy as the shipped one, wherever the folders put it.
    SetCoilMakersFiles(files.user, kShipped);
    CoilMakers().SetNotifier(&notes);
    InstallCoilMakers();
    EXPECT_EQ(&InstalledMakerLookup(), &CoilMakers());

    EXPECT_EQ(Makers().FindMakerModel("Dorvane", 5).Name, "5/8 inch");
    EXPECT_TRUE(notes.messages.empty());
    EXPECT_EQ(Makers().FindMakerModel("Unheard Of", 4).Maker, "Default");
    EXPECT_EQ(notes.messages.size(), 1u);
    const std::vector<std::string> names = CoilMakers().MakerNames();  // now the user's copy
    ASSERT_EQ(names.size(), 7u);
    EXPECT_EQ(names.front(), "Typical");
    EXPECT_EQ(names.back(), "Default");

    SetMakerLookup(nullptr);
    CoilMakers().SetNotifier(nullptr);
    SetCoilMakersFiles("", "");
}

// The shipped catalogue: the six makers, each with usable models.
TEST(ShippedCoilMakers, HoldsTheSixMakersWithSoundModels) {
    RecordingNotifier notes;
    CoilMakersDatabase db("", kShipped, &notes);
    const std::vector<std::string> names = db.MakerNames();
    EXPECT_EQ(names, (std::vector<std::string>{"Typical", "Dorvane", "ZQ", "PLM", "Saltmere", "QVR"}));
    for (const auto& maker : names) {
        SCOPED_TRACE(maker);
        db.LoadMaker(maker);
        ASSERT_GE(db.Models().size(), 4u);
        for (const MakerModel& m : db.Models()) {
            SCOPED_TRACE(m.Name);
            EXPECT_EQ(m.Maker, maker);
            EXPECT_GT(m.D, 0);
            EXPECT_GT(m.ID, 0.005);
            EXPECT_LT(m.ID, m.OD);
            EXPECT_LT(m.OD, 0.02);
            EXPECT_GT(m.Sy, m.OD * 1.5);
            EXPECT_GT(m.Sx, m.OD * 1.2);
            EXPECT_GT(m.FinThickness, 0.00005);
            EXPECT_LT(m.FinThickness, 0.0005);
            EXPECT_GE(m.FinFactor, 1.0);
            EXPECT_GE(m.TubeFactor, 1.0);
            EXPECT_NE(MaterialIndexOfCode(m.TubeMaterial, 255), 255) << m.TubeMaterial;
            EXPECT_NE(MaterialIndexOfCode(m.FinMaterial, 255), 255) << m.FinMaterial;
            // The tube code names the tube size: eighths of an inch, or 100 + mm.
            const double od_mm = m.D > 100 ? m.D - 100 : m.D * 25.4 / 8;
            EXPECT_NEAR(m.OD * 1000, od_mm, 0.8);
        }
        // Every maker answers the usual tube sizes it builds.
        EXPECT_EQ(db.FindMakerModel(maker, db.Models()[0].D).D, db.Models()[0].D);
    }
    EXPECT_EQ(db.FindMakerModel("Typical", 4).Name, "1/2 inch");
    EXPECT_EQ(db.FindMakerModel("Typical", 107).Name, "7 mm");
    EXPECT_EQ(db.FindMakerModel("ZQ", 4).TubeFactor, 1.5);
    EXPECT_EQ(db.FindMakerModel("PLM", 5).Basis, 1);
    EXPECT_EQ(db.FindMakerModel("Saltmere", 3).FinMaterial, "Ale");
    EXPECT_TRUE(notes.messages.empty());
}

}  // namespace
}  // namespace ovrel
