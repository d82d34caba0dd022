#pragma once
// The heat transfer and pressure drop correlations of the detailed tube-by-tube evaporator:
// plain fins (Wang, Chi & Chang 2000), the equivalent circular fin (Schmidt), flow boiling
// (Shah 1982; Gungor & Winterton 1987), single-phase tube flow (Gnielinski; Dittus-Boelter),
// two-phase friction (Muller-Steinhagen & Heck 1986; Lockhart-Martinelli with Chisholm's C),
// the Zivi void fraction and the two-phase return bend (Chisholm). Plain functions of their
// arguments, SI units (m, kg, s, W, Pa, K) unless a comment says otherwise.

#include <cmath>

namespace ovrel::detailed {

inline constexpr double kGravity = 9.80665;  // m/s2

// ---- air side -------------------------------------------------------------------------

// Plain fin-and-tube geometry as the air-side correlation reads it (staggered tubes).
struct PlainFinGeometry {
    double Dc = 0;    // collar diameter (tube outside diameter + 2 fin thicknesses)
    double Pt = 0;    // transverse tube pitch (in the face)
    double Pl = 0;    // longitudinal tube pitch (row pitch, in the air direction)
    double Fp = 0;    // fin pitch
    double Dh = 0;    // hydraulic diameter 4 Ac L / Ao
    int Rows = 1;     // rows deep
};

struct ColburnAndFriction {
    double j = 0;
    double f = 0;  // Fanning friction factor of the core
};

// Wang, Chi & Chang (2000) plain fins: j and f at the collar Reynolds number
// Re_Dc = G_max Dc / mu.
ColburnAndFriction WangChiChangPlainFin(const PlainFinGeometry& g, double ReDc);

// The in-line to staggered ratio of the tube bank Nusselt numbers (Zukauskas' constants at the
// Reynolds number of the collar diameter), applied to the staggered j for in-line tubes.
double InlineToStaggeredRatio(double ReDc, double pitch_ratio_sy_sx, int rows);

// Schmidt's equivalent circular fin: the ratio Req/r of the fin of a staggered (hexagonal,
// staggered = true) or in-line (rectangular) tube array, r = Dc/2.
double SchmidtRadiusRatio(double Dc, double Pt, double Pl, bool staggered);
// The efficiency tanh(m r phi)/(m r phi) with phi = (Req/r - 1)(1 + 0.35 ln(Req/r)) and
// m = sqrt(2 h / (k tf)); h W/(m2 K), k W/(m K).
double SchmidtFinEfficiency(double h, double k, double tf, double Dc, double radius_ratio);
// Its parts: the fin parameter m r phi of coefficient h, and the efficiency of a parameter.
double SchmidtMrPhi(double h, double k, double tf, double Dc, double radius_ratio);
inline double FinEfficiencyOfMrPhi(double mrphi) {
    return mrphi > 1e-9 ? std::tanh(mrphi) / mrphi : 1.0;
}

// ---- refrigerant side -----------------------------------------------------------------

// The saturated properties of a boiling refrigerant at one point.
struct TwoPhaseProps {
    double rhoL = 0, rhoV = 0;  // kg/m3
    double muL = 0, muV = 0;    // Pa s
    double kL = 0, kV = 0;      // W/(m K)
    double cpL = 0, cpV = 0;    // J/(kg K)
    double hfg = 0;             // J/kg
};

// Dittus-Boelter 0.023 Re^0.8 Pr^0.4 k/D: the liquid-alone coefficient of the boiling
// correlations, W/(m2 K).
double DittusBoelterLiquid(double G, double x, double D, const TwoPhaseProps& p);

// Shah (1982), horizontal tube: W/(m2 K) at mass flux G, quality x (0 < x < 1), heat flux q
// (W/m2) and diameter D. flux_exponent, when given, receives d ln h / d ln q.
double ShahBoiling(double G, double x, double q, double D, const TwoPhaseProps& p,
                   double* flux_exponent = nullptr);
// Gungor & Winterton (1987), the simplified form, horizontal tube: W/(m2 K).
double GungorWintertonBoiling(double G, double x, double q, double D, const TwoPhaseProps& p,
                              double* flux_exponent = nullptr);

// Gnielinski's Nusselt number with Petukhov's friction factor; 4.36 below Re 2300 and a
// straight blend from 2300 to 3000.
double GnielinskiNusselt(double Re, double Pr);

// The Darcy friction factor of a smooth tube: 64/Re laminar (Re <= 2000), Blasius
// 0.3164 Re^-0.25 turbulent (Re >= 3000), and between the two a straight line in Re: a step
// at the transition would make a circuit's drop jump as a segment's liquid crosses it, and
// the split of the flow between unequal circuits swing without settling.
double SmoothTubeDarcy(double Re);
// How far flow at Re is into the transition: 0 laminar (Re <= 2000) ... 1 turbulent
// (Re >= 3000), a straight line in Re between.
double TurbulentShare(double Re);

// Frictional pressure gradients of two-phase flow, Pa/m.
double MullerSteinhagenHeckGradient(double G, double x, double D, const TwoPhaseProps& p);
double LockhartMartinelliGradient(double G, double x, double D, const TwoPhaseProps& p);
// Chisholm's C for the flow regimes of the two phases (each flowing alone turbulent above
// Re 2000): 20 tt, 12 laminar liquid/turbulent vapour, 10 turbulent liquid/laminar vapour,
// 5 both laminar.
double ChisholmC(bool liquid_turbulent, bool vapour_turbulent);
// The same through the transitions: the four values weighted by the phases' turbulent shares.
double ChisholmC(double liquid_share, double vapour_share);

// Zivi (1964) void fraction 1/(1 + (1-x)/x (rhoV/rhoL)^(2/3)).
double ZiviVoidFraction(double x, double rhoL, double rhoV);
// The momentum flux G^2 [x^2/(rhoV a) + (1-x)^2/(rhoL (1-a))] of separated flow, Pa: its
// change along the tube is the acceleration pressure drop.
double MomentumFlux(double G, double x, double rhoL, double rhoV);

// The pressure drop of a 180 degree return bend of centre-line radius R (Pa): Chisholm's
// two-phase bend multiplier on the liquid-alone bend loss, with the bend loss coefficient
// k = f pi R/D + 0.294 (R/D)^0.5 (friction and curvature), f the Darcy factor of the liquid
// alone blended by the quality to the vapour alone's (the loss is continuous at x = 1). For
// x >= 1 the vapour-alone loss.
double ReturnBendPressureDrop(double G, double x, double D, double R, const TwoPhaseProps& p);

}  // namespace ovrel::detailed
