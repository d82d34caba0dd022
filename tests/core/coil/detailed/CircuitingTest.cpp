#include "core/coil/detailed/Circuiting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include "io/Error.h"
#include "tests/ErrorText.h"

namespace ovrel::detailed {
namespace {

TEST(DetailedCircuiting, TheDefaultCoilWindsAsThePictureDrawsIt) {
    // 4 rows, 14 high, 7 circuits of 8 tubes: two tubes in each row, from the leaving air.
    const TCircuitLayout l = LayCircuits(4, 14, 7);
    ASSERT_EQ(l.Circuits.size(), 7u);
    EXPECT_TRUE(l.Uniform);
    const std::vector<std::pair<int, int>> first = {{3, 1}, {3, 0}, {2, 0}, {2, 1},
                                                    {1, 1}, {1, 0}, {0, 0}, {0, 1}};
    ASSERT_EQ(l.Circuits[0].size(), first.size());
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(l.Circuits[0][i].Row, first[i].first) << i;
        EXPECT_EQ(l.Circuits[0][i].Position, first[i].second) << i;
    }
    EXPECT_EQ(l.Circuits[6][0].Position, 13);  // the last circuit at the bottom of the face
}

TEST(DetailedCircuiting, EveryTubeBelongsToExactlyOneCircuit) {
    struct C {
        int rows, high, circuits;
        bool uniform;
    };
    for (const C& c : {C{4, 14, 7, true}, C{4, 14, 8, false}, C{4, 14, 28, false},
                       C{3, 5, 4, false}, C{1, 10, 3, false}, C{6, 20, 10, true},
                       C{2, 7, 14, false}, C{4, 16, 3, false}, C{5, 1, 1, true}}) {
        const TCircuitLayout l = LayCircuits(c.rows, c.high, c.circuits);
        std::set<std::pair<int, int>> seen;
        size_t smallest = 1000, largest = 0;
        for (const auto& path : l.Circuits) {
            smallest = std::min(smallest, path.size());
            largest = std::max(largest, path.size());
            for (size_t i = 0; i < path.size(); ++i) {
                const TTubePosition& t = path[i];
                EXPECT_TRUE(t.Row >= 0 && t.Row < c.rows && t.Position >= 0 && t.Position < c.high);
                EXPECT_TRUE(seen.insert({t.Row, t.Position}).second) << "twice";
                // The refrigerant never turns back towards the leaving air.
                if (i > 0) {
                    EXPECT_LE(t.Row, path[i - 1].Row);
                }
            }
        }
        EXPECT_EQ(seen.size(), static_cast<size_t>(c.rows * c.high))
            << c.rows << "r " << c.high << "h " << c.circuits << "c";
        EXPECT_LE(largest - smallest, 1u);  // unequal circuits differ by one tube
        EXPECT_EQ(l.Uniform, c.uniform) << c.rows << "r " << c.high << "h " << c.circuits << "c";
    }
}

TEST(DetailedCircuiting, CircuitsGroupWhereTheyRateAlike) {
    // A group: the same path shifted in the face, every tube meeting the air of the same tube
    // of one group. The pattern of unequal circuits repeats every (rows) circuits, broken where
    // the short circuits begin and at the bottom of the face.
    struct C {
        int rows, high, circuits;
        std::vector<int> group;
    };
    for (const C& c : {C{4, 14, 7, {0, 0, 0, 0, 0, 0, 0}},
                       C{4, 20, 9, {0, 1, 2, 3, 0, 1, 2, 3, 4}},
                       C{4, 14, 8, {0, 1, 2, 3, 0, 1, 2, 3}},
                       C{4, 14, 6, {0, 1, 2, 3, 4, 5}},
                       C{4, 12, 9, {0, 1, 2, 3, 4, 5, 6, 3, 4}},
                       C{3, 20, 9, {0, 1, 2, 0, 1, 2, 3, 3, 3}},
                       C{1, 10, 3, {0, 1, 1}}}) {
        const TCircuitLayout l = LayCircuits(c.rows, c.high, c.circuits);
        EXPECT_EQ(l.Group, c.group) << c.rows << "r " << c.high << "h " << c.circuits << "c";
        EXPECT_EQ(l.Groups, *std::max_element(c.group.begin(), c.group.end()) + 1);
        // Circuits of one group: the same rows, positions shifted alike.
        for (size_t a = 0; a < l.Circuits.size(); ++a)
            for (size_t b = 0; b < a; ++b) {
                if (l.Group[a] != l.Group[b]) continue;
                ASSERT_EQ(l.Circuits[a].size(), l.Circuits[b].size());
                const int shift = l.Circuits[a][0].Position - l.Circuits[b][0].Position;
                for (size_t i = 0; i < l.Circuits[a].size(); ++i) {
                    EXPECT_EQ(l.Circuits[a][i].Row, l.Circuits[b][i].Row);
                    EXPECT_EQ(l.Circuits[a][i].Position - l.Circuits[b][i].Position, shift);
                }
            }
    }
}

TEST(DetailedCircuiting, ACoilWithoutTubesOrWithTooManyCircuitsIsRefused) {
    EXPECT_EQ(test::ErrorText<InputError>([] { LayCircuits(0, 14, 7); }),
              "a coil needs at least one row, one tube high and one circuit");
    EXPECT_EQ(test::ErrorText<InputError>([] { LayCircuits(2, 3, 7); }),
              "the coil has 7 circuits but only 6 tubes");
}

}  // namespace
}  // namespace ovrel::detailed
