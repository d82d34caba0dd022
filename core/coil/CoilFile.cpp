#include "core/coil/CoilFile.h"

#include <cstdint>
#include <limits>
#include <string>

#include "core/fluids/Fluid.h"
#include "io/Error.h"
#include "io/Format.h"

namespace ovrel {
namespace {

constexpr const char* kNumber = "%0.3f";

MoistAirState& AirOnOf(const TCoil& coil) {
    if (coil.AirOn == nullptr) throw Error("the coil has no entering air attached");
    return *coil.AirOn;
}

MoistAirState& AirOffOf(const TCoil& coil) {
    if (coil.AirOff == nullptr) throw Error("the coil has no leaving air attached");
    return *coil.AirOff;
}

TEvapRefrigState& StateOf(const TRefrigCoil& coil) {
    if (coil.RefrigState == nullptr) throw Error("the coil has no refrigerant state");
    return *coil.RefrigState;
}

TBoilingRefrig& FluidOf(const TEvapRefrigState& state) {
    if (state.BoilingFluid == nullptr) throw Error("the refrigerant state has no fluid attached");
    return *state.BoilingFluid;
}

// A number element with an attribute naming its unit.
void WriteWithUnits(TXMLFile& file, XmlNode parent, const char* name, double value,
                    const char* units) {
    const XmlNode node = file.WriteFloat(parent, name, true, kNumber, value);
    if (node) file.WriteAttribute(node, "units", units);
}

// The fifteen doubles of an air state, little-endian, without a tag. The whole record is read
// before the state is changed.
MoistAirState ReadRawAirState(ValueReader& in) {
    double v[15];
    for (double& x : v) x = in.ReadRawDouble();
    MoistAirState s;
    s.pa = v[0], s.db = v[1], s.wb = v[2], s.ha = v[3], s.wa = v[4], s.rh = v[5], s.td = v[6];
    s.pv = v[7], s.ps = v[8], s.ro = v[9], s.cp = v[10], s.v = v[11], s.k = v[12], s.mu = v[13];
    s.ma = v[14];
    return s;
}

void WriteRawAirState(ValueWriter& out, const MoistAirState& s) {
    for (double x : {s.pa, s.db, s.wb, s.ha, s.wa, s.rh, s.td, s.pv, s.ps, s.ro, s.cp, s.v, s.k,
                     s.mu, s.ma})
        out.WriteRawDouble(x);
}

// After the geometry was read: the coil takes its designation and its derived values. The
// designation is copied first, as setting the model rewrites the geometry's own text.
void TakeGeometryModel(TCoil& coil) {
    const std::string designation = coil.Geometry.Designation();
    coil.SetModel(designation);
    coil.UpdateGeometry();
}

}  // namespace

// ---------------------------------------------------------------------------------------
// XML by class level

void WriteHeatExchangerXml(const TCustomHeatExchanger& hx, TXMLFile& file, XmlNode node) {
    file.WriteFloat(node, "Qt", true, kNumber, hx.Qt);
    file.WriteFloat(node, "Qs", true, kNumber, hx.Qs);
    file.WriteFloat(node, "e", true, kNumber, hx.e);
    file.WriteFloat(node, "Ntu", true, kNumber, hx.Ntu);
    file.WriteFloat(node, "Cr", true, kNumber, hx.Cr);
}

void ReadHeatExchangerXml(TCustomHeatExchanger& hx, TXMLFile& file, XmlNode node) {
    hx.Qt = file.ReadFloat(node, "Qt", 0);
    hx.Qs = file.ReadFloat(node, "Qs", 0);
    hx.e = file.ReadFloat(node, "e", 0);
    hx.Ntu = file.ReadFloat(node, "Ntu", 0);
    hx.Cr = file.ReadFloat(node, "Cr", 0);
}

void WriteCoilXml(const TCoil& coil, TXMLFile& file, XmlNode node) {
    WriteHeatExchangerXml(coil, file, node);
    coil.Geometry.WriteToXml(file, node);
    const MoistAirState& on = AirOnOf(coil);
    const MoistAirState& off = AirOffOf(coil);
    XmlNode air;
    file.FindChild(node, "air", air, true);
    if (air) file.WriteAttribute(air, "text", "air state");
    file.WriteFloat(air, "Pa", true, kNumber, coil.GetBarometer());
    file.WriteFloat(air, "dbi", true, kNumber, on.db);
    file.WriteFloat(air, "wbi", true, kNumber, on.wb);
    file.WriteFloat(air, "dbo", true, kNumber, off.db);
    file.WriteFloat(air, "wbo", true, kNumber, off.wb);
    // The air mass flow is the coil's airflow input: written exactly, so that the airflow and
    // face velocity come back as they were (three decimals would lose a small coil's flow).
    file.WriteText(air, "ma", true, FormatRoundTrip(coil.AirMassflow));
    WriteWithUnits(file, air, "air_dp", coil.AirDP(), "Pa");
}

void ReadCoilXml(TCoil& coil, TXMLFile& file, XmlNode node) {
    ReadHeatExchangerXml(coil, file, node);
    coil.Geometry.ReadFromXml(file, node);
    TakeGeometryModel(coil);

    XmlNode air;
    if (!file.FindChild(node, "air", air)) return;
    MoistAirState& on = AirOnOf(coil);
    MoistAirState& off = AirOffOf(coil);
    on.db = file.ReadFloat(air, "dbi", on.db);
    on.wb = file.ReadFloat(air, "wbi", on.wb);
    off.db = file.ReadFloat(air, "dbo", off.db);
    off.wb = file.ReadFloat(air, "wbo", off.wb);
    coil.SetBarometer(file.ReadFloat(air, "Pa", coil.GetBarometer()));
    const double ma = file.ReadFloat(air, "ma", coil.AirMassflow);
    if (file.Status == 0)
        coil.SetAirMassflow(ma);
    else  // older files name it "MassFlow"
        coil.SetAirMassflow(file.ReadFloat(air, "MassFlow", coil.AirMassflow));
}

void WriteRefrigStateXml(const TEvapRefrigState& state, TXMLFile& file, XmlNode parent) {
    XmlNode node;
    file.FindChild(parent, "refstate", node, true);
    FluidOf(state).WriteToXml(file, node);
    file.WriteFloat(node, "te", true, kNumber, state.GetTe());
    file.WriteFloat(node, "tc", true, kNumber, state.GetTc());
    file.WriteFloat(node, "Vr", true, kNumber, state.Vr);
    file.WriteFloat(node, "FPhase", true, kNumber, state.FPhase);
    file.WriteFloat(node, "RefRatio", true, kNumber, state.RefRatio);
    file.WriteFloat(node, "sh", true, kNumber, state.sh);
    file.WriteFloat(node, "sc", true, kNumber, state.sc);
    file.WriteFloat(node, "Ie", true, kNumber, state.Ie);
}

void ReadRefrigStateXml(TEvapRefrigState& state, TXMLFile& file, XmlNode parent) {
    XmlNode node;
    if (!file.FindChild(parent, "refstate", node)) return;
    FluidOf(state).ReadFromXml(file, node);
    state.SetTe(file.ReadFloat(node, "te", state.GetTe()));
    state.SetTc(file.ReadFloat(node, "tc", state.GetTc()));
    state.Vr = file.ReadFloat(node, "Vr", state.Vr);
    state.FPhase = file.ReadFloat(node, "FPhase", state.FPhase);
    state.RefRatio = file.ReadFloat(node, "RefRatio", state.RefRatio);
    state.sh = file.ReadFloat(node, "sh", state.sh);
    state.sc = file.ReadFloat(node, "sc", state.sc);
    state.Ie = file.ReadFloat(node, "Ie", state.Ie);
}

void WriteRefrigCoilXml(TRefrigCoil& coil, TXMLFile& file, XmlNode node) {
    WriteCoilXml(coil, file, node);
    WriteRefrigStateXml(StateOf(coil), file, node);
    WriteWithUnits(file, node, "refrig_dp", coil.FluidPressureDrop(), "kPa");
}

void ReadRefrigCoilXml(TRefrigCoil& coil, TXMLFile& file, XmlNode node) {
    ReadCoilXml(coil, file, node);
    ReadRefrigStateXml(StateOf(coil), file, node);
}

void WriteEvapCoilXml(TEvapCoil& coil, TXMLFile& file, XmlNode node) {
    WriteRefrigCoilXml(coil, file, node);
    file.WriteInt(node, "Sections", true, coil.Sections);
    file.WriteBool(node, "Flooded", true, coil.Flooded);
    file.WriteFloat(node, "InletQuality", true, kNumber, coil.InletQuality);
}

void ReadEvapCoilXml(TEvapCoil& coil, TXMLFile& file, XmlNode node) {
    ReadRefrigCoilXml(coil, file, node);
    // The refrigerant flow is shared by the sections: a count below 1 cannot be used and
    // keeps the current one, like a text that does not read.
    const long long sections = file.ReadInt(node, "Sections", coil.Sections);
    if (sections >= 1 && sections <= std::numeric_limits<std::int32_t>::max())
        coil.Sections = static_cast<std::int32_t>(sections);
    coil.Flooded = file.ReadBool(node, "Flooded", coil.Flooded);
    coil.InletQuality = file.ReadFloat(node, "InletQuality", coil.InletQuality);
}

// ---------------------------------------------------------------------------------------
// The coil's element

void WriteCoilToXml(TEvapCoil& coil, TXMLFile& file, XmlNode root) {
    XmlNode node;
    file.FindChild(root, kCoilElement, node, true);
    if (!node) return;  // no root: WriteStatus tells
    file.WriteAttribute(node, "caption",
                        Format("%s, %d, %s", coil.Geometry.Mnf(),
                               static_cast<int>(coil.Geometry.Tube()), coil.GetModel()));
    WriteEvapCoilXml(coil, file, node);
}

bool ReadCoilFromXml(TEvapCoil& coil, TXMLFile& file, XmlNode root) {
    XmlNode node;
    if (!file.FindChild(root, kCoilElement, node) && !file.FindChild(root, kOldCoilElement, node))
        return false;
    ReadEvapCoilXml(coil, file, node);
    file.Status = 0;
    return true;
}

// ---------------------------------------------------------------------------------------
// Binary

void ReadCoilFromStream(TEvapCoil& coil, ValueReader& in) {
    TEvapRefrigState& state = StateOf(coil);
    TBoilingRefrig& fluid = FluidOf(state);
    MoistAirState& on = AirOnOf(coil);
    MoistAirState& off = AirOffOf(coil);
    coil.Qt = in.ReadFloat();
    coil.Qs = in.ReadFloat();
    coil.Geometry.ReadFromStream(in);
    TakeGeometryModel(coil);
    on = ReadRawAirState(in);
    off = ReadRawAirState(in);
    coil.SetAirMassflow(in.ReadFloat());
    fluid.ReadFromStream(in);
    state.sh = in.ReadFloat();
    state.SetTe(fluid.GetTemperature());
}

void WriteCoilToStream(const TEvapCoil& coil, ValueWriter& out) {
    const TEvapRefrigState& state = StateOf(coil);
    out.WriteFloat(coil.Qt);
    out.WriteFloat(coil.Qs);
    coil.Geometry.WriteToStream(out);
    WriteRawAirState(out, AirOnOf(coil));
    WriteRawAirState(out, AirOffOf(coil));
    out.WriteFloat(coil.AirMassflow);
    FluidOf(state).WriteToStream(out);
    out.WriteFloat(state.sh);
}

}  // namespace ovrel
