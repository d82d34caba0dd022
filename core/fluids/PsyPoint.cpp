#include "core/fluids/PsyPoint.h"

#include "io/Error.h"

namespace ovrel {

TPsyPoint DefaultPsyPoint() {
    TPsyPoint p;
    p.Name = "Node1";
    p.Number = 1;
    p.ItemName = "Moist Air";
    p.State = ReadAirText(kDefaultAirText, kStandardPressure);
    return p;
}

std::string TAirStateValues::Temperature() const { return AirText(point_.State, "%0.1f"); }

void TAirStateValues::SetTemperature(std::string_view text) {
    temperature_ = std::string(text);
    const double pa = point_.State.pa;
    const double ma = point_.State.ma;
    try {
        point_.State = ReadAirText(temperature_, pa);
    } catch (const InputError&) {
        point_.State = ReadAirText(kFallbackAirText, pa);
    }
    point_.State.ma = ma;
}

void TAirStateValues::SetPressure(double pa) {
    point_.State.pa = pa;
    SetTemperature(temperature_);
}

}  // namespace ovrel
