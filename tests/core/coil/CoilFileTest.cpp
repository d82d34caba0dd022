// The evaporator coil's XML element and its part of the older binary data file.

#include "core/coil/DocumentCoilAccess.h"
#include "core/coil/CoilFile.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/fluids/Psychro.h"
#include "io/Error.h"
#include "io/Format.h"
#include "tests/ErrorText.h"
#include "tests/core/coil/DocumentFixture.h"

namespace ovrel::test {
namespace {

std::vector<std::string> ChildNames(XmlNode node) {
    std::vector<std::string> names;
    for (XmlNode c = node.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element) names.emplace_back(c.name());
    return names;
}

class CoilFile : public DocumentTest {
protected:
    // A data file document holding the given coil element text.
    XmlNode Parse(const std::string& coil_element) {
        XmlNode root;
        EXPECT_TRUE(xml.OpenText("<datafile program=\"ovrel\">" + coil_element + "</datafile>", root));
        return root;
    }
    XmlNode Written() {
        XmlNode root;
        xml.WriteRoot("datafile", "ovrel", root, "1.0.0.0");
        WriteCoilToXml(coil(), xml, root);
        return root;
    }
    TXMLFile xml;
};

TEST_F(CoilFile, WritesTheElementsInOrder) {
    ASSERT_EQ(doc->Solve(), csNone);
    const XmlNode root = Written();
    EXPECT_EQ(ChildNames(root), std::vector<std::string>{"ovrel"});
    const XmlNode c = root.child("ovrel");
    EXPECT_STREQ(c.attribute("caption").value(), "Typical, 4, 544 x 920  4r  12f  7c");
    EXPECT_EQ(ChildNames(c),
              (std::vector<std::string>{"Qt", "Qs", "e", "Ntu", "Cr", "fat", "air", "refstate",
                                        "refrig_dp", "Sections", "Flooded", "InletQuality"}));
    EXPECT_EQ(ChildNames(c.child("air")),
              (std::vector<std::string>{"Pa", "dbi", "wbi", "dbo", "wbo", "ma", "air_dp"}));
    EXPECT_EQ(ChildNames(c.child("refstate")),
              (std::vector<std::string>{"boilingrefrig", "te", "tc", "Vr", "FPhase", "RefRatio",
                                        "sh", "sc", "Ie"}));
    EXPECT_STREQ(c.child("air").attribute("text").value(), "air state");
    EXPECT_STREQ(c.child("air").child("air_dp").attribute("units").value(), "Pa");
    EXPECT_STREQ(c.child("refrig_dp").attribute("units").value(), "kPa");
    EXPECT_EQ(c.child_value("Qt"), Format("%0.3f", coil().Qt));
    EXPECT_STREQ(c.child("air").child_value("Pa"), "101.325");
    EXPECT_STREQ(c.child("refstate").child_value("te"), "6.000");
    EXPECT_STREQ(c.child_value("Sections"), "1");
    EXPECT_STREQ(c.child_value("Flooded"), "false");
    // Written again, every element is reused.
    WriteCoilToXml(coil(), xml, root);
    EXPECT_EQ(ChildNames(root), std::vector<std::string>{"ovrel"});
    EXPECT_EQ(ChildNames(root.child("ovrel")).size(), 12u);
    EXPECT_EQ(ChildNames(root.child("ovrel").child("refstate")).size(), 9u);
}

TEST_F(CoilFile, OldElementNamesAndMassFlow) {
    XmlNode root;
    ASSERT_TRUE(xml.Open(Fixture("evapcoil_massflow.dqx"), root, false));
    ASSERT_TRUE(ReadCoilFromXml(coil(), xml, root));
    EXPECT_EQ(coil().GetModel(), "610 x 1200  6r  10f  12c");
    EXPECT_DOUBLE_EQ(coil().Geometry.fHeight(), 0.61);
    EXPECT_DOUBLE_EQ(coil().Qt, 31.5);
    EXPECT_DOUBLE_EQ(coil().Qs, 24.25);
    EXPECT_DOUBLE_EQ(coil().e, 0);  // missing: 0
    EXPECT_DOUBLE_EQ(coil().AirMassflow, 2.25);
    EXPECT_DOUBLE_EQ(coil().AirOn->ma, 2.25);
    EXPECT_DOUBLE_EQ(coil().GetBarometer(), 98.5);
    EXPECT_DOUBLE_EQ(coil().AirOn->db, 27);
    EXPECT_DOUBLE_EQ(coil().AirOn->wb, 19);
    EXPECT_DOUBLE_EQ(coil().AirOff->wb, 11);
    EXPECT_DOUBLE_EQ(coil().RefrigState->GetTe(), 4);
    EXPECT_DOUBLE_EQ(coil().RefrigState->GetTc(), 40);
    EXPECT_DOUBLE_EQ(coil().RefrigState->sh, 6);
    EXPECT_DOUBLE_EQ(coil().RefrigState->sc, 4);
    EXPECT_EQ(doc->Refrigerant().RefrigerantName(), "R134a");
    EXPECT_EQ(coil().Sections, 2);
    EXPECT_TRUE(coil().Flooded);
    EXPECT_DOUBLE_EQ(coil().InletQuality, 0.2);  // missing: kept
    // Written back, the element is "ovrel".
    const XmlNode again = Written();
    EXPECT_TRUE(again.child("ovrel"));
    EXPECT_FALSE(again.child("evapcoil"));
    EXPECT_STREQ(again.child("ovrel").child("air").child_value("ma"), "2.25");
}

TEST_F(CoilFile, MissingPaKeepsTheBarometerAndRecomputesBothStates) {
    doc->SetBarometer(95);
    XmlNode root;
    ASSERT_TRUE(xml.Open(Fixture("no_pa.dqx"), root, false));
    ASSERT_TRUE(ReadCoilFromXml(coil(), xml, root));
    const MoistAirState on = SetState(95, 30, 21, kDbWb);
    const MoistAirState off = SetState(95, 14, 13, kDbWb);
    EXPECT_DOUBLE_EQ(coil().AirOn->pa, 95);
    EXPECT_DOUBLE_EQ(coil().AirOff->pa, 95);
    EXPECT_DOUBLE_EQ(coil().AirOn->ha, on.ha);
    EXPECT_DOUBLE_EQ(coil().AirOn->ro, on.ro);
    EXPECT_DOUBLE_EQ(coil().AirOff->wa, off.wa);
    EXPECT_DOUBLE_EQ(coil().AirMassflow, 1.8);
    EXPECT_DOUBLE_EQ(coil().InletAirflow, 1.8 / DryAirDensity(on));
}

TEST_F(CoilFile, MissingElementsKeepTheCoilAndZeroTheResults) {
    ASSERT_EQ(doc->Solve(), csNone);
    const double te = coil().RefrigState->GetTe(), ma = coil().AirMassflow, db = coil().AirOn->db;
    const std::string model = coil().GetModel();
    // Without the coil's element nothing changes.
    ASSERT_FALSE(ReadCoilFromXml(coil(), xml, Parse("<coil/>")));
    EXPECT_NE(coil().Qt, 0);
    // An empty element: the results fall to 0, every input stays.
    ASSERT_TRUE(ReadCoilFromXml(coil(), xml, Parse("<ovrel/>")));
    for (double r : {coil().Qt, coil().Qs, coil().e, coil().Ntu, coil().Cr}) EXPECT_EQ(r, 0);
    EXPECT_EQ(coil().GetModel(), model);
    EXPECT_DOUBLE_EQ(coil().RefrigState->GetTe(), te);
    EXPECT_DOUBLE_EQ(coil().AirMassflow, ma);
    EXPECT_DOUBLE_EQ(coil().AirOn->db, db);
    EXPECT_EQ(xml.Status, 0);
}

TEST_F(CoilFile, UnreadableTextsKeepTheCurrentValue) {
    struct Case {
        std::string element;
        std::function<double(TEvapCoil&)> value;
        double expected;
    };
    const std::vector<Case> cases = {
        {"<Sections>3</Sections>", [](TEvapCoil& c) { return c.Sections; }, 3},
        {"<Sections>two</Sections>", [](TEvapCoil& c) { return c.Sections; }, 1},
        {"<Flooded>Yes</Flooded>", [](TEvapCoil& c) { return c.Flooded; }, 1},
        {"<Flooded>1</Flooded>", [](TEvapCoil& c) { return c.Flooded; }, 0},
        {"<InletQuality>0,3</InletQuality>", [](TEvapCoil& c) { return c.InletQuality; }, 0.2},
        {"<InletQuality> 0.35 </InletQuality>", [](TEvapCoil& c) { return c.InletQuality; }, 0.35},
        {"<air><dbi>warm</dbi></air>", [](TEvapCoil& c) { return c.AirOn->db; }, 25},
        {"<air><dbi>nan</dbi></air>", [](TEvapCoil& c) { return c.AirOn->db; }, 25},
        {"<air><ma>inf</ma><MassFlow>2</MassFlow></air>", [](TEvapCoil& c) { return c.AirMassflow; }, 2},
        {"<air><ma>heavy</ma><MassFlow>heavy</MassFlow></air>",
         [](TEvapCoil& c) { return c.AirMassflow; }, -1},
        {"<refstate><te>1e999</te></refstate>", [](TEvapCoil& c) { return c.RefrigState->GetTe(); }, 6},
        {"<refstate><sh><x>7</x></sh></refstate>", [](TEvapCoil& c) { return c.RefrigState->sh; }, 7.5},
        {"<refstate><sh>9.25</sh></refstate>", [](TEvapCoil& c) { return c.RefrigState->sh; }, 9.25},
    };
    for (const auto& c : cases) {
        doc = NewDocument();
        const double before = coil().AirMassflow;
        ASSERT_TRUE(ReadCoilFromXml(coil(), xml, Parse("<ovrel>" + c.element + "</ovrel>")));
        EXPECT_DOUBLE_EQ(c.value(coil()), c.expected < 0 ? before : c.expected) << c.element;
    }
}

TEST_F(CoilFile, TheMethodIsKeptAndAFileWithoutItRatesAsBefore) {
    // The standard method with the default settings writes what an older version wrote.
    ASSERT_EQ(doc->Solve(), csNone);
    EXPECT_FALSE(Written().child("ovrel").child("Method"));

    detailed::DetailedSettings s;
    s.Segments = 24;
    s.Boiling = detailed::TBoiling::GungorWinterton;
    s.Friction = detailed::TFriction::LockhartMartinelli;
    s.Saturation = detailed::TSaturation::Fixed;
    s.Bends = false;
    doc->SetMethod(CalcMethod::Detailed);
    doc->SetDetailedSettings(s);
    XmlNode root = Written();
    const XmlNode m = root.child("ovrel").child("Method");
    ASSERT_TRUE(m);
    EXPECT_EQ(ChildNames(m), (std::vector<std::string>{"Name", "Segments", "Boiling", "Friction",
                                                        "Saturation", "Bends"}));
    EXPECT_STREQ(m.child_value("Name"), "Detailed");
    EXPECT_STREQ(m.child_value("Segments"), "24");
    EXPECT_STREQ(m.child_value("Boiling"), "gungor-winterton");
    EXPECT_STREQ(m.child_value("Friction"), "lockhart-martinelli");
    EXPECT_STREQ(m.child_value("Saturation"), "fixed");
    EXPECT_STREQ(m.child_value("Bends"), "false");

    // Read into a coil of the standard method, the method and settings come back.
    const std::string text = xml.Text();
    const std::unique_ptr<TCoilDocument> other = NewDocument();
    TXMLFile again;
    XmlNode r2;
    ASSERT_TRUE(again.OpenText(text, r2));
    ASSERT_TRUE(ReadCoilFromXml(DocumentCoilAccess::Coil(*other), again, r2));
    EXPECT_EQ(other->Method(), CalcMethod::Detailed);
    EXPECT_EQ(other->DetailedSettings(), s);

    // A file of an older version (no element) opens as the standard method with the default
    // settings, whatever the coil had; the standard method written back removes the element.
    ASSERT_TRUE(ReadCoilFromXml(coil(), xml, Parse("<ovrel><Sections>1</Sections></ovrel>")));
    EXPECT_EQ(doc->Method(), CalcMethod::Standard);
    EXPECT_EQ(doc->DetailedSettings(), detailed::DetailedSettings{});
    root = Written();
    EXPECT_FALSE(root.child("ovrel").child("Method"));
    EXPECT_EQ(ChildNames(root.child("ovrel")).size(), 12u);
}

TEST_F(CoilFile, UnknownMethodWordsKeepTheDefaultsAndABadSegmentCountRefuses) {
    ASSERT_TRUE(ReadCoilFromXml(
        coil(), xml,
        Parse("<ovrel><Method><Name>Detailed</Name><Boiling>other</Boiling><Bends>maybe</Bends>"
              "<Segments>x</Segments></Method></ovrel>")));
    EXPECT_EQ(doc->Method(), CalcMethod::Detailed);
    EXPECT_EQ(doc->DetailedSettings(), detailed::DetailedSettings{});
    ASSERT_TRUE(ReadCoilFromXml(coil(), xml,
                                Parse("<ovrel><Method><Name>Future</Name></Method></ovrel>")));
    EXPECT_EQ(doc->Method(), CalcMethod::Standard);
    for (const char* count : {"0", "101"}) {
        SCOPED_TRACE(count);
        const XmlNode root =
            Parse(std::string("<ovrel><Method><Name>Detailed</Name><Segments>") + count +
                  "</Segments></Method></ovrel>");
        EXPECT_EQ(ErrorText<RangeError>([&] { ReadCoilFromXml(coil(), xml, root); }),
                  "\"Method/Segments\": segments per tube " + std::string(count) +
                      " is outside 1...100");
    }
}

TEST_F(CoilFile, BinaryRoundTrip) {
    coil().SetModel("610 x 1200 6r 10f 12c");
    doc->SetAirOn("27/19.5");
    doc->SetAirVolume(2.1);
    doc->SetRefrigerant("R407C");
    doc->SetEvapTemp(3.5);
    coil().RefrigState->sh = 6.25;
    ASSERT_EQ(doc->Solve(), csNone);
    ValueWriter w;
    WriteCoilToStream(coil(), w);

    RefrigLib().SelectRefrigerant("R22");
    auto read = NewDocument();
    ValueReader r(w.Bytes());
    ReadCoilFromStream(DocumentCoilAccess::Coil(*read), r);
    EXPECT_TRUE(r.AtEnd());
    TEvapCoil& c = DocumentCoilAccess::Coil(*read);
    EXPECT_EQ(c.GetModel(), coil().GetModel());
    EXPECT_EQ(c.Geometry.ModelRecord(), coil().Geometry.ModelRecord());
    EXPECT_EQ(c.Qt, coil().Qt);
    EXPECT_EQ(c.Qs, coil().Qs);
    EXPECT_EQ(c.AirMassflow, coil().AirMassflow);
    EXPECT_EQ(c.InletAirflow, coil().InletAirflow);
    EXPECT_EQ(c.AirOn->wb, 19.5);
    EXPECT_EQ(c.AirOff->db, coil().AirOff->db);
    EXPECT_EQ(c.RefrigState->GetTe(), 3.5);
    EXPECT_EQ(c.RefrigState->sh, 6.25);
    EXPECT_EQ(read->Refrigerant().RefrigerantName(), "R407C");
    EXPECT_EQ(read->Refrigerant().ro, doc->Refrigerant().ro);  // refreshed at te
}

TEST_F(CoilFile, ShortOrWrongBinaryRaisesReadError) {
    ValueWriter w;
    WriteCoilToStream(coil(), w);
    const std::string bytes = w.Bytes();
    for (size_t n = 0; n < bytes.size(); ++n) {
        auto read = NewDocument();
        ValueReader r(bytes.substr(0, n));
        EXPECT_THROW(ReadCoilFromStream(DocumentCoilAccess::Coil(*read), r), ReadError) << n << " bytes";
    }
    ValueWriter bad;
    bad.WriteString("23.5");
    ValueReader r(bad.Bytes() + bytes.substr(11));
    EXPECT_EQ(test::ErrorText<ReadError>([&] { ReadCoilFromStream(coil(), r); }),
              "Unexpected value at byte 0: a float was expected, the file holds a string (tag 6)");
}

}  // namespace
}  // namespace ovrel::test
