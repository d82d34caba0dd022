#pragma once
// Checked arithmetic for the coil calculation.
//
// IEEE arithmetic does not trap: a division by zero gives an infinity, the logarithm of a
// negative number a NaN, and the calculation would carry such values on silently. The coil
// model instead raises ovrel::DataError at the first failing operation, as the desktop
// program's "Data Error..." expects. The floating-point environment flags are not used: they
// are unreliable under optimisation (the compiler may reorder or drop the operations that set
// them, and the libraries called in between may clear or raise them). Instead every
// division, logarithm, square root and power of the solve goes through these helpers, and
// the results of each solve are checked for finiteness at the end (Finite).

#include <cmath>

#include "io/Error.h"

namespace ovrel::checked {

// Raises DataError "Data Error: <what>".
[[noreturn]] void Fail(const char* what);

// a/b; raises when b is 0 or the quotient is not finite.
inline double Div(double a, double b, const char* what) {
    const double q = a / b;
    if (b == 0.0 || !std::isfinite(q)) Fail(what);
    return q;
}

// ln x for x > 0.
inline double Ln(double x, const char* what) {
    if (!(x > 0.0) || !std::isfinite(x)) Fail(what);
    return std::log(x);
}

// sqrt x for x >= 0.
inline double Sqrt(double x, const char* what) {
    if (!(x >= 0.0) || !std::isfinite(x)) Fail(what);
    return std::sqrt(x);
}

// x^y with a finite result (a negative base with a fractional power fails).
inline double Pow(double x, double y, const char* what) {
    const double r = std::pow(x, y);
    if (!std::isfinite(r)) Fail(what);
    return r;
}

// e^x with a finite result.
inline double Exp(double x, const char* what) {
    const double r = std::exp(x);
    if (!std::isfinite(r)) Fail(what);
    return r;
}

// The value itself; raises when it is NaN or infinite.
inline double Finite(double x, const char* what) {
    if (!std::isfinite(x)) Fail(what);
    return x;
}

}  // namespace ovrel::checked
