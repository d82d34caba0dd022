#include "core/coil/CoilReport.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/coil/detailed/DetailedEvaporator.h"
#include "core/numerics/CheckedMath.h"
#include "core/fluids/Fluid.h"
#include "core/fluids/Psychro.h"
#include "core/fluids/RefrigLib.h"
#include "core/units/UnitFormat.h"
#include "io/Error.h"
#include "io/Format.h"

namespace ovrel {
namespace {

constexpr const char* kLineEnd = "\r\n";

TEvapRefrigState& StateOf(TRefrigCoil& coil) {
    if (coil.RefrigState == nullptr) throw Error("the coil has no refrigerant state");
    return *coil.RefrigState;
}

TBoilingRefrig& FluidOf(TEvapRefrigState& state) {
    if (state.BoilingFluid == nullptr) throw Error("the coil has no refrigerant attached");
    return *state.BoilingFluid;
}

const MoistAirState& AirOnOf(const TCoil& coil) {
    if (coil.AirOn == nullptr) throw Error("the coil has no entering air attached");
    return *coil.AirOn;
}

const MoistAirState& AirOffOf(const TCoil& coil) {
    if (coil.AirOff == nullptr) throw Error("the coil has no leaving air attached");
    return *coil.AirOff;
}

// The model lines shared by the report and the diagnostics: maker (tube model), designation,
// and the maker's designation when there is one.
void WriteModelLines(TCoil& coil, ReportWriter& out) {
    out.AddBold("Model");
    out.AddLine(coil.Geometry.Mnf() + " (" + coil.Geometry.ModelRecord().Model + ")");
    out.AddLine(coil.GetModel());
    const std::string maker_designation = coil.Geometry.MakerDesignation();
    if (!maker_designation.empty()) out.AddLine(maker_designation);
}

}  // namespace

double ReportShr(double Qs, double Qt) {
    if (Qt == 0) return std::copysign(1.7e308, Qs);
    return Qs / Qt;
}

bool ShowShr(double Qs, double Qt) {
    const double tolerance = std::max(1e-12, 1e-12 * std::min(std::fabs(Qt), std::fabs(Qs)));
    return std::fabs(Qt - Qs) > tolerance;
}

// ---------------------------------------------------------------------------------------
// Performance report

void WriteHeatExchangerReport(TCustomHeatExchanger&, ReportWriter&, UnitRegistry&) {}

void WriteCoilReport(TCoil& coil, ReportWriter& out, UnitRegistry& units) {
    WriteHeatExchangerReport(coil, out, units);
    const MoistAirState& on = AirOnOf(coil);
    const MoistAirState& off = AirOffOf(coil);
    WriteModelLines(coil, out);
    out.AddEmpty();
    out.AddBold("Air");
    out.AddLine(FormatQuantity("Barometer\t%s\t%s", units.Get("place/barom_pressure"), on.pa));
    out.AddLine(FormatQuantity("Altitude\t%s\t%s", units.Get("place/altitude"), Altitude(on.pa)));
    out.AddLine(FormatQuantity("Airflow\t%s\t%s", units.Get("air/vol_flow"), coil.InletAirflow));
    out.AddLine(FormatQuantity("Velocity\t%s\t%s", units.Get("air/v"), coil.AirFaceVelocity));
    out.AddLine(FormatRange("On Coil\t%s\t%s", units.Get("air/t"), on.db, on.wb));
    out.AddLine(FormatRange("Off Coil\t%s\t%s", units.Get("air/t"), off.db, off.wb));
    // CondensateRate sets IceRate.
    const double condensate = coil.CondensateRate();
    out.AddLine(FormatQuantity("Cond Rate\t%s\t%s", units.Get("general/cond_rate"), true, condensate));
    if (coil.IceRate > 0)
        out.AddLine(FormatQuantity("Ice Rate\t%s\t%s", units.Get("general/ice_rate"), coil.IceRate));
    out.AddLine(FormatQuantity("Pressure drop\t%s\t%s", units.Get("air/dp"), coil.AirDP()));
}

void WriteRefrigStateReport(TEvapRefrigState& state, ReportWriter& out, UnitRegistry& units) {
    TBoilingRefrig& fluid = FluidOf(state);
    out.AddEmpty();
    out.AddBold("Refrigerant (" + fluid.GetDescription() + ")");
    out.AddLine(FormatQuantity("Temperature\t%s\t%s", units.Get("ref/t"), state.GetTe()));
    out.AddLine(FormatQuantity("Abs. Press\t%s\t%s", units.Get("ref/p"), fluid.GetPressure()));
    out.AddLine(FormatQuantity("Density\t%s\t%s", units.Get("ref/rho"), fluid.ro));
    out.AddLine(FormatQuantity("Enthalpy Change\t%s\t%s", units.Get("ref/h"), fluid.dh));
    out.AddLine(FormatQuantity("Mass Flow\t%s\t%s", units.Get("ref/mass_flow"), fluid.m));
}

void WriteRefrigCoilReport(TRefrigCoil& coil, ReportWriter& out, UnitRegistry& units) {
    WriteCoilReport(coil, out, units);
    WriteRefrigStateReport(StateOf(coil), out, units);
    const double dp = coil.FluidPressureDrop();  // kPa
    const double rate = checked::Div(dp, coil.TubeSide.EquivalentLength,
                                     "equivalent length per circuit is zero");
    out.AddLine("dP Rate\t" + FormatValue(units.Get("ref/dp_rate"), "\t", rate));
    out.AddLine("Press Drop\t" + FormatValue(units.Get("ref/dp"), "\t", dp));
    out.AddLine("Pipe Conn\t" +
                FormatValue(units.Get("hex/pipe_conn"), "\t", static_cast<double>(coil.PipeConnection())));
}

void WriteTextReport(TEvapCoil& coil, ReportWriter& out, UnitRegistry& units) {
    out.AddEmpty();
    out.AddBold("Evaporator Coil");
    out.AddEmpty();
    WriteRefrigCoilReport(coil, out, units);
    out.AddEmpty();
    out.AddBold(coil.CalcState != csNone ? "Performance (not solved)" : "Performance");
    out.AddLine("Sensible Duty\t" + FormatValue(units.Get("hex/duty"), "\t", coil.Qs));
    out.AddLine("Total Duty\t" + FormatValue(units.Get("hex/duty"), "\t", coil.Qt));
    if (ShowShr(coil.Qs, coil.Qt)) out.AddLine(Format("SHR\t%0.3f", ReportShr(coil.Qs, coil.Qt)));
    if (coil.CalcState != csNone)
        out.AddLine("\rSolve Status\t" + std::string(CalcStateName(coil.CalcState)));
    if (const detailed::DetailedResult* r = coil.DetailedResult()) WriteDetailedReport(*r, out, units);
}

void WriteDetailedReport(const detailed::DetailedResult& r, ReportWriter& out,
                         UnitRegistry& units) {
    out.AddLine("Method\tDetailed");
    if (r.CalcState != csDataError)
        out.AddLine(FormatQuantity("Charge\t%s\t%s", units.Get("hex/mass"), r.Charge));
    if (!r.Message.empty()) out.AddLine("Message\t" + r.Message);
    for (const std::string& w : r.Warnings) out.AddLine("Warning\t" + w);
    if (r.Tubes.empty()) return;
    out.AddEmpty();
    out.AddBold("Tubes");
    UnitSelection& air = units.Get("air/t");
    UnitSelection& ref = units.Get("ref/t");
    UnitSelection& p = units.Get("ref/p");
    UnitSelection& duty = units.Get("hex/duty");
    air.Refresh();
    ref.Refresh();
    p.Refresh();
    duty.Refresh();
    out.AddLine("Circuit\tRow\tTube\tAir In " + air.UnitName + "\tAir Out " + air.UnitName +
                "\tWet\tQuality\tRefrig " + ref.UnitName + "\tPressure " + p.UnitName +
                "\tDuty " + duty.UnitName);
    for (const detailed::DetailedTube& t : r.Tubes)
        out.AddLine(Format("%d\t%d\t%d\t", t.Circuit, t.Row, t.Tube) +
                    FormatValue(air, false, "", true, t.AirInDb) + "\t" +
                    FormatValue(air, false, "", true, t.AirOutDb) + "\t" +
                    Format("%0.2f\t%0.3f\t", t.WetFraction, t.Quality) +
                    FormatValue(ref, false, "", true, t.Temperature) + "\t" +
                    FormatValue(p, false, "", true, 1000 * t.Pressure) + "\t" +  // kPa -> Pa
                    FormatValue(duty, false, "", true, t.Duty));
}

// ---------------------------------------------------------------------------------------
// Diagnostics

void WriteCoilDiagnostics(TCoil& coil, ReportWriter& out, UnitRegistry& units) {
    const MoistAirState& on = AirOnOf(coil);
    const MoistAirState& off = AirOffOf(coil);
    out.AddBold(coil.TypeName + " Diagnostics");
    out.AddEmpty();
    WriteModelLines(coil, out);
    out.AddEmpty();

    UnitSelection& area = units.Get("hex/area");
    out.AddBold("Areas and Volumes");
    out.AddLine(FormatQuantity("Ao = %s %s", area, coil.Ao));
    const double per_face_row =
        checked::Div(coil.Ao, coil.FaceArea() * coil.GetRows(), "face area times rows is zero");
    out.AddLine("Ao' = " + Format("%0.3f", per_face_row) + " Ao/Af-rows");
    out.AddLine(FormatQuantity("Ai = %s %s", area, coil.Ai));
    out.AddLine(FormatQuantity("Vi = %s %s", units.Get("hex/vol"), coil.Vi));
    out.AddEmpty();

    out.AddBold("Pipe Connections");
    out.AddLine(FormatQuantity("Size = %s %s", units.Get("hex/pipe_conn"),
                               static_cast<double>(coil.PipeConnection())));
    out.AddEmpty();

    if (coil.CalcState != csNone) {
        out.AddBold("NOT SOLVED");
        out.AddEmpty();
    }

    UnitSelection& u_value = units.Get("hex/u_value");
    UnitSelection& duty = units.Get("hex/duty");
    out.AddBold("Heat Transfer");
    out.AddLine(FormatQuantity("ho = %s %s", u_value, coil.ho * 1000));
    out.AddLine(FormatQuantity("Ui = %s %s", u_value, coil.Ui * 1000));
    out.AddLine(FormatQuantity("Uo = %s %s", u_value, coil.Uo * 1000));
    out.AddLine(Format("Ntu = %0.3f", coil.Ntu));
    out.AddLine(Format("Cr = %0.3f", coil.Cr));
    out.AddLine("Qt = e x Qmax");
    out.AddLine(FormatQuantity("   = %s %s", duty, coil.e * coil.Qmax));
    out.AddEmpty();

    out.AddBold("Air Side Duty");
    out.AddLine("Qt = ma (hao - hai)");
    out.AddLine(FormatQuantity("   = %s %s", duty, (off.ha - on.ha) * coil.AirMassflow));
    out.AddLine("Qs = ma x Cpa (dbo - dbi)");
    out.AddLine(FormatQuantity("   = %s %s", duty, coil.AirMassflow * on.cp * (off.db - on.db)));
    out.AddLine(FormatQuantity("Rate = %s %s", units.Get("hex/duty_per_volflow"),
                               std::fabs(checked::Div(coil.Qt, coil.InletAirflow, "airflow is zero"))));
    out.AddEmpty();

    out.AddBold("Psychrometrics");
    out.AddLine(Format("Bypass factor = %0.3f", coil.BypassFactor));
    out.AddLine(FormatQuantity("Apparatus Dew Point = %s %s", units.Get("air/t"), coil.ADP));
    out.AddEmpty();
}

void WriteRefrigStateDiagnostics(TEvapRefrigState& state, ReportWriter& out, UnitRegistry& units) {
    TBoilingRefrig& fluid = FluidOf(state);
    out.AddBold("Refrigerant (" + fluid.RefrigerantName() + ") Duty");
    out.AddLine(FormatQuantity("Superheat = %s %s", units.Get("ref/dt"), state.sh));
    out.AddLine(FormatQuantity("Mass flow = %s %s (approx)", units.Get("ref/mass_flow"), fluid.m));
    out.AddLine(FormatQuantity("Mass flux = %s %s (approx)", units.Get("ref/mass_flux"),
                               fluid.ro * state.Vr));
    out.AddLine(FormatQuantity("Velocity = %s %s", units.Get("ref/v"), state.Vr));
    out.AddLine("Qt = mr x dh");
    out.AddLine(FormatQuantity("   = %s %s", units.Get("hex/duty"), fluid.m * fluid.dh));
    out.AddEmpty();
}

void WriteRefrigCoilDiagnostics(TRefrigCoil& coil, ReportWriter& out, UnitRegistry& units) {
    WriteCoilDiagnostics(coil, out, units);
    WriteRefrigStateDiagnostics(StateOf(coil), out, units);
}

void WriteDiagnostics(TEvapCoil& coil, ReportWriter& out, UnitRegistry& units) {
    WriteRefrigCoilDiagnostics(coil, out, units);
}

// ---------------------------------------------------------------------------------------
// Data text

std::string HeatExchangerDataLines(TCustomHeatExchanger&, UnitRegistry&) { return {}; }

std::string CoilDataLines(TCoil& coil, UnitRegistry& units) {
    const MoistAirState& on = AirOnOf(coil);
    const MoistAirState& off = AirOffOf(coil);
    std::string t = HeatExchangerDataLines(coil, units);
    auto line = [&t](const std::string& text) { t += text + kLineEnd; };
    line("Make," + coil.Geometry.Mnf());
    line("Tube," + coil.Geometry.ModelRecord().Model);
    line("Model," + coil.GetModel());
    line("Barometer," + FormatValue(units.Get("place/barom_pressure"), ",", on.pa));
    line("Altitude," + FormatValue(units.Get("place/altitude"), ",", Altitude(on.pa)));
    line("Airflow," + FormatValue(units.Get("air/vol_flow"), ",", coil.InletAirflow));
    line("Velocity," + FormatValue(units.Get("air/v"), ",", coil.AirFaceVelocity));
    line("On Coil," + FormatRangeValue(units.Get("air/t"), true, ",", false, on.db, on.wb));
    line("Off Coil," + FormatRangeValue(units.Get("air/t"), true, ",", false, off.db, off.wb));
    line("Pressure drop," + FormatValue(units.Get("air/dp"), ",", coil.AirDP()));
    return t;
}

std::string RefrigCoilDataLines(TRefrigCoil& coil, UnitRegistry& units) {
    TEvapRefrigState& state = StateOf(coil);
    TBoilingRefrig& fluid = FluidOf(state);
    std::string t = CoilDataLines(coil, units);
    auto line = [&t](const std::string& text) { t += text + kLineEnd; };
    line("Refrigerant," + fluid.RefrigerantName());
    line(FormatQuantity("Temperature,%s,%s", units.Get("ref/t"), state.GetTe()));
    line(FormatQuantity("Pressure,%s,%s", units.Get("ref/p"), fluid.GetPressure()));
    line("RefrigDP," + FormatValue(units.Get("ref/dp"), ",", coil.FluidPressureDrop()));
    return t;
}

std::string DataText(TEvapCoil& coil, UnitRegistry& units) {
    std::string t = RefrigCoilDataLines(coil, units);
    t += "Sensible Duty," + FormatValue(units.Get("hex/duty"), ",", coil.Qs) + kLineEnd;
    t += "Total Duty," + FormatValue(units.Get("hex/duty"), ",", coil.Qt);
    return t;
}

}  // namespace ovrel
