#include "tools/refrigerants/MixingRules.h"

#include <cmath>

namespace ovrel::fit {

std::vector<double> MoleFractions(const std::vector<double>& w, const std::vector<double>& m) {
    std::vector<double> x(w.size());
    double sum = 0;
    for (size_t i = 0; i < w.size(); ++i) sum += w[i] / m[i];
    for (size_t i = 0; i < w.size(); ++i) x[i] = w[i] / m[i] / sum;
    return x;
}

double MixLiquidViscosity(const std::vector<double>& x, const std::vector<double>& mu) {
    double s = 0;
    for (size_t i = 0; i < x.size(); ++i) s += x[i] * std::log(mu[i]);
    return std::exp(s);
}

double MixVapourViscosity(const std::vector<double>& x, const std::vector<double>& mu,
                          const std::vector<double>& m) {
    double result = 0;
    for (size_t i = 0; i < x.size(); ++i) {
        double denominator = 0;
        for (size_t j = 0; j < x.size(); ++j) {
            double a = 1 + std::sqrt(mu[i] / mu[j]) * std::pow(m[j] / m[i], 0.25);
            double phi = a * a / std::sqrt(8 * (1 + m[i] / m[j]));
            denominator += x[j] * phi;
        }
        result += x[i] * mu[i] / denominator;
    }
    return result;
}

double MixLiquidConductivity(const std::vector<double>& w, const std::vector<double>& k) {
    double s = 0;
    for (size_t i = 0; i < w.size(); ++i) s += w[i] * k[i];
    for (size_t i = 0; i < w.size(); ++i)
        for (size_t j = i + 1; j < w.size(); ++j) s -= 0.72 * w[i] * w[j] * std::fabs(k[i] - k[j]);
    return s;
}

}  // namespace ovrel::fit
