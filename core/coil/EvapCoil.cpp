#include "core/coil/EvapCoil.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/coil/detailed/DetailedEvaporator.h"
#include "core/fluids/Fluid.h"
#include "core/fluids/RefrigLib.h"
#include "core/fluids/WaterSaturation.h"
#include "core/geometry/Serpentine.h"
#include "core/numerics/CheckedMath.h"

namespace ovrel {

using checked::Div;

namespace {
// Flood factor of a dry-expansion coil: the share of the refrigerant's latent heat taken up in
// the tubes (a flooded coil takes all of it).
constexpr double kDryExpansionFloodFactor = 0.78;
// Fouling resistance of the outside surface, m2.K/kW.
constexpr double kFoulingResistance = 0.0048;
// Heat flux every solve starts its iteration from, kW/m2: that of a new refrigerant, so that a
// solve of a new document and any later solve of the same inputs agree to the last bit.
constexpr double kStartFlux = 10;
// Half the temperature step over which the slope of the saturated-air enthalpy is taken
// about the evaporating temperature, K (the slope is the difference over twice this step).
constexpr double kSlopeHalfStep = 0.618;
// The duty change below which the iteration has settled, kW.
constexpr double kDutyTolerance = 1e-5;
}  // namespace

// ---------------------------------------------------------------------------------------
// Boiling coefficient

double BoilingCoefficient(const TubeSideGeometry& tube, TBoilingRefrig& fluid, double ref_ratio) {
    if (fluid.dh == 0) fluid.dh = 0.8 * fluid.hfg;
    const double G = Div(Div(fluid.Flux * tube.InsideAreaPerCircuit, fluid.dh,
                             "refrigeration effect is zero"),
                         tube.TubeFlowArea, "tube flow area is zero");
    const double Re = Div(G * tube.ID, fluid.mu, "refrigerant viscosity is zero");
    const double Kf = Div(1000 * fluid.dx * fluid.hfg, tube.CircuitLength, "circuit length is zero");
    const double x = Re * Re * Kf;
    double h;
    if (ref_ratio > 1)  // overfed
        h = 0.9 * (1 + 0.16 * (ref_ratio - 1)) * 0.0009 * checked::Sqrt(x, "boiling coefficient") *
            fluid.Ko;
    else
        h = 0.9 * 0.0082 * checked::Pow(x, 0.4, "boiling coefficient") * fluid.Ko;
    return Div(h, tube.ID, "tube inside diameter is zero");
}

// ---------------------------------------------------------------------------------------
// Surface temperature of a wet section

TCoilSurfaceTemp::TCoilSurfaceTemp() : root_(&TCoilSurfaceTemp::Residual, this) {}

double TCoilSurfaceTemp::Residual(void* context, double ts) {
    const auto* s = static_cast<const TCoilSurfaceTemp*>(context);
    return Div(s->ho_, s->air_.cp, "air specific heat is zero") * s->dAo_ *
               (s->air_.ha - SatAirEnthalpy(ts, s->air_.pa)) -
           s->Ui_ * s->dAi_ * (ts - s->tr_);
}

double TCoilSurfaceTemp::Solve(const MoistAirState& air, double ts0, double tr, double Ui,
                               double dAi, double dAo, double ho) {
    air_ = air;
    tr_ = tr;
    Ui_ = Ui;
    dAi_ = dAi;
    dAo_ = dAo;
    ho_ = ho;
    return root_.Solve(ts0);
}

// ---------------------------------------------------------------------------------------
// The evaporator

TEvapCoil::TEvapCoil(const std::string& maker, double superheat, const std::string& model,
                     std::uint8_t tube_code)
    : TRefrigCoil(maker, model, kDX, tube_code),
      own_state_(std::make_unique<TEvapRefrigState>()) {
    RefrigState = own_state_.get();
    TypeName = "Evaporator Coil";
    RefrigState->sh = superheat;
    DutyFactor = hoFactor = hiFactor = FluidDPFactor = AirDPFactor = 1;
    FluidDPLimit = 50;
    DutyPerAirflow = StartDutyPerAirflow = 15.5;
    DesignVf = DefaultDesignVf = 2.45;
    DesignAspect = DefaultDesignAspect = 1.4;
    DesignRows = DefaultDesignRows = 4;
    DesignFins = DefaultDesignFins = 10;
    DefaultAirOnText = "24.0/16.0";
    DesignFluidIn = 5.5;
    RefrigState->FPhase = 25;
    RefrigState->RefRatio = 1;
    Sections = 1;
    Flooded = false;
    InletQuality = 0.2;
}

TEvapCoil::TEvapCoil(const TEvapCoil& other)
    : TRefrigCoil(other),
      Sections(other.Sections),
      Flooded(other.Flooded),
      InletQuality(other.InletQuality),
      Method(other.Method),
      DetailedSettings(other.DetailedSettings),
      own_state_(std::make_unique<TEvapRefrigState>(*other.RefrigState)),
      passes_(other.passes_),
      detailedRated_(other.detailedRated_) {
    RefrigState = own_state_.get();
    // The engine is a work space and is not copied; its last rating is.
    // A copy's copy shares the result, which nothing changes.
    if (const detailed::DetailedResult* r = other.DetailedResult())
        copiedResult_ = other.detailed_ ? std::make_shared<const detailed::DetailedResult>(*r)
                                        : other.copiedResult_;
    Attach(nullptr, nullptr, nullptr);
}

void TEvapCoil::Attach(MoistAirState* air_on, MoistAirState* air_off, TBoilingRefrig* fluid) {
    AirOn = air_on;
    AirOff = air_off;
    Fluid = fluid;
    RefrigState->SetFluid(fluid);
}

void TEvapCoil::PrepareSizing(double) { SetSerpentine(SerpentineTable::HalfIndex()); }

namespace {

// (D[middle]/D[k])^4.75: how the pressure gradient of a given flow grows from the middle size
// to size k (turbulent flow), for the start of the search.
constexpr int kMiddleSize = static_cast<int>(kSuctionPipeSizes.size()) / 2;
const std::array<double, kSuctionPipeSizes.size()>& GradientScale() {
    static const std::array<double, kSuctionPipeSizes.size()> scale = [] {
        std::array<double, kSuctionPipeSizes.size()> s{};
        for (size_t k = 0; k < s.size(); ++k)
            s[k] = std::pow(kSuctionPipeSizes[kMiddleSize].ID / kSuctionPipeSizes[k].ID, 4.75);
        return s;
    }();
    return scale;
}

// How far the explicit factor may be trusted to decide a size: a gradient this far from the
// allowed one is on that side of it whatever the iterated factor says (the explicit factor
// is within 1 % of it).
constexpr double kClearlyWithin = 0.95, kClearlyBeyond = 1.05;

}  // namespace

int SuctionPipeSizeByScan(const TRefrigProperties& lib, double te, double sh, double m) {
    const double pe = lib.SatPressure(te);
    const double rho = 1 / lib.VapourVolume(pe, te + sh);
    const double mu = lib.VapourViscosity(te + sh);
    for (const TPipeSize& size : kSuctionPipeSizes) {
        const double D = size.ID / 1000;
        const double u = m / (rho * (std::numbers::pi * D * D / 4));
        int regime = 0;
        const double fr = PipeFrictionFactor(regime, false, rho * u * D / mu, D, kTubeRoughness, 0.013);
        const double dp = PipePressureGradient(D, u, fr, rho) * kSuctionLineLength;
        const double drop = pe > dp ? te - lib.SatTemperature(pe - dp) : -1.0;
        if (drop > 0 && drop <= kSuctionAllowedDrop) return static_cast<int>(size.OD);
    }
    return -1;
}

int SuctionPipeSize(const TRefrigProperties& lib, double te, double sh, double m) {
    const double pe = lib.SatPressure(te);  // Pa
    const double rho = Div(1.0, lib.VapourVolume(pe, te + sh), "suction vapour volume is zero");
    const double mu = lib.VapourViscosity(te + sh);
    constexpr int n = static_cast<int>(kSuctionPipeSizes.size());
    // The pressure drop of a size over the suction line, Pa, with the iterated friction factor
    // or an estimate of it; `exact` tells which (laminar and fully rough flow have factors
    // without iteration, which the estimate takes as they are).
    const auto line_drop = [&](int k, bool iterated, bool& exact) {
        const double D = kSuctionPipeSizes[static_cast<size_t>(k)].ID / 1000;
        const double u = Div(m, rho * (std::numbers::pi * D * D / 4), "suction vapour density");
        const double Re = Div(rho * u * D, mu, "suction vapour viscosity is zero");
        constexpr double f0 = 0.013;
        exact = iterated || !(Re >= 2300.0) || std::sqrt(f0) * Re * (kTubeRoughness / D) > 200.0;
        int regime = 0;
        const double fr = exact ? PipeFrictionFactor(regime, false, Re, D, kTubeRoughness, f0)
                                : ExplicitFrictionFactor(Re, kTubeRoughness / D);
        return PipePressureGradient(D, u, fr, rho) * kSuctionLineLength;
    };
    // The saturation temperature drop of a line drop; -1 when it takes the whole pressure.
    const auto temperature_drop = [&](double dp) {
        return pe > dp ? te - lib.SatTemperature(pe - dp) : -1.0;
    };
    const auto within_exactly = [&](double dp) {
        const double d = temperature_drop(dp);
        return d != -1.0 && d <= kSuctionAllowedDrop;
    };
    // The line drop that lowers the saturation temperature by the allowed drop.
    const double allowed = pe - lib.SatPressure(te - kSuctionAllowedDrop);
    const bool can_estimate = std::isfinite(allowed) && allowed > 0;
    // Whether size k is within the allowed drop: from the estimate when it is clearly on one
    // side, else from the iterated factor.
    const auto within = [&](int k) {
        bool exact = false;
        const double dp = line_drop(k, !can_estimate, exact);
        if (!exact) {
            if (dp <= kClearlyWithin * allowed) return true;
            if (dp >= kClearlyBeyond * allowed) return false;
            return within_exactly(line_drop(k, true, exact));
        }
        return within_exactly(dp);
    };
    // Sizes from the first one within the allowed drop on are all within it (the drop falls
    // with the size); the answer is that first size, unless its drop is none at all. The
    // search starts where the gradient of the middle size, scaled by the sizes, reaches the
    // allowed drop.
    int k = kMiddleSize;
    if (can_estimate) {
        bool exact = false;
        const double dp = line_drop(kMiddleSize, false, exact);
        if (std::isfinite(dp)) {
            k = 0;
            while (k < n - 1 && dp * GradientScale()[static_cast<size_t>(k)] > allowed) ++k;
        }
    }
    if (within(k)) {
        while (k > 0 && within(k - 1)) --k;
    } else {
        ++k;
        while (k < n && !within(k)) ++k;
    }
    if (k == n) return -1;
    bool exact = false;
    const double dp = line_drop(k, !can_estimate, exact);
    // A drop well above nothing is above 0 whichever factor gave it.
    const bool some_drop = exact ? temperature_drop(dp) > 0
                                 : (dp > 1e-6 * pe || temperature_drop(line_drop(k, true, exact)) > 0);
    return some_drop ? static_cast<int>(kSuctionPipeSizes[static_cast<size_t>(k)].OD) : -1;
}

int TEvapCoil::PipeConnection() {
    const TEvapRefrigState& s = State();
    const TBoilingRefrig& f = Refrig();
    if (Sections == 0) {
        const TRefrigProperties& lib = f.Properties();
        const double te = f.GetTemperature();
        (void)Div(1.0, lib.VapourVolume(lib.SatPressure(te), te + s.sh), "suction vapour volume is zero");
        checked::Fail("number of sections is zero");
    }
    return SuctionPipeSize(f.Properties(), f.GetTemperature(), s.sh, f.m / Sections);
}

std::string_view CalcMethodName(CalcMethod method) {
    return method == CalcMethod::Detailed ? "Detailed" : "Standard";
}

bool ReadCalcMethod(std::string_view name, CalcMethod& method) {
    if (name == "Standard") {
        method = CalcMethod::Standard;
    } else if (name == "Detailed") {
        method = CalcMethod::Detailed;
    } else {
        return false;
    }
    return true;
}

TEvapCoil::~TEvapCoil() = default;

const detailed::DetailedResult* TEvapCoil::DetailedResult() const {
    if (!detailedRated_) return nullptr;
    return detailed_ ? &detailed_->Result() : copiedResult_.get();
}

double TEvapCoil::AirDP() const {
    if (const detailed::DetailedResult* r = DetailedResult(); r && r->CalcState != csDataError)
        return r->AirDP;
    return TRefrigCoil::AirDP();
}

double TEvapCoil::FluidPressureDrop() {
    if (const detailed::DetailedResult* r = DetailedResult()) {
        State().Vr = r->Vr;
        return r->FluidPressureDrop;
    }
    return TRefrigCoil::FluidPressureDrop();
}

detailed::DetailedConditions TEvapCoil::DetailedCase() const {
    const TEvapRefrigState& rs = *RefrigState;
    detailed::DetailedConditions c;
    c.AirOn = On();
    c.AirMassflow = AirMassflow;
    c.te = rs.GetTe();
    c.sh = rs.sh;
    c.tc = rs.tc;
    c.sc = rs.sc;
    c.hoFactor = hoFactor;
    c.hiFactor = hiFactor;
    c.AirDPFactor = AirDPFactor;
    c.FluidDPFactor = FluidDPFactor;
    return c;
}

std::uint8_t TEvapCoil::SolveDetailed() {
    MoistAirState& on = On();
    MoistAirState& off = Off();
    TEvapRefrigState& rs = State();
    TBoilingRefrig& f = Refrig();
    const TRefrigProperties& lib = f.Properties();
    detailedRated_ = false;

    const double te = rs.GetTe();
    SetEvapTemp(te);  // the fluid's properties
    f.dx = Flooded ? 1.0 : kDryExpansionFloodFactor;
    f.dh = (lib.VapourEnthalpy(te, te + rs.sh) - lib.LiquidEnthalpy(rs.tc - rs.sc)) * 0.001;
    FoulingResistance = 0;
    Cr = 0;

    DetailedInputs inputs{Geometry.ModelRecord(), DetailedCase(), DetailedSettings,
                          lib.SharedData()};
    if (!detailed_ || detailedInputs_ != inputs) {
        detailedInputs_.reset();
        if (!detailed_) detailed_ = std::make_unique<detailed::DetailedEvaporator>(DetailedSettings);
        else detailed_->SetSettings(DetailedSettings);
        detailed_->Rate(Geometry, lib, inputs.Case);
        detailedInputs_ = std::move(inputs);
    }
    const detailed::DetailedResult& r = detailed_->Result();
    detailedRated_ = true;
    passes_ = r.Passes;
    CalcState = r.CalcState;

    const double ma = AirMassflow;
    const double C = AirCapacity;
    const bool wet = on.td - te > 1;
    Qmax = wet ? (on.ha - SatAirEnthalpy(te, on.pa)) * ma : (on.db - te) * C;
    if (r.CalcState == csDataError) {
        // Nothing rated: no duty, the air leaves as it entered.
        Qt = Qs = 0;
        e = Ntu = Uo = 0;
        f.m = 0;
        rs.Vr = 0;
        off = on;
        off.ma = ma;
        ADP = on.td;
        BypassFactor = 1;
        return CalcState;
    }
    Qt = r.Qt;
    Qs = r.Qs;
    off = r.AirOff;
    off.ma = ma;
    ADP = r.ADP;
    BypassFactor = r.BypassFactor;
    f.m = r.mr;
    f.Flux = Div(Qt, Ai, "inside area is zero");
    rs.Vr = r.Vr;
    ho = r.ho;
    hi = r.hi;
    Ui = Div(hi * TubeConductivity, TubeConductivity + hi * WallThickness, "tube wall conductance");
    AirNtu = BypassFactor > 0 ? -std::log(BypassFactor) : 0;
    // The duty as the effectiveness of a lumped exchanger on the largest duty: the transfer
    // units and the overall coefficient that give it.
    e = Qmax > 0 ? Qt / Qmax : 0;
    Ntu = e > 0 && e < 1 ? -std::log1p(-e) : 0;
    const double capacity = wet ? ma * (SatAirEnthalpy(te + kSlopeHalfStep, on.pa) -
                                        SatAirEnthalpy(te - kSlopeHalfStep, on.pa)) /
                                      (2 * kSlopeHalfStep)
                                : C;
    Uo = Ao > 0 ? Ntu * capacity / Ao : 0;
    ResistanceRatio = Ui > 0 && Ai > 0 ? ho * Ao / (Ui * Ai) : 0;
    if (CalcState == csNone)
        DutyPerAirflow = std::clamp(Div(Qt, InletAirflow, "airflow is zero"), 5.0, 20.0);
    checked::Finite(Qt, "total duty");
    checked::Finite(Qs, "sensible duty");
    checked::Finite(off.db + off.wb + off.ha + off.wa, "leaving air state");
    return CalcState;
}

double TEvapCoil::QuickDuty() {
    const CalcMethod method = Method;
    Method = CalcMethod::Standard;
    std::uint8_t state = csDataError;
    try {
        state = Solve();
    } catch (...) {
        Method = method;
        throw;
    }
    Method = method;
    if (state != csNone) throw DataError("the standard method cannot rate the coil");
    return Qt;
}

std::uint8_t TEvapCoil::Solve() {
    if (Method == CalcMethod::Detailed) return SolveDetailed();
    detailedRated_ = false;
    MoistAirState& on = On();
    MoistAirState& off = Off();
    TEvapRefrigState& rs = State();
    TBoilingRefrig& f = Refrig();
    const TRefrigProperties& lib = f.Properties();

    const double te = rs.GetTe();
    SetEvapTemp(te);  // the fluid's properties and the low-temperature factor
    f.dx = Flooded ? 1.0 : kDryExpansionFloodFactor;
    // The same start every time, whatever the last solve (or a data file) left: the result
    // depends only on the inputs.
    f.Flux = kStartFlux;
    ADP = kStartAdp;
    FoulingResistance = UseFouling ? kFoulingResistance : 0;
    // Refrigeration effect: liquid at the condensing temperature less the subcooling, vapour
    // leaving with the superheat.
    f.dh = (lib.VapourEnthalpy(te, te + rs.sh) - lib.LiquidEnthalpy(rs.tc - rs.sc)) * 0.001;

    const double ma = AirMassflow;
    const double C = AirCapacity;
    // The wet-air capacity: the air's mass flow times the slope of the saturated-air enthalpy
    // at the evaporating temperature.
    const double hs0 = SatAirEnthalpy(te, on.pa);
    const double b =
        (SatAirEnthalpy(te + kSlopeHalfStep, off.pa) - SatAirEnthalpy(te - kSlopeHalfStep, on.pa)) /
        (2 * kSlopeHalfStep);
    const double Cwet = ma * b;
    const bool wet = on.td - te > 1;

    // Iterate on the total duty: coefficients, transfer units and effectiveness from the duty
    // of the last pass, until the duty settles or the pass limit is reached.
    CalcState = csIterating;
    Qt = 0;
    int i = 0;
    while (CalcState == csIterating) {
        f.UpdateProperties();
        hi = BoilingCoefficient(TubeSide, f, rs.RefRatio) * hiFactor;
        const double kw = TubeConductivity, tw = WallThickness;
        Ui = Div(hi * kw, kw + hi * tw, "tube wall conductance");
        ho = AirSideCorrelation(AirSide, on, AirSideDiagnostics) * hoFactor * SurfaceFactor;
        ResistanceRatio = Div(ho * Ao, Ui * Ai, "inside conductance is zero");
        AirNtu = Div(ho * Ao, C, "air capacity is zero (no airflow)");
        Uo = Div(1.0,
                 Div(1.01, ho, "air-side coefficient is zero") +
                     Div(AreaRatio, Ui, "inside coefficient is zero") + FoulingResistance,
                 "overall coefficient");
        Ntu = Div(Uo * Ao, Cwet, "wet air capacity is zero");
        Qmax = wet ? (on.ha - hs0) * ma : (on.db - te) * C;
        BypassFactor = std::exp(-AirNtu);
        e = EffectivenessFunc(Ntu, 0) * DutyFactor * LowTempFactor;
        const double Qold = Qt;
        Qt = checked::Finite(e * Qmax, "total duty");
        f.m = std::fabs(Div(Qt, f.dh, "refrigeration effect is zero")) * rs.RefRatio;
        f.Flux = Div(rs.RefRatio * Qt, Ai, "inside area is zero");
        if (std::fabs(Qt - Qold) <= kDutyTolerance) CalcState = csNone;
        if (i > kMaxPassIndex) CalcState = csCountOut;
        ++i;
    }
    passes_ = i;

    // A settled duty is the sizing's next start estimate.
    if (CalcState == csNone)
        DutyPerAirflow = std::clamp(Div(Qt, InletAirflow, "airflow is zero"), 5.0, 20.0);
    rs.UpdateMassFlow(Qt);       // refrigerant mass flow
    FluidPressureDrop();         // refrigerant pressure drop and velocity
    if (te > ADP) ADP = te + 2;  // a dew point start above the refrigerant

    // The leaving air for the enthalpy change; the apparatus dew point is its start value.
    off = LeavingState(on, kCoilProcess, -Div(Qt, ma, "air mass flow is zero"), BypassFactor, ADP);
    off.ma = ma;
    if (off.db < off.wb) {
        // Past saturation (the process line could not be followed): the leaving air is taken
        // as saturated air of the same enthalpy, so its dry bulb comes up to its wet bulb and
        // no other field is left describing the supersaturated point.
        off = SetState(off.pa, off.ha, 1.0, kHaRh);
        off.wb = off.db;  // saturated: exactly, not to the wet-bulb iteration's last digit
        off.ma = ma;
    }

    if (ADP > on.td) {  // dry coil: sensible cooling at the entering moisture content
        if ((on.db - on.td) * C < Qt) Qt = 0.95 * C * (on.db - on.td);
        off.db = on.db - Div(Qt, C, "air capacity is zero");
        off.wa = on.wa;
        off = AirState(off, kDbWa);
        off.ma = ma;
        ADP = on.td;
        BypassFactor = ovrel::BypassFactor(on, off, ADP);
    }
    Qs = (on.db - off.db) * C;  // sensible duty
    if (Qs - Qt > 0.01) {       // the sensible duty cannot exceed the total
        Qs = Qt;
        off.ha = on.ha - Qt / ma;
        off.wa = on.wa;
        off = AirState(off, kHaWa);
        off.ma = ma;
        ADP = on.td;
        BypassFactor = ovrel::BypassFactor(on, off, ADP);
    }
    checked::Finite(Qt, "total duty");
    checked::Finite(Qs, "sensible duty");
    checked::Finite(off.db + off.wb + off.ha + off.wa, "leaving air state");
    checked::Finite(ADP, "apparatus dew point");
    return CalcState;
}

// ---------------------------------------------------------------------------------------
// Section simulation: 100 sections marched from the refrigerant-inlet face (where the air
// leaves) against the air stream; the start air state is corrected until the march ends at
// the entering air.

void TEvapCoil::SimulateSections(double& total) {
    const MoistAirState& on = On();
    const MoistAirState& off = Off();
    const TEvapRefrigState& rs = State();
    const TBoilingRefrig& f = Refrig();
    const TRefrigProperties& lib = f.Properties();
    const double te = f.GetTemperature();

    ClearSectionTable();
    const double hfg0 = (lib.SatVapourEnthalpy(te) - lib.LiquidEnthalpy(te)) * 0.001;
    const double Hrem = (1 - InletQuality) * hfg0;
    const double mr = std::fabs(rs.RefRatio * f.m);
    const double dAo = Ao / kSectionColumns;
    const double dAi = Ai / kSectionColumns;
    const double ma = AirMassflow;
    TCoilSurfaceTemp surface;

    MoistAirState G = off;
    for (int pass = 0;; ++pass) {
        double tr = te;
        MoistAirState air = G;
        double Hacc = 0;
        total = 0;
        for (int j = 0; j < kSectionColumns; ++j) {
            const double kcp = Div(ho, air.cp, "air specific heat is zero");
            double ts = (ResistanceRatio * air.db + tr) / (1 + ResistanceRatio);
            double q, Ws = 0;
            const bool dry = ts > air.td;
            if (dry) {
                q = ho * dAo * (air.db - ts);
            } else {
                ts = surface.Solve(air, ts, tr, Ui, dAi, dAo, ho);
                const double hs = SatAirEnthalpy(ts, air.pa);
                Ws = SatMoistureContent(ts, air.pa);
                q = kcp * dAo * (air.ha - hs);
            }
            q = std::max(q, 0.0);
            total += q;
            bool took = true;
            if (Hacc < Hrem) {  // evaporating
                Hacc += Div(q, mr, "refrigerant mass flow is zero");
                tr = te;
            } else if (tr < on.db) {  // superheating
                const double cpv = (lib.VapourEnthalpy(te, tr + 0.1) - lib.VapourEnthalpy(te, tr)) *
                                   0.001 / 0.1;
                tr = std::min(tr + Div(q, mr * cpv, "vapour specific heat is zero"), on.db);
            } else {  // the refrigerant can take no more heat
                q = 0;
                took = false;
            }
            if (took) {
                if (!dry) air.wa += kcp * dAo * (air.wa - Ws) / ma;
                air.ha += Div(q, ma, "air mass flow is zero");
                air = AirState(air, kHaWa);
                air.ma = ma;
            }
            StoreSection(j, tr, air.db, ts, air.td);
        }
        const double dH = air.ha - on.ha;
        const double dW = air.wa - on.wa;
        G.ha -= 0.1 * dH;
        G.wa -= 0.1 * dW;
        G = AirState(G, kHaWa);
        G.ma = ma;
        if (std::fabs(dH) <= 0.001 || pass > 100) break;
    }
    checked::Finite(total, "section simulation total");
}

}  // namespace ovrel
