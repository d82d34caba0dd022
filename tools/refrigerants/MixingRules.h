#pragma once
// Transport properties of a blend estimated from its components' saturated-liquid and
// saturated-vapour values at the same temperature.
//
//   liquid viscosity      Grunberg-Nissan rule without interaction terms (Arrhenius):
//                         ln mu = sum x_i ln mu_i (mole fractions)
//   vapour viscosity      Wilke's rule (1950) for gas mixtures, with the molar masses
//   liquid conductivity   Filippov's rule on mass fractions:
//                         k = sum w_i k_i - 0.72 sum_{i<j} w_i w_j |k_i - k_j|

#include <vector>

namespace ovrel::fit {

std::vector<double> MoleFractions(const std::vector<double>& mass_fractions,
                                  const std::vector<double>& molar_masses);

double MixLiquidViscosity(const std::vector<double>& x, const std::vector<double>& mu);
double MixVapourViscosity(const std::vector<double>& x, const std::vector<double>& mu,
                          const std::vector<double>& molar_masses);
double MixLiquidConductivity(const std::vector<double>& w, const std::vector<double>& k);

}  // namespace ovrel::fit
