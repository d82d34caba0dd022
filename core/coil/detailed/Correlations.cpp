#include "core/coil/detailed/Correlations.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ovrel::detailed {

// ---- air side -------------------------------------------------------------------------

ColburnAndFriction WangChiChangPlainFin(const PlainFinGeometry& g, double Re) {
    const double lnRe = std::log(Re);
    const double N = g.Rows;
    const double FpDc = g.Fp / g.Dc, FpDh = g.Fp / g.Dh, FpPt = g.Fp / g.Pt;
    const double PtPl = g.Pt / g.Pl;
    ColburnAndFriction r;
    if (g.Rows <= 1) {
        const double P1 = 1.9 - 0.23 * lnRe;
        const double P2 = -0.236 + 0.126 * lnRe;
        r.j = 0.108 * std::pow(Re, -0.29) * std::pow(PtPl, P1) * std::pow(FpDc, -1.084) *
              std::pow(FpDh, -0.786) * std::pow(FpPt, P2);
    } else {
        const double P3 = -0.361 - 0.042 * N / lnRe + 0.158 * std::log(N * std::pow(FpDc, 0.41));
        const double P4 = -1.224 - 0.076 * std::pow(g.Pl / g.Dh, 1.42) / lnRe;
        const double P5 = -0.083 + 0.058 * N / lnRe;
        const double P6 = -5.735 + 1.21 * std::log(Re / N);
        r.j = 0.086 * std::pow(Re, P3) * std::pow(N, P4) * std::pow(FpDc, P5) *
              std::pow(FpDh, P6) * std::pow(FpPt, -0.93);
    }
    const double F1 = -0.764 + 0.739 * PtPl + 0.177 * FpDc - 0.00758 / N;
    const double F2 = -15.689 + 64.021 / lnRe;
    const double F3 = 1.696 - 15.695 / lnRe;
    r.f = 0.0267 * std::pow(Re, F1) * std::pow(PtPl, F2) * std::pow(FpDc, F3);
    return r;
}

double InlineToStaggeredRatio(double Re, double p, int rows) {
    const double n = std::max(1, rows);
    double Cs, ms, F = 1;
    if (Re <= 1000) {
        Cs = 0.71, ms = 0.5;
    } else if (Re > 200000) {
        Cs = 0.031, ms = 0.8, F = std::pow(p, 0.2);
    } else if (p > 2) {
        Cs = 0.4, ms = 0.6;
    } else {
        Cs = 0.35, ms = 0.6, F = std::pow(p, 0.2);
    }
    double Ci, mi;
    if (Re <= 1000)
        Ci = 0.52, mi = 0.5;
    else if (Re > 200000)
        Ci = 0.033, mi = 0.8;
    else
        Ci = 0.27, mi = 0.63;
    const double n145 = std::pow(n, 1.45), n136 = std::pow(n, 1.36);
    const double Rs = (n145 + 0.94) / (n145 + 2), Ri = (n136 + 0.95) / (n136 + 1.8);
    return Ci * std::pow(Re, mi) * Ri / (Cs * F * std::pow(Re, ms) * Rs);
}

double SchmidtRadiusRatio(double Dc, double Pt, double Pl, bool staggered) {
    const double r = Dc / 2;
    const double XM = Pt / 2;
    if (staggered) {
        const double XL = std::sqrt(XM * XM + Pl * Pl) / 2;
        return 1.27 * XM / r * std::sqrt(std::max(XL / XM - 0.3, 0.0));
    }
    // In-line: the rectangle of Pt by Pl, XM the half of the shorter side.
    const double a = std::min(Pt, Pl) / 2, b = std::max(Pt, Pl) / 2;
    return 1.28 * a / r * std::sqrt(std::max(b / a - 0.2, 0.0));
}

double SchmidtMrPhi(double h, double k, double tf, double Dc, double ratio) {
    const double r = Dc / 2;
    const double phi = (ratio - 1) * (1 + 0.35 * std::log(ratio));
    return std::sqrt(2 * h / (k * tf)) * r * phi;
}

double SchmidtFinEfficiency(double h, double k, double tf, double Dc, double ratio) {
    return FinEfficiencyOfMrPhi(SchmidtMrPhi(h, k, tf, Dc, ratio));
}

// ---- refrigerant side -----------------------------------------------------------------

double DittusBoelterLiquid(double G, double x, double D, const TwoPhaseProps& p) {
    const double Re = std::max(G * (1 - x) * D / p.muL, 1.0);
    const double Pr = p.cpL * p.muL / p.kL;
    // Re^0.8 Pr^0.4 as one exponential.
    return 0.023 * std::exp(0.8 * std::log(Re) + 0.4 * std::log(Pr)) * p.kL / D;
}

double ShahBoiling(double G, double x, double q, double D, const TwoPhaseProps& p,
                   double* flux_exponent) {
    const double hl = DittusBoelterLiquid(G, x, D, p);
    // The powers of Co and N from their logarithms.
    const double lnCo = 0.8 * std::log((1 - x) / x) + 0.5 * std::log(p.rhoV / p.rhoL);
    const double Bo = std::max(q, 0.0) / (G * p.hfg);
    const double Fr = G * G / (p.rhoL * p.rhoL * kGravity * D);
    const double lnN = Fr >= 0.04 ? lnCo : std::log(0.38) - 0.3 * std::log(Fr) + lnCo;
    const double N = std::exp(lnN);
    // The chart's regimes meet with small steps (F at Bo = 11e-4, psi at N = 0.1 and N = 1): a
    // segment whose state sits on one would flip between the two values from one sweep to
    // the next and never settle. Within 5 % of each boundary the two sides blend smoothly;
    // elsewhere the values are the chart's.
    constexpr double kBand = 0.05;  // half width, in the logarithm
    auto blend = [](double u) {     // 0 below the band ... 1 above it, smooth
        const double t = std::clamp(0.5 + u / (2 * kBand), 0.0, 1.0);
        return t * t * (3 - 2 * t);
    };
    auto blendSlope = [](double u) {  // d blend / d u
        const double t = 0.5 + u / (2 * kBand);
        return t > 0 && t < 1 ? 6 * t * (1 - t) / (2 * kBand) : 0.0;
    };
    const double lnBo = Bo > 0 ? std::log(Bo) : -1e300;
    const double uF = lnBo - std::log(11e-4);
    const double F = 15.43 + blend(uF) * (14.7 - 15.43);
    const double dlnF = blendSlope(uF) * (14.7 - 15.43) / F;  // d ln F / d ln Bo
    const double psi_cb = 1.8 * std::exp(-0.8 * lnN);
    const double sBo = std::sqrt(Bo);
    // The three regimes' nucleate values and flux exponents.
    auto above1 = [&](double& n) {
        if (Bo > 0.3e-4) {
            n = 0.5;
            return 230 * sBo;
        }
        const double v = 1 + 46 * sBo;
        n = 0.5 * 46 * sBo / v;
        return v;
    };
    auto middle = [&](double& n) {
        n = 0.5 + dlnF;
        return F * sBo * std::exp(2.74 * std::exp(-0.1 * lnN));
    };
    auto below01 = [&](double& n) {
        n = 0.5 + dlnF;
        return F * sBo * std::exp(2.47 * std::exp(-0.15 * lnN));
    };
    double psi_nb, n_nb = 0.5;
    const double u1 = lnN, u01 = lnN - std::log(0.1);
    if (std::fabs(u1) < kBand) {
        double na = 0, nb = 0;
        const double a = above1(na), b = middle(nb), w = blend(u1);
        psi_nb = b + w * (a - b);
        n_nb = (b * (1 - w) * nb + a * w * na) / psi_nb;
    } else if (std::fabs(u01) < kBand) {
        double na = 0, nb = 0;
        const double a = middle(na), b = below01(nb), w = blend(u01);
        psi_nb = b + w * (a - b);
        n_nb = (b * (1 - w) * nb + a * w * na) / psi_nb;
    } else if (N > 1.0) {
        psi_nb = above1(n_nb);
    } else if (N > 0.1) {
        psi_nb = middle(n_nb);
    } else {
        psi_nb = below01(n_nb);
    }
    if (flux_exponent) *flux_exponent = psi_nb > psi_cb ? n_nb : 0.0;
    return std::max(psi_nb, psi_cb) * hl;
}

double GungorWintertonBoiling(double G, double x, double q, double D, const TwoPhaseProps& p,
                              double* flux_exponent) {
    const double hl = DittusBoelterLiquid(G, x, D, p);
    const double Bo = std::max(q, 0.0) / (G * p.hfg);
    const double nucleate = 3000 * std::pow(Bo, 0.86);
    double E = 1 + nucleate + 1.12 * std::pow(x / (1 - x), 0.75) * std::pow(p.rhoL / p.rhoV, 0.41);
    if (flux_exponent) *flux_exponent = 0.86 * nucleate / E;
    const double Fr = G * G / (p.rhoL * p.rhoL * kGravity * D);
    if (Fr < 0.05) E *= std::pow(Fr, 0.1 - 2 * Fr);
    return E * hl;
}

namespace {
double GnielinskiTurbulent(double Re, double Pr) {
    const double l = 0.79 * std::log(Re) - 1.64;
    const double f = 1 / (l * l);
    return (f / 8) * (Re - 1000) * Pr / (1 + 12.7 * std::sqrt(f / 8) * (std::pow(Pr, 2.0 / 3) - 1));
}
}  // namespace

double GnielinskiNusselt(double Re, double Pr) {
    constexpr double kLaminar = 4.36, kLow = 2300, kHigh = 3000;
    if (Re < kLow) return kLaminar;
    if (Re < kHigh) {
        const double t = (Re - kLow) / (kHigh - kLow);
        return kLaminar + t * (GnielinskiTurbulent(kHigh, Pr) - kLaminar);
    }
    return GnielinskiTurbulent(Re, Pr);
}

namespace {
constexpr double kLaminarEnd = 2000, kTurbulentStart = 3000;
double Blasius(double Re) { return 0.3164 / std::sqrt(std::sqrt(Re)); }
}  // namespace

double TurbulentShare(double Re) {
    return std::clamp((Re - kLaminarEnd) / (kTurbulentStart - kLaminarEnd), 0.0, 1.0);
}

double SmoothTubeDarcy(double Re) {
    if (!(Re > 1)) Re = 1;
    if (Re <= kLaminarEnd) return 64 / Re;
    if (Re >= kTurbulentStart) return Blasius(Re);
    const double t = TurbulentShare(Re);
    return (1 - t) * (64 / kLaminarEnd) + t * Blasius(kTurbulentStart);
}

namespace {
// The frictional gradient of one phase flowing alone at mass flux G, Pa/m.
double AloneGradient(double G, double D, double mu, double rho) {
    if (G <= 0) return 0;
    const double f = SmoothTubeDarcy(G * D / mu);
    return f * G * G / (2 * rho * D);
}
}  // namespace

double MullerSteinhagenHeckGradient(double G, double x, double D, const TwoPhaseProps& p) {
    const double A = AloneGradient(G, D, p.muL, p.rhoL);  // all liquid
    const double B = AloneGradient(G, D, p.muV, p.rhoV);  // all vapour
    const double Gms = A + 2 * (B - A) * x;
    return Gms * std::cbrt(1 - x) + B * x * x * x;
}

double ChisholmC(bool liquid_turbulent, bool vapour_turbulent) {
    if (liquid_turbulent) return vapour_turbulent ? 20 : 10;
    return vapour_turbulent ? 12 : 5;
}

double ChisholmC(double liquid_share, double vapour_share) {
    const double l = std::clamp(liquid_share, 0.0, 1.0), v = std::clamp(vapour_share, 0.0, 1.0);
    return (1 - l) * ((1 - v) * ChisholmC(false, false) + v * ChisholmC(false, true)) +
           l * ((1 - v) * ChisholmC(true, false) + v * ChisholmC(true, true));
}

double LockhartMartinelliGradient(double G, double x, double D, const TwoPhaseProps& p) {
    if (x <= 0) return AloneGradient(G, D, p.muL, p.rhoL);
    if (x >= 1) return AloneGradient(G, D, p.muV, p.rhoV);
    const double Gl = G * (1 - x), Gv = G * x;
    const double dpl = AloneGradient(Gl, D, p.muL, p.rhoL);
    const double dpv = AloneGradient(Gv, D, p.muV, p.rhoV);
    const double X = std::sqrt(dpl / dpv);
    const double C = ChisholmC(TurbulentShare(Gl * D / p.muL), TurbulentShare(Gv * D / p.muV));
    return dpl * (1 + C / X + 1 / (X * X));
}

double ZiviVoidFraction(double x, double rhoL, double rhoV) {
    if (x <= 0) return 0;
    if (x >= 1) return 1;
    return 1 / (1 + (1 - x) / x * std::cbrt((rhoV / rhoL) * (rhoV / rhoL)));
}

double MomentumFlux(double G, double x, double rhoL, double rhoV) {
    if (x <= 0) return G * G / rhoL;
    if (x >= 1) return G * G / rhoV;
    const double a = ZiviVoidFraction(x, rhoL, rhoV);
    return G * G * (x * x / (rhoV * a) + (1 - x) * (1 - x) / (rhoL * (1 - a)));
}

double ReturnBendPressureDrop(double G, double x, double D, double R, const TwoPhaseProps& p) {
    const double RD = R / D;
    auto k_of = [&](double mu) {
        return SmoothTubeDarcy(G * D / mu) * std::numbers::pi * RD + 0.294 * std::sqrt(RD);
    };
    if (x >= 1) return k_of(p.muV) * G * G / (2 * p.rhoV);
    // The friction part of the loss coefficient goes from the liquid's to the vapour's with
    // the quality, so that the loss meets the vapour-alone loss at x = 1: a jump there would
    // make the pressure drop of a circuit jump as its dry-out crosses a bend, and the split of
    // the flow between unequal circuits swing without end.
    const double xc = std::clamp(x, 0.0, 1.0);
    const double k = k_of(p.muL) * (1 - xc) + k_of(p.muV) * xc;
    const double B = 1 + 2.2 / (k * (2 + RD));
    return k * G * G / (2 * p.rhoL) * (1 + (p.rhoL / p.rhoV - 1) * (B * xc * (1 - xc) + xc * xc));
}

}  // namespace ovrel::detailed
