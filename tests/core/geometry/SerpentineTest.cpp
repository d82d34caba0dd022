#include "core/geometry/Serpentine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "io/Error.h"
#include "tests/ErrorText.h"

namespace ovrel {
namespace {

using T = SerpentineTable;

// Hints from outside below, the bottom, the middle, the half serpentine, the top and outside
// above.
const int kHints[] = {-7, 0, 1, 50, 103, 140, 141, 142, 1000};

TEST(SerpentineTable, EntriesRiseAndDenoteTheirTexts) {
    ASSERT_EQ(T::Entries().size(), 142u);
    for (int i = 1; i < T::kCount; ++i) EXPECT_LT(T::Value(i - 1), T::Value(i)) << i;
    EXPECT_EQ(T::Text(0), "3/40");
    EXPECT_DOUBLE_EQ(T::Value(0), 0.075);
    EXPECT_EQ(T::Text(103), "1/2");
    EXPECT_EQ(T::Value(103), 0.5);
    EXPECT_EQ(T::Text(119), "1");
    EXPECT_EQ(T::Text(120), "1-1/7");
    EXPECT_EQ(T::Value(120), 8.0 / 7.0);
    EXPECT_EQ(T::Value(125), 1.6);        // "1-3/5"
    EXPECT_EQ(T::Value(129), 8.0 / 3.0);  // "2-2/3"
    EXPECT_EQ(T::Text(141), "40");
    EXPECT_EQ(T::Value(141), 40.0);
    EXPECT_EQ(test::ErrorText<InputError>([&] { T::Value(-1); }), "serpentine index -1 is outside 0..141");
    EXPECT_EQ(test::ErrorText<InputError>([&] { T::Text(142); }), "serpentine index 142 is outside 0..141");
}

TEST(SerpentineTable, HalfIndexIsTheHalfSerpentine) {
    EXPECT_EQ(T::HalfIndex(), 103);
}

TEST(SerpentineSearch, EveryValueFindsItselfFromEveryHint) {
    for (int i = 0; i < T::kCount; ++i)
        for (int hint : kHints) EXPECT_EQ(T::Search(T::Value(i), hint), i) << i << " " << hint;
}

TEST(SerpentineSearch, BetweenTwoValuesGivesTheLower) {
    for (int i = 0; i + 1 < T::kCount; ++i) {
        const double between = (T::Value(i) + T::Value(i + 1)) / 2;
        const double justBelowNext = T::Value(i + 1) * (1 - 1e-9);
        for (int hint : kHints) {
            EXPECT_EQ(T::Search(between, hint), i) << i << " " << hint;
            EXPECT_EQ(T::Search(justBelowNext, hint), i) << i << " " << hint;
        }
    }
}

TEST(SerpentineSearch, BothEndsAreClamped) {
    const double inf = std::numeric_limits<double>::infinity();
    for (int hint : kHints) {
        for (double below : {0.07, 0.0, -3.0, -inf}) EXPECT_EQ(T::Search(below, hint), 0) << hint;
        for (double above : {40.0, 40.5, 1e9, inf}) EXPECT_EQ(T::Search(above, hint), 141) << hint;
        EXPECT_EQ(T::Search(std::nan(""), hint), 0);
    }
}

// Circuits worked out from a serpentine (tubes x value) must find that serpentine again,
// although (n x v) / n is not always v in floating point.
TEST(SerpentineSearch, RatioOfCircuitsWorkedOutFromAValueFindsIt) {
    int inexact = 0;
    for (int i = 0; i < T::kCount; ++i) {
        for (int n = 1; n <= 200; ++n) {
            const double ratio = (n * T::Value(i)) / n;
            inexact += ratio != T::Value(i);
            ASSERT_EQ(T::Search(ratio, i), i) << i << " " << n;
            ASSERT_EQ(T::Search(ratio, -1), i) << i << " " << n;
        }
    }
    EXPECT_GT(inexact, 0);  // the case this guards against does occur
}

}  // namespace
}  // namespace ovrel
