#include "core/coil/detailed/Circuiting.h"

#include <string>

#include "io/Error.h"

namespace ovrel::detailed {

TCircuitLayout LayCircuits(int rows, int high, int circuits) {
    if (rows < 1 || high < 1 || circuits < 1)
        throw InputError("a coil needs at least one row, one tube high and one circuit");
    const long total = static_cast<long>(rows) * high;
    if (circuits > total)
        throw InputError("the coil has " + std::to_string(circuits) + " circuits but only " +
                         std::to_string(total) + " tubes");
    TCircuitLayout layout;
    layout.Rows = rows;
    layout.TubesHigh = high;
    layout.Circuits.resize(static_cast<size_t>(circuits));

    const long base = total / circuits, extra = total % circuits;
    std::vector<int> next_position(static_cast<size_t>(rows), 0);
    int turn = 0;  // index from the leaving-air row of the row that takes the next extra tube
    bool uniform = extra == 0 && base % rows == 0;
    for (int c = 0; c < circuits; ++c) {
        const long n = base + (c < extra ? 1 : 0);
        std::vector<int> count(static_cast<size_t>(rows), static_cast<int>(n / rows));
        for (long e = 0; e < n % rows; ++e) {
            ++count[static_cast<size_t>(rows - 1 - turn)];
            turn = (turn + 1) % rows;
        }
        auto& path = layout.Circuits[static_cast<size_t>(c)];
        path.reserve(static_cast<size_t>(n));
        bool up = false;  // the first row is walked downwards, as in the pictures
        for (int r = rows - 1; r >= 0; --r) {
            const int k = count[static_cast<size_t>(r)];
            if (k == 0) continue;
            const int first = next_position[static_cast<size_t>(r)];
            next_position[static_cast<size_t>(r)] += k;
            for (int i = 0; i < k; ++i)
                path.push_back({r, up ? first + i : first + k - 1 - i});
            up = !up;
        }
    }
    layout.Uniform = uniform;
    return layout;
}

}  // namespace ovrel::detailed
