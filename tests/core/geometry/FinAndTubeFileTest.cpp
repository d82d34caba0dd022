// The geometry in the data files (versioned stream, raw record, XML element) and the
// manufacturing report.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <string>

#include "core/report/ReportWriter.h"
#include "core/geometry/CoilMakers.h"
#include "core/geometry/FinAndTube.h"
#include "core/geometry/GeometryLimits.h"
#include "core/geometry/Serpentine.h"
#include "io/Error.h"
#include "io/Format.h"
#include "io/Notifier.h"
#include "io/ValueStream.h"
#include "io/XmlFile.h"
#include "tests/io/TempDir.h"
#include "tests/ErrorText.h"

namespace ovrel {
namespace {

using test::TempDir;

// A lookup that gives back the model it is asked to match, so the raw reading shows.
class IdentityLookup : public MakerLookup {
public:
    MakerModel FindMakerModel(std::string_view, int) override { return DefaultMakerModel(); }
    MakerModel MatchMakerModel(std::string_view, const MakerModel& model) override { return model; }
};

// Installs a maker lookup for one test and puts the built-in one back afterwards.
class LookupScope {
public:
    explicit LookupScope(MakerLookup* lookup) { SetMakerLookup(lookup); }
    ~LookupScope() { SetMakerLookup(nullptr); }
};

constexpr const char* kCatalog = R"(<catalog kind="coil" version="1.0.0.0" developer="pellucor">
  <item><maker>Typical</maker><fin t="0.12" mt="Al" f="1"/><tube mt="Cu" f="1"/>
    <model name="3/8 inch" d="3"><tube id="9" od="9.8"/><pat sx="22" sy="25.4"/></model>
    <model name="1/2 inch" d="4"><tube id="12.4" od="13.2"/><pat sx="27.5" sy="31.75"/></model>
  </item>
  <item><maker>Dorvane</maker><model name="5/8" d="5"><tube id="15" od="16"/><pat sx="33" sy="38.1"/></model></item>
</catalog>)";

// A geometry with every stored field away from its default.
TFinAndTube SampleGeometry() {
    TFinAndTube g;
    TModelRec r = g.ModelRecord();
    r.Mnf = "Typical";
    r.Model = "1/2 inch";
    r.Tube = 4;
    r.Code = kChilledWater;
    r.fHeight = 0.6096;
    r.fLength = 1.25;
    r.Rows = 3.5;
    r.fpi = 12;
    r.Circ = 8;
    r.cb = 1;
    r.Sx = 0.0275;
    r.Sy = 0.03175;
    r.tp = 1;
    r.ID = 0.0124;
    r.OD = 0.0132;
    r.tf = 0.00013;
    r.fc = 1.12;
    r.ft = 1.6;
    r.Rifle = true;
    r.Sections = 2;
    r.Mf = kCopper;
    r.Mt = kStainlessSteel;
    r.Mc = kSteel;
    r.tc = 0.002;
    g.SetModelRecord(r);
    return g;
}

void ExpectSameRecord(const TModelRec& a, const TModelRec& b, double tol = 0) {
    EXPECT_EQ(a.Mnf, b.Mnf);
    EXPECT_EQ(a.Tube, b.Tube);
    EXPECT_EQ(a.Model, b.Model);
    EXPECT_EQ(a.Code, b.Code);
    const double pairs[][2] = {{a.fHeight, b.fHeight}, {a.fLength, b.fLength}, {a.Rows, b.Rows},
                               {a.fpi, b.fpi},         {a.Circ, b.Circ},       {a.Sx, b.Sx},
                               {a.Sy, b.Sy},           {a.ID, b.ID},           {a.OD, b.OD},
                               {a.tf, b.tf},           {a.fc, b.fc},           {a.ft, b.ft},
                               {a.tc, b.tc}};
    for (const auto& p : pairs) EXPECT_NEAR(p[0], p[1], tol * std::fabs(p[1]));
    EXPECT_EQ(a.cb, b.cb);
    EXPECT_EQ(a.Serp, b.Serp);
    EXPECT_EQ(a.tp, b.tp);
    EXPECT_EQ(a.Rifle, b.Rifle);
    EXPECT_EQ(a.Sections, b.Sections);
    EXPECT_EQ(a.Mf, b.Mf);
    EXPECT_EQ(a.Mt, b.Mt);
    EXPECT_EQ(a.Mc, b.Mc);
}

// ---- versioned stream ----

TEST(FinAndTubeStream, RoundTripKeepsEveryFieldButFractionalRows) {
    IdentityLookup identity;
    LookupScope scope(&identity);
    const TFinAndTube written = SampleGeometry();
    ValueWriter out;
    written.WriteToStream(out);
    out.WriteString("after");  // the coil's next value

    ValueReader in(out.Bytes());
    TFinAndTube read;
    read.ReadFromStream(in);
    EXPECT_EQ(in.ReadString(), "after");  // exactly the sequence was consumed
    TModelRec expected = written.ModelRecord();
    expected.Rows = 3;  // the whole part
    TFinAndTube whole;
    whole.SetModelRecord(expected);  // Serp as recalculated for 3 rows
    ExpectSameRecord(read.ModelRecord(), whole.ModelRecord());
    EXPECT_EQ(read.Designation(), whole.Designation());
    EXPECT_EQ(read.ErrorCode(), 0);
}

// The sequence of an older version, written value by value.
std::string OldSequence(std::string_view version) {
    const bool v1 = version == "FAT 1.0.0.1";
    ValueWriter w;
    w.WriteString(version);
    w.WriteString("Typical");
    w.WriteInteger(4);   // Tube
    w.WriteInteger(0);   // Code
    w.WriteFloat(0.5334);
    w.WriteFloat(0.74);
    w.WriteInteger(4);   // Rows, as an integer tag
    w.WriteFloat(10);
    w.WriteFloat(7);
    if (!v1) w.WriteInteger(1);  // cb
    w.WriteInteger(103);
    w.WriteFloat(0.0275);
    w.WriteFloat(0.03175);
    w.WriteInteger(0);   // tp
    w.WriteFloat(0.0124);
    w.WriteFloat(0.0132);
    w.WriteFloat(0.00012);
    w.WriteFloat(1.1);
    w.WriteBool(false);
    w.WriteInteger(1);
    w.WriteInteger(1);
    w.WriteInteger(0);
    w.WriteInteger(3);
    w.WriteFloat(0.0016);
    return w.Bytes();
}

TEST(FinAndTubeStream, OlderVersionsFillTheMissingValues) {
    IdentityLookup identity;
    LookupScope scope(&identity);
    struct Case {
        const char* version;
        int cb;
    } cases[] = {{"FAT 1.0.0.1", 0}, {"FAT 1.0.0.2", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        ValueReader in(OldSequence(c.version));
        TFinAndTube g = SampleGeometry();
        g.ReadFromStream(in);
        EXPECT_TRUE(in.AtEnd());
        EXPECT_EQ(g.ModelRecord().Model, "");
        EXPECT_EQ(g.ModelRecord().cb, c.cb);
        EXPECT_EQ(g.ModelRecord().ft, 1.0);
        EXPECT_EQ(g.ModelRecord().Code, kChilledWater);
        EXPECT_EQ(g.Rows(), 4);
        EXPECT_DOUBLE_EQ(g.ModelRecord().fc, 1.1);
        EXPECT_EQ(g.ModelRecord().Mc, kGalvanisedIron);
    }
}

TEST(FinAndTubeStream, AnyOtherVersionTextReadsTheFullSequence) {
    IdentityLookup identity;
    LookupScope scope(&identity);
    ValueWriter out;
    SampleGeometry().WriteToStream(out);
    std::string bytes = out.Bytes();
    bytes.replace(2, 11, "FAT 9.9.9.9");  // tag, length, then the version text
    ValueReader in(bytes);
    TFinAndTube g;
    g.ReadFromStream(in);
    EXPECT_EQ(g.ModelRecord().Model, "1/2 inch");
    EXPECT_DOUBLE_EQ(g.ModelRecord().ft, 1.6);
}

TEST(FinAndTubeStream, ReadingMatchesTheTubeAgainstTheDatabase) {
    TempDir dir;
    TempDir::Write(dir / "CoilMakers.xml", kCatalog);
    TFinAndTube sample = SampleGeometry();
    TFinAndTube g;  // both made with the built-in "Default" model
    RecordingNotifier notes;
    CoilMakersDatabase db("", dir / "CoilMakers.xml", &notes);
    LookupScope scope(&db);
    TModelRec r = sample.ModelRecord();
    r.Mnf = "TYPICAL";
    r.Model = "old name";
    r.tp = 0;
    r.cb = 0;
    r.tf = 0.00012;
    r.fc = 1.0;
    r.ft = 1.0;
    sample.SetModelRecord(r);  // the tube of "1/2 inch" with an old name
    ValueWriter out;
    sample.WriteToStream(out);
    ValueReader in(out.Bytes());
    g.ReadFromStream(in);
    EXPECT_EQ(g.Mnf(), "Typical");  // the database's spelling
    EXPECT_EQ(g.ModelRecord().Model, "1/2 inch");
    EXPECT_EQ(g.Mt(), kStainlessSteel);  // the materials read stay
    EXPECT_EQ(g.Mf(), kCopper);

    // A tube the maker does not list: the maker's model of the same tube code.
    r.ID = 0.011;
    r.Tube = 3;
    sample.SetModelRecord(r);
    ValueWriter out2;
    sample.WriteToStream(out2);
    ValueReader in2(out2.Bytes());
    g.ReadFromStream(in2);
    EXPECT_EQ(g.ModelRecord().Model, "3/8 inch");
    EXPECT_DOUBLE_EQ(g.ID(), 0.009);
    EXPECT_TRUE(notes.messages.empty());
}

TEST(FinAndTubeStream, DamagedStreamsRaiseAndLeaveTheGeometryAsItWas) {
    IdentityLookup identity;
    LookupScope scope(&identity);
    ValueWriter out;
    SampleGeometry().WriteToStream(out);
    const std::string good = out.Bytes();
    const TFinAndTube before;
    // Every truncation.
    for (std::size_t n = 0; n < good.size(); ++n) {
        ValueReader in(good.substr(0, n));
        TFinAndTube g;
        EXPECT_THROW(g.ReadFromStream(in), ReadError) << n;
        ExpectSameRecord(g.ModelRecord(), before.ModelRecord());
    }
    // A wrong tag where the tube code stands (after version, maker and model texts).
    std::string wrong = good;
    const std::size_t tube_at = 2 + 11 + 2 + 7 + 2 + 8;
    ASSERT_EQ(static_cast<unsigned char>(wrong[tube_at]), value_tag::kInt8);
    wrong[tube_at] = 7;
    ValueReader in(wrong);
    TFinAndTube g;
    EXPECT_EQ(test::ErrorText<ReadError>([&] { g.ReadFromStream(in); }), "Unexpected value at byte 32: an integer was expected, the file holds an unknown kind (tag 7)");
    // A tube code beyond its byte.
    ValueWriter big;
    big.WriteString("FAT 1.0.0.3");
    big.WriteString("Typical");
    big.WriteString("x");
    big.WriteInteger(300);
    ValueReader in2(big.Bytes());
    try {
        g.ReadFromStream(in2);
        FAIL() << "no error";
    } catch (const ReadError& e) {
        EXPECT_NE(std::string(e.what()).find("Tube value 300 out of range"), std::string::npos);
    }
}

TEST(FinAndTubeStream, GarbageNeverCrashes) {
    IdentityLookup identity;
    LookupScope scope(&identity);
    ValueWriter out;
    SampleGeometry().WriteToStream(out);
    const std::string good = out.Bytes();
    std::mt19937 random(7);
    int refused = 0, read = 0;
    for (int i = 0; i < 3000; ++i) {
        std::string bytes = good;
        const int flips = 1 + static_cast<int>(random() % 4);
        for (int f = 0; f < flips; ++f) bytes[random() % bytes.size()] = static_cast<char>(random());
        if (i % 3 == 0) bytes.resize(random() % (bytes.size() + 1));
        if (i % 7 == 0) bytes.append(400, static_cast<char>(random()));
        ValueReader in(bytes);
        TFinAndTube g;
        try {
            g.ReadFromStream(in);
        } catch (const Error& e) {  // an error of our family, with its message
            EXPECT_STRNE(e.what(), "");
            ++refused;
            continue;
        }
        // Or a sound geometry with a designation: every size a finite number within its range.
        ++read;
        EXPECT_FALSE(g.Designation().empty()) << i;
        EXPECT_EQ(ModelRecordProblem(g.ModelRecord()), "") << i;
    }
    EXPECT_GT(refused, 0);
    EXPECT_GT(read, 0);
}

// ---- the raw record ----

std::string LegacyRecord(std::string_view maker) {
    std::string b(384, '\0');
    b[0] = static_cast<char>(maker.size());
    std::memcpy(&b[1], maker.data(), maker.size());
    auto put = [&](std::size_t at, auto value) { std::memcpy(&b[at], &value, sizeof(value)); };
    b[256] = 5;
    put(264, 0.6096);
    put(272, 1.5);
    put(280, 3.0);
    put(288, std::int32_t{12});
    put(296, 6.0);
    put(304, std::int32_t{100});
    put(312, 0.033);
    put(320, 0.0381);
    put(328, 0.0149);
    put(336, 0.0159);
    put(344, 0.00018);
    put(352, 1.05);
    b[360] = 1;
    put(364, std::int32_t{3});
    b[368] = kCopper;
    b[369] = kCopper;
    b[370] = kStainlessSteel;
    put(376, 0.0012);
    return b;
}

TEST(FinAndTubeLegacy, RecordOfADatabaseMakerIsReadRaw) {
    TempDir dir;
    TempDir::Write(dir / "CoilMakers.xml", kCatalog);
    SetCoilMakersFiles("", dir / "CoilMakers.xml");  // the names come from the database
    IdentityLookup identity;
    LookupScope scope(&identity);
    TFinAndTube g = SampleGeometry();  // Code: chilled water, kept
    ValueReader in(LegacyRecord("dorvane") + "next");
    g.ReadFromStream(in);
    EXPECT_EQ(in.ReadRaw(4), "next");
    const TModelRec& r = g.ModelRecord();
    EXPECT_EQ(r.Mnf, "dorvane");
    EXPECT_EQ(r.Tube, 5);
    EXPECT_EQ(r.Code, kChilledWater);
    EXPECT_EQ(r.fHeight, 0.6096);
    EXPECT_EQ(r.fLength, 1.5);
    EXPECT_EQ(r.Rows, 3);
    EXPECT_EQ(r.fpi, 12);
    EXPECT_EQ(r.Circ, 6);
    EXPECT_EQ(r.Sx, 0.033);
    EXPECT_EQ(r.Sy, 0.0381);
    EXPECT_EQ(r.ID, 0.0149);
    EXPECT_EQ(r.OD, 0.0159);
    EXPECT_EQ(r.tf, 0.00018);
    EXPECT_EQ(r.fc, 1.05);
    EXPECT_TRUE(r.Rifle);
    EXPECT_EQ(r.Sections, 3);
    EXPECT_EQ(r.Mf, kCopper);
    EXPECT_EQ(r.Mt, kCopper);
    EXPECT_EQ(r.Mc, kStainlessSteel);
    EXPECT_EQ(r.tc, 0.0012);
    EXPECT_EQ(r.Model, "");
    EXPECT_EQ(r.cb, 0);
    EXPECT_EQ(r.tp, 0);
    EXPECT_EQ(r.ft, 1.0);
    SetCoilMakersFiles("", "");
}

TEST(FinAndTubeLegacy, ReMatchedAgainstTheDatabase) {
    TempDir dir;
    TempDir::Write(dir / "CoilMakers.xml", kCatalog);
    TFinAndTube g;  // made with the built-in "Default" model
    RecordingNotifier notes;
    CoilMakersDatabase db("", dir / "CoilMakers.xml", &notes);
    LookupScope scope(&db);
    ValueReader in(LegacyRecord("Dorvane"));
    g.ReadFromStream(in);
    EXPECT_EQ(g.Mnf(), "Dorvane");
    EXPECT_EQ(g.ModelRecord().Model, "5/8");  // the only model, and of the same tube code
    EXPECT_DOUBLE_EQ(g.ID(), 0.015);
    EXPECT_EQ(g.Mt(), kCopper);
    EXPECT_EQ(g.Mc(), kStainlessSteel);
    EXPECT_TRUE(notes.messages.empty());
}

TEST(FinAndTubeLegacy, SoundRecordOfAnUnlistedMakerAndShortRecords) {
    TempDir dir;
    TempDir::Write(dir / "CoilMakers.xml", kCatalog);
    TFinAndTube g;  // made with the built-in "Default" model
    RecordingNotifier notes;
    CoilMakersDatabase db("", dir / "CoilMakers.xml", &notes);
    LookupScope scope(&db);
    ValueReader in(LegacyRecord("Gone Ltd"));
    g.ReadFromStream(in);
    EXPECT_EQ(g.Mnf(), "Default");  // no models for that maker: the built-in one
    EXPECT_EQ(g.fLength(), 1.5);
    EXPECT_EQ(g.Mc(), kStainlessSteel);

    std::string cut = LegacyRecord("Typical");
    cut.resize(300);
    ValueReader in2(cut);
    EXPECT_EQ(test::ErrorText<ReadError>([&] { g.ReadFromStream(in2); }), "The file ends early: a record at byte 0 needs 384 bytes, 300 are left");

    std::string bad = LegacyRecord("Gone Ltd");
    bad[368] = 40;  // no such material: not taken for a raw record, and no version text
    ValueReader in3(bad);
    EXPECT_EQ(test::ErrorText<ReadError>([&] { g.ReadFromStream(in3); }), "Unexpected value at byte 0: a string was expected, the file holds a boolean (tag 8)");
}

// ---- XML ----

struct XmlCase {
    TXMLFile file;
    XmlNode root;
    explicit XmlCase(std::string_view text) { file.OpenText(text, root); }
};

TEST(FinAndTubeXml, WritesTheElementInOrderWithItsCaptions) {
    IdentityLookup identity;
    LookupScope scope(&identity);
    XmlCase x("<ovrel/>");
    SampleGeometry().WriteToXml(x.file, x.root);
    const XmlNode fat = x.root.child("fat");
    ASSERT_TRUE(fat);
    const char* order[] = {"Mnf", "Tube", "Model", "Code", "fHeight", "fLength", "Rows", "fpi",
                           "Circ", "cb", "Serp", "Sx", "Sy", "tp", "ID", "OD", "tf", "fc", "ft",
                           "Rifle", "Sections", "Mf", "Mt", "Mc", "tc"};
    XmlNode child = fat.first_child();
    for (const char* name : order) {
        ASSERT_TRUE(child) << name;
        EXPECT_STREQ(child.name(), name);
        child = child.next_sibling();
    }
    EXPECT_FALSE(child);
    EXPECT_STREQ(fat.child("Code").attribute("caption").value(), "CW");
    EXPECT_STREQ(fat.child("cb").attribute("text").value(), "Rows deep");
    EXPECT_STREQ(fat.child("tp").attribute("text").value(), "In-line");
    EXPECT_STREQ(fat.child("Mt").attribute("caption").value(), "SS");
    EXPECT_STREQ(fat.child("Serp").attribute("caption").value(),
                 std::string(SerpentineTable::Text(SampleGeometry().Serp())).c_str());
    EXPECT_STREQ(fat.child("Sx").text().get(), "0.0275000");
    EXPECT_STREQ(fat.child("Rows").text().get(), "3.5");
    EXPECT_STREQ(fat.child("fc").text().get(), "1.12000");
    EXPECT_STREQ(fat.child("Rifle").text().get(), "true");

    // Writing again overwrites, it does not add.
    SampleGeometry().WriteToXml(x.file, x.root);
    EXPECT_EQ(std::distance(x.root.children("fat").begin(), x.root.children("fat").end()), 1);
    EXPECT_EQ(std::distance(fat.children("Mnf").begin(), fat.children("Mnf").end()), 1);
}

TEST(FinAndTubeXml, RoundTripAndTheOlderElementName) {
    IdentityLookup identity;
    LookupScope scope(&identity);
    const TFinAndTube written = SampleGeometry();
    XmlCase x("<ovrel/>");
    written.WriteToXml(x.file, x.root);
    const std::string text = x.file.Text();
    for (const std::string& doc : {text, std::string(text).replace(text.find("<fat>"), 5, "<finandtube>")
                                             .replace(text.find("</fat>") + 7, 6, "</finandtube>")}) {
        XmlCase y(doc);
        TFinAndTube read;
        ASSERT_TRUE(read.ReadFromXml(y.file, y.root));
        ExpectSameRecord(read.ModelRecord(), written.ModelRecord(), 1e-9);
    }
}

TEST(FinAndTubeXml, MissingOrGarbageChildrenKeepTheCurrentValues) {
    IdentityLookup identity;
    LookupScope scope(&identity);
    const TFinAndTube start = SampleGeometry();
    {
        XmlCase x("<ovrel><other/></ovrel>");
        TFinAndTube g = start;
        EXPECT_FALSE(g.ReadFromXml(x.file, x.root));
        ExpectSameRecord(g.ModelRecord(), start.ModelRecord());
    }
    XmlCase x(R"(<ovrel><fat>
        <Tube>abc</Tube><Code>9</Code><fHeight>0.75</fHeight><fLength>nan</fLength>
        <Rows><b>4</b></Rows><cb>7</cb><Mf>99</Mf><Mt>4</Mt><Rifle>Yes</Rifle>
        <Sections>99999999999</Sections><Sx>  0.03  </Sx><tc></tc></fat></ovrel>)");
    TFinAndTube g = start;
    g.SetModelRecord([&] {
        TModelRec r = start.ModelRecord();
        r.Rifle = false;
        return r;
    }());
    ASSERT_TRUE(g.ReadFromXml(x.file, x.root));
    const TModelRec& r = g.ModelRecord();
    EXPECT_EQ(r.Tube, start.Tube());
    EXPECT_EQ(r.Code, start.Code());
    EXPECT_EQ(r.fHeight, 0.75);
    EXPECT_EQ(r.fLength, start.fLength());
    EXPECT_EQ(r.Rows, start.Rows());
    EXPECT_EQ(r.cb, start.cb());
    EXPECT_EQ(r.Mf, start.Mf());
    EXPECT_EQ(r.Mt, kStainlessSteel);
    EXPECT_TRUE(r.Rifle);
    EXPECT_EQ(r.Sections, start.ModelRecord().Sections);
    EXPECT_EQ(r.Sx, 0.03);
    EXPECT_EQ(r.tc, start.ModelRecord().tc);
    EXPECT_EQ(g.ErrorCode(), 0);
}

// ---- manufacturing report ----

TEST(FinAndTubeReport, DefaultGeometry) {
    TFinAndTube g;
    PlainTextWriter w("\n");
    g.WriteManufacturingReport(w);
    const double weight = g.Weight();
    const std::string expected =
        "\nCoil Manufacturing Report\nDefault (1/2 inch)\n" + g.Designation() + "\n" +
        (g.MakerDesignation().empty() ? "" : g.MakerDesignation() + "\n") +
        "\nDimensions\nHeight\t533.4\tmm\nLength\t740.0\tmm\nDepth\t132.0\tmm\nRows\t4.0\t\n"
        "Fins\t10.00\tfpi\n" + Format("Weight\t%0.1f\tkg\n", weight) +
        "\nCircuiting\nTubes High\t14\t\nTube Count\t56.0\t\nCircuits\t7\t\nCircuit Basis\tTubes high\n"
        "Tubes/Circuits\t8\t\nUnlinked tubes\t0\t\nSerpentine\t1/2\t\n" +
        Format("Eq Length\t%0.1f\tm\n", g.GetTubeSideGeometry().EquivalentLength) +
        "Connections\tSame end\t\n\nTube (Staggered Pattern)\nID\t12.522\tmm\nOD\t13.335\tmm\n"
        "Sx\t33.000\tmm\nSy\t38.100\tmm\n\nFin\nThickness\t0.150\tmm\nArea factor\t1.000\t\n\n"
        "Material\nFin\tAl\t\nTube\tCu\t\nCasing\tGI\t\n";
    EXPECT_EQ(w.Text(), expected);
}

TEST(FinAndTubeReport, HeadingsAreBoldAndNoUnlinkedLineWithoutWholeCircuits) {
    TFinAndTube g;
    g.SetCircuits(1600);  // more circuits than tubes: no whole circuit
    HtmlWriter w;
    g.WriteManufacturingReport(w);
    for (const char* heading : {"Coil Manufacturing Report", "Dimensions", "Circuiting",
                                "Tube (Staggered Pattern)", "Fin", "Material"})
        EXPECT_NE(w.Body().find(std::string("<b>") + heading + "</b>"), std::string::npos) << heading;
    EXPECT_NE(w.Body().find("Tubes/Circuits\t0\t"), std::string::npos);
    EXPECT_EQ(w.Body().find("Unlinked tubes"), std::string::npos);
}

}  // namespace
}  // namespace ovrel
