// The correlations against figures worked out by hand from the papers' formulas (each case
// names its inputs; the expected values carry the hand calculation's digits).

#include "core/coil/detailed/Correlations.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

namespace ovrel::detailed {
namespace {

// R22-like saturated properties at about 5 degC, round figures.
TwoPhaseProps Props() {
    TwoPhaseProps p;
    p.rhoL = 1250, p.rhoV = 25, p.muL = 2e-4, p.muV = 1.2e-5;
    p.kL = 0.09, p.kV = 0.011, p.cpL = 1200, p.cpV = 700, p.hfg = 2e5;
    return p;
}

// The default coil's fins: 1/2" tubes, 38.1 x 33 mm pitches, 12 fpi.
PlainFinGeometry DefaultFins(int rows) { return {0.01364, 0.0381, 0.033, 0.0254 / 12, 0.0028, rows}; }

struct Case {
    std::string name;
    std::function<double()> value;
    double expected;
};

TEST(DetailedCorrelations, MatchTheHandFiguresOfThePapersFormulas) {
    const TwoPhaseProps p = Props();
    const Case cases[] = {
        // Wang, Chi & Chang (2000): j and f, N >= 2 and N = 1 forms.
        {"WCC j 4 rows Re 3657", [] { return WangChiChangPlainFin(DefaultFins(4), 3657).j; },
         0.00812062679556732},
        {"WCC f 4 rows Re 3657", [] { return WangChiChangPlainFin(DefaultFins(4), 3657).f; },
         0.033030852667110415},
        {"WCC j 1 row Re 3657", [] { return WangChiChangPlainFin(DefaultFins(1), 3657).j; },
         0.009379163148171396},
        {"WCC f 1 row Re 3657", [] { return WangChiChangPlainFin(DefaultFins(1), 3657).f; },
         0.03152560424989525},
        {"WCC j 3/8in 2 rows 14 fpi Re 1500",
         [] { return WangChiChangPlainFin({0.0102, 0.0254, 0.022, 0.0254 / 14, 0.0022, 2}, 1500).j; },
         0.01655935992328895},
        {"WCC f 3/8in 2 rows 14 fpi Re 1500",
         [] { return WangChiChangPlainFin({0.0102, 0.0254, 0.022, 0.0254 / 14, 0.0022, 2}, 1500).f; },
         0.050411509605179386},
        // Schmidt: hexagonal (staggered) and rectangular (in-line) fins, h 50, aluminium.
        {"Schmidt Req/r staggered", [] { return SchmidtRadiusRatio(0.01364, 0.0381, 0.033, true); },
         2.968209811003055},
        {"Schmidt eta staggered h 50",
         [] {
             return SchmidtFinEfficiency(50, 209, 1.524e-4, 0.01364,
                                         SchmidtRadiusRatio(0.01364, 0.0381, 0.033, true));
         },
         0.7484705690334374},
        {"Schmidt eta in-line h 50",
         [] {
             return SchmidtFinEfficiency(50, 209, 1.524e-4, 0.01364,
                                         SchmidtRadiusRatio(0.01364, 0.0381, 0.033, false));
         },
         0.736472492058221},
        // Shah (1982): convective (N = Co), stratified (Fr < 0.04 ... here 0.052, N = Co),
        // N > 1 and N <= 0.1 branches.
        {"Shah G 200 x 0.5 q 10k D 10", [&] { return ShahBoiling(200, 0.5, 1e4, 0.01, p); },
         2401.0120998052507},
        {"Shah G 100 x 0.3 q 5k D 12.5", [&] { return ShahBoiling(100, 0.3, 5e3, 0.0125, p); },
         1100.980405419704},
        {"Shah G 300 x 0.05 q 20k D 8", [&] { return ShahBoiling(300, 0.05, 2e4, 0.008, p); },
         2831.1243240971567},
        {"Shah G 200 x 0.9 q 10k D 10", [&] { return ShahBoiling(200, 0.9, 1e4, 0.01, p); },
         2703.5446795460193},
        // Gungor & Winterton (1987), simplified.
        {"GW G 200 x 0.5 q 10k D 10",
         [&] { return GungorWintertonBoiling(200, 0.5, 1e4, 0.01, p); }, 2500.6849585087016},
        {"GW G 100 x 0.3 q 5k D 12.5",
         [&] { return GungorWintertonBoiling(100, 0.3, 5e3, 0.0125, p); }, 1272.5487609093004},
        // Two-phase friction gradients, Pa/m.
        {"MSH G 200 x 0.5 D 10", [&] { return MullerSteinhagenHeckGradient(200, 0.5, 0.01, p); },
         1150.9017208670855},
        {"LM G 200 x 0.5 D 10 (C 20)", [&] { return LockhartMartinelliGradient(200, 0.5, 0.01, p); },
         1884.895430408007},
        {"LM G 30 x 0.2 D 10 (C 12)", [&] { return LockhartMartinelliGradient(30, 0.2, 0.01, p); },
         25.832411501860175},
        // Zivi void fraction.
        {"Zivi x 0.1", [&] { return ZiviVoidFraction(0.1, p.rhoL, p.rhoV); }, 0.6012774730048817},
        {"Zivi x 0.5", [&] { return ZiviVoidFraction(0.5, p.rhoL, p.rhoV); }, 0.9313756549983828},
        // Gnielinski, and the blend between 2300 and 3000.
        {"Gnielinski Re 1e4 Pr 0.7", [] { return GnielinskiNusselt(1e4, 0.7); }, 29.8174118459253},
        {"Gnielinski Re 5e4 Pr 0.75", [] { return GnielinskiNusselt(5e4, 0.75); },
         108.59311941768209},
        {"Gnielinski Re 2650 Pr 0.8 (blend)", [] { return GnielinskiNusselt(2650, 0.8); },
         7.431623257945377},
        {"Gnielinski laminar", [] { return GnielinskiNusselt(1000, 0.8); }, 4.36},
        // Chisholm's return bend, R = half the tube pitch; the friction part of k half the
        // liquid's and half the vapour's at x 0.5.
        {"Bend G 200 x 0.5 D 10 R 19", [&] { return ReturnBendPressureDrop(200, 0.5, 0.01, 0.019, p); },
         333.50208317192596},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.value(), c.expected, 1e-9 * c.expected) << c.name;
}

TEST(DetailedCorrelations, LimitsOfTheTwoPhaseFormsMeetTheSinglePhaseOnes) {
    const TwoPhaseProps p = Props();
    const double G = 200, D = 0.01;
    // All liquid and all vapour: both friction forms give the phase flowing alone.
    const double liquid = SmoothTubeDarcy(G * D / p.muL) * G * G / (2 * p.rhoL * D);
    const double vapour = SmoothTubeDarcy(G * D / p.muV) * G * G / (2 * p.rhoV * D);
    EXPECT_NEAR(MullerSteinhagenHeckGradient(G, 0, D, p), liquid, 1e-12 * liquid);
    EXPECT_NEAR(MullerSteinhagenHeckGradient(G, 1, D, p), vapour, 1e-12 * vapour);
    EXPECT_NEAR(LockhartMartinelliGradient(G, 0, D, p), liquid, 1e-12 * liquid);
    EXPECT_NEAR(LockhartMartinelliGradient(G, 1, D, p), vapour, 1e-12 * vapour);
    EXPECT_DOUBLE_EQ(MomentumFlux(G, 0, p.rhoL, p.rhoV), G * G / p.rhoL);
    EXPECT_DOUBLE_EQ(MomentumFlux(G, 1, p.rhoL, p.rhoV), G * G / p.rhoV);
    // The momentum flux rises with the quality: boiling accelerates the flow.
    EXPECT_LT(MomentumFlux(G, 0.2, p.rhoL, p.rhoV), MomentumFlux(G, 0.6, p.rhoL, p.rhoV));
    // The bend loss meets the vapour-alone loss at x = 1 and the liquid-alone one at x = 0.
    for (double R : {0.0127, 0.019, 0.03}) {
        const double vapourBend = ReturnBendPressureDrop(G, 1, D, R, p);
        EXPECT_NEAR(ReturnBendPressureDrop(G, 1 - 1e-12, D, R, p), vapourBend, 1e-9 * vapourBend)
            << R;
        const double RD = R / D;
        const double liquidBend =
            (SmoothTubeDarcy(G * D / p.muL) * std::acos(-1.0) * RD + 0.294 * std::sqrt(RD)) * G *
            G / (2 * p.rhoL);
        EXPECT_NEAR(ReturnBendPressureDrop(G, 0, D, R, p), liquidBend, 1e-12 * liquidBend) << R;
    }
    EXPECT_EQ(ChisholmC(true, true), 20);
    EXPECT_EQ(ChisholmC(false, true), 12);
    EXPECT_EQ(ChisholmC(true, false), 10);
    EXPECT_EQ(ChisholmC(false, false), 5);
}

// The friction factor and Chisholm's C go through the laminar-turbulent transition without a
// step: a step made the drop of a circuit jump as one segment's liquid crossed it, and the
// split between unequal circuits swing without settling.
TEST(DetailedCorrelations, FrictionGoesThroughTheTransitionWithoutAStep) {
    for (double Re : {2000.0, 3000.0}) {
        const double f = SmoothTubeDarcy(Re);
        EXPECT_NEAR(SmoothTubeDarcy(Re * (1 - 1e-9)), f, 1e-7 * f) << Re;
        EXPECT_NEAR(SmoothTubeDarcy(Re * (1 + 1e-9)), f, 1e-7 * f) << Re;
    }
    EXPECT_DOUBLE_EQ(SmoothTubeDarcy(1000), 64.0 / 1000);
    EXPECT_DOUBLE_EQ(SmoothTubeDarcy(10000), 0.3164 / 10);
    EXPECT_DOUBLE_EQ(SmoothTubeDarcy(2500), (64.0 / 2000 + 0.3164 / std::pow(3000, 0.25)) / 2);
    EXPECT_EQ(TurbulentShare(1500), 0);
    EXPECT_EQ(TurbulentShare(2250), 0.25);
    EXPECT_EQ(TurbulentShare(4000), 1);
    // The shares' corners are the four regimes; between them the values are weighted.
    EXPECT_EQ(ChisholmC(1.0, 1.0), 20);
    EXPECT_EQ(ChisholmC(0.0, 1.0), 12);
    EXPECT_EQ(ChisholmC(1.0, 0.0), 10);
    EXPECT_EQ(ChisholmC(0.0, 0.0), 5);
    EXPECT_DOUBLE_EQ(ChisholmC(0.5, 0.5), (20 + 12 + 10 + 5) / 4.0);
    const TwoPhaseProps p = Props();
    const double D = 0.01, x = 0.5;
    const double G = 2000 * p.muL / ((1 - x) * D);  // the liquid at Re 2000
    const double at = LockhartMartinelliGradient(G, x, D, p);
    EXPECT_NEAR(LockhartMartinelliGradient(G * (1 + 1e-9), x, D, p), at, 1e-7 * at);
    EXPECT_NEAR(LockhartMartinelliGradient(G * (1 - 1e-9), x, D, p), at, 1e-7 * at);
}

TEST(DetailedCorrelations, BoilingCoefficientsReportTheirHeatFluxExponent) {
    const TwoPhaseProps p = Props();
    // A small step in the flux changes the coefficient as the exponent says.
    for (double x : {0.05, 0.3, 0.6}) {
        double n = 0, unused = 0;
        const double h = ShahBoiling(200, x, 1e4, 0.01, p, &n);
        const double h2 = ShahBoiling(200, x, 1e4 * 1.001, 0.01, p, &unused);
        EXPECT_NEAR(std::log(h2 / h) / std::log(1.001), n, 1e-3) << "Shah x " << x;
        const double g = GungorWintertonBoiling(200, x, 1e4, 0.01, p, &n);
        const double g2 = GungorWintertonBoiling(200, x, 1e4 * 1.001, 0.01, p, &unused);
        EXPECT_NEAR(std::log(g2 / g) / std::log(1.001), n, 1e-3) << "GW x " << x;
    }
}

// The boiling coefficient runs on without a step where the chart's regimes meet (F at
// Bo = 11e-4, N = 0.1 and N = 1): small steps of the flux or the quality move it a little.
TEST(DetailedCorrelations, ShahsRegimesMeetWithoutAStep) {
    const TwoPhaseProps p = Props();
    const double G = 200, D = 0.01;
    auto largestStep = [](auto h, double from, double to) {
        double worst = 0, prev = h(from);
        for (double v = from * 1.0005; v < to; v *= 1.0005) {
            const double now = h(v);
            worst = std::max(worst, std::fabs(now / prev - 1));
            prev = now;
        }
        return worst;
    };
    // Through Bo = 11e-4 at x 0.1 (the flux), through N = 1 and N = 0.1 (the quality).
    const double qBo = 11e-4 * G * p.hfg;
    EXPECT_LT(largestStep([&](double q) { return ShahBoiling(G, 0.1, q, D, p); }, 0.7 * qBo, 1.4 * qBo),
              2e-3);
    EXPECT_LT(largestStep([&](double x) { return ShahBoiling(G, x, 1e4, D, p); }, 0.01, 0.95), 2e-3);
    EXPECT_LT(largestStep([&](double x) { return ShahBoiling(G, x, 2e5, D, p); }, 0.01, 0.95), 2e-3);
}

}  // namespace
}  // namespace ovrel::detailed
