#include "core/geometry/Serpentine.h"

#include <array>
#include <cmath>
#include <string>

#include "io/Error.h"

namespace ovrel {

namespace {

// The serpentine texts in ascending order of value. Each text is a whole number, a fraction
// "n/d" or a mixed number "w-n/d"; the values are worked out from the texts below.
constexpr std::array<std::string_view, SerpentineTable::kCount> kSerpentineTexts = {
    "3/40",  "1/13",  "3/38",  "3/37",  "1/12",  "3/35",  "3/34", "1/11",  "3/32",  "3/31", "1/10",
    "4/39",  "3/29",  "2/19",  "3/28",  "4/37",  "1/9",   "4/35", "3/26",  "2/17",  "3/25", "4/33",
    "1/8",   "5/39",  "4/31",  "3/23",  "5/38",  "2/15",  "5/37", "3/22",  "4/29",  "5/36", "1/7",
    "5/34",  "4/27",  "3/20",  "5/33",  "2/13",  "5/32",  "3/19", "4/25",  "5/31",  "6/37", "1/6",
    "6/35",  "5/29",  "4/23",  "3/17",  "5/28",  "2/11",  "5/27", "3/16",  "4/21",  "5/26", "6/31",
    "1/5",   "8/39",  "6/29",  "5/24",  "4/19",  "3/14",  "8/37", "5/23",  "2/9",   "5/22", "8/35",
    "3/13",  "4/17",  "5/21",  "6/25",  "8/33",  "1/4",   "8/31", "6/23",  "5/19",  "4/15", "3/11",
    "8/29",  "5/18",  "2/7",   "5/17",  "8/27",  "3/10",  "4/13", "5/16",  "6/19",  "8/25", "1/3",
    "8/23",  "6/17",  "5/14",  "4/11",  "3/8",   "8/21",  "5/13", "2/5",   "5/12",  "8/19", "3/7",
    "4/9",   "5/11",  "6/13",  "8/17",  "1/2",   "8/15",  "6/11", "5/9",   "4/7",   "3/5",  "8/13",
    "5/8",   "2/3",   "5/7",   "8/11",  "3/4",   "4/5",   "5/6",  "6/7",   "8/9",   "1",    "1-1/7",
    "1-1/5", "1-1/4", "1-1/3", "1-1/2", "1-3/5", "1-2/3", "2",    "2-1/2", "2-2/3", "3",    "4",
    "5",     "6",     "8",     "10",    "12",    "14",    "16",   "18",    "20",    "40",
};

// Reads the digits at `pos` as a whole number and moves past them.
constexpr long ReadWhole(std::string_view text, size_t& pos) {
    long n = 0;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9')
        n = n * 10 + (text[pos++] - '0');
    return n;
}

// The value of "w", "n/d" or "w-n/d", as one correctly rounded division (w*d + n) / d, so
// that a ratio such as 8 circuits / 7 tubes meets the entry "1-1/7" exactly.
constexpr double TextValue(std::string_view text) {
    size_t pos = 0;
    long first = ReadWhole(text, pos);
    if (pos == text.size()) return static_cast<double>(first);
    long whole = 0;
    long num = first;
    if (text[pos] == '-') {
        ++pos;
        whole = first;
        num = ReadWhole(text, pos);
    }
    ++pos;  // the "/"
    long den = ReadWhole(text, pos);
    return static_cast<double>(whole * den + num) / static_cast<double>(den);
}

constexpr std::array<SerpentineEntry, SerpentineTable::kCount> MakeTable() {
    std::array<SerpentineEntry, SerpentineTable::kCount> table{};
    for (size_t i = 0; i < table.size(); ++i)
        table[i] = SerpentineEntry{kSerpentineTexts[i], TextValue(kSerpentineTexts[i])};
    return table;
}

constexpr auto kTable = MakeTable();

constexpr bool Ascending() {
    for (size_t i = 1; i < kTable.size(); ++i)
        if (!(kTable[i - 1].Value < kTable[i].Value)) return false;
    return true;
}
static_assert(Ascending(), "serpentine values must rise strictly");
static_assert(kTable[103].Value == 0.5 && kTable[119].Value == 1.0);

void CheckIndex(int index) {
    if (index < 0 || index > SerpentineTable::kLast)
        throw InputError("serpentine index " + std::to_string(index) + " is outside 0..141");
}

}  // namespace

std::span<const SerpentineEntry> SerpentineTable::Entries() {
    return kTable;
}

double SerpentineTable::Value(int index) {
    CheckIndex(index);
    return kTable[static_cast<size_t>(index)].Value;
}

std::string_view SerpentineTable::Text(int index) {
    CheckIndex(index);
    return kTable[static_cast<size_t>(index)].Text;
}

int SerpentineTable::Search(double ratio, int hint) {
    if (std::isnan(ratio)) return 0;
    // A ratio worked out in floating point, such as (14 x 1/3) / 14, may land an ulp below
    // the table value it denotes; a ratio within a relative 1e-12 of a value counts as that
    // value. Neighbouring table values lie far further apart than that.
    const double x = ratio + std::fabs(ratio) * 1e-12;
    auto value = [](int i) { return kTable[static_cast<size_t>(i)].Value; };
    // The bracket keeps value(low) <= x < value(high), with low = -1 and high = kCount
    // standing for the open ends below the first and above the last entry.
    int low = -1;
    int high = kCount;
    if (hint >= 0 && hint <= kLast) {
        const double at = value(hint);
        if (ratio == at) return hint;
        if (x > at) {
            if (hint == kLast) return kLast;
            low = hint;
            int step = 1;
            for (int i = hint + 1;; i += step, step *= 2) {
                if (i > kLast) break;  // passed the top: high stays at the open end
                if (value(i) > x) {
                    high = i;
                    break;
                }
                low = i;
            }
        } else {
            if (hint == 0) return 0;
            high = hint;
            int step = 1;
            for (int i = hint - 1;; i -= step, step *= 2) {
                if (i < 0) break;  // passed the bottom: low stays at the open end
                if (value(i) <= x) {
                    low = i;
                    break;
                }
                high = i;
            }
        }
    }
    while (high - low > 1) {
        const int mid = (low + high) / 2;
        if (x >= value(mid))
            low = mid;
        else
            high = mid;
    }
    return low < 0 ? 0 : (low > kLast ? kLast : low);
}

int SerpentineTable::HalfIndex() {
    static const int index = Search(0.5, 103);
    return index;
}

namespace {
// Looks the half serpentine up once while the program starts.
[[maybe_unused]] const int g_halfSerpentineAtStart = SerpentineTable::HalfIndex();
}  // namespace

}  // namespace ovrel
