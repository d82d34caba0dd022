#include "core/coil/detailed/DetailedEvaporator.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "core/coil/detailed/SatLine.h"
#include "core/fluids/RefrigLib.h"
#include "core/fluids/WaterSaturation.h"
#include "core/geometry/FinAndTube.h"
#include "io/Error.h"
#include "io/Format.h"

namespace ovrel::detailed {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kCpa = 1.006;          // dry air in the enthalpy, kJ/(kg K)
constexpr double kDryOutQuality = 0.9;  // above it the coefficient blends to the vapour's
constexpr double kStartFlux = 5000;     // W/m2, heat flux of the first sweep
constexpr double kStartCoefficient = 2000;  // W/(m2 K), boiling, of the first estimate
// The sweeps at one flow have settled when the outlet enthalpy (by the refrigeration effect),
// the inlet pressure and the split change by less than this between sweeps.
constexpr double kSweepTolerance = 1e-9;
constexpr int kMaxRootCount = 40;
// The step of a circuit's flow towards the drop of the others: flow x (mean drop / drop)^this.
// The drop of a heated circuit rises with its flow by less than the square (less flow boils to
// a higher quality), so the half power of a cold pipe overshoots and the split swings.
constexpr double kSplitExponent = 0.4;
// The lowest pressure a circuit may fall to, by the outlet pressure.
constexpr double kPressureFloor = 0.2;
// The flow is found when the outlet enthalpy is this close to the target (by the
// refrigeration effect).
constexpr double kRootTolerance = 1e-8;
// A bracket of the flow this narrow (by the flow) is closed; a departure that steps across
// zero inside it by no more than this is taken as found.
constexpr double kBracketClosed = 1e-12;
constexpr double kRootStepTolerance = 1e-6;
// Sweeps that have not settled by the last one are looked at over this many last sweeps; they
// have settled in a cycle when the outlet enthalpy and the inlet pressure change by less than
// kCycleTolerance and the split by less than kCycleSplitTolerance.
constexpr int kCycleSweeps = 12;
// Below this Reynolds number of the whole flow as liquid, a rating warns that the boiling
// correlations are outside their range.
constexpr double kLaminarLiquid = 2300;
constexpr double kCycleTolerance = 1e-7;
constexpr double kCycleSplitTolerance = 1e-4;

// ---- moist air -------------------------------------------------------------------------

// Bounds of the slope of the saturated-air enthalpy (kJ/(kg K)) between -40 and 60 degC.
constexpr double kMinSlope = 1.0;
constexpr double kMaxSlope = 30.0;

double AirEnthalpy(double t, double w) { return kCpa * t + w * WaterVapourEnthalpy(t); }

// The dry bulb of air of enthalpy h and moisture content w (Newton on the vapour enthalpy,
// which is nearly linear).
double AirTemperature(double h, double w, double guess) {
    double t = guess;
    for (int i = 0; i < 2; ++i) {
        const double f = AirEnthalpy(t, w) - h;
        t -= f / (kCpa + w * WaterVapourEnthalpySlope(t));
    }
    return t;
}

// The temperature of saturated air of enthalpy h at P.
double SaturatedTemperature(double h, double P, double guess) {
    double t = guess;
    for (int i = 0; i < 20; ++i) {
        const double f = SatAirEnthalpy(t, P) - h;
        const double d = (SatAirEnthalpy(t + 0.01, P) - SatAirEnthalpy(t - 0.01, P)) / 0.02;
        const double step = f / d;
        t -= step;
        if (std::fabs(step) < 1e-10) break;
    }
    return t;
}

double DewPoint(double w, double P) {
    const double pv = P * w / (kMolarMassRatio + w);
    return WaterSatTemperature(pv / kEnhancementFactor);
}

// ---- refrigerant -----------------------------------------------------------------------

template <size_t N>
double Poly(const std::array<double, N>& c, double t, int terms) {
    double v = 0;
    for (int i = terms - 1; i >= 0; --i) v = v * t + c[static_cast<size_t>(i)];
    return v;
}

// Saturated vapour conductivity (W/(m K)) and specific heat (J/(kg K)) from the database's
// polynomials, the built-in refrigerant's where a refrigerant has none.
double VapourConductivity(const TRefrigData& d, double t) {
    double v = Poly(d.kv, t, 4);
    if (v == 0) v = Poly(TRefrigData::BuiltIn().kv, t, 4);
    return v * 0.001;
}
double VapourSpecificHeat(const TRefrigData& d, double t) {
    double v = Poly(d.cv, t, 5);
    if (v == 0) v = Poly(TRefrigData::BuiltIn().cv, t, 5);
    return v;
}

struct SatState {
    double T = 0;        // degC
    double hl = 0, hv = 0;
    TwoPhaseProps p;
};

SatState Saturated(const TRefrigProperties& r, double t) {
    SatState s;
    s.T = t;
    s.hl = r.LiquidEnthalpy(t);
    s.hv = r.SatVapourEnthalpy(t);
    s.p.hfg = s.hv - s.hl;
    s.p.rhoL = 1 / r.LiquidVolume(t);
    s.p.rhoV = 1 / r.SatVapourVolume(t);
    s.p.muL = r.LiquidViscosity(t);
    s.p.muV = r.VapourViscosity(t);
    s.p.kL = r.LiquidConductivity(t);
    s.p.kV = VapourConductivity(r.Data(), t);
    s.p.cpL = r.LiquidSpecificHeat(t);
    s.p.cpV = VapourSpecificHeat(r.Data(), t);
    return s;
}

// The temperature of superheated vapour of enthalpy h above tsat.
double VapourTemperature(const TRefrigProperties& r, double tsat, double h, double guess,
                         double& cp) {
    double t = std::max(guess, tsat);
    cp = 1000;
    for (int i = 0; i < 4; ++i) {
        const double h0 = r.VapourEnthalpy(tsat, t);
        cp = (r.VapourEnthalpy(tsat, t + 0.05) - h0) / 0.05;
        const double step = (h - h0) / cp;
        t += step;
        if (std::fabs(step) < 1e-9) break;
    }
    return t;
}

// The specific heat of the vapour at saturation (J/(kg K)) as the superheated vapour's
// temperature takes it from the enthalpy, so that the vapour's capacity and coefficient are
// the same on both sides of the point where the last liquid boils off.
double SatVapourSpecificHeat(const TRefrigProperties& r, double tsat) {
    return (r.VapourEnthalpy(tsat, tsat + 0.05) - r.VapourEnthalpy(tsat, tsat)) / 0.05;
}

// Cross-flow effectiveness of a segment: the refrigerant (capacity cr, W/K or kg/s alike)
// mixed, the air (ca) unmixed; cr <= 0 stands for a boiling refrigerant (no capacity limit).
double CrossFlowEffectiveness(double ntu_on_air, double ca, double cr, double& cmin) {
    if (cr <= 0 || cr > 1e6 * ca) {
        cmin = ca;
        return -std::expm1(-ntu_on_air);
    }
    const double UA = ntu_on_air * ca;
    if (ca <= cr) {  // the unmixed air is the smaller
        cmin = ca;
        const double Cr = ca / cr, ntu = UA / ca;
        return -std::expm1(-Cr * -std::expm1(-ntu)) / Cr;
    }
    cmin = cr;  // the mixed refrigerant is the smaller
    const double Cr = cr / ca, ntu = UA / cr;
    return -std::expm1(-(-std::expm1(-Cr * ntu)) / Cr);
}

// What a segment does to the air meeting it.
struct SegmentAir {
    double h = 0, w = 0;  // leaving air, kJ/kg, kg/kg
    double q = 0;         // W
    double wet = 0;       // wet share of the surface
    double ts = 0;        // coldest surface temperature, degC
};

struct SegmentSide {
    SatLine* line = nullptr;
    double P = 0;           // barometer, kPa
    double mcell = 0;       // kg/s dry air
    double hoAo = 0;        // W/K, dry: ho eta_o Ao
    double hoAoBare = 0;    // W/K, ho Ao
    double finShare = 0;
    double mrphiDry = 0;

    // The share f of the segment along the tube: its air and its surface.
    SegmentSide Part(double f) const {
        return {line, P, mcell * f, hoAo * f, hoAoBare * f, finShare, mrphiDry};
    }
};

// The wet part (share `fw` of the surface) of a segment meeting air (t1, w1, h1):
// the enthalpy potential between the air and saturated air at the refrigerant's temperature,
// with the wet fin efficiency from the slope of the saturated-air enthalpy.
void WetPart(const SegmentSide& s, double fw, double t1, double w1, double h1, double tr,
             double Rin, double cr, double ts0, double& slope, SegmentAir& out, double& dh) {
    const double cpa = (kCpa + w1 * WaterVapourEnthalpySlope(t1)) * 1000;  // J/(kg K)
    const double hsr = s.line->Hs(tr);
    const double RinPart = Rin / fw;
    // The slope of the saturated-air enthalpy between the refrigerant and the surface
    // (kJ/(kg K)): the segment's own from the last sweep, at the start the chord to the
    // surface temperature of the dry estimate.
    double b = slope;
    if (!(b > 0)) {
        b = std::fabs(ts0 - tr) > 1e-6 ? (s.line->Hs(ts0) - hsr) / (ts0 - tr)
                                       : (s.line->Hs(tr + 0.05) - hsr) / 0.05;
    }
    b = std::clamp(b, kMinSlope, kMaxSlope);
    const double bJ = b * 1000;  // J/(kg K)
    const double mrphi = s.mrphiDry * std::sqrt(bJ / cpa);
    const double etaF = FinEfficiencyOfMrPhi(mrphi);
    const double etaO = 1 - s.finShare * (1 - etaF);
    const double UAoW = s.hoAoBare * fw * etaO;                // W/K
    const double UAstar = 1 / (cpa / UAoW + bJ * RinPart);    // kg/s
    double cmin = s.mcell;
    const double eps = CrossFlowEffectiveness(UAstar / s.mcell, s.mcell, cr > 0 ? cr / bJ : 0, cmin);
    dh = eps * cmin / s.mcell * (h1 - hsr);  // kJ/kg
    const double q = s.mcell * dh * 1000;
    const double ts = tr + q * RinPart;
    const double hsTs = s.line->Hs(ts);
    if (std::fabs(ts - tr) > 1e-6) slope = std::clamp((hsTs - hsr) / (ts - tr), kMinSlope, kMaxSlope);
    // Moisture: the air moves straight towards saturated air at the effective surface.
    const double ntuO = UAoW / (s.mcell * cpa);
    const double decay = -std::expm1(-ntuO);
    const double hsEff = h1 - dh / decay;
    const double tEff = std::clamp(ts + (hsEff - hsTs) / b, tr - 5, t1);
    const double wsEff = s.line->Ws(tEff);
    out.w = std::clamp(w1 - (w1 - wsEff) * decay, 0.0, w1);
    out.ts = ts;
    out.h = h1 - dh;
    // Air past saturation (a mist) is taken as saturated air of the same enthalpy. The
    // saturation line is convex: its chord through the effective surface and the surface,
    // carried on to the leaving dry bulb, lies below it and clears most air without a
    // saturation pressure.
    const double t2 = AirTemperature(out.h, out.w, t1);
    const double wsTs = (hsTs - kCpa * ts) / WaterVapourEnthalpy(ts);
    const bool below = t2 > ts && ts - tEff > 1e-6 &&
                       out.w <= wsTs + (wsTs - wsEff) / (ts - tEff) * (t2 - ts);
    if (!below && out.w > s.line->Ws(t2)) {
        const double tsat = SaturatedTemperature(out.h, s.P, t2);
        out.w = SatMoistureContent(tsat, s.P);
    }
}

// One segment: the air (ta, wa, ha) meets the surface over a refrigerant at tr with the
// inside resistance Rin (K/W, film and wall) and capacity cr (W/K; 0 boiling).
SegmentAir Segment(const SegmentSide& s, double ta, double wa, double ha, double tr, double Rin,
                   double cr, double& slope) {
    SegmentAir out;
    const double cpa = (kCpa + wa * WaterVapourEnthalpySlope(ta)) * 1000;
    const double Ca = s.mcell * cpa;  // W/K
    const double Rout = 1 / s.hoAo;
    const double UA = 1 / (Rout + Rin);
    const double share = Rin / (Rin + Rout);  // of the air-to-refrigerant difference at the base
    double cmin = Ca;
    const double eps = CrossFlowEffectiveness(UA / Ca, Ca, cr, cmin);
    const double qDry = eps * cmin * (ta - tr);
    const double taOutDry = ta - qDry / Ca;
    const double tsOut = tr + (taOutDry - tr) * share;
    if (wa <= s.line->Ws(tsOut)) {  // dry throughout
        out.w = wa;
        out.h = AirEnthalpy(taOutDry, wa);
        out.q = s.mcell * (ha - out.h) * 1000;
        out.ts = tsOut;
        return out;
    }
    const double tsIn = tr + (ta - tr) * share;
    double fw = 1, t1 = ta, h1 = ha;
    if (wa < s.line->Ws(tsIn)) {
        // Partly wet: dry until the air has cooled to where the surface meets its dew point.
        const double td = DewPoint(wa, s.P);
        const double tStar = tr + (td - tr) / share;
        const double ntu = UA / Ca;
        const double fd = std::clamp(std::log((ta - tr) / (tStar - tr)) / ntu, 0.0, 1.0);
        fw = 1 - fd;
        t1 = std::min(tStar, ta);
        h1 = AirEnthalpy(t1, wa);
        if (fw < 1e-9) {
            out.w = wa;
            out.h = AirEnthalpy(taOutDry, wa);
            out.q = s.mcell * (ha - out.h) * 1000;
            out.ts = tsOut;
            return out;
        }
    }
    double dh = 0;
    out.w = wa;
    WetPart(s, fw, t1, wa, h1, tr, Rin, cr, tr + (t1 - tr) * share, slope, out, dh);
    out.wet = fw;
    out.q = s.mcell * (ha - out.h) * 1000;
    return out;
}

}  // namespace

// ---------------------------------------------------------------------------------------

DetailedEvaporator::DetailedEvaporator(const DetailedSettings& settings) {
    SetSettings(settings);
}

DetailedEvaporator::~DetailedEvaporator() = default;
DetailedEvaporator::DetailedEvaporator(DetailedEvaporator&&) noexcept = default;
DetailedEvaporator& DetailedEvaporator::operator=(DetailedEvaporator&&) noexcept = default;

void DetailedEvaporator::SetSettings(const DetailedSettings& settings) {
    CheckSettings(settings);
    settings_ = settings;
}

void DetailedEvaporator::Fail(std::uint8_t state, const std::string& message) {
    result_.CalcState = state;
    result_.Message = message;
}

void DetailedEvaporator::Prepare(const TFinAndTube& g, const TRefrigProperties& r,
                                  const DetailedConditions& c) {
    rows_ = std::max(1, static_cast<int>(std::lround(g.Rows())));
    high_ = g.TubesHigh();
    const double tubes = static_cast<double>(rows_) * high_;
    if (high_ < 1 || !(g.fLength() > 0) || !(g.ID() > 0) || !(g.OD() > g.ID()))
        throw InputError("the coil geometry has no tubes to rate");
    circuits_ = static_cast<int>(std::clamp(std::round(g.Circ()), 1.0, std::max(1.0, tubes)));
    if (layoutRows_ != rows_ || layoutHigh_ != high_ || layoutCircuits_ != circuits_) {
        layout_ = LayCircuits(rows_, high_, circuits_);
        layoutRows_ = rows_, layoutHigh_ = high_, layoutCircuits_ = circuits_;
    }
    segs_ = settings_.Segments;
    computed_ = layout_.Groups;
    rep_.assign(static_cast<size_t>(computed_), -1);
    weight_.assign(static_cast<size_t>(computed_), 0.0);
    for (int ci = 0; ci < circuits_; ++ci) {
        const size_t k = static_cast<size_t>(layout_.Group[static_cast<size_t>(ci)]);
        if (rep_[k] < 0) rep_[k] = ci;
        weight_[k] += 1;
    }
    if (!(c.AirMassflow > 0)) throw InputError("the air mass flow must be above 0");
    pa_ = c.AirOn.pa;
    if (!line_) line_ = std::make_unique<SatLine>();
    line_->Reset(pa_);

    // Work space.
    const size_t cells = static_cast<size_t>(rows_) * high_ * segs_;
    for (auto* v : {&airH_, &airW_}) v->resize(cells);
    size_t tubesComputed = 0;
    pathStart_.resize(static_cast<size_t>(computed_) + 1);
    for (int k = 0; k < computed_; ++k) {
        pathStart_[static_cast<size_t>(k)] = static_cast<int>(tubesComputed);
        tubesComputed += Path(k).size();
    }
    pathStart_[static_cast<size_t>(computed_)] = static_cast<int>(tubesComputed);
    // The air cells: a tube meets the air leaving the tube in front of it as the circuit
    // followed for the front tube's group left it.
    {
        std::vector<int>& placeCircuit = placeCircuit_;
        std::vector<int>& placeIndex = placeIndex_;
        placeCircuit.assign(static_cast<size_t>(rows_) * high_, 0);
        placeIndex.assign(static_cast<size_t>(rows_) * high_, 0);
        for (int ci = 0; ci < circuits_; ++ci) {
            const auto& path = layout_.Circuits[static_cast<size_t>(ci)];
            for (size_t i = 0; i < path.size(); ++i) {
                const size_t at = static_cast<size_t>(path[i].Row) * high_ + path[i].Position;
                placeCircuit[at] = ci;
                placeIndex[at] = static_cast<int>(i);
            }
        }
        ownBase_.resize(tubesComputed);
        frontBase_.resize(tubesComputed);
        for (int k = 0; k < computed_; ++k) {
            const auto& path = Path(k);
            for (size_t i = 0; i < path.size(); ++i) {
                const size_t t = static_cast<size_t>(pathStart_[static_cast<size_t>(k)]) + i;
                const TTubePosition& pos = path[i];
                ownBase_[t] = (pos.Row * high_ + pos.Position) * segs_;
                if (pos.Row == 0) {
                    frontBase_[t] = -1;
                    continue;
                }
                const size_t at = static_cast<size_t>(pos.Row - 1) * high_ + pos.Position;
                const int fk = layout_.Group[static_cast<size_t>(placeCircuit[at])];
                const TTubePosition& f =
                    Path(fk)[static_cast<size_t>(placeIndex[at])];
                frontBase_[t] = (f.Row * high_ + f.Position) * segs_;
            }
        }
    }
    const size_t segsComputed = tubesComputed * static_cast<size_t>(segs_);
    for (auto* v : {&flux_, &wet_, &q_, &ts_, &slope_}) v->assign(segsComputed, 0.0);
    std::fill(flux_.begin(), flux_.end(), kStartFlux);
    // The air cells of the circuits followed, the ones the acceleration moves.
    cells_.clear();
    for (int k = 0; k < computed_; ++k)
        for (const TTubePosition& pos : Path(k))
            for (int j = 0; j < segs_; ++j) cells_.push_back((pos.Row * high_ + pos.Position) * segs_ + j);
    const size_t state = 2 * cells_.size() + 3 * segsComputed + static_cast<size_t>(computed_) + 1;
    for (auto* v : {&ax_, &ag_, &af_, &pf_, &pg_}) v->assign(state, 0.0);
    for (int j = 0; j < kAndersonDepth; ++j) {
        dF_[j].assign(state, 0.0);
        dG_[j].assign(state, 0.0);
    }
    for (auto* v : {&tubeH_, &tubeP_, &tubeT_, &tubeX_}) v->assign(tubesComputed, 0.0);
    m_.assign(static_cast<size_t>(computed_), 0.0);
    dp_.assign(static_cast<size_t>(computed_), 0.0);
    hOut_.assign(static_cast<size_t>(computed_), 0.0);

    // Air side: the plain-fin correlation at the entering air.
    const MoistAirState& on = c.AirOn;
    const double Dc = g.CollarDiameter();
    PlainFinGeometry pf{Dc, g.Sy(), g.Sx(), g.FinPitch(), g.HydraulicDiameter(), rows_};
    const double Gmax = c.AirMassflow * (1 + on.wa) / g.FreeFlowArea();
    const double ReDc = Gmax * Dc / on.mu;
    staggered_ = g.ModelRecord().tp == 0;
    ColburnAndFriction jf = WangChiChangPlainFin(pf, ReDc);
    airFriction_ = jf.f;  // the core friction of the air pressure drop (Finish)
    gMax_ = Gmax;
    if (!staggered_) jf.j *= InlineToStaggeredRatio(ReDc, g.Sy() / g.Sx(), rows_);
    const double cp = on.cp * 1000, k = on.k * 1000;
    const double Pr = on.mu * cp / k;
    const double ho = jf.j * Gmax * cp / std::pow(Pr, 2.0 / 3) * c.hoFactor;  // W/(m2 K)
    const double kf = g.GetAirSideGeometry().FinConductivity * 1000;
    const double ratio = SchmidtRadiusRatio(Dc, g.Sy(), g.Sx(), staggered_);
    const double etaF = FinEfficiencyOfMrPhi(SchmidtMrPhi(ho, kf, g.tf(), Dc, ratio));
    finShare_ = g.FinArea() / g.OutsideArea();
    const double etaO = 1 - finShare_ * (1 - etaF);
    const double AoSeg = g.OutsideArea() / g.TubeCount() / segs_;
    hoAoBare_ = ho * AoSeg;
    hoAo_ = hoAoBare_ * etaO;
    mrphiDry_ = SchmidtMrPhi(ho, kf, g.tf(), Dc, ratio);
    mcell_ = c.AirMassflow / (static_cast<double>(high_) * segs_);
    result_.ho = ho * 0.001;
    result_.FinEfficiency = etaF;

    // Core friction and the entrance/exit terms need the leaving density: in Finish.
    // Tube side.
    D_ = g.ID();
    Aflow_ = kPi * D_ * D_ / 4;
    Lseg_ = g.fLength() / segs_;
    Ai_ = kPi * D_ * Lseg_ * g.ModelRecord().ft;
    const double kt = g.GetAirSideGeometry().TubeConductivity * 1000;
    Rwall_ = std::log(g.OD() / D_) / (2 * kPi * kt * Lseg_);
    Sx_ = g.Sx();
    Sy_ = g.Sy();

    hin_ = r.LiquidEnthalpy(c.tc - c.sc);
    hTarget_ = r.VapourEnthalpy(c.te, c.te + c.sh);
    pOut_ = r.SatPressure(c.te);
    pIn_ = pOut_;

    // Air field: every cell starts with the entering air, then the estimate below.
    std::fill(airH_.begin(), airH_.end(), on.ha);
    std::fill(airW_.begin(), airW_.end(), on.wa);
}

void DetailedEvaporator::EstimateField(const DetailedConditions& c) {
    // The air marched through the rows in its own order over refrigerant boiling at the
    // evaporating temperature with a typical coefficient: the start of the sweeps, which
    // then meet air near the one they settle to.
    const SegmentSide side{line_.get(), pa_, mcell_, hoAo_, hoAoBare_, finShare_, mrphiDry_};
    const MoistAirState& on = c.AirOn;
    const double Rin = 1 / (kStartCoefficient * c.hiFactor * Ai_) + Rwall_;
    for (int row = 0; row < rows_; ++row)
        for (int ci = 0; ci < computed_; ++ci) {
            const auto& path = Path(ci);
            for (size_t ti = 0; ti < path.size(); ++ti) {
                const TTubePosition& pos = path[ti];
                if (pos.Row != row) continue;
                const size_t t = static_cast<size_t>(pathStart_[static_cast<size_t>(ci)]) + ti;
                const int base = ownBase_[t];
                const int front = frontBase_[t];
                const bool forward = (ti % 2) == 0;
                size_t seg = (static_cast<size_t>(pathStart_[static_cast<size_t>(ci)]) + ti) * segs_;
                for (int sj = 0; sj < segs_; ++sj, ++seg) {
                    const int s = forward ? sj : segs_ - 1 - sj;
                    const double hai = front >= 0 ? airH_[static_cast<size_t>(front + s)] : on.ha;
                    const double wai = front >= 0 ? airW_[static_cast<size_t>(front + s)] : on.wa;
                    const double tai = front >= 0 ? AirTemperature(hai, wai, on.db) : on.db;
                    const SegmentAir a = Segment(side, tai, wai, hai, c.te, Rin, 0, slope_[seg]);
                    airH_[static_cast<size_t>(base + s)] = a.h;
                    airW_[static_cast<size_t>(base + s)] = a.w;
                    q_[seg] = a.q;
                    flux_[seg] = std::max(a.q / Ai_, 1.0);
                }
            }
        }
}

void DetailedEvaporator::Sweep(const TRefrigProperties& r, const DetailedConditions& c) {
    const bool follows = settings_.Saturation == TSaturation::Follows;
    collapsed_ = false;
    const bool shah = settings_.Boiling == TBoiling::Shah;
    const bool msh = settings_.Friction == TFriction::MullerSteinhagenHeck;
    const SegmentSide side{line_.get(), pa_, mcell_, hoAo_, hoAoBare_, finShare_, mrphiDry_};
    const MoistAirState& on = c.AirOn;
    const SatState fixedSat = follows ? SatState{} : Saturated(r, c.te);
    charge_ = 0;
    hiArea_ = 0;
    area_ = 0;
    const double Vseg = Aflow_ * Lseg_;

    for (int ci = 0; ci < computed_; ++ci) {
        const auto& path = Path(ci);
        const double m = m_[static_cast<size_t>(ci)];
        const double w = weight_[static_cast<size_t>(ci)];
        const double G = m / Aflow_;
        double h = hin_, p = pIn_;
        double tv = c.te;  // last vapour temperature (Newton start)
        SatState sat = follows ? Saturated(r, r.SatTemperature(p)) : fixedSat;
        if (ci == 0) {
            inletT_ = sat.T;
            inletX_ = (h - sat.hl) / sat.p.hfg;
        }
        auto quality = [&](const SatState& s, double hh) { return (hh - s.hl) / s.p.hfg; };
        double M = MomentumFlux(G, std::clamp(quality(sat, h), 0.0, 1.0), sat.p.rhoL, sat.p.rhoV);
        size_t seg = static_cast<size_t>(pathStart_[static_cast<size_t>(ci)]) * segs_;
        for (size_t ti = 0; ti < path.size(); ++ti) {
            const TTubePosition& pos = path[ti];
            if (ti > 0) {
                // The return bend from the tube before.
                const TTubePosition& prev = path[ti - 1];
                const double dy = (pos.Position - prev.Position) * Sy_ +
                                  (staggered_ ? ((pos.Row & 1) - (prev.Row & 1)) * Sy_ / 2 : 0);
                const double dx = (pos.Row - prev.Row) * Sx_;
                const double Rb = std::max(std::hypot(dx, dy) / 2, D_);
                const double x = quality(sat, h);
                const double rhoV = x < 1 ? sat.p.rhoV : 1 / r.VapourVolume(p, tv);
                if (settings_.Bends) {
                    TwoPhaseProps bp = sat.p;
                    bp.rhoV = rhoV;
                    p -= ReturnBendPressureDrop(G, std::min(x, 1.0), D_, Rb, bp) * c.FluidDPFactor;
                    if (p < kPressureFloor * pOut_) {
                        p = kPressureFloor * pOut_;
                        collapsed_ = true;
                    }
                }
                const double a = ZiviVoidFraction(std::clamp(x, 0.0, 1.0), sat.p.rhoL, rhoV);
                charge_ += w * Aflow_ * kPi * Rb * (a * rhoV + (1 - a) * sat.p.rhoL);
                if (follows) sat = Saturated(r, r.SatTemperature(p));
            }
            const size_t tIndex = static_cast<size_t>(pathStart_[static_cast<size_t>(ci)]) + ti;
            const int base = ownBase_[tIndex];
            const int front = frontBase_[tIndex];
            const bool forward = (ti % 2) == 0;
            for (int sj = 0; sj < segs_; ++sj, ++seg) {
                const int s = forward ? sj : segs_ - 1 - sj;
                const double hai = front >= 0 ? airH_[static_cast<size_t>(front + s)] : on.ha;
                const double wai = front >= 0 ? airW_[static_cast<size_t>(front + s)] : on.wa;
                const double tai = front >= 0 ? AirTemperature(hai, wai, on.db) : on.db;
                const double x = quality(sat, h);
                double tr, hi, cr = 0, rhoV = sat.p.rhoV, n = 0;
                if (x < 1) {
                    tr = sat.T;
                    // The coefficient at the segment's mean quality, from the heat the segment
                    // took in the last sweep.
                    const double xc = std::clamp(x + 0.5 * q_[seg] / (m * sat.p.hfg), 1e-4, 1.0);
                    auto boil = [&](double xx) {
                        return shah ? ShahBoiling(G, xx, flux_[seg], D_, sat.p, &n)
                                    : GungorWintertonBoiling(G, xx, flux_[seg], D_, sat.p, &n);
                    };
                    if (xc <= kDryOutQuality) {
                        hi = boil(xc);
                    } else {
                        const double hdo = boil(kDryOutQuality);
                        const double Re = G * D_ / sat.p.muV;
                        const double cpv = SatVapourSpecificHeat(r, sat.T);
                        const double hv =
                            GnielinskiNusselt(Re, cpv * sat.p.muV / sat.p.kV) * sat.p.kV / D_;
                        const double w = (xc - kDryOutQuality) / (1 - kDryOutQuality);
                        hi = hdo + w * (hv - hdo);
                        n *= (1 - w) * hdo / hi;
                    }
                } else {
                    double cpv = 0;
                    tr = VapourTemperature(r, sat.T, h, tv, cpv);
                    tv = tr;
                    const double mu = r.VapourViscosity(tr);
                    const double kv = VapourConductivity(r.Data(), tr);
                    hi = GnielinskiNusselt(G * D_ / mu, cpv * mu / kv) * kv / D_;
                    cr = m * cpv;
                    rhoV = 1 / r.VapourVolume(p, tr);
                }
                hi *= c.hiFactor;
                const double Rin = 1 / (hi * Ai_) + Rwall_;
                // Where the last of the liquid boils off inside the segment, the part beyond
                // holds vapour: the two parts meet their shares of the air side by side and
                // their air mixes. The boiling part's heat is proportional to its share (the
                // same surface and air per unit length), so the share that takes exactly the
                // liquid's heat follows from the segment boiling throughout.
                SegmentAir a = Segment(side, tai, wai, hai, tr, Rin, cr, slope_[seg]);
                if (x < 1 && a.q > 0 && h + a.q / m > sat.hv) {
                    const double boiling = std::clamp((1 - x) * m * sat.p.hfg / a.q, 0.0, 1.0);
                    const double cpv = SatVapourSpecificHeat(r, sat.T);
                    const double muV = sat.p.muV, kV = sat.p.kV;
                    const double hv =
                        GnielinskiNusselt(G * D_ / muV, cpv * muV / kV) * kV / D_ * c.hiFactor;
                    const double RinV = 1 / (hv * Ai_) + Rwall_;
                    SegmentAir b{}, v{};
                    if (boiling > 0)
                        b = Segment(side.Part(boiling), tai, wai, hai, tr, Rin / boiling, 0,
                                    slope_[seg]);
                    if (boiling < 1)
                        v = Segment(side.Part(1 - boiling), tai, wai, hai, tr,
                                    RinV / (1 - boiling), m * cpv, slope_[seg]);
                    else
                        v = b;
                    a.h = boiling * b.h + (1 - boiling) * v.h;
                    a.w = boiling * b.w + (1 - boiling) * v.w;
                    a.q = b.q + (boiling < 1 ? v.q : 0);
                    a.wet = boiling * b.wet + (1 - boiling) * v.wet;
                    a.ts = boiling > 0 ? std::min(b.ts, v.ts) : v.ts;
                }
                airH_[static_cast<size_t>(base + s)] = a.h;
                airW_[static_cast<size_t>(base + s)] = a.w;
                q_[seg] = a.q;
                wet_[seg] = a.wet;
                ts_[seg] = a.ts;
                // The heat flux of the next sweep's boiling coefficient: a Newton step on the
                // segment's fixed point flux -> coefficient -> flux, whose slope is the
                // coefficient's flux exponent times the film's share of the resistance.
                {
                    const double film = 1 / (hi * Ai_);
                    const double outside = (1 / hoAo_) * (a.wet > 0 ? 0.4 : 1.0);
                    const double slope = n * film / (film + Rwall_ + outside);
                    const double fNew = a.q / Ai_;
                    const double fOld = flux_[seg];
                    flux_[seg] = fNew > 0 && fOld > 0
                                     ? fOld * std::pow(fNew / fOld, 1 / (1 - slope))
                                     : std::max(fNew, 1.0);
                }
                hiArea_ += w * hi * Ai_;
                area_ += w * Ai_;
                const double hNew = h + a.q / m;
                // Pressure: friction at the mean quality, acceleration from the momentum flux.
                const double xNew = quality(sat, hNew);
                double dpf, Mnew, rhoMean;
                if (x < 1) {
                    const double xm = std::clamp(0.5 * (x + std::min(xNew, 1.0)), 0.0, 1.0);
                    dpf = (msh ? MullerSteinhagenHeckGradient(G, xm, D_, sat.p)
                               : LockhartMartinelliGradient(G, xm, D_, sat.p)) *
                          Lseg_;
                    Mnew = MomentumFlux(G, std::clamp(xNew, 0.0, 1.0), sat.p.rhoL, sat.p.rhoV);
                    const double av = ZiviVoidFraction(xm, sat.p.rhoL, sat.p.rhoV);
                    rhoMean = av * sat.p.rhoV + (1 - av) * sat.p.rhoL;
                } else {
                    const double mu = r.VapourViscosity(tr);
                    dpf = SmoothTubeDarcy(G * D_ / mu) * G * G / (2 * rhoV * D_) * Lseg_;
                    Mnew = G * G / rhoV;
                    rhoMean = rhoV;
                }
                p -= (dpf + (Mnew - M)) * c.FluidDPFactor;
                M = Mnew;
                charge_ += w * Vseg * rhoMean;
                h = hNew;
                if (p < kPressureFloor * pOut_) {
                    // A trial flow whose drop eats the pressure: held at the floor, and a
                    // failure if the flow found still needs it.
                    p = kPressureFloor * pOut_;
                    collapsed_ = true;
                }
                if (follows) sat = Saturated(r, r.SatTemperature(p));
            }
            const size_t t = static_cast<size_t>(pathStart_[static_cast<size_t>(ci)]) + ti;
            const double x = quality(sat, h);
            tubeH_[t] = h;
            tubeP_[t] = p;
            tubeX_[t] = std::min(x, 1.0);
            double cpv = 0;
            tubeT_[t] = x < 1 ? sat.T : VapourTemperature(r, sat.T, h, tv, cpv);
        }
        hOut_[static_cast<size_t>(ci)] = h;
        dp_[static_cast<size_t>(ci)] = pIn_ - p;
    }
}

const DetailedResult& DetailedEvaporator::Rate(const TFinAndTube& geometry,
                                                 const TRefrigProperties& refrigerant,
                                                 const DetailedConditions& c) {
    result_ = DetailedResult{};
    result_.CalcState = kDetailedIterating;
    const MoistAirState& on = c.AirOn;
    Prepare(geometry, refrigerant, c);

    // What cannot be reached at any flow.
    if (!(c.sh >= 0)) {
        Fail(kDetailedDataError, "the superheat must be 0 K or more");
        return result_;
    }
    if (on.db <= c.te + c.sh) {
        Fail(kDetailedDataError,
             Format("the superheat of %0.6g K cannot be reached: the entering air at %0.6g degC "
                    "cannot heat the refrigerant above %0.6g degC",
                    c.sh, on.db, c.te + c.sh));
        return result_;
    }
    const double hlOut = refrigerant.LiquidEnthalpy(c.te);
    if (!(hin_ > hlOut) || !(hin_ < refrigerant.SatVapourEnthalpy(c.te))) {
        Fail(kDetailedDataError, Format("the refrigerant from %0.6g degC liquid does not enter the coil "
                                 "boiling at %0.6g degC",
                                 c.tc - c.sc, c.te));
        return result_;
    }

    EstimateField(c);

    // Start: 40 % of the largest duty (the air leaving saturated at the evaporating
    // temperature), circuits fed by their tube counts.
    const double dhTarget = hTarget_ - hin_;
    const double qMax = c.AirMassflow * (on.ha - SatAirEnthalpy(c.te, on.pa)) * 1000;
    const double qStart = std::max(0.4 * qMax, 0.3 * c.AirMassflow * on.cp * 1000 * (on.db - c.te));
    const double mStart = qStart / dhTarget;
    mTotal_ = mStart;
    for (int k = 0; k < computed_; ++k)
        m_[static_cast<size_t>(k)] =
            mTotal_ * static_cast<double>(Path(k).size()) / (static_cast<double>(rows_) * high_);

    // The refrigerant flow (by the start flow, y): a root of the outlet enthalpy's departure
    // from the target, which falls as the flow rises. Where the outlet is far superheated the
    // departure levels off (the vapour leaves near the air's temperature), so a plain secant
    // can step far out: the search steps by at most a factor of 4 until the root is
    // bracketed, then keeps the bracket (the secant inside it, Illinois' false position where
    // the secant leaves it or stalls). Each value settles the sweeps at that flow: the air
    // field, the inlet pressure and the split between the circuits.
    constexpr double kLeast = 1e-3;  // the smallest flow tried, by the start flow
    sweeps_ = 0;
    unsettled_ = false;
    lastDeparture_ = 1;
    bool lastSettledFully = false;  // the last flow's sweeps settled to the full accuracy
    double lastFlow = 0;            // the last flow tried (by the start flow)
    auto departure = [&](double yy) {
        // The sweeps settle only as far as the flow's search needs: a thousandth of the last
        // departure, within the bounds of the final accuracy.
        settle_ = std::clamp(1e-3 * lastDeparture_, kSweepTolerance, 1e-6);
        const bool unsettledBefore = unsettled_;
        unsettled_ = false;
        const double f = Residual(yy * mStart, refrigerant, c);
        lastSettledFully = settle_ == kSweepTolerance && !unsettled_;
        lastFlow = yy;
        unsettled_ = unsettled_ || unsettledBefore;
        lastDeparture_ = std::fabs(f);
        return f;
    };
    bool found = false, tooSmall = false;
    double y = 1;
    try {
        double f = departure(y);
        double yPrev = y * (1 + 1e-3), fPrev = departure(yPrev);
        if (std::fabs(fPrev) < std::fabs(f)) std::swap(y, yPrev), std::swap(f, fPrev);
        double lo = 0, flo = 0, hi = 0, fhi = 0;  // flows with departures above and below 0
        bool haveLo = false, haveHi = false;
        int last = 0;  // the end of the bracket the last flow replaced: 1 lo, -1 hi
        auto note = [&](double yy, double ff) {
            if (ff > 0) {
                if (!haveLo || yy > lo) lo = yy, flo = ff, haveLo = true;
            } else if (!haveHi || yy < hi) {
                hi = yy, fhi = ff, haveHi = true;
            }
        };
        note(y, f);
        note(yPrev, fPrev);
        for (int count = 0; count < kMaxRootCount; ++count) {
            if (std::fabs(f) <= kRootTolerance) {
                found = true;
                break;
            }
            double next = f != fPrev ? y - f * (y - yPrev) / (f - fPrev) : 0;
            if (haveLo && haveHi) {
                if (!(next > std::min(lo, hi) && next < std::max(lo, hi))) {
                    next = (lo * fhi - hi * flo) / (fhi - flo);  // false position
                }
            } else {
                // Not yet bracketed: towards more flow while the outlet is too hot, less while
                // it is too cold, by at most a factor of 4.
                const double want = f > 0 ? 4 * y : 0.25 * y;
                if (!(next > 0) || (f > 0) != (next > y) || next > 4 * y || next < 0.25 * y)
                    next = want;
                if (next < kLeast) {
                    if (y <= kLeast) {
                        tooSmall = true;
                        break;
                    }
                    next = kLeast;
                }
            }
            yPrev = y, fPrev = f;
            y = next;
            f = departure(y);
            note(y, f);
            // Illinois: an end kept twice running has its departure halved, so that the false
            // position does not creep from one side.
            const int now = f > 0 ? 1 : -1;
            if (haveLo && haveHi && now == last) (now > 0 ? fhi : flo) *= 0.5;
            last = now;
            // A bracket closed to the last digits around a departure that still steps across
            // zero (a segment's regime switching at that very flow): the flow is found, at the
            // end nearer to the target, when the step is too small to matter.
            if (haveLo && haveHi && std::fabs(hi - lo) <= kBracketClosed * std::fabs(y)) {
                const double fLo = std::fabs(flo), fHi = std::fabs(fhi);
                if (std::min(fLo, fHi) <= kRootStepTolerance) {
                    if (std::fabs(f) > kRootTolerance) y = fLo < fHi ? lo : hi;
                    found = true;
                    break;
                }
            }
        }
        if (found && !(lastSettledFully && lastFlow == y)) {
            // Every result belongs to the flow found, settled to the full accuracy (the last
            // flow tried, unless its sweeps stopped short of it).
            settle_ = kSweepTolerance;
            unsettled_ = false;
            Residual(y * mStart, refrigerant, c);
        } else if (found) {
            unsettled_ = false;
        }
    } catch (const Error& e) {
        Fail(kDetailedDataError, std::string("the coil cannot be rated: ") + e.what());
        return result_;
    }
    result_.Passes = sweeps_;
    if (collapsed_) {
        Fail(kDetailedDataError,
             Format("the refrigerant pressure drop of the circuits is more than %0.0f %% of the "
                    "evaporating pressure: the coil needs more circuits",
                    (1 - kPressureFloor) * 100));
        return result_;
    }
    if (!found) {
        if (tooSmall)
            Fail(kDetailedDataError,
                 Format("the superheat of %0.6g K cannot be reached: the air cannot boil the "
                        "refrigerant flow even at the smallest flow",
                        c.sh));
        else
            Fail(kDetailedCountOut,
                 Format("the refrigerant flow for a superheat of %0.6g K was not found",
                        c.sh));
        return result_;
    }
    Finish(geometry, refrigerant, c);
    if (unsettled_)
        Fail(kDetailedCountOut, Format("the air and refrigerant did not settle in %d sweeps",
                                       kMaxSweeps));
    else
        result_.CalcState = kDetailedSolved;
    return result_;
}

// The state the sweeps iterate, scaled to like sizes: the air leaving every segment, the heat
// fluxes, wet slopes and heats of the segments and the inlet pressure.
void DetailedEvaporator::Pack(std::vector<double>& x, double p) const {
    size_t k = 0;
    for (int i : cells_) x[k++] = airH_[static_cast<size_t>(i)] * 0.1;
    for (int i : cells_) x[k++] = airW_[static_cast<size_t>(i)] * 1000;
    for (double v : flux_) x[k++] = v * 1e-4;
    for (double v : slope_) x[k++] = v;
    for (double v : q_) x[k++] = v * 0.03;
    const double share = mTotal_ / circuits_;
    for (double v : m_) x[k++] = v / share;
    x[k] = p / (0.01 * pOut_);
}

void DetailedEvaporator::Unpack(const std::vector<double>& x) {
    size_t k = 0;
    for (int i : cells_) airH_[static_cast<size_t>(i)] = x[k++] * 10;
    for (int i : cells_) airW_[static_cast<size_t>(i)] = std::max(x[k++] * 0.001, 0.0);
    for (double& v : flux_) v = std::max(x[k++] * 1e4, 1.0);
    for (double& v : slope_) {
        const double b = x[k++];
        v = b > 0 ? std::clamp(b, kMinSlope, kMaxSlope) : v;
    }
    for (double& v : q_) v = x[k++] / 0.03;
    // The circuits' flows, kept positive and summing to the flow being tried.
    const double share = mTotal_ / circuits_;
    double sum = 0;
    for (size_t i = 0; i < m_.size(); ++i) {
        m_[i] = std::max(x[k++], 0.05) * share;
        sum += weight_[i] * m_[i];
    }
    for (double& v : m_) v *= mTotal_ / sum;
    pIn_ = std::max(x[k] * 0.01 * pOut_, pOut_);
}

void DetailedEvaporator::Accelerate(double pImage, int pass) {
    const size_t n = ax_.size();
    Pack(ag_, pImage);  // the sweep's image of the state
    for (size_t i = 0; i < n; ++i) af_[i] = ag_[i] - ax_[i];
    auto dot = [n](const std::vector<double>& a, const std::vector<double>& b) {
        double s = 0;
        for (size_t i = 0; i < n; ++i) s += a[i] * b[i];
        return s;
    };
    const double norm = dot(af_, af_);
    if (pass == 0 || norm > 4 * lastNorm_) depth_ = 0;  // a residual that grew restarts
    if (pass > 0) {
        // The newest differences go first, the older ones move back.
        for (int j = kAndersonDepth - 1; j > 0; --j) {
            std::swap(dF_[j], dF_[j - 1]);
            std::swap(dG_[j], dG_[j - 1]);
        }
        for (size_t i = 0; i < n; ++i) {
            dF_[0][i] = af_[i] - pf_[i];
            dG_[0][i] = ag_[i] - pg_[i];
        }
        depth_ = std::min(depth_ + 1, kAndersonDepth);
    }
    pf_.swap(af_);  // pf_ now holds this sweep's residual
    pg_ = ag_;
    lastNorm_ = norm;
    std::vector<double>& next = ag_;
    // Least squares min |f - sum g_j dF_j| by the normal equations, solved by elimination
    // with partial pivoting; an ill-conditioned set is dropped to its newest difference.
    for (int d = depth_; d > 0; --d) {
        double A[kAndersonDepth][kAndersonDepth + 1] = {};
        for (int a = 0; a < d; ++a) {
            for (int b = 0; b < d; ++b) A[a][b] = dot(dF_[a], dF_[b]);
            A[a][d] = dot(dF_[a], pf_);
        }
        bool ok = true;
        for (int col = 0; col < d && ok; ++col) {
            int piv = col;
            for (int r = col + 1; r < d; ++r)
                if (std::fabs(A[r][col]) > std::fabs(A[piv][col])) piv = r;
            if (!(std::fabs(A[piv][col]) > 1e-12 * std::fabs(A[0][0]))) ok = false;
            if (!ok) break;
            for (int k = 0; k <= d; ++k) std::swap(A[col][k], A[piv][k]);
            for (int r = col + 1; r < d; ++r) {
                const double f = A[r][col] / A[col][col];
                for (int k = col; k <= d; ++k) A[r][k] -= f * A[col][k];
            }
        }
        if (!ok) continue;
        double g[kAndersonDepth] = {};
        for (int r = d - 1; r >= 0; --r) {
            double v = A[r][d];
            for (int k = r + 1; k < d; ++k) v -= A[r][k] * g[k];
            g[r] = v / A[r][r];
        }
        bool sane = true;
        for (int j = 0; j < d; ++j) sane = sane && std::isfinite(g[j]) && std::fabs(g[j]) < 50;
        if (!sane) continue;
        for (size_t i = 0; i < n; ++i) {
            double v = pg_[i];
            for (int j = 0; j < d; ++j) v -= g[j] * dG_[j][i];
            next[i] = v;
        }
        break;
    }
    Unpack(next);
}

double DetailedEvaporator::Residual(double m, const TRefrigProperties& r,
                                     const DetailedConditions& c) {
    // The flow shared out as the last split had it.
    double total = 0;
    for (size_t i = 0; i < m_.size(); ++i) total += weight_[i] * m_[i];
    const double scale = m / total;
    for (double& v : m_) v *= scale;
    mTotal_ = m;
    double hPrev = 0;
    // The sweeps are accelerated: the air meets the refrigerant in counter-cross flow, and
    // plain sweeps settle only geometrically.
    depth_ = 0;
    double cycleChange = 0, cycleSplit = 0;  // the largest changes of the last sweeps
    for (int pass = 0; pass < kMaxSweeps; ++pass) {
        Pack(ax_, pIn_);
        Sweep(r, c);
        ++sweeps_;
        double dpMean = 0, msum = 0, hMix = 0;
        for (int k = 0; k < computed_; ++k) {
            const double mk = weight_[static_cast<size_t>(k)] * m_[static_cast<size_t>(k)];
            dpMean += mk * dp_[static_cast<size_t>(k)];
            hMix += mk * hOut_[static_cast<size_t>(k)];
            msum += mk;
        }
        dpMean /= msum;
        hMix /= msum;
        double splitChange = 0;
        if (computed_ > 1) {
            double sum = 0;
            for (int k = 0; k < computed_; ++k) {
                const double d = dp_[static_cast<size_t>(k)];
                const double f = d > 0 && dpMean > 0 ? std::pow(dpMean / d, kSplitExponent) : 1.0;
                m_[static_cast<size_t>(k)] *= f;
                sum += weight_[static_cast<size_t>(k)] * m_[static_cast<size_t>(k)];
                splitChange = std::max(splitChange, std::fabs(f - 1));
            }
            for (double& v : m_) v *= m / sum;
        }
        // The inlet pressure's image: the outlet pressure and the circuits' drop, which falls
        // as the inlet pressure (and with it the saturation temperature) rises.
        const double gP = pOut_ + dpMean;
        const double pChange = std::fabs(gP - pIn_) / pOut_;
        const double d = hMix - hPrev;
        const double change = std::fabs(d) / (hTarget_ - hin_);
        hPrev = hMix;
        // Anderson's acceleration over the last two sweeps: the field, the heat fluxes, the wet
        // slopes and the inlet pressure (its plain image, which the acceleration settles with
        // the rest).
        Accelerate(gP, pass);
        if (pass > 0 && change < settle_ && pChange < settle_ && splitChange < settle_) {
            hMix_ = hMix;
            return (hMix - hTarget_) / (hTarget_ - hin_);
        }
        if (pass >= kMaxSweeps - kCycleSweeps) {
            cycleChange = std::max({cycleChange, change, pChange});
            cycleSplit = std::max(cycleSplit, splitChange);
        }
    }
    // Sweeps that circle in a small cycle (a segment's regime switching to and fro at this
    // very state) have settled as far as it matters when the outlet and the inlet pressure
    // stay within kCycleTolerance and the split within kCycleSplitTolerance.
    if (cycleChange < kCycleTolerance && cycleSplit < kCycleSplitTolerance) {
        hMix_ = hPrev;
        return (hPrev - hTarget_) / (hTarget_ - hin_);
    }
    unsettled_ = true;
    hMix_ = hPrev;
    return (hPrev - hTarget_) / (hTarget_ - hin_);
}

void DetailedEvaporator::Finish(const TFinAndTube& g, const TRefrigProperties& r,
                                 const DetailedConditions& c) {
    DetailedResult& R = result_;
    const MoistAirState& on = c.AirOn;

    // Mixed leaving air over the last row's cells of the circuits computed.
    // Sums of the departures from the entering air, so that air that nothing changed mixes
    // back exactly to the entering state.
    double hSum = 0, wSum = 0, cells = 0;
    for (int ci = 0; ci < computed_; ++ci) {
        const double w = weight_[static_cast<size_t>(ci)];
        for (const TTubePosition& pos : Path(ci)) {
            if (pos.Row != rows_ - 1) continue;
            const size_t base = static_cast<size_t>((pos.Row * high_ + pos.Position) * segs_);
            double hc = 0, wc = 0;
            for (int s = 0; s < segs_; ++s) {
                hc += airH_[base + s] - on.ha;
                wc += airW_[base + s] - on.wa;
            }
            hSum += w * hc;
            wSum += w * wc;
            cells += w * segs_;
        }
    }
    const double haOff = on.ha + hSum / cells, waOff = on.wa + wSum / cells;
    MoistAirState off = SetState(on.pa, haOff, waOff, kHaWa);
    if (off.db < off.wb) {
        off = SetState(on.pa, haOff, 1.0, kHaRh);
        off.wb = off.db;
    }
    off.ma = c.AirMassflow;
    R.AirOff = off;
    const double ma = c.AirMassflow;
    R.Qt = ma * (on.ha - haOff);
    R.Qs = ma * (AirEnthalpy(on.db, on.wa) - AirEnthalpy(off.db, on.wa));
    R.SHR = R.Qt != 0 ? R.Qs / R.Qt : 0;
    R.CondensateRate = ma * (on.wa - waOff);

    double Q = 0, mOut = 0, hMix = 0;
    for (int k = 0; k < computed_; ++k) {
        const double mk = weight_[static_cast<size_t>(k)] * m_[static_cast<size_t>(k)];
        Q += mk * (hOut_[static_cast<size_t>(k)] - hin_);
        hMix += mk * hOut_[static_cast<size_t>(k)];
        mOut += mk;
    }
    hMix /= mOut;
    R.RefrigerantDuty = Q * 0.001;
    R.mr = mOut;
    R.CircuitFlows.assign(static_cast<size_t>(circuits_), 0.0);
    for (int k = 0; k < circuits_; ++k)
        R.CircuitFlows[static_cast<size_t>(k)] =
            m_[static_cast<size_t>(layout_.Group[static_cast<size_t>(k)])];
    double cp = 0;
    R.OutletSuperheat = VapourTemperature(r, c.te, hMix, c.te + c.sh, cp) - c.te;
    double dpMean = 0;
    for (int k = 0; k < computed_; ++k)
        dpMean += weight_[static_cast<size_t>(k)] * m_[static_cast<size_t>(k)] *
                  dp_[static_cast<size_t>(k)];
    dpMean /= mOut;
    R.FluidPressureDrop = dpMean * 0.001;
    R.InletPressure = (pOut_ + dpMean) * 0.001;
    R.OutletPressure = pOut_ * 0.001;
    R.InletTemperature = inletT_;
    R.InletQuality = inletX_;
    R.Charge = charge_;
    R.hi = hiArea_ / area_ * 0.001;
    R.Vr = R.mr / (Aflow_ * circuits_) * r.LiquidVolume(c.te);

    // Apparatus dew point and bypass factor of the process line, as the standard method gives
    // them from its leaving state; a dry coil takes the entering dew point.
    if (R.CondensateRate > 0) {
        R.ADP = ApparatusDewPoint(on, off);
        if (!std::isfinite(R.ADP)) R.ADP = on.td;
    } else {
        R.ADP = on.td;
    }
    R.BypassFactor = BypassFactor(on, off, R.ADP);
    R.IceRate = R.ADP < 0 ? R.CondensateRate / kFrostDensity / g.OutsideArea() : 0.0;

    // Air pressure drop: the core friction of the plain-fin correlation with the entrance,
    // exit and acceleration terms (Kays & London).
    {
        const double Gmax = gMax_, f = airFriction_;
        const double s = g.FreeFlowRatio();
        const double r1 = on.ro, r2 = off.ro, rm = 2 / (1 / r1 + 1 / r2);
        R.AirDP = Gmax * Gmax / (2 * r1) *
                  ((1 + s * s) * (r1 / r2 - 1) + f * g.OutsideArea() / g.FreeFlowArea() * r1 / rm) *
                  c.AirDPFactor;
    }

    // Per-tube table, wet share and the coldest surface.
    R.Tubes.clear();
    R.Tubes.reserve(static_cast<size_t>(rows_) * high_);
    double wetArea = 0, minTs = 1e300;
    int below = 0, segments = 0;
    for (int ci = 0; ci < circuits_; ++ci) {
        const int src = layout_.Group[static_cast<size_t>(ci)];
        const auto& path = Path(src);
        // The frost count takes the circuits followed (of a coil whose circuits all rate
        // alike, one of them).
        const bool counted = layout_.Uniform ? ci == rep_[static_cast<size_t>(src)] : true;
        const auto& own = layout_.Circuits[static_cast<size_t>(ci)];
        for (size_t ti = 0; ti < path.size(); ++ti) {
            const TTubePosition& pos = path[ti];
            const size_t t = static_cast<size_t>(pathStart_[static_cast<size_t>(src)]) + ti;
            const size_t seg0 = t * segs_;
            DetailedTube tube;
            tube.Circuit = ci + 1;
            tube.Row = pos.Row + 1;
            tube.Tube = own[ti].Position + 1;
            tube.Pass = static_cast<int>(ti) + 1;
            const int base = ownBase_[t];
            const int front = frontBase_[t];
            double hin = 0, win = 0, hout = 0, wout = 0, q = 0, wet = 0;
            for (int s = 0; s < segs_; ++s) {
                hin += front >= 0 ? airH_[static_cast<size_t>(front + s)] : on.ha;
                win += front >= 0 ? airW_[static_cast<size_t>(front + s)] : on.wa;
                hout += airH_[static_cast<size_t>(base + s)];
                wout += airW_[static_cast<size_t>(base + s)];
                q += q_[seg0 + s];
                wet += wet_[seg0 + s];
                if (counted) {
                    minTs = std::min(minTs, ts_[seg0 + s]);
                    if (ts_[seg0 + s] < 0) ++below;
                    ++segments;
                }
            }
            hin /= segs_, win /= segs_, hout /= segs_, wout /= segs_;
            tube.AirInWa = win;
            tube.AirInDb = AirTemperature(hin, win, on.db);
            tube.AirOutWa = wout;
            tube.AirOutDb = AirTemperature(hout, wout, on.db);
            tube.WetFraction = wet / segs_;
            wetArea += wet / segs_;
            tube.Quality = tubeX_[t];
            tube.Temperature = tubeT_[t];
            tube.Pressure = tubeP_[t] * 0.001;
            tube.Duty = q * 0.001;
            R.Tubes.push_back(tube);
        }
    }
    R.WetFraction = wetArea / static_cast<double>(R.Tubes.size());
    R.MinSurfaceTemperature = minTs;
    if (below > 0)
        R.Warnings.push_back(Format("the surface falls below 0 degC in %d of %d segments: frost "
                                    "is not modelled",
                                    below, segments));
    // The boiling coefficients scale the coefficient of the liquid flowing alone, a turbulent
    // one: with that flow laminar they fall towards nothing and the rating with them.
    double gMin = 0;
    for (int k = 0; k < computed_; ++k) {
        const double G = m_[static_cast<size_t>(k)] / Aflow_;
        if (k == 0 || G < gMin) gMin = G;
    }
    const double reLiquid = gMin * D_ / r.LiquidViscosity(c.te);
    if (computed_ > 0 && reLiquid < kLaminarLiquid)
        R.Warnings.push_back(Format("the refrigerant's mass flux falls to %0.3g kg/(m2 s) in a "
                                    "circuit, where its liquid would flow laminar (Re %0.3g): the "
                                    "boiling correlations are outside their range and the detailed "
                                    "rating is uncertain; fewer circuits raise the mass flux",
                                    gMin, reLiquid));
}

}  // namespace ovrel::detailed
