#include "core/geometry/Designation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "core/geometry/ModelRec.h"
#include "io/Format.h"

namespace ovrel {
namespace {

// A size that no test text gives, to see whether ParseDesignation put it back.
const CoilSize kIncoming{0.111, 0.222, 3, 9, 5};

struct ParseCase {
    const char* text;
    int code;
    CoilSize size;  // heights and lengths in m
};

class ParseDesignationTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseDesignationTest, CodeAndSize) {
    const ParseCase& c = GetParam();
    CoilSize size = kIncoming;
    int code = -1;
    ParseDesignation(c.text, size, code);
    EXPECT_EQ(code, c.code);
    EXPECT_DOUBLE_EQ(size.Height, c.size.Height);
    EXPECT_DOUBLE_EQ(size.Length, c.size.Length);
    EXPECT_DOUBLE_EQ(size.Rows, c.size.Rows);
    EXPECT_DOUBLE_EQ(size.FinsPerInch, c.size.FinsPerInch);
    EXPECT_DOUBLE_EQ(size.Circuits, c.size.Circuits);
}

const CoilSize k544{0.544, 0.72, 4, 12, 14};

INSTANTIATE_TEST_SUITE_P(
    Texts, ParseDesignationTest,
    ::testing::Values(
        // Readable designations.
        ParseCase{"544 x 720 4r 12f  (14c)", 0, k544},
        ParseCase{"544 920 4r 12f 7c", 0, {0.544, 0.92, 4, 12, 7}},
        ParseCase{"544-720-4-12-14", 0, k544}, ParseCase{"544/720/4/12/14", 0, k544},
        ParseCase{"544X720x4r12f14c", 0, k544},
        ParseCase{"\t544\r\n720\x01"
                  "4\x7f"
                  "12 14",
                  0, k544},
        ParseCase{"+544 x 7.2e2 4r 12f 14c", 0, k544},
        ParseCase{"544 x 7200E-1 4r 1.2e+1f 14c", 0, k544},
        ParseCase{"544 x 720 4r 12f 14c extra words", 0, k544},
        ParseCase{"533.4 x 740  3.5r  12.5f  7.5c", 0, {0.5334, 0.74, 3.5, 12.5, 7.5}},
        // Bounds are inclusive.
        ParseCase{"6.25 x 100 1r 0f 1c", 0, {0.00625, 0.1, 1, 0, 1}},
        ParseCase{"25000 x 50000 20r 30f 1600c", 0, {25, 50, 20, 30, 1600}},
        // Out of range: the values are stored, the last failing test gives the code.
        ParseCase{"6 x 720 4r 12f 14c", 5, {0.006, 0.72, 4, 12, 14}},
        ParseCase{"25001 x 720 4r 12f 14c", 5, {25.001, 0.72, 4, 12, 14}},
        ParseCase{"544 x 99 4r 12f 14c", 6, {0.544, 0.099, 4, 12, 14}},
        ParseCase{"544 x 50001 4r 12f 14c", 6, {0.544, 50.001, 4, 12, 14}},
        ParseCase{"544 x 720 0.5r 12f 14c", 7, {0.544, 0.72, 0.5, 12, 14}},
        ParseCase{"544 x 720 21r 12f 14c", 7, {0.544, 0.72, 21, 12, 14}},
        ParseCase{"544 x 720 4r 35f 14c", 2, {0.544, 0.72, 4, 35, 14}},
        ParseCase{"544 x 720 4r 12f 0.5c", 8, {0.544, 0.72, 4, 12, 0.5}},
        ParseCase{"544 x 720 4r 12f 1601c", 8, {0.544, 0.72, 4, 12, 1601}},
        ParseCase{"2 x 720 4r 35f 2000c", 8, {0.002, 0.72, 4, 35, 2000}},
        ParseCase{"2 x 720 4r 35f 14c", 2, {0.002, 0.72, 4, 35, 14}},
        ParseCase{"1e-999 x 720 4r 12f 14c", 5, {0, 0.72, 4, 12, 14}},
        // Unreadable: every incoming value is put back.
        ParseCase{"", 1, kIncoming}, ParseCase{"544 x 720 4r", 1, kIncoming},
        ParseCase{"544 x 720 4r 12f", 1, kIncoming},
        ParseCase{"544 x 720 4R 12f 14c", 1, kIncoming},
        ParseCase{"544 x 720 4r 12F 14c", 1, kIncoming},
        ParseCase{"544 x 720 4r 12f C14", 1, kIncoming},
        ParseCase{".5 x 720 4r 12f 14c", 1, kIncoming},
        ParseCase{"5. x 720 4r 12f 14c", 1, kIncoming},
        ParseCase{"544 x 720 4r 12f 1e", 1, kIncoming}, ParseCase{"544,720,4,12,14", 1, kIncoming},
        ParseCase{"544 x 720 4r ++12f 14c", 1, kIncoming},
        ParseCase{"544 x 720 4r 12f 14a", 1, kIncoming},
        // A minus sign makes the text unreadable (every value is positive); a hyphen between
        // values, after a number or its letter, does not.
        ParseCase{"-544 x -920 -4r -12f -7c", 1, kIncoming},
        ParseCase{"-544 x 720 4r 12f 14c", 1, kIncoming},
        ParseCase{"544 x -720 4r 12f 14c", 1, kIncoming},
        ParseCase{"544x-720x4r12f14c", 1, kIncoming},
        ParseCase{"544 x 720 4r 12f (-14c)", 1, kIncoming},
        ParseCase{"544/-720/4/12/14", 1, kIncoming},
        ParseCase{"544 x 720 4r 12f --14c", 1, kIncoming},
        ParseCase{"544 x 720 4r\t-12f 14c", 1, kIncoming},
        ParseCase{"544 x 720 4r 12f 14c -3", 0, k544},  // after the five values: not read
        ParseCase{"544 x 720-4r-12f-14c", 0, k544},
        ParseCase{"544 x 720 4r-12f-14c", 0, k544},
        ParseCase{"544 - 720 - 4 - 12 - 14", 0, k544}));

TEST(ParseDesignation, HugeNumberFailsItsRangeInsteadOfBeingTaken) {
    CoilSize size = kIncoming;
    int code = 0;
    ParseDesignation("1e999 x 720 4r 12f 14c", size, code);
    EXPECT_EQ(code, kDesignationHeight);
    EXPECT_TRUE(std::isinf(size.Height));
    // An exponent at the limit of a long: no overflow on the way (found by fuzzing).
    for (const char* text : {"7e9223372036854775807 x 720 4r 12f 14c",
                             "7e-9223372036854775808 x 720 4r 12f 14c"}) {
        size = kIncoming;
        ParseDesignation(text, size, code);
        EXPECT_EQ(code, kDesignationHeight) << text;
    }
}

TEST(DesignationErrorText, EveryCodeHasItsMeaning) {
    EXPECT_EQ(DesignationErrorText(1),
              "text unreadable (fewer than five numbers, a number with a minus sign, or a token that "
              "is not a number)");
    EXPECT_EQ(DesignationErrorText(2), "fins per inch outside 0..30");
    EXPECT_EQ(DesignationErrorText(5), "height outside 6.25 mm..25 m");
    EXPECT_EQ(DesignationErrorText(6), "length outside 0.1..50 m");
    EXPECT_EQ(DesignationErrorText(7), "rows outside 1..20");
    EXPECT_EQ(DesignationErrorText(8), "circuits outside 1..1600");
    EXPECT_TRUE(DesignationErrorText(3).empty());
}

TEST(FormatDesignation, CanonicalTexts) {
    EXPECT_EQ(FormatDesignation({0.5334, 0.74, 4, 10, 7}), "533.4 x 740  4r  10f  7c");
    EXPECT_EQ(FormatDesignation(k544), "544 x 720  4r  12f  14c");
    EXPECT_EQ(FormatDesignation({0.5334, 0.74, 3.5, 12.5, 7.5}), "533.4 x 740  3.5r  12.5f  7.5c");
    // At most 6 significant digits for the sizes and fins, 4 for rows and circuits.
    EXPECT_EQ(FormatDesignation({1.2345678, 0.1, 2.34567, 12.3456789, 1234.5}),
              "1234.57 x 100  2.346r  12.3457f  1234c");
}

// The designation's own number writer must give exactly the texts of the general format.
TEST(FormatDesignation, NumbersAsTheGeneralFormat) {
    std::vector<double> values = {
        0,           -0.0,   1e-5,     0.0001,
        0.00012345,  1234.5, 12345.65, 99999.95,
        999999.5,    1e6,    1234567,  0.1 + 0.2,
        1.0 / 3,     -2.5,   7.000001, std::numeric_limits<double>::infinity(),
        std::nan("")};
    for (int k = 0; k <= 3000; k += 7)
        for (double scale : {1.0, 10.0, 100.0, 1000.0, 10000.0, 1e7}) values.push_back(k / scale);
    std::mt19937_64 random(12345);
    std::uniform_real_distribution<double> exponent(-7, 9);
    for (int i = 0; i < 3000; ++i) values.push_back(std::pow(10.0, exponent(random)));
    for (double v : values) {
        const std::string expected =
            Format("%0.6g x %0.6g  %0.4gr  %0.6gf  %0.4gc", 533.4, 740.0, v, v, v);
        ASSERT_EQ(FormatDesignation({0.5334, 0.74, v, v, v}), expected) << v;
    }
}

TEST(FormatDesignation, ReadsBackWithinThePrintedDigits) {
    const CoilSize sizes[] = {{0.5334, 0.74, 4, 10, 7},
                              {0.00625, 50, 20, 0, 1600},
                              {1.2345678, 2.3456789, 3.25, 14.5, 11.5}};
    for (const CoilSize& s : sizes) {
        CoilSize back{};
        int code = -1;
        ParseDesignation(FormatDesignation(s), back, code);
        EXPECT_EQ(code, 0) << FormatDesignation(s);
        EXPECT_NEAR(back.Height, s.Height, s.Height * 1e-5);
        EXPECT_NEAR(back.Length, s.Length, s.Length * 1e-5);
        EXPECT_NEAR(back.Rows, s.Rows, s.Rows * 1e-3);
        EXPECT_NEAR(back.FinsPerInch, s.FinsPerInch, s.FinsPerInch * 1e-5);
        EXPECT_NEAR(back.Circuits, s.Circuits, s.Circuits * 1e-3);
    }
}

struct StyleCase {
    const char* maker;
    const char* text;
};

class MakerDesignationTest : public ::testing::TestWithParam<StyleCase> {};

// The default record: tube 4, DX, 533.4 x 740, Sx 33 mm, Sy 38.1 mm, 4 rows, 10 fpi,
// 7 circuits, aluminium fins, copper tube, galvanised casing.
TEST_P(MakerDesignationTest, DefaultRecord) {
    TModelRec rec(kDX);
    rec.Mnf = GetParam().maker;
    EXPECT_EQ(MakerDesignation(rec), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Styles, MakerDesignationTest,
    ::testing::Values(StyleCase{"Dorvane", "DX  12733 / 14 / 4.0 / 10.00 /  740 Al/GI (7)"},
                      StyleCase{"dorvane", "DX  12733 / 14 / 4.0 / 10.00 /  740 Al/GI (7)"},
                      StyleCase{"ZQ", "4 DXE 21 x 740 x 4.0r x 10.00f - 7c (Cu/Al/GI)"},
                      StyleCase{"PLM", "14 - 74 - 4.0 / 2.54 - 7c"},
                      StyleCase{"SALTMERE", "SLT4  21\" x 740mm x 4.0r x 10.00f - 7c"},
                      StyleCase{"QVR", "14T 4.0NR 740A 3P 7NC"}, StyleCase{"Default", ""},
                      StyleCase{"", ""}, StyleCase{"Dorvane Ltd", ""}));

TEST(MakerDesignation, TubeSizeAndNumberFromTheTubeCode) {
    TModelRec rec(kChilledWater);
    rec.Mnf = "Dorvane";
    struct {
        std::uint8_t tube;
        const char* start;
    } cases[] = {{4, "CW  12733"},
                 {6, "CW  19033"},
                 {3, "CW  09533"},
                 {105, "CW  05033"},
                 {116, "CW  16033"}};
    for (const auto& c : cases) {
        rec.Tube = c.tube;
        EXPECT_EQ(MakerDesignation(rec).substr(0, 9), c.start) << int(c.tube);
    }
    rec.Mnf = "Saltmere";
    rec.Tube = 105;
    EXPECT_EQ(MakerDesignation(rec).substr(0, 5), "SLT5 ");
    rec.Mnf = "ZQ";
    rec.Code = kCondenser;
    EXPECT_EQ(MakerDesignation(rec).substr(0, 6), "5 CND ");
}

TEST(MakerDesignation, FractionalRowsAndCircuits) {
    TModelRec rec(kDX);
    rec.Rows = 3.5;
    rec.Circ = 10.5;
    rec.fpi = 12.5;
    const struct {
        const char* maker;
        const char* text;
    } cases[] = {{"Dorvane", "DX  12733 / 14 / 3.5 / 12.50 /  740 Al/GI (10.5)"},
                 {"ZQ", "4 DXE 21 x 740 x 3.5r x 12.50f - 10.5c (Cu/Al/GI)"},
                 {"PLM", "14 - 74 - 3.5 / 2.032 - 10c"},  // "%0.0f" of 10.5: ties to even
                 {"QVR", "14T 3.5NR 740A 2P 10NC"}};
    for (const auto& c : cases) {
        rec.Mnf = c.maker;
        EXPECT_EQ(MakerDesignation(rec), c.text);
    }
}

TEST(MakerDesignation, BadRecordValuesGiveTextNotACrash) {
    TModelRec rec(200);  // a coil type without a name
    rec.Mnf = "Dorvane";
    rec.Mf = 77;
    rec.Sy = 0;
    EXPECT_EQ(MakerDesignation(rec), "  12733 / inf / 4.0 / 10.00 /  740 /GI (7)");
}

}  // namespace
}  // namespace ovrel
