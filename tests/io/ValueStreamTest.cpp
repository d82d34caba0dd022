#include "io/ValueStream.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#include "io/Error.h"

namespace ovrel {
namespace {

std::array<std::uint8_t, 10> Ext(std::uint64_t significand, unsigned sign_exponent) {
    std::array<std::uint8_t, 10> b{};
    for (size_t i = 0; i < 8; ++i) b[i] = static_cast<std::uint8_t>(significand >> (8 * i));
    b[8] = static_cast<std::uint8_t>(sign_exponent & 0xFF);
    b[9] = static_cast<std::uint8_t>(sign_exponent >> 8);
    return b;
}

constexpr std::uint64_t kTop = std::uint64_t(1) << 63;

struct ExtCase {
    const char* what;
    std::uint64_t m;
    unsigned se;
    double expected;
};

const double kMinSub = std::numeric_limits<double>::denorm_min();
const double kInf = std::numeric_limits<double>::infinity();

const ExtCase kExtCases[] = {
    {"one", kTop, 0x3FFF, 1.0},
    {"minus two and a half", 0xA000000000000000ULL, 0xC000, -2.5},
    {"zero", 0, 0, 0.0},
    {"tie rounds to even (down)", kTop | 0x400, 0x3FFF, 1.0},
    {"tie rounds to even (up)", kTop | 0xC00, 0x3FFF, 1.0 + std::ldexp(1.0, -51)},
    {"above the tie rounds up", kTop | 0x401, 0x3FFF, 1.0 + std::ldexp(1.0, -52)},
    {"below the tie rounds down", kTop | 0x3FF, 0x3FFF, 1.0},
    {"carry into the exponent", ~std::uint64_t(0), 0x3FFF, 2.0},
    {"largest double", 0xFFFFFFFFFFFFF800ULL, 0x3FFF + 1023, std::numeric_limits<double>::max()},
    {"rounds over the largest double", ~std::uint64_t(0), 0x3FFF + 1023, kInf},
    {"beyond the double range", kTop, 0x3FFF + 1024, kInf},
    {"negative overflow", kTop, 0x8000 | (0x3FFF + 2000), -kInf},
    {"smallest normal", kTop, 0x3FFF - 1022, std::numeric_limits<double>::min()},
    {"smallest subnormal", kTop, 0x3FFF - 1074, kMinSub},
    {"half the smallest subnormal: tie to zero", kTop, 0x3FFF - 1075, 0.0},
    {"just above half the smallest subnormal", kTop | 1, 0x3FFF - 1075, kMinSub},
    {"one and a half smallest subnormals: tie to two", 0xC000000000000000ULL, 0x3FFF - 1074, 2 * kMinSub},
    {"subnormal rounding up to the smallest normal", ~std::uint64_t(0), 0x3FFF - 1023,
     std::numeric_limits<double>::min()},
    {"far below the range", kTop, 0x3FFF - 1200, 0.0},
    {"extended denormal", 1, 0, 0.0},
    {"unnormal (no integer bit)", kTop >> 1, 0x3FFF, 0.5},
    {"infinity", kTop, 0x7FFF, kInf},
    {"minus infinity", kTop, 0xFFFF, -kInf},
};

TEST(ExtendedFloat, ConvertsToTheNearestDouble) {
    for (const auto& c : kExtCases) {
        double v = ExtendedToDouble(Ext(c.m, c.se));
        EXPECT_EQ(std::bit_cast<std::uint64_t>(v), std::bit_cast<std::uint64_t>(c.expected)) << c.what;
    }
    EXPECT_TRUE(std::isnan(ExtendedToDouble(Ext(0xC000000000000000ULL, 0x7FFF))));
    EXPECT_TRUE(std::isnan(ExtendedToDouble(Ext(0, 0x7FFF))));  // pseudo-infinity
    EXPECT_TRUE(std::signbit(ExtendedToDouble(Ext(0, 0x8000))));
}

TEST(ExtendedFloat, EveryDoubleRoundTripsExactly) {
    EXPECT_EQ(DoubleToExtended(1.0), Ext(kTop, 0x3FFF));
    const double specials[] = {0.0, -0.0, 1.0, -1.0, 0.1, 101.325, kMinSub, -3 * kMinSub,
                               std::numeric_limits<double>::min(), std::numeric_limits<double>::max(),
                               kInf, -kInf};
    for (double d : specials)
        EXPECT_EQ(std::bit_cast<std::uint64_t>(ExtendedToDouble(DoubleToExtended(d))),
                  std::bit_cast<std::uint64_t>(d)) << d;
    EXPECT_TRUE(std::isnan(ExtendedToDouble(DoubleToExtended(std::nan("")))));
    std::mt19937_64 rng(7);
    for (int i = 0; i < 100000; ++i) {
        double d = std::bit_cast<double>(rng());
        if (std::isnan(d)) continue;
        ASSERT_EQ(std::bit_cast<std::uint64_t>(ExtendedToDouble(DoubleToExtended(d))),
                  std::bit_cast<std::uint64_t>(d));
    }
}

#if defined(__x86_64__) && !defined(__clang_analyzer__)
// On x86-64 the compiler's long double is this very format: the hardware conversion serves as
// an independent check of the rounding (the converter itself does not use it).
TEST(ExtendedFloat, AgreesWithTheHardwareOnRandomPatterns) {
    std::mt19937_64 rng(11);
    for (int i = 0; i < 200000; ++i) {
        std::uint64_t m = rng() | kTop;  // normal patterns: the hardware refuses unnormals
        unsigned se = static_cast<unsigned>(rng() % 0x10000);
        if ((se & 0x7FFF) == 0x7FFF || (se & 0x7FFF) == 0) continue;
        if (i % 4 == 0) se = (se & 0x8000) | (0x3FFF - 1060 + static_cast<unsigned>(rng() % 2100));
        auto b = Ext(m, se);
        long double ld = 0;
        std::memcpy(&ld, b.data(), 10);
        double hw = static_cast<double>(ld);
        ASSERT_EQ(std::bit_cast<std::uint64_t>(ExtendedToDouble(b)), std::bit_cast<std::uint64_t>(hw))
            << std::hex << m << " " << se;
    }
}
#endif

TEST(ValueStream, WrittenValuesReadBackWithTheirTags) {
    ValueWriter w;
    w.WriteInteger(127);
    w.WriteInteger(-128);
    w.WriteInteger(128);
    w.WriteInteger(-32768);
    w.WriteInteger(40000);
    w.WriteInteger(-3000000000LL);
    w.WriteFloat(1.0 / 3.0);
    w.WriteString("R22");
    w.WriteString(std::string(256, 'a'));
    w.WriteString("caf\xC3\xA9");
    w.WriteString("");
    w.WriteBool(true);
    w.WriteBool(false);
    w.WriteRawDouble(25.5);
    w.WriteDate(46365.0);
    const std::string& b = w.Bytes();
    EXPECT_EQ(b[0], 2);
    EXPECT_EQ(b[4], 3);  // 128 needs 16 bits

    ValueReader r(b);
    EXPECT_EQ(r.ReadInteger(), 127);
    EXPECT_EQ(r.ReadInteger(), -128);
    EXPECT_EQ(r.PeekTag(), value_tag::kInt16);
    EXPECT_EQ(r.ReadInteger(), 128);
    EXPECT_EQ(r.ReadInteger(), -32768);
    EXPECT_EQ(r.PeekTag(), value_tag::kInt32);
    EXPECT_EQ(r.ReadInteger(), 40000);
    EXPECT_EQ(r.PeekTag(), value_tag::kInt64);
    EXPECT_EQ(r.ReadFloat(), -3000000000.0);
    EXPECT_EQ(r.ReadFloat(), 1.0 / 3.0);
    EXPECT_EQ(r.PeekTag(), value_tag::kString);
    EXPECT_EQ(r.ReadString(), "R22");
    EXPECT_EQ(r.PeekTag(), value_tag::kLongString);
    EXPECT_EQ(r.ReadString(), std::string(256, 'a'));
    EXPECT_EQ(r.PeekTag(), value_tag::kUtf8String);
    EXPECT_EQ(r.ReadString(), "caf\xC3\xA9");
    EXPECT_EQ(r.ReadString(), "");
    EXPECT_TRUE(r.ReadBool());
    EXPECT_FALSE(r.ReadBool());
    EXPECT_EQ(r.ReadRawDouble(), 25.5);
    EXPECT_EQ(r.ReadDate(), 46365.0);
    EXPECT_TRUE(r.AtEnd());
}

TEST(ValueStream, ReadsTheOtherEncodingsOfFloatsStringsAndDates) {
    ValueWriter w;
    w.WriteTag(value_tag::kDouble);
    w.WriteRawDouble(-0.125);
    w.WriteInteger(-5);  // an integer where a float is wanted
    w.WriteTag(value_tag::kWideString);
    w.WriteRaw(std::string("\x03\0\0\0A\0\x3D\xD8\x00\xDE", 10));  // "A" + U+1F600
    w.WriteTag(value_tag::kString);
    w.WriteRaw("\x02\x80\xE9");  // Windows-1252 euro sign and e acute
    w.WriteTag(value_tag::kUtf8String);
    w.WriteRaw(std::string("\x02\0\0\0\xFFZ", 6));  // a bad byte
    w.WriteTag(value_tag::kDate);
    w.WriteRawDouble(46365.5);
    w.WriteInteger(46000);  // a whole-day date as an integer
    ValueReader r(w.Bytes());
    EXPECT_EQ(r.ReadFloat(), -0.125);
    EXPECT_EQ(r.ReadFloat(), -5.0);
    EXPECT_EQ(r.ReadString(), "A\xF0\x9F\x98\x80");
    EXPECT_EQ(r.ReadString(), "\xE2\x82\xAC\xC3\xA9");
    EXPECT_EQ(r.ReadString(), "\xEF\xBF\xBDZ");
    EXPECT_EQ(r.ReadDate(), 46365.5);
    EXPECT_EQ(r.ReadDate(), 46000.0);
    EXPECT_TRUE(r.AtEnd());
}

TEST(ValueStream, RawBlocksCanBePeekedAndRead) {
    ValueReader r(std::string("\x05" "abcdef", 7));
    EXPECT_EQ(r.PeekRaw(3), "\x05" "ab");
    EXPECT_EQ(r.PeekRaw(256).size(), 7u);  // fewer at the end
    EXPECT_EQ(r.ReadRaw(4), "\x05" "abc");
    EXPECT_EQ(r.Position(), 4u);
    EXPECT_THROW(r.ReadRaw(4), ReadError);
    EXPECT_EQ(r.ReadRaw(3), "def");
}

struct BadCase {
    const char* what;
    std::string bytes;
    char read;  // i integer, f float, s string, b bool, d date
};

TEST(ValueStream, UnexpectedTagsAndShortStreamsRaise) {
    using namespace std::string_literals;
    const BadCase cases[] = {
        {"empty", "", 'i'},
        {"float tag for an integer", "\x05"s + std::string(10, '\0'), 'i'},
        {"64-bit integer for an integer", "\x13"s + std::string(8, '\0'), 'i'},
        {"string for a float", "\x06\x01x", 'f'},
        {"boolean for a string", "\x09", 's'},
        {"integer for a boolean", "\x02\x01", 'b'},
        {"string for a date", "\x06\x01x", 'd'},
        {"unknown tag", "\x07", 'f'},
        {"zero tag", "\0"s, 's'},
        {"16-bit integer cut short", "\x03\x01", 'i'},
        {"32-bit integer cut short", "\x04\x01\x02\x03", 'i'},
        {"extended cut short", "\x05\x00\x00\x00\x00\x00\x00\x00\x80\xFF", 'f'},
        {"double cut short", "\x15\x00\x00", 'f'},
        {"date cut short", "\x11\x00", 'd'},
        {"short string cut short", "\x06\x05" "abc", 's'},
        {"short string without length", "\x06", 's'},
        {"long string length beyond the end", "\x0C\xFF\xFF\xFF\xFF" "abc", 's'},
        {"UTF-8 string length beyond the end", "\x14\x10\x00\x00\x00" "abc", 's'},
        {"UTF-16 length beyond the end", "\x12\xFF\xFF\xFF\x7F" "ab", 's'},
        {"UTF-16 odd byte", "\x12\x01\x00\x00\x00" "a", 's'},
    };
    for (const auto& c : cases) {
        ValueReader r(c.bytes);
        auto read = [&] {
            switch (c.read) {
                case 'i': r.ReadInteger(); break;
                case 'f': r.ReadFloat(); break;
                case 's': r.ReadString(); break;
                case 'b': r.ReadBool(); break;
                default: r.ReadDate(); break;
            }
        };
        EXPECT_THROW(read(), ReadError) << c.what;
    }
}

TEST(ValueStream, ErrorTextsSayWhatAndWhere) {
    ValueReader r(std::string("\x02\x01\x06\x01x", 5));
    r.ReadInteger();
    try {
        r.ReadFloat();
        FAIL();
    } catch (const ReadError& e) {
        EXPECT_STREQ(e.what(),
                     "Unexpected value at byte 2: a float was expected, the file holds a string (tag 6)");
    }
}

}  // namespace
}  // namespace ovrel
