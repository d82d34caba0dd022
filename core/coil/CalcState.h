#pragma once
// The solve status of a coil: set by the solve and the sizing operations, printed by the
// reports and passed through the automation interface.

#include <array>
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

}  // namespace ovrel
