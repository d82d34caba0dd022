#include "core/geometry/ModelRec.h"

#include <gtest/gtest.h>

#include "core/geometry/Serpentine.h"

namespace ovrel {
namespace {

TEST(TModelRec, Defaults) {
    const TModelRec r(kHeatRecovery);
    EXPECT_EQ(r.Mnf, "Default");
    EXPECT_EQ(r.Tube, 4);
    EXPECT_EQ(r.Model, "");
    EXPECT_EQ(r.Code, kHeatRecovery);
    EXPECT_EQ(r.Size(), (CoilSize{0.5334, 0.74, 4, 10, 7}));
    EXPECT_EQ(r.cb, 0);
    EXPECT_EQ(r.Serp, 103);
    EXPECT_EQ(r.Sx, 0.033);
    EXPECT_EQ(r.Sy, 0.0381);
    EXPECT_EQ(r.tp, 0);
    EXPECT_EQ(r.ID, 0.0125222);
    EXPECT_EQ(r.OD, 0.013335);
    EXPECT_EQ(r.tf, 0.0001524);
    EXPECT_EQ(r.fc, 1.0);
    EXPECT_EQ(r.ft, 1.0);
    EXPECT_FALSE(r.Rifle);
    EXPECT_EQ(r.Sections, 1);
    EXPECT_EQ(r.Mf, kAluminium);
    EXPECT_EQ(r.Mt, kCopper);
    EXPECT_EQ(r.Mc, kGalvanisedIron);
    EXPECT_EQ(r.tc, 0.0016);
}

TEST(TModelRec, SizeIsCopiedAsOneBlock) {
    TModelRec r;
    r.SetSize({1, 2, 3, 4, 5});
    EXPECT_EQ(r.fHeight, 1);
    EXPECT_EQ(r.fLength, 2);
    EXPECT_EQ(r.Rows, 3);
    EXPECT_EQ(r.fpi, 4);
    EXPECT_EQ(r.Circ, 5);
}

TEST(Materials, TableAndCodes) {
    ASSERT_EQ(Materials().size(), 8u);
    const TMaterial* ale = FindMaterial(kEpoxyAluminium);
    ASSERT_NE(ale, nullptr);
    EXPECT_EQ(ale->Name, "Epoxy Coated Aluminium");
    EXPECT_EQ(ale->Code, "Ale");
    EXPECT_EQ(ale->Density, 2700);
    EXPECT_EQ(ale->Conductivity, 0.19);
    EXPECT_EQ(ale->SpecificHeat, 0.904);
    EXPECT_EQ(FindMaterial(kBrass)->Density, 8522);
    EXPECT_EQ(FindMaterial(8), nullptr);
    EXPECT_EQ(FindMaterial(-1), nullptr);
    std::string codes;
    for (const TMaterial& m : Materials()) codes += std::string(m.Code) + "\r\n";
    EXPECT_EQ(codes, std::string(kMaterialCodeList) + "\r\n");
    std::string names;
    for (const TMaterial& m : Materials()) names += std::string(m.Name) + "\r\n";
    EXPECT_EQ(names, std::string(kMaterialNameList) + "\r\n");
    EXPECT_EQ(MaterialIndexOfCode("gi", 0), kGalvanisedIron);
    EXPECT_EQ(MaterialIndexOfCode("ALE", 0), kEpoxyAluminium);
    EXPECT_EQ(MaterialIndexOfCode("Al ", 9), 9);
    EXPECT_EQ(MaterialCode(kTitanium), "TI");
    EXPECT_EQ(MaterialCode(200), "");
}

TEST(NameTables, NamesAndOutOfRange) {
    EXPECT_EQ(CircuitBasisName(1), "Rows deep");
    EXPECT_EQ(TubePatternName(1), "In-line");
    EXPECT_EQ(ConnectionEndName(1), "Opposite");
    EXPECT_EQ(CoilTypeCaption(kCondenser), "CD");
    EXPECT_EQ(DorvaneCoilTypeName(kDX), "DX");
    for (int code = 0; code < kCoilTypeCount; ++code) EXPECT_FALSE(ZqCoilTypeName(code).empty());
    EXPECT_EQ(CircuitBasisName(2), "");
    EXPECT_EQ(CoilTypeCaption(6), "");
    EXPECT_EQ(ZqCoilTypeName(-1), "");
}

TEST(ShortText, CutsAt255BytesOnACharacterBoundary) {
    EXPECT_EQ(ShortText("Dorvane"), "Dorvane");
    EXPECT_EQ(ShortText(std::string(300, 'a')).size(), 255u);
    // 254 ASCII bytes and a two-byte character: the character is dropped whole.
    const std::string text = std::string(254, 'a') + "\xc3\xa9" + "b";
    EXPECT_EQ(ShortText(text), std::string(254, 'a'));
}

}  // namespace
}  // namespace ovrel
