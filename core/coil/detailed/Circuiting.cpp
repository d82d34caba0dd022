#include "core/coil/detailed/Circuiting.h"

#include <map>
#include <utility>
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
    GroupCircuits(layout);
    return layout;
}

void GroupCircuits(TCircuitLayout& layout) {
    const int circuits = static_cast<int>(layout.Circuits.size());
    // The circuit and the place along its path of every tube.
    std::vector<std::pair<int, int>> owner(static_cast<size_t>(layout.Rows) * layout.TubesHigh,
                                           {-1, -1});
    for (int c = 0; c < circuits; ++c) {
        const auto& path = layout.Circuits[static_cast<size_t>(c)];
        for (size_t i = 0; i < path.size(); ++i)
            owner[static_cast<size_t>(path[i].Row) * layout.TubesHigh + path[i].Position] = {
                c, static_cast<int>(i)};
    }
    // Numbers the keys in the order of their first circuit; the count of groups.
    auto number = [&](const std::vector<std::vector<int>>& keys, std::vector<int>& group) {
        std::map<std::vector<int>, int> ids;
        group.assign(static_cast<size_t>(circuits), 0);
        for (int c = 0; c < circuits; ++c) {
            auto it = ids.emplace(keys[static_cast<size_t>(c)], static_cast<int>(ids.size())).first;
            group[static_cast<size_t>(c)] = it->second;
        }
        return static_cast<int>(ids.size());
    };
    // First by the shape of the path: its rows and its positions from its first tube.
    std::vector<std::vector<int>> keys(static_cast<size_t>(circuits));
    for (int c = 0; c < circuits; ++c) {
        const auto& path = layout.Circuits[static_cast<size_t>(c)];
        auto& key = keys[static_cast<size_t>(c)];
        for (const TTubePosition& t : path) {
            key.push_back(t.Row);
            key.push_back(t.Position - path.front().Position);
        }
    }
    std::vector<int> group;
    int groups = number(keys, group);
    // Then split until every tube of a group meets the air of the same tube of one group.
    for (;;) {
        for (int c = 0; c < circuits; ++c) {
            const auto& path = layout.Circuits[static_cast<size_t>(c)];
            auto& key = keys[static_cast<size_t>(c)];
            key.assign(1, group[static_cast<size_t>(c)]);
            for (const TTubePosition& t : path) {
                if (t.Row == 0) {
                    key.push_back(-1);
                    key.push_back(-1);
                    continue;
                }
                const auto [fc, fi] =
                    owner[static_cast<size_t>(t.Row - 1) * layout.TubesHigh + t.Position];
                key.push_back(group[static_cast<size_t>(fc)]);
                key.push_back(fi);
            }
        }
        std::vector<int> next;
        const int n = number(keys, next);
        group.swap(next);
        if (n == groups) break;
        groups = n;
    }
    layout.Group = std::move(group);
    layout.Groups = groups;
}

}  // namespace ovrel::detailed
