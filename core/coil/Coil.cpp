#include "core/coil/Coil.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <functional>
#include <limits>
#include <optional>
#include <vector>

#include "core/numerics/CheckedMath.h"
#include "core/fluids/Fluid.h"
#include "io/Format.h"

namespace ovrel {

using checked::Div;
using checked::Pow;

// ---------------------------------------------------------------------------------------
// Air-side heat transfer

double FinAirSideCoefficient(const AirSideGeometry& g, const MoistAirState& air,
                             TAirSideDiagnostics& d) {
    const double mu = air.mu, k = air.k, cp = air.cp;
    const double G = Div(air.ma, g.FreeFlowRatio * g.FaceArea, "air-side mass velocity (free-flow area)");
    const double Re = Div(G * g.HydraulicDiameter, mu, "air Reynolds number (viscosity)");
    const double Pr = Div(mu * cp, k, "air Prandtl number (conductivity)");
    const double r1 = Div(g.tf, g.FinHeight, "fin thickness ratio (fin height)");
    const double A = 0.159 * Pow(r1, 0.141, "fin correlation") *
                     Pow(Div(g.HydraulicDiameter, g.tf, "fin correlation (fin thickness)"), 0.065,
                         "fin correlation");
    const double B = -0.323 * Pow(r1, 0.049, "fin correlation") *
                     Pow(Div(g.FinGap, g.tf, "fin correlation (fin thickness)"), 0.077,
                         "fin correlation");
    const double j = A * Pow(Re, B, "air-side j factor (zero airflow)");
    double h = 0.85 * G * cp * j * Pow(Pr, -0.667, "air Prandtl number");
    const double Nu = Div(h * g.HydraulicDiameter, k, "air Nusselt number (conductivity)");
    d = {g.HydraulicDiameter, G, Re, Pr, Nu, j, h};
    if (g.tp == 1)
        h *= Div(TubeBankCoefficient(g, air, true), TubeBankCoefficient(g, air, false),
                 "in-line tube bank ratio");
    return h;
}

double TubeBankCoefficient(const AirSideGeometry& g, const MoistAirState& air,
                           bool inline_tubes) {
    const double Dc = g.CollarDiameter;
    const double G = Div(air.ma, g.FreeFlowRatio * g.FaceArea, "tube bank mass velocity");
    const double Re = Div(G * Dc, air.mu, "tube bank Reynolds number");
    const double Pr = Div(air.mu * air.cp, air.k, "tube bank Prandtl number");
    const double p = Div(g.Sy, g.Sx, "tube bank pitch ratio (row pitch)");
    const double n = g.Rows;
    double C, m, F = 1, R;
    if (!inline_tubes) {
        if (Re <= 1000) {
            C = 0.71, m = 0.5;
        } else if (Re > 200000) {
            C = 0.031, m = 0.8, F = Pow(p, 0.2, "tube bank pitch ratio");
        } else if (p > 2) {
            C = 0.4, m = 0.6;
        } else {
            C = 0.35, m = 0.6, F = Pow(p, 0.2, "tube bank pitch ratio");
        }
        const double n145 = Pow(n, 1.45, "tube bank rows");
        R = (n145 + 0.94) / (n145 + 2);
    } else {
        if (Re <= 1000)
            C = 0.52, m = 0.5;
        else if (Re > 200000)
            C = 0.033, m = 0.8;
        else
            C = 0.27, m = 0.63;
        const double n136 = Pow(n, 1.36, "tube bank rows");
        R = (n136 + 0.95) / (n136 + 1.8);
    }
    const double Nu = C * F * Pow(Re, m, "tube bank Reynolds number") *
                      Pow(Pr, 0.34, "tube bank Prandtl number") * R;
    return Div(Nu * air.k, Dc, "tube bank coefficient (collar diameter)");
}

// ---------------------------------------------------------------------------------------
// Construction and model

std::vector<std::string> RatingWarnings(const TCoil& coil, double fluid_dp, double air_dp) {
    std::vector<std::string> w;
    if (fluid_dp > coil.FluidDPLimit)
        w.push_back(Format("refrigerant pressure drop %0.1f kPa is above the limit of %0.6g kPa",
                           fluid_dp, coil.FluidDPLimit));
    if (air_dp > coil.MaxAirDP)
        w.push_back(Format("air pressure drop %0.0f Pa is above the limit of %0.6g Pa", air_dp,
                           coil.MaxAirDP));
    if (coil.AirFaceVelocity > kMaxFaceVelocity)
        w.push_back(Format("face velocity %0.2f m/s is above %0.6g m/s", coil.AirFaceVelocity,
                           kMaxFaceVelocity));
    return w;
}

TCoil::TCoil(const std::string& maker, const std::string& model, std::uint8_t coil_type,
             std::uint8_t tube_code)
    : TCustomHeatExchanger(model),
      Geometry(maker, model, coil_type, tube_code),
      ADP(kStartAdp) {
    TypeName = "Coil";
    ModelValid = Geometry.TakeError() == 0;
    SetModel(ModelValid ? model : std::string(kFallbackModel));
    AirSideCorrelation = FinAirSideCoefficient;
}

std::string TCoil::GetModel() const {
    Model = Geometry.Designation();
    return Model;
}

void TCoil::SetModel(const std::string& text) {
    Model = text;
    Geometry.SetDesignation(text);
    ModelValid = Geometry.TakeError() == 0;
    if (ModelValid) {
        UpdateWallData();
        UpdateGeometry();
    }
}

void TCoil::UpdateWallData() {
    const TubeSideGeometry t = Geometry.GetTubeSideGeometry();
    WallThickness = t.WallThickness;
    TubeConductivity = t.TubeConductivity;
}

void TCoil::PrepareSizing(double) {}

void TCoil::UpdateGeometry() {
    TubeSide = Geometry.GetTubeSideGeometry();
    Ao = Geometry.OutsideArea();
    Ai = Geometry.InsideArea();
    AreaRatio = Geometry.AreaRatio();
    AirSide = Geometry.GetAirSideGeometry();
    SurfaceFactor = AirSide.SurfaceEfficiency;
    Vi = Geometry.InternalVolume();
}

MoistAirState& TCoil::On() const {
    if (AirOn == nullptr) throw Error("the coil has no entering air attached");
    return *AirOn;
}

MoistAirState& TCoil::Off() const {
    if (AirOff == nullptr) throw Error("the coil has no leaving air attached");
    return *AirOff;
}

// ---------------------------------------------------------------------------------------
// Airflow and air states

double TCoil::FaceArea() const { return Geometry.FaceArea(); }

void TCoil::SetAirMassflow(double m) {
    MoistAirState& on = On();
    AirMassflow = m;
    on.ma = m;
    Off().ma = m;
    InletAirflow = Div(m, DryAirDensity(on),
                       "the entering air has no density (barometer or air state out of range)");
    AirFaceVelocity = Div(InletAirflow, FaceArea(), "face area is zero");
    AirCapacity = m * on.cp;
}

void TCoil::SetAirVolume(double v) { SetAirMassflow(v * DryAirDensity(On())); }

void TCoil::SetFaceVelocity(double v) {
    SetAirMassflow(v * FaceArea() * DryAirDensity(On()));
}

std::string TCoil::GetAirOffText() const { return AirText(Off(), "%0.1f"); }

void TCoil::SetAirOnText(const std::string& text) {
    MoistAirState& on = On();
    const double ma = on.ma;
    on = ReadAirText(text, on.pa);
    on.ma = ma;
    SetFaceVelocity(AirFaceVelocity);
}

void TCoil::SetBarometer(double kpa) {
    MoistAirState& on = On();
    MoistAirState& off = Off();
    const double ma_on = on.ma, ma_off = off.ma;
    on = SetState(kpa, on.db, on.wb, kDbWb);
    off = SetState(kpa, off.db, off.wb, kDbWb);
    on.ma = ma_on;
    off.ma = ma_off;
    SetFaceVelocity(AirFaceVelocity);
}

double TCoil::GetBarometer() const { return (On().pa + Off().pa) / 2; }

// Both keep the air mass flow of the entering air, which the air-side correlation reads.
void TCoil::SetDBon(double db) {
    MoistAirState& on = On();
    const double ma = on.ma;
    on = SetState(on.pa, db, on.wa, kDbWa);
    on.ma = ma;
}

void TCoil::SetWBon(double wb) {
    MoistAirState& on = On();
    const double ma = on.ma;
    on = SetState(on.pa, wb, on.rh, kWbRh);
    on.ma = ma;
}

double TCoil::GetDBon() const { return On().db; }
double TCoil::GetWBon() const { return On().wb; }
double TCoil::GetDBo() const { return Off().db; }
double TCoil::GetWBo() const { return Off().wb; }

// ---------------------------------------------------------------------------------------
// Geometry

double TCoil::GetRows() const { return Geometry.Rows(); }
void TCoil::SetRows(double rows) {
    Geometry.SetRows(rows);
    UpdateGeometry();
}
double TCoil::GetHeight() const { return Geometry.fHeight(); }
void TCoil::SetHeight(double m) {
    Geometry.SetHeight(m);
    UpdateGeometry();
}
void TCoil::SetLength(double m) {
    Geometry.SetLength(m);
    UpdateGeometry();
}
double TCoil::GetCircuits() const { return Geometry.Circ(); }
void TCoil::SetCircuits(double circuits) {
    Geometry.SetCircuits(circuits);
    TubeSide = Geometry.GetTubeSideGeometry();
    UpdateWallData();
}
double TCoil::GetFinsPerInch() const { return Geometry.fpi(); }
void TCoil::SetFinsPerInch(double fpi) {
    Geometry.SetFinsPerInch(fpi);
    UpdateGeometry();
}
void TCoil::SetFinMaterial(std::uint8_t index) {
    Geometry.SetFinMaterial(index);
    UpdateGeometry();
}
void TCoil::SetTubeMaterial(std::uint8_t index) {
    // The tube material changes no derived size; the record is taken whole.
    TModelRec rec = Geometry.ModelRecord();
    rec.Mt = index;
    Geometry.SetModelRecord(rec);
    UpdateWallData();
    UpdateGeometry();
}
int TCoil::GetTubesHigh() const { return Geometry.TubesHigh(); }
void TCoil::SetSerpentine(int index) {
    Geometry.SetSerpentine(index);
    TubeSide = Geometry.GetTubeSideGeometry();
    UpdateWallData();
}
void TCoil::ApplyMakerRecordText(const std::string& maker, const std::string& record_text) {
    Geometry.ApplyMakerRecordText(maker, record_text);
    UpdateGeometry();
}
void TCoil::SetModelRecord(const TModelRec& record) {
    Geometry.SetModelRecord(record);
    UpdateGeometry();
}

// ---------------------------------------------------------------------------------------
// Air pressure drop and condensate

double TCoil::AirDP() const {
    const MoistAirState& on = On();
    const MoistAirState& off = Off();
    const double n = std::ceil(GetRows());
    if (AirFaceVelocity <= 0.001) return 5 * n;
    const double s = AirSide.FreeFlowRatio, Dh = AirSide.HydraulicDiameter;
    const double Kc = 0.503138 - 0.038765 * s - 0.299002 * s * s - 0.076219 * s * s * s;
    const double Ke = 1.006211 - 2.142254 * s + 1.105172 * s * s - 0.058724 * s * s * s;
    const double V = Div(AirFaceVelocity, s, "air pressure drop (free-flow ratio)");
    const double Re = Div(on.ro * V * Dh, on.mu, "air pressure drop (viscosity)");
    const double f = std::exp(-1.2 - 0.3 * checked::Ln(Re, "air pressure drop (Reynolds number)"));
    const double r1 = on.ro, r2 = off.ro, rm = (r1 + r2) / 2;
    const double r12 = Div(r1, r2, "air pressure drop (leaving air density)");
    const double dp = 0.5 * r1 * V * V *
                      ((Kc + 1 - s * s) + 2 * (r12 - 1) +
                       n * Div(Geometry.AreaPerRow(), s, "air pressure drop") * f *
                           Div(r1, rm, "air pressure drop (mean density)") -
                       (1 - s * s - Ke) * r12);
    double result = AirDPFactor * dp;
    // A wet coil: the entering dew point at least 1.6 K above the fluid inlet temperature.
    const double tfi = Fluid != nullptr ? Fluid->tfi : on.td;
    const double diff = on.td - tfi;
    if (diff >= 1.6) {
        const double x = diff * 1.8;
        const double u = std::exp((6.29 - x) / 25.2);
        const double w = std::max(1.0, (1.2 - u) * (0.10746 * GetFinsPerInch() - 0.03282) + 0.915677);
        result *= w;
    }
    return checked::Finite(result, "air pressure drop");
}

double TCoil::CondensateRate() {
    const double rate = (On().wa - Off().wa) * AirMassflow;
    IceRate = ADP < 0 ? Div(rate / kFrostDensity, Ao, "ice rate (outside area)") : 0.0;
    return rate;
}

void TCoil::StoreSection(int column, double v0, double v1, double v2, double v3) {
    if (SectionTable.size() != kSectionRows) ClearSectionTable();
    if (column < 0 || column >= kSectionColumns) throw Error("section column out of range");
    SectionTable[0][column] = v0;
    SectionTable[1][column] = v1;
    SectionTable[2][column] = v2;
    SectionTable[3][column] = v3;
}

// ---------------------------------------------------------------------------------------
// Sizing

namespace {

constexpr double kMinFaceArea = 0.00254;  // m2, floor of the face-area search

bool DutyTooSmall(double duty) { return !(duty >= 0.01); }

}  // namespace

void TCoil::ReapplyAirflow(double airflow) {
    if (airflow > 0)
        SetAirVolume(airflow);
    else
        SetFaceVelocity(DesignVf);
}

// The first step of the face-area, length and height searches: the airflow to keep, or the
// airflow the duty calls for at the coil's start estimate of duty per airflow (that field
// only); returns the face area at the design velocity.
double TCoil::StartSizing(double airflow, double duty) {
    if (airflow > 0)
        SetAirVolume(airflow);
    else
        InletAirflow = Div(duty, StartDutyPerAirflow, "duty per airflow is zero");
    return Div(InletAirflow, DesignVf, "design face velocity is zero");
}

// Heights go in steps of two tube pitches.
double TCoil::HeightStep() const {
    const double step = 2 * Geometry.Sy();
    if (!(step > 0)) checked::Fail("tube pitch is zero");
    return step;
}

// The frame of every sizing operation: a target below 0.01 kW ends it at once with a data
// error, and so does any failure during the search, which leaves its state in CalcState.
std::uint8_t TCoil::RunSizing(double duty, const std::function<void()>& search) {
    if (DutyTooSmall(duty)) {
        CalcState = csDataError;
        return CalcState;
    }
    try {
        search();
    } catch (const std::exception&) {
        CalcState = csDataError;
    }
    return CalcState;
}

void TCoil::ClampDutyPerAirflow() {
    DutyPerAirflow = std::clamp(Div(Qt, InletAirflow, "airflow is zero"), 10.0, 40.0);
}

std::uint8_t TCoil::SizeFaceArea(double airflow, double duty) {
    return SecantSize(airflow, duty, SecantMode::FaceArea);
}

std::uint8_t TCoil::SizeLength(double airflow, double duty) {
    return SecantSize(airflow, duty, SecantMode::Length);
}

// The height of face area A at the design aspect, in whole steps.
double TCoil::HeightForArea(double A, double step) const {
    return static_cast<double>(
               Trunc(checked::Sqrt(Div(A, DesignAspect, "design aspect is zero"), "face area") /
                         step +
                     1)) *
           step;
}

// A secant search on the face area A for Qt = Qd. Face-area mode sets the height in steps of
// two tube pitches from the design aspect ratio and the length from A; length mode keeps the
// height and sets the length (the iterate becomes the area actually set).
std::uint8_t TCoil::SecantSize(double airflow, double Qd, SecantMode mode) {
    if (HasQuickModel() && GuidedSecantSize(airflow, Qd, mode) == csNone) return csNone;
    return RunSizing(Qd, [&] {
        const double A0 = StartSizing(airflow, Qd);
        const double step = HeightStep();
        auto height_for = [&](double A) { return HeightForArea(A, step); };
        if (mode == SecantMode::FaceArea) SetHeight(height_for(A0));
        PrepareSizing(Qd);

        // Sets the size for area A, solves and returns the residual; A becomes the area set.
        auto evaluate = [&](double& A) {
            if (mode == SecantMode::FaceArea) {
                const double H = std::clamp(height_for(A), MinHeight, MaxHeight);
                const double L = std::clamp(Div(A, H, "height is zero"), MinLength, MaxLength);
                SetLength(L);
                SetHeight(H);
            } else {
                const double H = Geometry.fHeight();
                const double L = std::clamp(Div(A, H, "height is zero"), MinLength, MaxLength);
                SetLength(L);
                A = L * H;
            }
            UpdateGeometry();
            ReapplyAirflow(airflow);
            Solve();
            return Qd - Qt;
        };

        double x1 = A0;
        double F1 = evaluate(x1);
        double x2 = 0.98 * x1;
        double F2 = evaluate(x2);
        double dx = x1 - x2, dF = F1 - F2;
        std::uint8_t state;
        if (std::fabs(dx) < 1e-6)
            state = csNone;
        else if (std::fabs(dF) < 1e-9)
            state = csDataError;
        else
            state = csIterating;
        int n = 0;
        while (state == csIterating) {
            double x = x2 - 0.9 * F2 * Div(dx, dF, "sizing secant step");
            x = checked::Finite(std::max(x, kMinFaceArea), "sizing secant step");
            x1 = x2;
            F1 = F2;
            x2 = x;
            F2 = evaluate(x2);
            dx = x1 - x2;
            dF = F1 - F2;
            ++n;
            if (CalcState != csNone)
                state = csDataError;
            else if (std::fabs(F2) < 1e-4)
                state = csNone;
            else if (std::fabs(dx) < 1e-6)
                state = csNone;
            else if (std::fabs(dF) < 1e-9 && std::fabs(F2) > 1)
                state = csDataError;
            else if (n > 50)
                state = csCountOut;
        }
        if (state == csNone) ClampDutyPerAirflow();
        CalcState = state;
    });
}

namespace {

// The guided search ends when a rating is this close to the target duty (by the target).
constexpr double kGuidedDutyTolerance = 1e-4;
// Ratings of the guided search before it gives up, and heights it tries.
constexpr int kGuidedMaxRatings = 16;
constexpr int kGuidedMaxHeights = 4;
// Steps of a search on the quick model, and how close it aims (by the target duty).
constexpr int kQuickMaxSteps = 60;
constexpr double kQuickTolerance = 1e-7;

// A secant on f(x) = 0 from x0 and x1 > 0 (f(x0) given when known), each step kept within a
// factor of 2; returns the x of the smallest |f| met.
template <typename F>
double PositiveSecant(F&& f, double x0, double x1, double tolerance, int steps,
                      std::optional<double> f_x0 = std::nullopt) {
    double f0 = f_x0 ? *f_x0 : f(x0);
    double f1 = f(x1);
    double best = std::fabs(f0) < std::fabs(f1) ? x0 : x1;
    double fbest = std::min(std::fabs(f0), std::fabs(f1));
    for (int i = 0; i < steps && fbest > tolerance && f1 != f0; ++i) {
        const double x = std::clamp(x1 - f1 * (x1 - x0) / (f1 - f0), 0.5 * x1, 2 * x1);
        x0 = x1, f0 = f1;
        x1 = x, f1 = f(x1);
        if (std::fabs(f1) < fbest) best = x1, fbest = std::fabs(f1);
    }
    return best;
}

}  // namespace

// The face-area and length searches for a coil whose Solve is costly and which has a quick
// model beside it. The quick model, scaled by the ratio of the two at the last coil rated,
// says where the target is met; each rating corrects the ratio. At a fixed height the duty
// rises smoothly with the length, nearly as a power of it, so from the second rating at a
// height on, the length goes by a secant on the logarithms of the ratings themselves. In face-area mode the height follows the design
// aspect of the area found, in steps, as in the plain search; where the target falls between
// two heights (the duty steps over it), the coil of the height tried last that meets it
// exactly is kept, and so is the coil met at the height before when the next cannot be rated.
// A quick model that fails, or a search that ends without meeting the target, leaves the
// plain search to do it.
std::uint8_t TCoil::GuidedSecantSize(double airflow, double Qd, SecantMode mode) {
    return RunSizing(Qd, [&] {
        const double A0 = StartSizing(airflow, Qd);
        const double step = HeightStep();
        const bool faceMode = mode == SecantMode::FaceArea;
        auto height_for = [&](double A) {
            return std::clamp(HeightForArea(A, step), MinHeight, MaxHeight);
        };
        if (faceMode) SetHeight(height_for(A0));
        PrepareSizing(Qd);
        const double tolerance = kGuidedDutyTolerance * Qd;

        auto place = [&](double H, double L) {
            SetLength(std::clamp(L, MinLength, MaxLength));
            SetHeight(H);
            UpdateGeometry();
            ReapplyAirflow(airflow);
        };
        auto quick = [&](double H, double L) {
            place(H, L);
            return QuickDuty();
        };
        int ratings = 0;
        // Rates the coil as placed.
        auto rate = [&] {
            Solve();
            ++ratings;
            return Qt;
        };
        // Where the scaled quick model meets the target: at height H, or in face-area mode
        // from area A with the height following it (returns the area then).
        auto quick_length = [&](double ratio, double H, double L,
                                std::optional<double> qL = std::nullopt) {
            const auto f = [&](double l) { return ratio * quick(H, l) - Qd; };
            return PositiveSecant(f, L, 0.98 * L, kQuickTolerance * Qd, kQuickMaxSteps,
                                  qL ? std::optional<double>(ratio * *qL - Qd) : std::nullopt);
        };
        auto quick_area = [&](double ratio, double A) {
            return PositiveSecant(
                [&](double a) {
                    const double H = height_for(a);
                    return ratio * quick(H, a / H) - Qd;
                },
                A, 0.98 * A, kQuickTolerance * Qd, kQuickMaxSteps);
        };

        double H = faceMode ? height_for(A0) : Geometry.fHeight();
        double L = std::clamp(A0 / H, MinLength, MaxLength);
        double q = quick(H, L);
        double D = rate();
        if (CalcState != csNone) {
            CalcState = csDataError;
            return;
        }
        double ratio = Div(D, q, "quick duty is zero");
        std::uint8_t state = std::fabs(Qd - D) < tolerance ? csNone : csIterating;
        if (state != csNone && faceMode) {
            const double A = quick_area(ratio, H * L);
            H = height_for(A);
            L = A / H;
        } else if (state != csNone) {
            L = quick_length(ratio, H, L, q);
        }
        std::vector<double> heights{H};
        double lastL = 0, lastD = 0;  // the rating before, at this height (none: 0)
        double metH = 0, metL = 0;    // a coil that met the target at a height before
        while (state == csIterating) {
            q = quick(H, L);
            D = rate();
            if (CalcState != csNone) {
                // A coil that cannot be rated at the next height: the one that met the target
                // at the height before is the answer.
                state = csDataError;
                if (metH > 0) {
                    place(metH, metL);
                    rate();
                    if (CalcState == csNone && std::fabs(Qd - Qt) < tolerance) state = csNone;
                }
                break;
            }
            ratio = Div(D, q, "quick duty is zero");
            if (std::fabs(Qd - D) < tolerance) {
                // Met at this height; face-area mode checks that the area keeps it.
                const double Hn = faceMode ? height_for(H * L) : H;
                if (Hn == H ||
                    std::find(heights.begin(), heights.end(), Hn) != heights.end() ||
                    static_cast<int>(heights.size()) >= kGuidedMaxHeights) {
                    state = csNone;
                    break;
                }
                metH = H, metL = L;
                L = quick_length(ratio, Hn, H * L / Hn);
                H = Hn;
                heights.push_back(H);
                lastD = 0;
                continue;
            }
            if (ratings >= kGuidedMaxRatings) {
                state = csCountOut;
                break;
            }
            double next = 0;
            if (lastD > 0 && D > 0 && lastD != D && lastL != L)
                next = L * std::clamp(std::pow(Qd / D, std::log(L / lastL) / std::log(D / lastD)),
                                      0.5, 2.0);
            else
                next = quick_length(ratio, H, L, q);
            lastL = L, lastD = D;
            L = checked::Finite(next, "sizing length");
            // A length beyond its limits at this height: in face-area mode the quick model
            // picks the height again for the area.
            if (faceMode && (L < MinLength || L > MaxLength) &&
                static_cast<int>(heights.size()) < kGuidedMaxHeights) {
                const double A = quick_area(ratio, H * L);
                const double Hn = height_for(A);
                if (Hn != H) {
                    H = Hn;
                    L = A / H;
                    heights.push_back(H);
                    lastD = 0;
                }
            }
        }
        if (state == csNone) ClampDutyPerAirflow();
        CalcState = state;
    });
}

std::uint8_t TCoil::SizeHeight(double airflow, double Qd) {
    return RunSizing(Qd, [&] {
        const double A0 = StartSizing(airflow, Qd);
        const double step = HeightStep();
        SetHeight(Div(A0, Geometry.fLength(), "length is zero"));
        PrepareSizing(Qd);
        double H = static_cast<double>(Trunc(A0 / Geometry.fLength() / step + 1)) * step;
        auto evaluate = [&](double h) {
            SetHeight(h);
            UpdateGeometry();
            ReapplyAirflow(airflow);
            Solve();
        };
        evaluate(H);
        if (Qt >= Qd) {
            while (Qt > 1.01 * Qd && MinHeight + step < H) evaluate(H -= step);
            if (Qt < 0.98 * Qd) evaluate(H += step);
        } else {
            while (Qt < Qd && H < MaxHeight) evaluate(H += step);
        }
        if (CalcState == csNone) ClampDutyPerAirflow();
    });
}

namespace {

// Candidate sizes: rows and fins per inch; 0 leaves the value as it is.
constexpr double kRowsAndFins[][2] = {
    {4, 10},
    {3, 8}, {3, 10}, {3, 12}, {3, 14},
    {4, 8}, {4, 10}, {4, 12}, {4, 14},
    {5, 8}, {5, 10}, {5, 12}, {5, 14},
    {6, 8}, {6, 10}, {6, 12}, {6, 14},
};
constexpr double kRowsOnly[][2] = {{4, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}};
constexpr double kFinsOnly[][2] = {{0, 10}, {0, 8}, {0, 10}, {0, 12}};

}  // namespace

std::uint8_t TCoil::CandidateSearch(double airflow, double Qd, const double (*candidates)[2],
                                    int count) {
    return RunSizing(Qd, [&] {
        ReapplyAirflow(airflow);
        PrepareSizing(Qd);
        auto evaluate = [&](const double* c) {
            if (c[0] > 0) Geometry.SetRows(c[0]);
            if (c[1] > 0) Geometry.SetFinsPerInch(c[1]);
            UpdateGeometry();
            Solve();
        };
        int best = 0;
        double best_dev = std::numeric_limits<double>::infinity();
        for (int k = 0; k < count; ++k) {
            evaluate(candidates[k]);
            const double dev = std::fabs(Qt - Qd);
            if (dev < best_dev) {  // ties keep the earlier candidate
                best_dev = dev;
                best = k;
            }
        }
        evaluate(candidates[best]);
    });
}

std::uint8_t TCoil::SizeRowsAndFins(double airflow, double duty) {
    return CandidateSearch(airflow, duty, kRowsAndFins, std::size(kRowsAndFins));
}

std::uint8_t TCoil::SizeRows(double airflow, double duty) {
    return CandidateSearch(airflow, duty, kRowsOnly, std::size(kRowsOnly));
}

std::uint8_t TCoil::SizeFinSpacing(double airflow, double duty) {
    return CandidateSearch(airflow, duty, kFinsOnly, std::size(kFinsOnly));
}

}  // namespace ovrel
