#include "core/coil/DocumentSnapshot.h"

#include "core/coil/CoilDocument.h"

namespace ovrel {

DocumentSnapshot::DocumentSnapshot(const TCoilDocument& doc)
    : copy_(std::make_shared<const TCoilDocument>(doc)) {}

bool DocumentSnapshot::SameInputs(const TCoilDocument& doc) const {
    const TCoilDocument& a = *copy_;
    const TEvapCoil& x = a.Coil();
    const TEvapCoil& y = doc.Coil();
    const auto same_air = [](const MoistAirState& p, const MoistAirState& q) {
        return p.pa == q.pa && p.db == q.db && p.wb == q.wb;
    };
    if (a.Barometer() != doc.Barometer() || !same_air(a.OnCoilAir(), doc.OnCoilAir()) ||
        !same_air(a.OffCoilAir(), doc.OffCoilAir()) || a.DesignDuty() != doc.DesignDuty() ||
        a.CalcMode() != doc.CalcMode() || a.Method() != doc.Method() ||
        !(a.DetailedSettings() == doc.DetailedSettings()))
        return false;
    if (a.Refrigerant().RefrigerantName() != doc.Refrigerant().RefrigerantName() ||
        x.RefrigState->GetTe() != y.RefrigState->GetTe() ||
        x.RefrigState->GetTc() != y.RefrigState->GetTc() ||
        x.RefrigState->sh != y.RefrigState->sh || x.RefrigState->sc != y.RefrigState->sc)
        return false;
    for (DocInput f : kFactorInputs)
        if (a.Factor(f) != doc.Factor(f)) return false;
    return x.Model == y.Model && x.Geometry.ModelRecord() == y.Geometry.ModelRecord() &&
           x.AirMassflow == y.AirMassflow && a.Design() == doc.Design();
}

}  // namespace ovrel
