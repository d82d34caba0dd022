#pragma once
// Linear least squares by Householder QR with column scaling: min |A x - b|.

#include <vector>

namespace ovrel::fit {

class LeastSquares {
public:
    explicit LeastSquares(int unknowns) : n_(unknowns) {}
    // Adds one equation a . x = b (a has `unknowns` entries).
    void Add(const std::vector<double>& a, double b);
    int Rows() const { return static_cast<int>(rhs_.size()); }
    // The solution; raises ovrel::Error when the system is rank deficient.
    std::vector<double> Solve() const;

private:
    int n_;
    std::vector<double> a_;  // row major
    std::vector<double> rhs_;
};

// An over-determined linear system kept row by row, for repeated weighted solutions.
struct LinearSystem {
    std::vector<std::vector<double>> rows;
    std::vector<double> rhs;
    void Add(std::vector<double> row, double b) {
        rows.push_back(std::move(row));
        rhs.push_back(b);
    }
};

// Least squares with Lawson's iteratively reweighted scheme: each pass multiplies every
// row's weight by its residual, which drives the solution towards the smallest largest
// residual (minimax). `passes` = 0 gives the plain least-squares solution. Returns the
// solution; `max_residual` receives its largest absolute residual.
std::vector<double> SolveLawson(const LinearSystem& system, int passes, double* max_residual);

// Golden-section search for the minimum of f on [lo, hi], a fixed number of steps.
template <class F>
double GoldenMinimum(F&& f, double lo, double hi, int steps = 90) {
    const double r = 0.6180339887498949;
    double x1 = hi - r * (hi - lo), x2 = lo + r * (hi - lo);
    double f1 = f(x1), f2 = f(x2);
    for (int i = 0; i < steps; ++i) {
        if (f1 <= f2) {
            hi = x2;
            x2 = x1;
            f2 = f1;
            x1 = hi - r * (hi - lo);
            f1 = f(x1);
        } else {
            lo = x1;
            x1 = x2;
            f1 = f2;
            x2 = lo + r * (hi - lo);
            f2 = f(x2);
        }
    }
    return f1 <= f2 ? x1 : x2;
}

}  // namespace ovrel::fit
