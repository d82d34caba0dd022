#include "core/coil/detailed/Circuiting.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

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

TEST(DetailedCircuiting, ACoilWithoutTubesOrWithTooManyCircuitsIsRefused) {
    EXPECT_EQ(test::ErrorText<InputError>([] { LayCircuits(0, 14, 7); }),
              "a coil needs at least one row, one tube high and one circuit");
    EXPECT_EQ(test::ErrorText<InputError>([] { LayCircuits(2, 3, 7); }),
              "the coil has 7 circuits but only 6 tubes");
}

}  // namespace
}  // namespace ovrel::detailed
