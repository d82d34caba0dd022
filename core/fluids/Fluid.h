#pragma once
// The fluid on one side of a heat exchanger: its temperatures, pressure, mass flow and
// properties. TFluid <- TPhaseChangeFluid <- TRefrigFluid <- TBoilingRefrig; each refrigerant
// fluid selects its refrigerant from the catalogue of the process's refrigerant library
// (RefrigLib()) and keeps that refrigerant's data set itself, so fluids never share a
// selection.
//
// Temperatures degC; m kg/s; ro kg/m3; Cp kJ/(kg K); mu Pa s; Ko kW/(m K); Flux kW/m2;
// dh and hfg kJ/kg; vv m3/kg; mug Pa s.

#include <string>
#include <string_view>

#include "core/fluids/RefrigLib.h"
#include "io/XmlFile.h"

namespace ovrel {

class ValueReader;
class ValueWriter;

class TFluid {
public:
    TFluid(std::string caption, double mass_flow, double inlet, double outlet);
    virtual ~TFluid() = default;

    // Virtual operations, in the order of their slots.
    virtual double GetTemperature() const;
    virtual void SetTemperature(double value);
    virtual std::string GetDescription() const = 0;
    virtual std::string Description() const;
    virtual std::string GetNote() const;
    virtual void SetPressure(double p);
    virtual double GetPressure() const;
    virtual void UpdateProperties() = 0;
    virtual void ReadFromStream(ValueReader& reader);
    virtual void WriteToStream(ValueWriter& writer) const;
    virtual void ReadFromXml(TXMLFile& file, XmlNode node);
    virtual void WriteToXml(TXMLFile& file, XmlNode node) const;

    double Pressure = 5.0;  // stored pressure (its unit is the owner's; refrigerants derive it)
    double t = 0;           // mean temperature
    double tfi = 0;         // inlet temperature
    double tfo = 0;         // outlet temperature
    std::string Caption;
    double m = 0;   // mass flow
    double ro = 0;  // density
    double Cp = 0;  // specific heat
    double mu = 0;  // viscosity
    double Ko = 0;  // thermal conductivity
    double Pr = 0;  // Prandtl number
    bool UserProps = false;  // the user gives the properties below (saved, not used here)
    double UserRo = 983.3;
    double UserCp = 4.185;
    double UserMu = 0.000463;
    double UserKo = 0.000653;
};

class TPhaseChangeFluid : public TFluid {
public:
    TPhaseChangeFluid(std::string caption, double mass_flow, double inlet, double outlet);

    void ReadFromStream(ValueReader& reader) override;
    void WriteToStream(ValueWriter& writer) const override;
    void ReadFromXml(TXMLFile& file, XmlNode node) override;
    void WriteToXml(TXMLFile& file, XmlNode node) const override;

    double Flux = 10;  // heat flux
    double dh = 0;     // refrigeration effect (not saved; the evaporator solve's)
    double hfg = 0;    // latent heat
    double vv = 0;     // saturated vapour specific volume
    double mug = 0;    // vapour viscosity
};

class TRefrigFluid : public TPhaseChangeFluid {
public:
    // Mass flow 0, both temperatures the given one; selects the refrigerant in the library.
    TRefrigFluid(std::string caption, std::string_view refrigerant, double temperature);

    void SetTemperature(double value) override;
    void SetPressure(double p) override;
    double GetPressure() const override;
    // Properties of the saturated refrigerant at t (clamped into the library's limits).
    void UpdateProperties() override;
    void ReadFromStream(ValueReader& reader) override;
    void WriteToStream(ValueWriter& writer) const override;
    void ReadFromXml(TXMLFile& file, XmlNode node) override;
    void WriteToXml(TXMLFile& file, XmlNode node) const override;

    // The fluid's own refrigerant, selected from the library's catalogue (the rules of
    // TRefrigSelection). Selecting changes only the data; the caller then calls
    // UpdateProperties.
    const std::string& RefrigerantName() const { return selection_.Name(); }
    int RefrigerantIndex() const { return selection_.Index(); }
    void SelectRefrigerant(std::string_view name);
    void SelectByIndex(int index);
    void SelectByInternalNumber(int number);
    // The properties of the fluid's refrigerant.
    const TRefrigProperties& Properties() const { return selection_.Properties(); }

private:
    TRefrigSelection selection_;
};

class TBoilingRefrig : public TRefrigFluid {
public:
    TBoilingRefrig(std::string caption, std::string_view refrigerant, double temperature);

    std::string GetDescription() const override;  // "Evaporating <refrigerant>"
    void ReadFromStream(ValueReader& reader) override;
    void WriteToStream(ValueWriter& writer) const override;
    // Inside the node's child "boilingrefrig" (created when writing; reading without it
    // changes nothing).
    void ReadFromXml(TXMLFile& file, XmlNode node) override;
    void WriteToXml(TXMLFile& file, XmlNode node) const override;

    double EvapRate = 0;  // saved, not used by any calculation
    double dx = 1.0;      // flood factor of the evaporator solve
};

}  // namespace ovrel
