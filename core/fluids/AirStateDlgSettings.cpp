#include "core/fluids/AirStateDlgSettings.h"

#include <string>

namespace ovrel {

namespace {

int ReadInt(const Settings& s, std::string_view section, const std::string& name, int fallback) {
    return static_cast<int>(s.ReadInteger(section, name, fallback));
}

int HoldPosition(int v, int screen_extent) {
    if (v >= kPositionSetFrom && v < 0) v = 0;
    if (v > screen_extent - 100) v = screen_extent - 200;
    return v;
}

}  // namespace

TAirStateDlgSettings ReadAirStateDlgSettings(const Settings& program, std::string_view section,
                                             ScreenSize screen,
                                             const TAirStateDlgSettings& defaults) {
    TAirStateDlgSettings v = defaults;
    v.FormLeft = HoldPosition(ReadInt(program, section, "FormLeft", v.FormLeft), screen.Width);
    v.FormTop = HoldPosition(ReadInt(program, section, "FormTop", v.FormTop), screen.Height);
    v.FormWidth = ReadInt(program, section, "FormWidth", v.FormWidth);
    v.FormHeight = ReadInt(program, section, "FormHeight", v.FormHeight);
    for (size_t i = 0; i < v.ColWidths.size(); ++i)
        v.ColWidths[i] = ReadInt(program, section, "ColWidths" + std::to_string(i), v.ColWidths[i]);
    for (int row = 1; row < TAirStateDlgSettings::kRows; ++row) {
        v.Units[row] = ReadInt(program, section, "Row" + std::to_string(row), v.Units[row]);
        v.Picked[row] = ReadInt(program, section, "Row" + std::to_string(row) + "Picked", v.Picked[row]) != 0;
    }
    int& pressure_unit = v.Units[TAirStateDlgSettings::kPressureRow];
    if (pressure_unit > TAirStateDlgSettings::kMaxPressureUnit) pressure_unit = 0;
    return v;
}

void WriteAirStateDlgSettings(Settings& program, std::string_view section,
                              const TAirStateDlgSettings& v) {
    program.WriteInteger(section, "FormLeft", v.FormLeft);
    program.WriteInteger(section, "FormTop", v.FormTop);
    program.WriteInteger(section, "FormWidth", v.FormWidth);
    program.WriteInteger(section, "FormHeight", v.FormHeight);
    for (size_t i = 0; i < v.ColWidths.size(); ++i)
        program.WriteInteger(section, "ColWidths" + std::to_string(i), v.ColWidths[i]);
    for (int row = 1; row < TAirStateDlgSettings::kRows; ++row) {
        program.WriteInteger(section, "Row" + std::to_string(row), v.Units[row]);
        program.WriteInteger(section, "Row" + std::to_string(row) + "Picked", v.Picked[row] ? 1 : 0);
    }
}

}  // namespace ovrel
