#pragma once
// The solve status of a coil: set by the solve and the sizing operations, printed by the
// reports and passed through the automation interface.

#include <array>
#include <cmath>
#include <cstdint>
#include <string_view>

namespace ovrel {

// Values of a coil's `CalcState` byte. The calculation sets None, Iterating, CountOut and
// DataError; Aborted and TimeOut exist as names only.
enum TCalcState : std::uint8_t {
    csNone = 0,       // solved
    csIterating = 1,  // the solve is running
    csCountOut = 2,   // the pass limit was reached before convergence
    csAborted = 3,
    csTimeOut = 4,
    csDataError = 5,  // an arithmetic failure or a target that cannot be met
};

inline constexpr std::array<std::string_view, 6> kCalcStateNames = {
    "None", "Iterating", "CountOut", "Aborted", "TimeOut", "DataError"};

// The name of a state ("None" ... "DataError"); "Unknown" for any other value.
constexpr std::string_view CalcStateName(unsigned state) {
    return state < kCalcStateNames.size() ? kCalcStateNames[state] : std::string_view("Unknown");
}

// A sized coil whose duty falls short of the target by more than this fraction has not
// reached it (a search among fixed candidates, or one held by the size limits, ends solved
// with the nearest size even when no size reaches the duty).
inline constexpr double kSizingDutyShortfall = 0.01;

// True when a sizing that ended in `state` (with its rating) reached the target duty: it ended
// solved, and its duty `reached_kw` is a number short of `target_kw` by no more than the
// fraction above. A duty above the target reaches it.
inline bool SizingTargetReached(unsigned state, double reached_kw, double target_kw) {
    return state == csNone && std::isfinite(reached_kw) &&
           reached_kw >= target_kw * (1 - kSizingDutyShortfall);
}

}  // namespace ovrel
