#pragma once
// The serpentine table: the ratios of circuits to the circuit basis count (tubes high or
// rows deep) a coil can be circuited with, as texts ("1/2", "1-1/7", "40") and their values,
// in ascending order of value.

#include <span>
#include <string_view>

namespace ovrel {

struct SerpentineEntry {
    std::string_view Text;  // "3/40", "1-1/7", "20"
    double Value;           // the number the text denotes, 3/40 = 0.075
};

class SerpentineTable {
public:
    static constexpr int kCount = 142;
    static constexpr int kLast = kCount - 1;

    static std::span<const SerpentineEntry> Entries();
    // Value and text of one entry; an index outside 0..141 raises InputError.
    static double Value(int index);
    static std::string_view Text(int index);

    // The index of the largest table value not above `ratio`, clamped into 0..141 (so a
    // ratio below the first value gives 0 and one above the last gives 141). The search
    // starts at `hint` (any index; one outside the table searches the whole table) and
    // hunts outwards from it, so a ratio near the hint costs a few comparisons.
    // A ratio within a relative 1e-12 below a table value counts as that value, so that a
    // ratio of circuits worked out from a table value finds that value again. A NaN ratio
    // gives 0.
    static int Search(double ratio, int hint);

    // The index of the value 0.5 ("1/2"), looked up once at first use with 103 as hint:
    // the serpentine of a new model record and of the sizing preparation.
    static int HalfIndex();
};

}  // namespace ovrel
