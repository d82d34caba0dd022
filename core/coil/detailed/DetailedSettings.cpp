#include "core/coil/detailed/DetailedSettings.h"

#include <string>

#include "io/Error.h"

namespace ovrel::detailed {

void CheckSettings(const DetailedSettings& s) {
    if (s.Segments < DetailedSettings::kMinSegments || s.Segments > DetailedSettings::kMaxSegments)
        throw InputError("segments per tube " + std::to_string(s.Segments) +
                         " is outside 1...100");
    if (s.Boiling != TBoiling::Shah && s.Boiling != TBoiling::GungorWinterton)
        throw InputError("the boiling correlation is none of shah, gungor-winterton");
    if (s.Friction != TFriction::MullerSteinhagenHeck && s.Friction != TFriction::LockhartMartinelli)
        throw InputError(
            "the two-phase friction is none of muller-steinhagen-heck, lockhart-martinelli");
    if (s.Saturation != TSaturation::Follows && s.Saturation != TSaturation::Fixed)
        throw InputError("the saturation temperature is none of follows, fixed");
}

std::string_view BoilingKey(TBoiling b) {
    return b == TBoiling::GungorWinterton ? "gungor-winterton" : "shah";
}
std::string_view FrictionKey(TFriction f) {
    return f == TFriction::LockhartMartinelli ? "lockhart-martinelli" : "muller-steinhagen-heck";
}
std::string_view SaturationKey(TSaturation s) {
    return s == TSaturation::Fixed ? "fixed" : "follows";
}

}  // namespace ovrel::detailed
