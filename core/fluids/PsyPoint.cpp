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

void PlaceItem(TAirconItem& item, const TAirconItem& dialog_item, int mouse_x, int mouse_y) {
    if (item.Left < kPositionSetFrom) item.Left = dialog_item.Left;
    if (item.Top < kPositionSetFrom) item.Top = dialog_item.Top;
    if (item.Left < kPositionSetFrom) item.Left = mouse_x;
    if (item.Top < kPositionSetFrom) item.Top = mouse_y;
}

std::string TAirStateValues::Temperature() const {
    return AirText(point_.State, "%0.1f");
}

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
