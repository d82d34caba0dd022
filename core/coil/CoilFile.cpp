#include "core/coil/CoilFile.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "core/coil/ConditionLimits.h"
#include "core/fluids/Fluid.h"
#include "io/Error.h"
#include "io/Format.h"

namespace ovrel {
namespace {

constexpr const char* kNumber = "%0.3f";
constexpr InputRange kMethodSegments{"segments per tube", detailed::DetailedSettings::kMinSegments,
                                     detailed::DetailedSettings::kMaxSegments, ""};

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

// A condition read from a file: outside its range it refuses the file.
double InRange(const InputRange& range, double value, std::string_view element) {
    if (std::string why = range.Outside(value); !why.empty())
        throw RangeError(Format("\"%s\": ", element) + why);
    return value;
}

// A condition element: its number when it reads as a finite one (else the current value, as
// for any unreadable element), refusing the file when it lies outside the range.
double ReadCondition(TXMLFile& file, XmlNode parent, const char* name, double current,
                     const InputRange& range) {
    const double v = file.ReadFloat(parent, name, current);
    if (file.Status != 0 || !std::isfinite(v)) return current;
    return InRange(range, v, name);
}

// A wet bulb above its dry bulb is no air state.
void CheckWetBulb(double db, double wb, std::string_view which) {
    if (wb - db > condition_limits::kWetBulbAboveDryBulb)
        throw RangeError(Format("the %s wet bulb %0.6g degC is above its dry bulb %0.6g degC", which,
                                wb, db));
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
    namespace limits = condition_limits;
    MoistAirState& on = AirOnOf(coil);
    MoistAirState& off = AirOffOf(coil);
    // Every value is checked before any is taken, so a refused file changes no air state.
    const double dbi = ReadCondition(file, air, "dbi", on.db, limits::kAirOnTemperature);
    const double wbi = ReadCondition(file, air, "wbi", on.wb, limits::kAirOnTemperature);
    const double dbo = ReadCondition(file, air, "dbo", off.db, limits::kAirOffTemperature);
    const double wbo = ReadCondition(file, air, "wbo", off.wb, limits::kAirOffTemperature);
    CheckWetBulb(dbi, wbi, "entering");
    CheckWetBulb(dbo, wbo, "leaving");
    const double pa = ReadCondition(file, air, "Pa", coil.GetBarometer(), limits::kBarometer);
    double ma = file.ReadFloat(air, "ma", coil.AirMassflow);
    const bool has_ma = file.Status == 0;
    ma = ReadCondition(file, air, has_ma ? "ma" : "MassFlow", coil.AirMassflow, limits::kAirMassflow);
    on.db = dbi;
    on.wb = wbi;
    off.db = dbo;
    off.wb = wbo;
    coil.SetBarometer(pa);
    coil.SetAirMassflow(ma);  // older files name it "MassFlow"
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
    namespace limits = condition_limits;
    const double te = ReadCondition(file, node, "te", state.GetTe(), limits::kEvaporating);
    const double tc = ReadCondition(file, node, "tc", state.GetTc(), limits::kCondensing);
    const double sh = ReadCondition(file, node, "sh", state.sh, limits::kTemperatureDifference);
    const double sc = ReadCondition(file, node, "sc", state.sc, limits::kTemperatureDifference);
    FluidOf(state).ReadFromXml(file, node);
    state.SetTe(te);
    state.SetTc(tc);
    state.Vr = file.ReadFloat(node, "Vr", state.Vr);
    state.FPhase = ReadCondition(file, node, "FPhase", state.FPhase, limits::kTwoPhaseMultiplier);
    state.RefRatio =
        ReadCondition(file, node, "RefRatio", state.RefRatio, limits::kCirculationRatio);
    state.sh = sh;
    state.sc = sc;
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
    WriteMethodXml(coil, file, node);
}

void WriteMethodXml(const TEvapCoil& coil, TXMLFile& file, XmlNode node) {
    XmlNode method;
    const bool exists = file.FindChild(node, kMethodElement, method);
    if (coil.Method == CalcMethod::Standard && coil.DetailedSettings == detailed::DetailedSettings{}) {
        // The standard method with the detailed one's defaults: the file of an older version.
        if (exists) method.parent().remove_child(method);
        return;
    }
    if (!file.FindChild(node, kMethodElement, method, true)) return;
    const detailed::DetailedSettings& s = coil.DetailedSettings;
    file.WriteText(method, "Name", true, CalcMethodName(coil.Method));
    file.WriteInt(method, "Segments", true, s.Segments);
    file.WriteText(method, "Boiling", true, detailed::BoilingKey(s.Boiling));
    file.WriteText(method, "Friction", true, detailed::FrictionKey(s.Friction));
    file.WriteText(method, "Saturation", true, detailed::SaturationKey(s.Saturation));
    file.WriteBool(method, "Bends", true, s.Bends);
}

void ReadMethodXml(TEvapCoil& coil, TXMLFile& file, XmlNode node) {
    // Without the element (a file of an older version) the coil is rated as it always was.
    coil.Method = CalcMethod::Standard;
    coil.DetailedSettings = {};
    XmlNode method;
    if (!file.FindChild(node, kMethodElement, method)) return;
    // A name or a keyword this version does not know keeps the default.
    ReadCalcMethod(file.ReadText(method, "Name"), coil.Method);
    detailed::DetailedSettings s;
    const long long segments = file.ReadInt(method, "Segments", s.Segments);
    if (file.Status == 0) {
        InRange(kMethodSegments, static_cast<double>(segments), "Method/Segments");
        s.Segments = static_cast<int>(segments);
    }
    const std::string boiling = file.ReadText(method, "Boiling");
    if (boiling == detailed::BoilingKey(detailed::TBoiling::GungorWinterton))
        s.Boiling = detailed::TBoiling::GungorWinterton;
    const std::string friction = file.ReadText(method, "Friction");
    if (friction == detailed::FrictionKey(detailed::TFriction::LockhartMartinelli))
        s.Friction = detailed::TFriction::LockhartMartinelli;
    const std::string saturation = file.ReadText(method, "Saturation");
    if (saturation == detailed::SaturationKey(detailed::TSaturation::Fixed))
        s.Saturation = detailed::TSaturation::Fixed;
    s.Bends = file.ReadBool(method, "Bends", s.Bends);
    coil.DetailedSettings = s;
}

void ReadEvapCoilXml(TEvapCoil& coil, TXMLFile& file, XmlNode node) {
    ReadRefrigCoilXml(coil, file, node);
    // The refrigerant flow is shared by the sections: a count outside their range refuses the
    // file; a text that does not read keeps the current one.
    const long long sections = file.ReadInt(node, "Sections", coil.Sections);
    if (file.Status == 0) {
        InRange(condition_limits::kSections, static_cast<double>(sections), "Sections");
        coil.Sections = static_cast<std::int32_t>(sections);
    }
    coil.Flooded = file.ReadBool(node, "Flooded", coil.Flooded);
    coil.InletQuality = ReadCondition(file, node, "InletQuality", coil.InletQuality,
                                      condition_limits::kInletQuality);
    ReadMethodXml(coil, file, node);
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
    namespace limits = condition_limits;
    const MoistAirState air_on = ReadRawAirState(in);
    const MoistAirState air_off = ReadRawAirState(in);
    InRange(limits::kBarometer, air_on.pa, "entering air pressure");
    InRange(limits::kAirOnTemperature, air_on.db, "entering air dry bulb");
    InRange(limits::kAirOnTemperature, air_on.wb, "entering air wet bulb");
    CheckWetBulb(air_on.db, air_on.wb, "entering");
    // The leaving air holds half of the coil's barometer, and a saved file gives the leaving
    // state back: it gets the same checks as the data file's elements.
    InRange(limits::kBarometer, air_off.pa, "leaving air pressure");
    InRange(limits::kAirOffTemperature, air_off.db, "leaving air dry bulb");
    InRange(limits::kAirOffTemperature, air_off.wb, "leaving air wet bulb");
    CheckWetBulb(air_off.db, air_off.wb, "leaving");
    on = air_on;
    off = air_off;
    coil.SetAirMassflow(InRange(limits::kAirMassflow, in.ReadFloat(), "air mass flow"));
    fluid.ReadFromStream(in);
    state.sh = InRange(limits::kTemperatureDifference, in.ReadFloat(), "superheat");
    state.SetTe(InRange(limits::kEvaporating, fluid.GetTemperature(), "evaporating temperature"));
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
