#pragma once
// The members of the coil automation interface, each mapped onto one operation of the host's
// coil document, in base units (degC, m3/s, m/s, kg/s, kW). A member that fails raises the
// failure (ovrel::Error and its kinds) for the caller to hand to the client; Solve never
// raises. Puts change the document as edits on screen do but leave its modified flag alone:
// a program driving the coil is not the user's own work. The object holds no state of its own.

#include <cstdint>
#include <string>

#include "automation/AutomationHost.h"
#include "io/Error.h"

namespace ovrel::automation {

// A put refused because a window of the program waits for the user (AutomationHost::
// ModalWindow); the client may try again when it has closed.
class BusyError : public Error {
public:
    using Error::Error;
};

class TDxCoil {
public:
    explicit TDxCoil(AutomationHost& host) : host_(host) {}

    // The designation. A put that does not read is kept as the coil's text (read back as
    // given) with the coil's size unchanged and its model-valid flag cleared; it succeeds.
    std::string Model() const;
    void SetModel(const std::string& text);
    // Entering dry bulb (a put keeps the moisture content) and wet bulb (a put keeps the
    // relative humidity, so the dry bulb moves), degC.
    double DBon() const;
    void SetDBon(double db);
    double WBon() const;
    void SetWBon(double wb);
    double InletAirflow() const;  // m3/s
    void SetInletAirflow(double m3_per_s);
    double AirFaceVelocity() const;  // m/s
    void SetAirFaceVelocity(double m_per_s);
    double EvapTemp() const;  // degC
    void SetEvapTemp(double te);
    double AirMassflow() const;  // dry air, kg/s
    void SetAirMassflow(double kg_per_s);
    // The rating method, "Standard" or "Detailed"; a put of any other text raises InputError
    // naming the two.
    std::string Method() const;
    void SetMethod(const std::string& name);

    // The host's Solve command; returns the coil's total duty, kW, whatever CalcState says.
    // While a window waits for the user the coil is not solved and its duty as it stands is
    // the answer.
    double Solve();

    double Qs() const;   // kW
    double Qt() const;   // kW
    double DBo() const;  // degC
    double WBo() const;  // degC
    std::int32_t CalcState() const;

private:
    // Runs one edit of the document without marking it modified; raises BusyError while a
    // window waits for the user.
    template <class Edit>
    void Put(Edit edit);

    AutomationHost& host_;
};

}  // namespace ovrel::automation
