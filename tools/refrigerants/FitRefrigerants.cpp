// ovrel-fit-refrigerants: derives the refrigerant database "RefLib8.rdf" from the reference
// tables (tests/data/refrigerants) by least squares in the library's correlation forms.
//
//   ovrel-fit-refrigerants --tables DIR --out FILE [--mix-dir DIR] [--report FILE]
//
// Every coefficient set is fitted where the evaporator uses it:
//   saturated and vapour side (dp, vh, sh, vv, sv): TMin .. min(20 C, TMax, TCrit - 20 K),
//     superheat 0..30 K; for blends the dew curve (the evaporator's superheat, suction pressure and
//     suction line are measured from the dew point of the leaving vapour);
//   liquid side (lh, lv, cl, ul, kl) and the saturated vapour viscosity uv (which the suction
//   line takes at the superheated temperature): TMin .. TMax, the liquid at temperature t (for blends
//     the bubble-point liquid at t: the liquid's properties hardly depend on its pressure,
//     and the liquid entering the valve is subcooled below its bubble point).
// TMin and TMax are the widest pair of a fixed candidate list for which every fit meets the
// accuracy targets. The run is deterministic: the same tables give the same file, byte for byte.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/numerics/Solvers.h"
#include "core/fluids/RefrigLib.h"
#include "io/Error.h"
#include "io/Format.h"
#include "tools/refrigerants/LeastSquares.h"
#include "tools/refrigerants/MixingRules.h"
#include "tools/refrigerants/RefTables.h"

namespace ovrel::fit {
namespace {

using Vec = std::vector<double>;

// ---------------------------------------------------------------------------------------
// The correlation forms of the library (t in degC).

double Horner(const Vec& c, double t) {
    double s = 0;
    for (size_t i = c.size(); i-- > 0;) s = s * t + c[i];
    return s;
}
double Poly2D(const Vec& a, double u, double v) { return ovrel::Poly2D(a.data(), u, v); }
double SatP(const Vec& dp, double t) { return std::exp(dp[0] + dp[1] / (t + dp[2])); }
double SatT(const Vec& dp, double p) { return dp[1] / (std::log(p) - dp[0]) - dp[2]; }
double VhC(const Vec& vh, double t) {
    return vh[0] + vh[1] * t + vh[2] * t * t + vh[3] * t * t * t;
}
double SatVapH(const Vec& vh, double t) { return VhC(vh, t) + vh[4]; }
double VapH(const Vec& vh, const Vec& sh, double tsat, double t) {
    return VhC(vh, tsat) * (1 + Poly2D(sh, t - tsat, tsat)) + vh[4];
}
double SatVV(const Vec& vv, double t) {
    return std::exp(vv[0] + vv[1] / (t + 273.15)) *
           (vv[2] + vv[3] * t + vv[4] * t * t + vv[5] * t * t * t);
}
double VapV(const Vec& dp, const Vec& vv, const Vec& sv, double p, double t) {
    double ts = SatT(dp, p);
    return (1 + Poly2D(sv, t - ts, ts)) * SatVV(vv, ts);
}

// Coefficients are written with 10 significant digits; the fits that build on an earlier
// set use it as the file will hold it.
constexpr const char* kNumberFormat = "%0.10g";
double Rounded(double x) { return *ParseDouble(Format(kNumberFormat, x)); }
Vec Rounded(Vec v) {
    for (double& x : v) x = Rounded(x);
    return v;
}

// ---------------------------------------------------------------------------------------
// The built-in R22 data set of the library (for the comparison in the report and for the
// sets that are kept, not used, where the tables have no data).

struct CoefficientSets {
    Vec dp, bp, lh, th, vh, sh, vv, sv, ic, sc, lv, cl, cv, ul, uv, kl, kv, si;
};

template <size_t N>
Vec ToVec(const std::array<double, N>& a) {
    return Vec(a.begin(), a.end());
}

CoefficientSets BuiltInR22() {
    const TRefrigData& d = TRefrigData::BuiltIn();  // the library's own set
    CoefficientSets c;
    c.dp = ToVec(d.dp);
    c.bp = ToVec(d.bp);
    c.lh = ToVec(d.lh);
    c.th = ToVec(d.th);
    c.vh = ToVec(d.vh);
    c.sh = ToVec(d.sh);
    c.vv = ToVec(d.vv);
    c.sv = ToVec(d.sv);
    c.ic = ToVec(d.ic);
    c.sc = ToVec(d.sc);
    c.lv = ToVec(d.lv);
    c.cl = ToVec(d.cl);
    c.cv = ToVec(d.cv);
    c.ul = ToVec(d.ul);
    c.uv = ToVec(d.uv);
    c.kl = ToVec(d.kl);
    c.kv = ToVec(d.kv);
    c.si = ToVec(d.si);
    return c;
}

// ---------------------------------------------------------------------------------------
// Accuracy targets (the largest error allowed anywhere in the fitted ranges).

enum Prop { kP, kHl, kHv, kHsh, kVv, kVsh, kVl, kCpl, kMul, kMuv, kKl, kPropCount };
const char* const kPropNames[kPropCount] = {"p %",    "hl kJ/kg", "hv kJ/kg", "h_sh kJ/kg",
                                            "vv %",   "v_sh %",   "vl %",     "cpl %",
                                            "mul %",  "muv %",    "kl %"};
const double kTargets[kPropCount] = {0.3, 0.5, 0.3, 0.5, 0.5, 0.5, 1.0, 2.0, 3.0, 3.0, 3.0};

using Errors = std::array<double, kPropCount>;

// ---------------------------------------------------------------------------------------
// Data of one fluid prepared for fitting: the saturation rows with transport values (from
// the tables, or estimated for the blends that have none) and the superheat rows.

struct Point {
    double t, p_bubble, p_dew, h_l, h_v, v_l, v_v, cp_l, cp_v, mu_l, mu_v, k_l, k_v;
};

struct FluidData {
    FluidInfo info;
    std::vector<Point> sat;
    std::vector<ShRow> sh;
    bool estimated_transport = false;
    double table_min = 0, table_max = 0;
};

struct Ranges {
    double tmin, tmax;
    double tcrit;
    // Saturated and vapour properties: up to 20 C, but not above TMax nor closer than 20 K
    // to the critical point (the superheated vapour near it does not follow the form).
    double VapourMax() const { return std::min({20.0, tmax, std::floor(tcrit - 20)}); }
};

const double kMaxSuperheat = 30.0;

struct FitResult {
    Ranges ranges{};
    CoefficientSets c;
    Errors errors{};
    bool meets = false;
    double worst_ratio = 0;  // largest error / target
};

template <class Pred>
std::vector<const Point*> Select(const FluidData& f, Pred pred) {
    std::vector<const Point*> out;
    for (const auto& p : f.sat)
        if (pred(p)) out.push_back(&p);
    return out;
}

Vec PowerRow(double t, int degree, double weight) {
    Vec row(degree + 1);
    double x = weight;
    for (int i = 0; i <= degree; ++i) {
        row[i] = x;
        x *= t;
    }
    return row;
}

// Each fit is least squares with Lawson's reweighting towards the smallest largest error.
constexpr int kLawsonPasses = 40;

// Polynomial of the given degree through (t, y): absolute or relative errors.
Vec FitPolynomial(const std::vector<std::pair<double, double>>& pts, int degree, bool relative) {
    LinearSystem sys;
    for (auto [t, y] : pts) {
        if (!std::isfinite(y)) continue;
        double w = relative ? 1.0 / y : 1.0;
        sys.Add(PowerRow(t, degree, w), relative ? 1.0 : y);
    }
    return SolveLawson(sys, kLawsonPasses, nullptr);
}

// ln p = a + b / (t + c): linear in a, b for each c; c by golden section on the largest
// relative error.
Vec FitAntoine(const std::vector<std::pair<double, double>>& pts) {
    auto solve = [&](double c, double* worst) {
        LinearSystem sys;
        for (auto [t, p] : pts) sys.Add({1.0, 1.0 / (t + c)}, std::log(p));
        return SolveLawson(sys, kLawsonPasses, worst);
    };
    double c = GoldenMinimum(
        [&](double c) {
            double worst;
            solve(c, &worst);
            return worst;
        },
        120.0, 600.0);
    Vec ab = solve(c, nullptr);
    return {ab[0], ab[1], c};
}

// v = exp(b0 + b1 / T) (1 + q1 t + q2 t^2 + q3 t^3), relative errors; b1 by golden section.
Vec FitSatVolume(const std::vector<std::pair<double, double>>& pts) {
    auto solve = [&](double b, double* worst) {
        LinearSystem sys;
        for (auto [t, v] : pts) sys.Add(PowerRow(t, 3, std::exp(b / (t + 273.15)) / v), 1.0);
        Vec q = SolveLawson(sys, kLawsonPasses, worst);
        return Vec{std::log(q[0]), b, 1.0, q[1] / q[0], q[2] / q[0], q[3] / q[0]};
    };
    double b = GoldenMinimum(
        [&](double b) {
            double worst;
            solve(b, &worst);
            return worst;
        },
        200.0, 6000.0);
    return solve(b, nullptr);
}

Vec Poly2DRow(double d, double y, double factor) {
    double u = factor * d;
    return {u, u * d, u * y, u * d * y, u * y * y, u * d * y * y};
}

std::vector<const ShRow*> SuperheatRows(const FluidData& f, const Ranges& r) {
    std::vector<const ShRow*> rows;
    for (const auto& s : f.sh)
        if (s.t_sat >= r.tmin - 1e-9 && s.t_sat <= r.VapourMax() + 1e-9 &&
            s.superheat <= kMaxSuperheat + 1e-9)
            rows.push_back(&s);
    return rows;
}

// The superheat factor of the enthalpy for a given split vh4 of the saturated vapour
// enthalpy polynomial P(t) = C(t) + vh4.
Vec FitEnthalpySuperheat(const std::vector<const ShRow*>& rows, const Vec& vh, double* worst) {
    LinearSystem sys;
    for (const ShRow* s : rows) {
        double d = s->t - s->t_sat;
        if (d == 0) continue;
        sys.Add(Poly2DRow(d, s->t_sat, VhC(vh, s->t_sat)), s->h - SatVapH(vh, s->t_sat));
    }
    return SolveLawson(sys, kLawsonPasses, worst);
}

FitResult FitFluid(const FluidData& f, const Ranges& r) {
    FitResult fit;
    fit.ranges = r;
    CoefficientSets& c = fit.c;
    c = BuiltInR22();  // the sets without data stay as they are
    auto in_vapour = [&](const Point& p) {
        return p.t >= r.tmin - 1e-9 && p.t <= r.VapourMax() + 1e-9;
    };
    auto in_liquid = [&](const Point& p) { return p.t >= r.tmin - 1e-9 && p.t <= r.tmax + 1e-9; };
    auto vap = Select(f, in_vapour);
    auto liq = Select(f, in_liquid);
    auto pairs = [](const std::vector<const Point*>& pts, double Point::*x, double Point::*y,
                    double scale) {
        std::vector<std::pair<double, double>> out;
        for (const Point* p : pts) out.push_back({p->*x, p->*y * scale});
        return out;
    };

    c.dp = Rounded(FitAntoine(pairs(vap, &Point::t, &Point::p_dew, 1)));
    c.bp = Rounded(FitAntoine(pairs(vap, &Point::t, &Point::p_bubble, 1)));
    c.lh = Rounded(FitPolynomial(pairs(liq, &Point::t, &Point::h_l, 1), 3, false));
    c.th = Rounded(FitPolynomial(pairs(liq, &Point::h_l, &Point::t, 1), 3, false));

    // Saturated vapour enthalpy, then its split into C(t) and vh4 for the superheat form.
    Vec total = Rounded(FitPolynomial(pairs(vap, &Point::t, &Point::h_v, 1), 3, false));
    auto sh_rows = SuperheatRows(f, r);
    double hv_min = 1e300;
    for (const Point* p : vap) hv_min = std::min(hv_min, p->h_v);
    auto split = [&](double vh4) {
        Vec vh = total;
        vh[0] = total[0] - vh4;
        vh.push_back(vh4);
        return vh;
    };
    double vh4 = Rounded(GoldenMinimum(
        [&](double x) {
            double worst;
            FitEnthalpySuperheat(sh_rows, split(x), &worst);
            return worst;
        },
        0.0, 0.9 * hv_min));
    c.vh = Rounded(split(vh4));
    c.sh = Rounded(FitEnthalpySuperheat(sh_rows, c.vh, nullptr));

    c.vv = Rounded(FitSatVolume(pairs(vap, &Point::t, &Point::v_v, 1)));
    {
        LinearSystem sys;
        for (const ShRow* s : sh_rows) {
            double ts = SatT(c.dp, s->p);
            double d = s->t - ts;
            double vs = SatVV(c.vv, ts);
            sys.Add(Poly2DRow(d, ts, vs / s->v), (s->v - vs) / s->v);
        }
        c.sv = Rounded(SolveLawson(sys, kLawsonPasses, nullptr));
    }

    c.lv = Rounded(FitPolynomial(pairs(liq, &Point::t, &Point::v_l, 1), 3, true));
    c.cl = Rounded(FitPolynomial(pairs(liq, &Point::t, &Point::cp_l, 1), 4, true));
    c.cv = Rounded(FitPolynomial(pairs(vap, &Point::t, &Point::cp_v, 1), 4, true));
    c.ul = Rounded(FitPolynomial(pairs(liq, &Point::t, &Point::mu_l, 1e6), 3, true));
    c.uv = Rounded(FitPolynomial(pairs(liq, &Point::t, &Point::mu_v, 1e6), 3, true));
    c.kl = Rounded(FitPolynomial(pairs(liq, &Point::t, &Point::k_l, 1e3), 3, true));
    if (!f.estimated_transport)
        c.kv = Rounded(FitPolynomial(pairs(vap, &Point::t, &Point::k_v, 1e3), 3, true));
    return fit;
}

// The largest errors of a coefficient set against the data, over the given ranges.
Errors ErrorsOf(const FluidData& f, const CoefficientSets& c, const Ranges& r) {
    Errors e{};
    auto upd = [&](Prop p, double v) {
        if (std::isfinite(v)) e[p] = std::max(e[p], std::fabs(v));
    };
    auto rel = [](double fit, double ref) { return (fit / ref - 1) * 100; };
    for (const auto& p : f.sat) {
        bool vap = p.t >= r.tmin - 1e-9 && p.t <= r.VapourMax() + 1e-9;
        bool liq = p.t >= r.tmin - 1e-9 && p.t <= r.tmax + 1e-9;
        if (vap) {
            upd(kP, rel(SatP(c.dp, p.t), p.p_dew));
            upd(kHv, (SatVapH(c.vh, p.t) - p.h_v) / 1000);
            upd(kVv, rel(SatVV(c.vv, p.t), p.v_v));
        }
        if (liq) {
            upd(kHl, (Horner(c.lh, p.t) - p.h_l) / 1000);
            upd(kVl, rel(Horner(c.lv, p.t), p.v_l));
            upd(kCpl, rel(Horner(c.cl, p.t), p.cp_l));
            upd(kMul, rel(Horner(c.ul, p.t) * 1e-6, p.mu_l));
            upd(kMuv, rel(Horner(c.uv, p.t) * 1e-6, p.mu_v));
            upd(kKl, rel(Horner(c.kl, p.t) * 1e-3, p.k_l));
        }
    }
    for (const ShRow* s : SuperheatRows(f, r)) {
        upd(kHsh, (VapH(c.vh, c.sh, s->t_sat, s->t) - s->h) / 1000);
        upd(kVsh, rel(VapV(c.dp, c.vv, c.sv, s->p, s->t), s->v));
    }
    return e;
}

void Judge(FitResult& fit) {
    fit.worst_ratio = 0;
    for (int p = 0; p < kPropCount; ++p)
        fit.worst_ratio = std::max(fit.worst_ratio, fit.errors[p] / kTargets[p]);
    fit.meets = fit.worst_ratio <= 1.0;
}

// Candidate ranges, widest first: TMin from -60 C upwards in 5 K steps (not below the
// tables, at most -40 C), TMax from the lower of 60 C and 10 K below the critical point
// down to the lower of 55 C and 15 K below it. The first pair whose fits all meet the
// targets is taken; when none does, the pair with the smallest worst error/target ratio.
FitResult ChooseAndFit(const FluidData& f) {
    const double tc = f.info.t_crit;
    const double tmax_hi = std::min(std::min(60.0, std::floor(tc - 10)), f.table_max);
    const double tmax_lo = std::min(std::ceil(std::min(55.0, tc - 15)), tmax_hi);
    FitResult best;
    bool have = false;
    for (double tmin = -60; tmin <= -40; tmin += 5) {
        if (tmin < f.table_min) continue;
        for (double tmax = tmax_hi; tmax >= tmax_lo; tmax -= 1) {
            FitResult fit = FitFluid(f, {tmin, tmax, tc});
            fit.errors = ErrorsOf(f, fit.c, fit.ranges);
            Judge(fit);
            if (fit.meets) return fit;
            if (!have || fit.worst_ratio < best.worst_ratio) {
                best = fit;
                have = true;
            }
        }
    }
    if (!have) throw Error("No fitting range for " + f.info.name);
    return best;
}

// ---------------------------------------------------------------------------------------
// Data preparation, including the transport estimates for blends without them.

struct MixCheck {
    std::string name;
    double max_err[3] = {0, 0, 0};   // mu_l, mu_v, k_l, %
    double mean_err[3] = {0, 0, 0};  // %
    int count = 0;
};

const SatRow* ComponentRow(const std::map<std::string, FluidTables>& all, const std::string& n,
                           double t) {
    auto it = all.find(n);
    if (it == all.end()) throw Error("No tables for the blend component " + n);
    return it->second.SatAt(t);
}

// Estimates (mu_l, mu_v, k_l) of a blend at t from its components; false when a component
// has no value there.
bool EstimateTransport(const FluidInfo& blend, const std::map<std::string, FluidTables>& all,
                       double t, double out[3]) {
    Vec mu_l, mu_v, k_l, m;
    for (const auto& comp : blend.components) {
        const SatRow* row = ComponentRow(all, comp, t);
        if (!row || !std::isfinite(row->mu_l) || !std::isfinite(row->mu_v) ||
            !std::isfinite(row->k_l))
            return false;
        mu_l.push_back(row->mu_l);
        mu_v.push_back(row->mu_v);
        k_l.push_back(row->k_l);
        m.push_back(all.at(comp).info.molar_mass);
    }
    Vec x = MoleFractions(blend.mass_fractions, m);
    out[0] = MixLiquidViscosity(x, mu_l);
    out[1] = MixVapourViscosity(x, mu_v, m);
    out[2] = MixLiquidConductivity(blend.mass_fractions, k_l);
    return true;
}

FluidData Prepare(const FluidTables& t, const std::map<std::string, FluidTables>& all) {
    FluidData f;
    f.info = t.info;
    f.sh = t.sh;
    f.table_min = t.sat.front().t;
    f.table_max = t.sat.back().t;
    bool no_transport = true;
    for (const auto& r : t.sat)
        if (std::isfinite(r.mu_l)) no_transport = false;
    f.estimated_transport = no_transport && t.info.IsBlend();
    if (no_transport && !t.info.IsBlend())
        throw Error("No transport properties for " + t.info.name);
    for (const auto& r : t.sat) {
        Point p{r.t,    r.p_bubble, r.p_dew, r.h_l,  r.h_v,  r.v_l, r.v_v,
                r.cp_l, r.cp_v,     r.mu_l,  r.mu_v, r.k_l,  r.k_v};
        if (f.estimated_transport) {
            double est[3];
            if (!EstimateTransport(t.info, all, r.t, est)) continue;
            p.mu_l = est[0];
            p.mu_v = est[1];
            p.k_l = est[2];
        }
        f.sat.push_back(p);
    }
    if (f.estimated_transport) {
        f.table_min = f.sat.front().t;
        f.table_max = f.sat.back().t;
    }
    return f;
}

MixCheck CheckMixing(const FluidTables& t, const std::map<std::string, FluidTables>& all,
                     double tmin, double tmax) {
    MixCheck check;
    check.name = t.info.name;
    for (const auto& r : t.sat) {
        if (r.t < tmin - 1e-9 || r.t > tmax + 1e-9) continue;
        double est[3];
        if (!EstimateTransport(t.info, all, r.t, est)) continue;
        const double ref[3] = {r.mu_l, r.mu_v, r.k_l};
        for (int i = 0; i < 3; ++i) {
            double e = std::fabs(est[i] / ref[i] - 1) * 100;
            check.max_err[i] = std::max(check.max_err[i], e);
            check.mean_err[i] += e;
        }
        ++check.count;
    }
    for (double& m : check.mean_err) m /= std::max(1, check.count);
    return check;
}

// ---------------------------------------------------------------------------------------
// Output.

struct Identity {
    const char* name;
    const char* fluid_type;
};
// The database's refrigerants in the order of their internal numbers (R22 keeps 0).
const Identity kIdentities[] = {
    {"R22", "Halocarbon-Methane Series"},  {"R134a", "Halocarbon-Ethane Series"},
    {"R404A", "Zeotropic Blend"},          {"R407C", "Zeotropic Blend"},
    {"R410A", "Zeotropic Blend"},          {"R507A", "Azeotropic Blend"},
    {"R32", "Halocarbon-Methane Series"},  {"R290", "Hydrocarbon"},
    {"R600a", "Hydrocarbon"},              {"R717", "Inorganic"},
    {"R744", "Inorganic"},                 {"R1234yf", "Hydrofluoroolefin"},
    {"R1234ze(E)", "Hydrofluoroolefin"},   {"R12", "Halocarbon-Methane Series"},
    {"R125", "Halocarbon-Ethane Series"},  {"R143a", "Halocarbon-Ethane Series"},
    {"R407F", "Zeotropic Blend"},          {"R449A", "Zeotropic Blend"},
    {"R454B", "Zeotropic Blend"},          {"R513A", "Azeotropic Blend"},
};

std::string List(const Vec& v) {
    std::string s;
    for (size_t i = 0; i < v.size(); ++i) {
        if (i) s += ", ";
        s += Format(kNumberFormat, v[i]);
    }
    return s;
}

std::string Num(double v) { return Format(kNumberFormat, v); }

std::string Section(const FluidData& f, const FitResult& fit, int number,
                    const char* fluid_type, double table_min) {
    const FluidInfo& in = f.info;
    const CoefficientSets& c = fit.c;
    const Ranges& r = fit.ranges;
    std::string s = "[" + in.name + "]\n";
    s += Format("; Fitted from %0.0f to %0.0f C (saturated and vapour properties, superheat 0 "
                "to %0.0f K) and from %0.0f to %0.0f C (liquid properties and uv).\n",
                r.tmin, r.VapourMax(), kMaxSuperheat, r.tmin, r.tmax);
    if (in.IsBlend()) {
        s += "; Blend: dp, vh, sh, vv, sv and uv follow the dew curve, lh, th, lv, cl, ul and kl "
             "the bubble-point liquid at t; bp is the bubble pressure.\n";
        s += "; TTrip (a blend has no triple point) is the lowest temperature of the reference "
             "data.\n";
    }
    if (f.estimated_transport)
        s += "; ul, uv and kl are estimated from the components (Grunberg-Nissan, Wilke, "
             "Filippov); kv is not fitted.\n";
    if (!std::isfinite(in.t_boil))
        s += "; TBoil: no liquid at 101325 Pa; the sublimation point is given.\n";
    s += "; ic, sc and si are not fitted (no data) and hold the values of R22.\n";
    auto key = [&](const char* k, const std::string& v) { s += std::string(k) + "=" + v + "\n"; };
    key("InternalNumber", std::to_string(number));
    key("RNumber", in.name);
    key("Formula", in.formula);
    key("ChemicalName", in.composition);
    key("CASNumber", in.cas);
    key("Components", std::to_string(in.IsBlend() ? in.components.size() : 1));
    key("RefState", "IIR");
    key("SourceFile", "sat_" + in.name + ".csv");
    key("FluidType", fluid_type);
    key("TCrit", Num(in.t_crit));
    key("PCrit", Num(in.p_crit / 1000));
    key("DCrit", Num(in.rho_crit));
    key("wm", Num(in.molar_mass * 1000));
    key("TTrip", Num(std::isfinite(in.t_triple) ? in.t_triple : table_min));
    key("TBoil", Num(std::isfinite(in.t_boil) ? in.t_boil : -78.464));
    key("TMax", Num(r.tmax));
    key("TMin", Num(r.tmin));
    key("dp", List(c.dp));
    key("bp", List(c.bp));
    key("lh", List(c.lh));
    key("th", List(c.th));
    key("vh", List(c.vh));
    key("sh", List(c.sh));
    key("vv", List(c.vv));
    key("sv", List(c.sv));
    key("ic", List(c.ic));
    key("sc", List(c.sc));
    key("lv", List(c.lv));
    key("cl", List(c.cl));
    key("cv", List(c.cv));
    key("ul", List(c.ul));
    key("uv", List(c.uv));
    key("kl", List(c.kl));
    key("kv", List(c.kv));
    key("si", List(c.si));
    return s + "\n";
}

void WriteAtomically(const std::string& path, const std::string& text) {
    namespace fs = std::filesystem;
    fs::path target(path);
    if (target.has_parent_path()) fs::create_directories(target.parent_path());
    fs::path tmp = target;
    tmp += ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << text;
        out.flush();
        if (!out) throw FileError("Unable to write to " + tmp.string());
    }
    fs::rename(tmp, target);
}

std::string ErrorRow(const std::string& label, const Errors& e, const std::string& range) {
    std::string s = "| " + label + " | " + range;
    for (int p = 0; p < kPropCount; ++p)
        s += Format(p == kP || p >= kVv ? " | %0.3f" : " | %0.3f", e[p]);
    return s + " |\n";
}

int Run(int argc, char** argv) {
    std::string tables, out, mix_dir, report_path;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto next = [&]() -> std::string {
            if (i + 1 >= argc) throw InputError(a + " needs a value");
            return argv[++i];
        };
        if (a == "--tables") tables = next();
        else if (a == "--out") out = next();
        else if (a == "--mix-dir") mix_dir = next();
        else if (a == "--report") report_path = next();
        else throw InputError("unknown option " + a);
    }
    if (tables.empty() || out.empty())
        throw InputError(
            "usage: ovrel-fit-refrigerants --tables DIR --out FILE [--mix-dir DIR] [--report "
            "FILE]");

    std::map<std::string, FluidTables> all;
    std::vector<std::string> order;
    for (const auto& info : ReadFluids(tables)) {
        all.emplace(info.name, ReadFluidTables(tables, info));
        order.push_back(info.name);
    }

    std::string rdf =
        "; Ovrel refrigerant database.\n"
        "; Written by ovrel-fit-refrigerants from the reference tables in tests/data/refrigerants\n"
        "; (reference equations of state, IIR enthalpy reference: h = 200 kJ/kg for the\n"
        "; saturated liquid at 0 C). Do not edit: rerun the program instead.\n"
        "; Units: t C, p Pa, h J/kg, v m3/kg, cp J/(kg K), viscosity 1e-6 Pa s, conductivity\n"
        "; 1e-3 W/(m K); TCrit C, PCrit kPa, DCrit kg/m3, wm g/mol.\n\n";
    std::string report = "## Largest errors per refrigerant within its fitted ranges\n\n";
    report += "| refrigerant | TMin..TMax (vapour max) C";
    for (int p = 0; p < kPropCount; ++p) report += std::string(" | ") + kPropNames[p];
    report += " |\n|---|---";
    for (int p = 0; p < kPropCount; ++p) report += "|---";
    report += "|\n";
    report += ErrorRow("targets", Errors{0.3, 0.5, 0.3, 0.5, 0.5, 0.5, 1.0, 2.0, 3.0, 3.0, 3.0},
                       "");

    std::string fails, suction;
    for (const Identity& id : kIdentities) {
        if (!all.count(id.name)) throw Error(std::string("No tables for ") + id.name);
    }
    if (all.size() != std::size(kIdentities))
        throw Error("The tables hold a fluid without an internal number");
    for (size_t n = 0; n < std::size(kIdentities); ++n) {
        const Identity& id = kIdentities[n];
        const FluidTables& t = all.at(id.name);
        FluidData f = Prepare(t, all);
        FitResult fit = ChooseAndFit(f);
        rdf += Section(f, fit, static_cast<int>(n), id.fluid_type, t.sat.front().t);
        std::string range = Format("%0.0f..%0.0f (%0.0f)", fit.ranges.tmin, fit.ranges.tmax,
                                   fit.ranges.VapourMax());
        report += ErrorRow(id.name + std::string(fit.meets ? "" : " (!)") +
                               (f.estimated_transport ? " (est. transport)" : ""),
                           fit.errors, range);
        if (!fit.meets) {
            fails += " ";
            fails += id.name;
        }
        if (n == 0) {
            Errors builtin = ErrorsOf(f, BuiltInR22(), fit.ranges);
            report += ErrorRow("R22 built-in set", builtin, range);
        }
        {
            // The suction line takes VapourViscosity at te + superheat for the superheated
            // vapour at the evaporating pressure: how far that is from the tables (8 K).
            double worst = 0;
            const auto& uv = fit.c.uv;
            for (const ShRow& r : f.sh)
                if (std::fabs(r.superheat - 8) < 1e-9 && r.t_sat >= fit.ranges.tmin - 1e-9 &&
                    r.t_sat <= fit.ranges.VapourMax() + 1e-9 && std::isfinite(r.mu))
                    worst = std::max(worst, std::fabs(Horner(uv, r.t) * 1e-6 / r.mu - 1) * 100);
            suction += Format("| %s | %s |\n", id.name,
                              std::isfinite(t.sh.front().mu) ? Format("%0.2f", worst) : "-");
        }
        if (f.estimated_transport && !mix_dir.empty()) {
            std::string csv = "T_C,mu_l_Pas,mu_v_Pas,k_l_WmK\n";
            for (const auto& p : f.sat)
                csv += Num(p.t) + "," + Num(p.mu_l) + "," + Num(p.mu_v) + "," + Num(p.k_l) + "\n";
            WriteAtomically(mix_dir + "/mix_" + f.info.name + ".csv", csv);
        }
    }
    if (!fails.empty()) report += "\n(!) misses a target:" + fails + "\n";

    report += "\n## Mixing rules checked on the blends with transport data (-50..55 C)\n\n"
              "| blend | mu_l max/mean % | mu_v max/mean % | k_l max/mean % |\n|---|---|---|---|\n";
    for (const char* b : {"R404A", "R407C", "R410A", "R507A"}) {
        MixCheck m = CheckMixing(all.at(b), all, -50, 55);
        report += Format("| %s | %0.2f / %0.2f | %0.2f / %0.2f | %0.2f / %0.2f |\n", b,
                         m.max_err[0], m.mean_err[0], m.max_err[1], m.mean_err[1], m.max_err[2],
                         m.mean_err[2]);
    }

    report += "\n## VapourViscosity(te + 8 K) against the superheated vapour at te, 8 K superheat\n\n"
              "| refrigerant | largest error % |\n|---|---|\n" +
              suction;

    WriteAtomically(out, rdf);
    if (!report_path.empty()) WriteAtomically(report_path, report);
    std::fputs(report.c_str(), stdout);
    return 0;
}

}  // namespace
}  // namespace ovrel::fit

int main(int argc, char** argv) {
    try {
        return ovrel::fit::Run(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "ovrel-fit-refrigerants: %s\n", e.what());
        return 1;
    }
}
