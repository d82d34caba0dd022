#include "core/fluids/Fluid.h"

#include <algorithm>
#include <cstdint>

#include "core/fluids/RefrigLib.h"
#include "io/Format.h"
#include "io/ValueStream.h"

namespace ovrel {

// ---------------------------------------------------------------------------------------
// TFluid

TFluid::TFluid(std::string caption, double mass_flow, double inlet, double outlet)
    : t((inlet + outlet) / 2), tfi(inlet), tfo(outlet), Caption(std::move(caption)),
      m(mass_flow) {}

double TFluid::GetTemperature() const { return t; }

void TFluid::SetTemperature(double value) {
    t = value;
    tfo = 2 * t - tfi;
    UpdateProperties();
}

std::string TFluid::Description() const { return GetDescription(); }

std::string TFluid::GetNote() const { return ""; }

void TFluid::SetPressure(double p) { Pressure = p; }

double TFluid::GetPressure() const { return Pressure; }

void TFluid::ReadFromStream(ValueReader& r) {
    t = r.ReadFloat();
    tfi = r.ReadFloat();
    tfo = r.ReadFloat();
    Caption = r.ReadString();
    m = r.ReadFloat();
    Cp = r.ReadFloat();
    ro = r.ReadFloat();
    Ko = r.ReadFloat();
    mu = r.ReadFloat();
    Pr = r.ReadFloat();
    UserCp = r.ReadFloat();
    UserRo = r.ReadFloat();
    UserKo = r.ReadFloat();
    UserMu = r.ReadFloat();
}

void TFluid::WriteToStream(ValueWriter& w) const {
    w.WriteFloat(t);
    w.WriteFloat(tfi);
    w.WriteFloat(tfo);
    w.WriteString(Caption);
    w.WriteFloat(m);
    w.WriteFloat(Cp);
    w.WriteFloat(ro);
    w.WriteFloat(Ko);
    w.WriteFloat(mu);
    w.WriteFloat(Pr);
    w.WriteFloat(UserCp);
    w.WriteFloat(UserRo);
    w.WriteFloat(UserKo);
    w.WriteFloat(UserMu);
}

void TFluid::ReadFromXml(TXMLFile& f, XmlNode node) {
    Caption = f.ReadText(node, "Caption", Caption);
    t = f.ReadFloat(node, "t", t);
    tfi = f.ReadFloat(node, "tfi", tfi);
    tfo = f.ReadFloat(node, "tfo", tfo);
    // The pressure through SetPressure: a refrigerant takes its saturation temperature (for
    // the refrigerant current in the library now) and recalculates; the properties read
    // below then overwrite the recalculated ones. A file without "Pf" keeps the temperatures.
    XmlNode pf;
    if (f.FindChild(node, "Pf", pf)) SetPressure(f.ReadFloat(node, "Pf", GetPressure()));
    m = f.ReadFloat(node, "m", m);
    Cp = f.ReadFloat(node, "Cp", Cp);
    ro = f.ReadFloat(node, "ro", ro);
    Ko = f.ReadFloat(node, "Ko", Ko);
    mu = f.ReadFloat(node, "mu", mu);
    Pr = f.ReadFloat(node, "Pr", Pr);
    UserProps = f.ReadBool(node, "UserProps", false);
    UserRo = f.ReadFloat(node, "UserRo", UserRo);
    UserCp = f.ReadFloat(node, "UserCp", UserCp);
    UserMu = f.ReadFloat(node, "UserMu", UserMu);
    UserKo = f.ReadFloat(node, "UserKo", UserKo);
}

void TFluid::WriteToXml(TXMLFile& f, XmlNode node) const {
    f.WriteText(node, "Caption", true, Caption);
    f.WriteFloat(node, "t", true, "%0.3f", t);
    f.WriteFloat(node, "tfi", true, "%0.3f", tfi);
    f.WriteFloat(node, "tfo", true, "%0.3f", tfo);
    f.WriteFloat(node, "Pf", true, "%0.3f", GetPressure());
    f.WriteFloat(node, "m", true, "%0.3f", m);
    f.WriteFloat(node, "Cp", true, "%0.6g", Cp);
    f.WriteFloat(node, "ro", true, "%0.6g", ro);
    f.WriteFloat(node, "Ko", true, "%0.6g", Ko);
    f.WriteFloat(node, "mu", true, "%0.6g", mu);
    f.WriteFloat(node, "Pr", true, "%0.5f", Pr);
    f.WriteBool(node, "UserProps", true, UserProps);
    f.WriteFloat(node, "UserRo", true, "%0.6g", UserRo);
    f.WriteFloat(node, "UserCp", true, "%0.6g", UserCp);
    f.WriteFloat(node, "UserMu", true, "%0.6g", UserMu);
    f.WriteFloat(node, "UserKo", true, "%0.6g", UserKo);
}

// ---------------------------------------------------------------------------------------
// TPhaseChangeFluid

TPhaseChangeFluid::TPhaseChangeFluid(std::string caption, double mass_flow, double inlet,
                                     double outlet)
    : TFluid(std::move(caption), mass_flow, inlet, outlet) {
    Flux = 10;
}

void TPhaseChangeFluid::ReadFromStream(ValueReader& r) {
    TFluid::ReadFromStream(r);
    Flux = r.ReadFloat();
    hfg = r.ReadFloat();
    vv = r.ReadFloat();
}

void TPhaseChangeFluid::WriteToStream(ValueWriter& w) const {
    TFluid::WriteToStream(w);
    w.WriteFloat(Flux);
    w.WriteFloat(hfg);
    w.WriteFloat(vv);
}

void TPhaseChangeFluid::ReadFromXml(TXMLFile& f, XmlNode node) {
    TFluid::ReadFromXml(f, node);
    Flux = f.ReadFloat(node, "Flux", Flux);
    hfg = f.ReadFloat(node, "hfg", hfg);
    vv = f.ReadFloat(node, "vv", vv);
    mug = f.ReadFloat(node, "mug", mug);
}

void TPhaseChangeFluid::WriteToXml(TXMLFile& f, XmlNode node) const {
    TFluid::WriteToXml(f, node);
    f.WriteFloat(node, "Flux", true, "%0.3f", Flux);
    f.WriteFloat(node, "hfg", true, "%0.3f", hfg);
    f.WriteFloat(node, "vv", true, "%0.3f", vv);
    f.WriteFloat(node, "mug", true, "%0.8f", mug);
}

// ---------------------------------------------------------------------------------------
// TRefrigFluid

TRefrigFluid::TRefrigFluid(std::string caption, std::string_view refrigerant,
                           double temperature)
    : TPhaseChangeFluid(std::move(caption), 0, temperature, temperature) {
    SelectRefrigerant(refrigerant);
    TRefrigFluid::UpdateProperties();
    Flux = 10;
}

void TRefrigFluid::SetTemperature(double value) {
    t = value;
    tfi = value;
    tfo = value;
    UpdateProperties();
}

void TRefrigFluid::SetPressure(double p) { SetTemperature(Properties().SatTemperature(p)); }

double TRefrigFluid::GetPressure() const {
    const TRefrigProperties& lib = Properties();
    if (lib.MinTemperature() < t && t < lib.CriticalTemperature()) return lib.SatPressure(t);
    return lib.SatPressure(20);
}

void TRefrigFluid::UpdateProperties() {
    const TRefrigProperties& lib = Properties();
    // The properties of the limit beyond the correlations' range; t keeps its value.
    const double tc = std::clamp(t, lib.MinTemperature(),
                                 std::max(lib.MinTemperature(), lib.MaxTemperature()));
    Cp = lib.LiquidSpecificHeat(tc) * 0.001;
    ro = 1 / lib.LiquidVolume(tc);
    Ko = lib.LiquidConductivity(tc) * 0.001;
    mu = lib.LiquidViscosity(tc);
    mug = lib.VapourViscosity(tc);
    vv = lib.SatVapourVolume(tc);
    hfg = (lib.SatVapourEnthalpy(tc) - lib.LiquidEnthalpy(tc)) * 0.001;
    Pr = Cp * mu / Ko;
    if (Flux <= 0) Flux = 10;
    else if (Flux > 1e6) Flux = 100;
}

void TRefrigFluid::ReadFromStream(ValueReader& r) {
    TPhaseChangeFluid::ReadFromStream(r);
    long long number = r.ReadInteger();
    if (number >= INT32_MIN && number <= INT32_MAX)
        SelectByInternalNumber(static_cast<int>(number));
}

void TRefrigFluid::WriteToStream(ValueWriter& w) const {
    TPhaseChangeFluid::WriteToStream(w);
    w.WriteInteger(Properties().Data().InternalNumber);
}

void TRefrigFluid::ReadFromXml(TXMLFile& f, XmlNode node) {
    TPhaseChangeFluid::ReadFromXml(f, node);
    // Selects the fluid's refrigerant; the properties read above stay.
    const std::string name = Trim(f.ReadText(node, "RNum", RefrigerantName()));
    if (!name.empty()) SelectRefrigerant(name);
}

void TRefrigFluid::WriteToXml(TXMLFile& f, XmlNode node) const {
    TPhaseChangeFluid::WriteToXml(f, node);
    f.WriteText(node, "RNum", true, RefrigerantName());
}

void TRefrigFluid::SelectRefrigerant(std::string_view name) {
    selection_.Select(RefrigLib(), name);
}

void TRefrigFluid::SelectByIndex(int index) { selection_.SelectByIndex(RefrigLib(), index); }

void TRefrigFluid::SelectByInternalNumber(int number) {
    selection_.SelectByInternalNumber(RefrigLib(), number);
}

// ---------------------------------------------------------------------------------------
// TBoilingRefrig

TBoilingRefrig::TBoilingRefrig(std::string caption, std::string_view refrigerant,
                               double temperature)
    : TRefrigFluid(std::move(caption), refrigerant, temperature) {
    dx = 1.0;
}

std::string TBoilingRefrig::GetDescription() const {
    return Format("Evaporating %s", RefrigerantName());
}

void TBoilingRefrig::ReadFromStream(ValueReader& r) {
    TRefrigFluid::ReadFromStream(r);
    EvapRate = r.ReadFloat();
    dx = r.ReadFloat();
}

void TBoilingRefrig::WriteToStream(ValueWriter& w) const {
    TRefrigFluid::WriteToStream(w);
    w.WriteFloat(EvapRate);
    w.WriteFloat(dx);
}


void TBoilingRefrig::ReadFromXml(TXMLFile& f, XmlNode node) {
    XmlNode own;
    if (!f.FindChild(node, "boilingrefrig", own)) return;
    TRefrigFluid::ReadFromXml(f, own);
    EvapRate = f.ReadFloat(own, "EvapRate", EvapRate);
    dx = f.ReadFloat(own, "dx", dx);
}

void TBoilingRefrig::WriteToXml(TXMLFile& f, XmlNode node) const {
    XmlNode own;
    f.FindChild(node, "boilingrefrig", own, true);
    TRefrigFluid::WriteToXml(f, own);
    f.WriteFloat(own, "EvapRate", true, "%0.8f", EvapRate);
    f.WriteFloat(own, "dx", true, "%0.3f", dx);
}

}  // namespace ovrel
