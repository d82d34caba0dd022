#include "io/Format.h"

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "io/Error.h"

namespace ovrel {
namespace {

struct FormatCase {
    const char* pattern;
    double value;
    const char* expected;
};

TEST(Format, NumberPatterns) {
    const FormatCase cases[] = {
        {"%0.3f", 3.14159, "3.142"},
        {"%0.0f", 2.5, "2"},          // ties to even
        {"%0.0f", 3.5, "4"},
        {"%0.1f", 0.25, "0.2"},       // 0.25 is exact: tie to even
        {"%0.6g", 0.1, "0.1"},        // trailing zeros removed
        {"%0.6g", 544.0, "544"},
        {"%0.6g", 1234567.0, "1.23457e+06"},
        {"%0.4g", 0.000123456, "0.0001235"},
        {"%4.0f", 12.0, "  12"},
        {"%2.1f", 9.96, "10.0"},
        {"%0.1g", 0.0, "0"},
        {"%0.0g", 7.0, "7"},
        {"%0.2f", -0.001, "-0.00"},  // a negative value keeps its sign, however small
        {"%0.1f", -0.0, "0.0"},      // negative zero is no negative value
        {"%0.6g", -0.0, "0"},
        {"%+0.1e", -0.0, "+0.0e+00"},
        {"%8.3e", 12345.678, "1.235e+04"},
    };
    for (const auto& c : cases) EXPECT_EQ(Format(c.pattern, c.value), c.expected) << c.pattern;
}

TEST(Format, IntegersTextsAndMixed) {
    EXPECT_EQ(Format("%3.3d", 7), "007");
    EXPECT_EQ(Format("%d", -42), "-42");
    EXPECT_EQ(Format("%5d|%-5d|", 12, 12), "   12|12   |");
    EXPECT_EQ(Format("%S and %s", "a", std::string("b")), "a and b");
    EXPECT_EQ(Format("%0.1f/%0.1f", 25.0, 17.0), "25.0/17.0");
    EXPECT_EQ(Format("100%%"), "100%");
    EXPECT_EQ(Format("%0.2f", 3), "3.00");  // an integer for a number conversion
    EXPECT_EQ(Format("%s  %3.3d%2.0f / %4.0f", "Typical", 5, 12.0, 920.0), "Typical  00512 /  920");
}

TEST(Format, BadPatternsRaise) {
    EXPECT_THROW(Format("%d", 1.5), Error);
    EXPECT_THROW(Format("%0.3f"), Error);
    EXPECT_THROW(Format("%s", 1), Error);
    EXPECT_THROW(Format("%q", 1), Error);
    EXPECT_THROW(Format("50%"), Error);
}

TEST(Format, LocaleDoesNotChangeDecimalPoint) {
    // A desktop toolkit may switch the process to the user's locale; output stays with ".".
    const char* old = std::setlocale(LC_NUMERIC, nullptr);
    std::string saved = old ? old : "C";
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") || std::setlocale(LC_NUMERIC, "fr_FR.UTF-8")) {
        EXPECT_EQ(Format("%0.3f", 1.5), "1.500");
        EXPECT_EQ(ParseDouble("1.5"), 1.5);
    }
    std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(Format, RoundTripText) {
    const double values[] = {0.1, 1.0 / 3.0, 101.325, -2.5e-300, 6.02214076e23, 0.0};
    for (double v : values) EXPECT_EQ(ParseDouble(FormatRoundTrip(v)), v);
    EXPECT_EQ(FormatRoundTrip(std::numeric_limits<double>::quiet_NaN()), "nan");
}

// The buffer forms give exactly the texts of the string forms: random bit patterns (every
// magnitude, subnormals), decimal ties at every precision (where the rounding rule shows),
// integers, zeros of both signs and the special values.
TEST(Format, BufferFormsGiveTheSameTexts) {
    std::vector<double> values = {0.0, -0.0, 1.0, -1.0, 0.5, 1.5, 2.5, -2.5, 0.125, 0.375,
                                  1e-320, -4.9e-324, 1e300, -1.7976931348623157e308,
                                  std::numeric_limits<double>::quiet_NaN(),
                                  std::numeric_limits<double>::infinity(),
                                  -std::numeric_limits<double>::infinity()};
    std::mt19937_64 random(24);
    for (int i = 0; i < 20000; ++i) {
        std::uint64_t bits = random();
        double v;
        std::memcpy(&v, &bits, sizeof v);
        values.push_back(v);
    }
    std::uniform_real_distribution<double> everyday(-2000, 2000);
    for (int i = 0; i < 20000; ++i) values.push_back(everyday(random));
    for (int n = 0; n < 2000; ++n)  // k + 0.5 at several decimal places, exact ties among them
        for (double scale : {1.0, 0.1, 0.01, 0.001, 0.0625, 0.03125}) values.push_back((n + 0.5) * scale);
    char buf[400];
    for (double v : values) {
        SCOPED_TRACE(FormatRoundTrip(v));
        char* end = FormatRoundTripTo(buf, buf + kRoundTripChars, v);
        ASSERT_NE(end, nullptr);
        ASSERT_EQ(std::string(buf, end), FormatRoundTrip(v));
        std::string appended = "x";
        AppendRoundTrip(appended, v);
        ASSERT_EQ(appended, "x" + FormatRoundTrip(v));
        for (int digits : {0, 1, 2, 3, 4, 6, 9, 17, 60, 70}) {
            SCOPED_TRACE(digits);
            if (std::fabs(v) < 1e30 || !std::isfinite(v)) {
                end = FormatFixedTo(buf, buf + sizeof buf, v, digits);
                ASSERT_NE(end, nullptr);
                ASSERT_EQ(std::string(buf, end), FormatFixed(v, digits));
            }
            end = FormatGeneralTo(buf, buf + sizeof buf, v, digits);
            ASSERT_NE(end, nullptr);
            ASSERT_EQ(std::string(buf, end), FormatGeneral(v, digits));
        }
    }
    for (long long n : {0LL, 7LL, -42LL, 1234567890123LL, std::numeric_limits<long long>::min(),
                        std::numeric_limits<long long>::max()}) {
        char* end = FormatIntegerTo(buf, buf + kRoundTripChars, n);
        ASSERT_NE(end, nullptr);
        EXPECT_EQ(std::string(buf, end), Format("%d", n));
    }
    // Too small a buffer is said, not overrun.
    EXPECT_EQ(FormatRoundTripTo(buf, buf + 3, 0.125), nullptr);
    EXPECT_EQ(FormatRoundTripTo(buf, buf + 2, -std::numeric_limits<double>::infinity()), nullptr);
    EXPECT_EQ(FormatFixedTo(buf, buf + 5, 123.456, 3), nullptr);
    EXPECT_EQ(FormatIntegerTo(buf, buf + 2, 123), nullptr);
}

TEST(Format, ParseDouble) {
    EXPECT_EQ(ParseDouble(" 2.5 "), 2.5);
    EXPECT_EQ(ParseDouble("+1e3"), 1000.0);
    EXPECT_EQ(ParseDouble("-.5"), -0.5);
    EXPECT_EQ(ParseDouble("1e-400"), 0.0);
    const char* bad[] = {"", "  ", "1,5", "abc", "1.5x", "nan", "inf", "++1", "1e999", "--1"};
    for (const char* b : bad) EXPECT_FALSE(ParseDouble(b).has_value()) << b;
    EXPECT_EQ(ParseInteger(" 42"), 42);
    EXPECT_FALSE(ParseInteger("4.2").has_value());
    EXPECT_FALSE(ParseInteger("99999999999999999999").has_value());
}

TEST(Format, RoundingRules) {
    const double cases[][2] = {{2.5, 2}, {3.5, 4}, {-2.5, -2}, {-3.5, -4}, {2.4999, 2}, {0.5, 0},
                               {1.5, 2}, {-0.5, -0.0}, {7.0, 7}};
    for (const auto& c : cases) EXPECT_EQ(RoundHalfEven(c[0]), c[1]) << c[0];
    EXPECT_EQ(Round(2.5), 2);
    EXPECT_EQ(Trunc(-2.7), -2);
    EXPECT_THROW(Round(std::numeric_limits<double>::infinity()), DataError);
    EXPECT_THROW(Trunc(1e300), DataError);
}

TEST(Format, TextHelpers) {
    EXPECT_TRUE(EqualNoCase("r22", "R22"));
    EXPECT_FALSE(EqualNoCase("R22", "R22a"));
    EXPECT_EQ(Trim("\t a b \r\n"), "a b");
    EXPECT_EQ(ToUpper("Pellucor"), "PELLUCOR");
}

}  // namespace
}  // namespace ovrel
