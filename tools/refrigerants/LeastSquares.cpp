#include "tools/refrigerants/LeastSquares.h"

#include <algorithm>
#include <cmath>

#include "io/Error.h"

namespace ovrel::fit {

void LeastSquares::Add(const std::vector<double>& a, double b) {
    if (static_cast<int>(a.size()) != n_) throw Error("LeastSquares: wrong row length");
    a_.insert(a_.end(), a.begin(), a.end());
    rhs_.push_back(b);
}

std::vector<double> LeastSquares::Solve() const {
    const int m = Rows(), n = n_;
    if (m < n) throw Error("LeastSquares: fewer equations than unknowns");
    std::vector<double> a = a_, b = rhs_;
    auto at = [&](int i, int j) -> double& { return a[static_cast<size_t>(i) * n + j]; };
    // Column scaling keeps the polynomial columns (1, t, t^2, ...) comparable.
    std::vector<double> scale(n, 0.0);
    for (int j = 0; j < n; ++j) {
        double s = 0;
        for (int i = 0; i < m; ++i) s += at(i, j) * at(i, j);
        s = std::sqrt(s);
        if (s == 0) throw Error("LeastSquares: an unknown has no equation");
        scale[j] = s;
        for (int i = 0; i < m; ++i) at(i, j) /= s;
    }
    for (int k = 0; k < n; ++k) {
        double norm = 0;
        for (int i = k; i < m; ++i) norm += at(i, k) * at(i, k);
        norm = std::sqrt(norm);
        if (norm < 1e-14) throw Error("LeastSquares: rank deficient");
        double alpha = at(k, k) > 0 ? -norm : norm;
        std::vector<double> v(m - k);
        for (int i = k; i < m; ++i) v[i - k] = at(i, k);
        v[0] -= alpha;
        double vv = 0;
        for (double x : v) vv += x * x;
        if (vv == 0) continue;
        for (int j = k; j < n; ++j) {
            double s = 0;
            for (int i = k; i < m; ++i) s += v[i - k] * at(i, j);
            s = 2 * s / vv;
            for (int i = k; i < m; ++i) at(i, j) -= s * v[i - k];
        }
        double s = 0;
        for (int i = k; i < m; ++i) s += v[i - k] * b[i];
        s = 2 * s / vv;
        for (int i = k; i < m; ++i) b[i] -= s * v[i - k];
    }
    std::vector<double> x(n);
    for (int k = n - 1; k >= 0; --k) {
        double s = b[k];
        for (int j = k + 1; j < n; ++j) s -= at(k, j) * x[j];
        x[k] = s / at(k, k);
    }
    for (int j = 0; j < n; ++j) x[j] /= scale[j];
    return x;
}

std::vector<double> SolveLawson(const LinearSystem& system, int passes, double* max_residual) {
    const size_t m = system.rows.size();
    if (m == 0) throw Error("LeastSquares: no equations");
    const int n = static_cast<int>(system.rows.front().size());
    std::vector<double> w(m, 1.0 / static_cast<double>(m)), r(m), x;
    for (int pass = 0; pass <= passes; ++pass) {
        LeastSquares ls(n);
        for (size_t i = 0; i < m; ++i) {
            double s = std::sqrt(w[i]);
            std::vector<double> row = system.rows[i];
            for (double& a : row) a *= s;
            ls.Add(row, system.rhs[i] * s);
        }
        x = ls.Solve();
        double sum = 0;
        for (size_t i = 0; i < m; ++i) {
            double v = -system.rhs[i];
            for (int j = 0; j < n; ++j) v += system.rows[i][j] * x[j];
            r[i] = std::fabs(v);
            w[i] *= r[i];
            sum += w[i];
        }
        if (sum <= 0) break;
        // A floor keeps every row in the system, so that it never loses rank.
        for (double& wi : w) wi = std::max(wi / sum, 1e-12);
    }
    if (max_residual) {
        double mx = 0;
        for (size_t i = 0; i < m; ++i) {
            double v = -system.rhs[i];
            for (int j = 0; j < n; ++j) v += system.rows[i][j] * x[j];
            mx = std::max(mx, std::fabs(v));
        }
        *max_residual = mx;
    }
    return x;
}

}  // namespace ovrel::fit
