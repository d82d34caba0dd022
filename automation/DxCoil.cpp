#include "automation/DxCoil.h"

#include "core/coil/CoilDocument.h"
#include "io/Format.h"

namespace ovrel::automation {

template <class Edit>
void TDxCoil::Put(Edit edit) {
    const std::string modal = host_.ModalWindow();
    if (!modal.empty())
        throw BusyError(Format("The coil cannot be changed while the window \"%s\" is open; "
                               "try again when it is closed",
                               modal));
    TCoilDocument& doc = host_.Document();
    TCoilDocument::UnmarkedEdits unmarked(doc);
    edit(doc);
}

std::string TDxCoil::Model() const {
    return host_.Document().Coil().GetModel();
}

void TDxCoil::SetModel(const std::string& text) {
    Put([&](TCoilDocument& doc) { doc.SetModelText(text); });
    host_.ShowData();
}

double TDxCoil::DBon() const {
    return host_.Document().Coil().GetDBon();
}

void TDxCoil::SetDBon(double db) {
    Put([&](TCoilDocument& doc) { doc.SetDBon(db); });
    host_.ShowData();
}

double TDxCoil::WBon() const {
    return host_.Document().Coil().GetWBon();
}

void TDxCoil::SetWBon(double wb) {
    Put([&](TCoilDocument& doc) { doc.SetWBon(wb); });
}

double TDxCoil::InletAirflow() const {
    return host_.Document().Coil().InletAirflow;
}

void TDxCoil::SetInletAirflow(double v) {
    Put([&](TCoilDocument& doc) { doc.SetAirVolume(v); });
}

double TDxCoil::AirFaceVelocity() const {
    return host_.Document().Coil().AirFaceVelocity;
}

void TDxCoil::SetAirFaceVelocity(double v) {
    Put([&](TCoilDocument& doc) { doc.SetFaceVelocity(v); });
}

std::string TDxCoil::Method() const {
    return std::string(CalcMethodName(host_.Document().Method()));
}

void TDxCoil::SetMethod(const std::string& name) {
    CalcMethod method = CalcMethod::Standard;
    if (!ReadCalcMethod(name, method))
        throw InputError("calculation method \"" + name + "\" is neither \"Standard\" nor \"Detailed\"");
    Put([&](TCoilDocument& doc) { doc.SetMethod(method); });
}

double TDxCoil::EvapTemp() const {
    return host_.Document().Coil().RefrigState->GetTe();
}

void TDxCoil::SetEvapTemp(double te) {
    Put([&](TCoilDocument& doc) { doc.SetEvapTemp(te); });
}

double TDxCoil::AirMassflow() const {
    return host_.Document().Coil().AirMassflow;
}

void TDxCoil::SetAirMassflow(double m) {
    Put([&](TCoilDocument& doc) { doc.SetAirMassflow(m); });
}

double TDxCoil::Solve() {
    if (!host_.ModalWindow().empty()) return Qt();
    try {
        host_.Solve();
    } catch (...) {
        // The window's Solve catches its failures itself; whatever still escapes leaves the
        // coil's duty as it stands, which is what a client gets.
    }
    return Qt();
}

double TDxCoil::Qs() const {
    return host_.Document().Coil().Qs;
}
double TDxCoil::Qt() const {
    return host_.Document().Coil().Qt;
}
double TDxCoil::DBo() const {
    return host_.Document().Coil().GetDBo();
}
double TDxCoil::WBo() const {
    return host_.Document().Coil().GetWBo();
}
std::int32_t TDxCoil::CalcState() const {
    return host_.Document().Coil().CalcState;
}

}  // namespace ovrel::automation
