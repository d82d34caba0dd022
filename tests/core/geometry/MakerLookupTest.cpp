#include "core/geometry/MakerLookup.h"

#include <gtest/gtest.h>

#include "core/geometry/ModelRec.h"

namespace ovrel {
namespace {

const char kDefaultText[] =
    "1/2 inch, 12.5222, 13.3350, 33.0000, 38.1000, 0.1500, Staggered, Cu, Al, 1.0000, 1.0000, 0";

void ExpectSameModel(const MakerModel& a, const MakerModel& b) {
    EXPECT_EQ(a.Maker, b.Maker);
    EXPECT_EQ(a.Name, b.Name);
    EXPECT_EQ(a.D, b.D);
    EXPECT_NEAR(a.ID, b.ID, 1e-15);  // m
    EXPECT_NEAR(a.OD, b.OD, 1e-15);
    EXPECT_NEAR(a.Sx, b.Sx, 1e-15);
    EXPECT_NEAR(a.Sy, b.Sy, 1e-15);
    EXPECT_NEAR(a.FinThickness, b.FinThickness, 1e-15);
    EXPECT_EQ(a.Pattern, b.Pattern);
    EXPECT_EQ(a.TubeMaterial, b.TubeMaterial);
    EXPECT_EQ(a.FinMaterial, b.FinMaterial);
    EXPECT_EQ(a.FinFactor, b.FinFactor);
    EXPECT_EQ(a.TubeFactor, b.TubeFactor);
    EXPECT_EQ(a.Basis, b.Basis);
}

TEST(MakerLookup, BuiltInAnswersTheDefaultModelForEveryMaker) {
    DefaultMakerLookup lookup;
    const MakerModel d = DefaultMakerModel();
    EXPECT_EQ(d.Maker, "Default");
    EXPECT_EQ(d.FinThickness, 0.00015);
    EXPECT_EQ(lookup.FindMakerModel("Dorvane", 6), d);
    EXPECT_EQ(lookup.FindMakerModel("", 105), d);
    MakerModel given = d;
    given.ID = 0.01;
    given.TubeMaterial = "Br";
    given.FinMaterial = "Cu";
    const MakerModel matched = lookup.MatchMakerModel("ZQ", given);
    EXPECT_EQ(matched.ID, d.ID);
    EXPECT_EQ(matched.TubeMaterial, "Br");
    EXPECT_EQ(matched.FinMaterial, "Cu");
}

TEST(MakerLookup, ProcessWideLookupCanBeReplacedAndRestored) {
    struct Other : DefaultMakerLookup {
        MakerModel FindMakerModel(std::string_view maker, int tubeCode) override {
            MakerModel m = DefaultMakerLookup::FindMakerModel(maker, tubeCode);
            m.Name = "other";
            return m;
        }
    } other;
    MakerLookup* builtIn = &InstalledMakerLookup();
    SetMakerLookup(&other);
    EXPECT_EQ(&InstalledMakerLookup(), &other);
    EXPECT_EQ(Makers().FindMakerModel("Any", 4).Name, "other");  // the questions go to it
    SetMakerLookup(nullptr);
    EXPECT_EQ(&InstalledMakerLookup(), builtIn);
    EXPECT_EQ(Makers().FindMakerModel("Any", 4).Name, DefaultMakerModel().Name);
}

TEST(MakerModelText, DefaultModelWritesAndReadsBack) {
    EXPECT_EQ(FormatMakerModel(DefaultMakerModel()), kDefaultText);
    DefaultMakerLookup lookup;
    MakerModel expected = DefaultMakerModel();
    expected.D = 0;
    ExpectSameModel(ParseMakerModel(lookup, "Default", kDefaultText), expected);
}

TEST(MakerModelText, ShortFormAndExtraItems) {
    DefaultMakerLookup lookup;
    MakerModel m =
        ParseMakerModel(lookup, "PLM", " 5i, 15.0,15.9 , 38.1, 44, 0.12, CU, al, 1.1, 1");
    EXPECT_EQ(m.Maker, "PLM");
    EXPECT_EQ(m.Name, "");
    EXPECT_EQ(m.D, 5);
    EXPECT_EQ(m.Pattern, 1);
    EXPECT_NEAR(m.OD, 0.0159, 1e-15);
    EXPECT_NEAR(m.Sy, 0.044, 1e-15);
    EXPECT_EQ(m.TubeMaterial, "CU");
    EXPECT_EQ(m.FinMaterial, "al");
    EXPECT_EQ(m.FinFactor, 1.1);
    EXPECT_EQ(m.TubeFactor, 1.0);
    EXPECT_EQ(m.Basis, 1);

    // Missing items of the short form read as "0".
    m = ParseMakerModel(lookup, "PLM", "6, 17");
    EXPECT_EQ(m.D, 6);
    EXPECT_EQ(m.Pattern, 0);
    EXPECT_NEAR(m.ID, 0.017, 1e-15);
    EXPECT_EQ(m.OD, 0);
    EXPECT_EQ(m.TubeMaterial, "0");
    EXPECT_EQ(m.FinFactor, 0);

    // Items after the twelfth are ignored.
    m = ParseMakerModel(lookup, "ZQ", std::string(kDefaultText) + ", extra, 7");
    EXPECT_EQ(m.Name, "1/2 inch");
    EXPECT_EQ(m.Basis, 0);
}

// A lookup that records the fall-back question.
class Recording : public DefaultMakerLookup {
public:
    MakerModel FindMakerModel(std::string_view maker, int tube) override {
        asked = std::string(maker) + "/" + std::to_string(tube);
        return DefaultMakerLookup::FindMakerModel(maker, tube);
    }
    std::string asked;
};

TEST(MakerModelText, UnreadableTextFallsBackToTheMakersModel) {
    struct {
        const char* text;
        const char* asked;
    } cases[] = {
        {"1/2 inch, x, 13.3350, 33, 38.1, 0.15, Staggered, Cu, Al, 1, 1, 0", "M/0"},
        {"1/2 inch, 12.5, 13.3, 33, 38.1, 0.15, Staggered, Cu, Al, 1, 1, zero", "M/0"},
        {"a, b, c, d, e, f, g, h, i, j, k", "M/0"},  // 11 items fit neither form
        {"6, 12.5, bad", "M/6"},
        {"6, 12.5, 13, 33, 38, 0.1, Cu, Al, 1, 0.5", "M/6"},  // basis not whole
        {"x4, 12.5", "M/4"},
        {"", "M/4"},
    };
    for (const auto& c : cases) {
        Recording lookup;
        const MakerModel m = ParseMakerModel(lookup, "M", c.text);
        EXPECT_EQ(lookup.asked, c.asked) << c.text;
        EXPECT_EQ(m, DefaultMakerModel()) << c.text;
    }
}

TEST(MakerModel, ConversionWithTheModelRecord) {
    MakerModel m = DefaultMakerModel();
    m.Maker = "Saltmere";
    m.TubeMaterial = "ti";
    m.FinMaterial = "nope";
    TModelRec rec(kSteam);
    rec.Mf = kCopper;
    rec.Circ = 9;
    CopyMakerModel(m, rec);
    EXPECT_EQ(rec.Mnf, "Saltmere");
    EXPECT_EQ(rec.Mt, kTitanium);
    EXPECT_EQ(rec.Mf, kAluminium);  // unknown fin code
    EXPECT_EQ(rec.Code, kSteam);
    EXPECT_EQ(rec.Circ, 9);
    EXPECT_EQ(rec.tf, 0.00015);

    const MakerModel back = MakerModelOf(rec);
    EXPECT_EQ(back.Maker, "Saltmere");
    EXPECT_EQ(back.TubeMaterial, "TI");
    EXPECT_EQ(back.FinMaterial, "Al");
    EXPECT_EQ(back.D, 4);

    m.TubeMaterial = "Qq";
    CopyMakerModel(m, rec);
    EXPECT_EQ(rec.Mt, kCopper);  // unknown tube code
}

}  // namespace
}  // namespace ovrel
