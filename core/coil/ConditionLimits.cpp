#include "core/coil/ConditionLimits.h"

#include "core/fluids/Psychro.h"
#include "io/Format.h"

namespace ovrel {

const InputRange* MoistAirInputRange(std::string_view field) {
    namespace c = condition_limits;
    static constexpr struct {
        std::string_view field;
        const InputRange* range;
    } kRanges[] = {
        {"pa", &c::kMoistAirPressure}, {"rh", &c::kRelativeHumidity}, {"wa", &c::kMoistureContent},
        {"pv", &c::kVapourPressure},   {"ps", &c::kSaturationPressure}, {"ro", &c::kDensity},
    };
    for (const auto& r : kRanges)
        if (r.field == field) return r.range;
    return nullptr;
}

std::string MoistAirPairProblem(int code, double x, double y) {
    const char* names[2] = {nullptr, nullptr};
    if (!PsyPairFields(code, &names[0], &names[1])) return {};
    const double values[2] = {x, y};
    for (int i = 0; i < 2; ++i)
        if (const InputRange* range = MoistAirInputRange(names[i]))
            if (std::string why = range->Outside(values[i]); !why.empty()) return why;
    // Of air's temperatures the wet bulb is never above the dry bulb, the dew point above
    // either.
    const struct {
        int code;
        const char* second;
        const char* first;
    } ordered[] = {{kDbWb, "wet bulb", "dry bulb"}, {kDbTd, "dew point", "dry bulb"},
                   {kWbTd, "dew point", "wet bulb"}};
    for (const auto& o : ordered)
        if (code == o.code && y > x)
            return Format("the %s %0.6g degC is above the %s %0.6g degC", o.second, y, o.first, x);
    return {};
}

}  // namespace ovrel
