#pragma once
// The settings of the detailed tube-by-tube evaporator method.

#include <cstdint>
#include <string_view>

namespace ovrel::detailed {

enum class TBoiling : std::uint8_t { Shah = 0, GungorWinterton = 1 };
enum class TFriction : std::uint8_t { MullerSteinhagenHeck = 0, LockhartMartinelli = 1 };
// Follows: the saturation temperature follows the local pressure along each circuit (the
// outlet is at the evaporating temperature). Fixed: the evaporating temperature throughout.
enum class TSaturation : std::uint8_t { Follows = 0, Fixed = 1 };

struct DetailedSettings {
    static constexpr int kMinSegments = 1;
    static constexpr int kMaxSegments = 100;

    int Segments = 10;  // segments per tube, 1...100
    TBoiling Boiling = TBoiling::Shah;
    TFriction Friction = TFriction::MullerSteinhagenHeck;
    TSaturation Saturation = TSaturation::Follows;
    bool Bends = true;  // the pressure drop of the return bends

    bool operator==(const DetailedSettings&) const = default;
};

// Raises InputError naming the allowed values when a setting is out of range.
void CheckSettings(const DetailedSettings& settings);

// Key words of the settings: "shah", "gungor-winterton"; "muller-steinhagen-heck",
// "lockhart-martinelli"; "follows", "fixed".
std::string_view BoilingKey(TBoiling b);
std::string_view FrictionKey(TFriction f);
std::string_view SaturationKey(TSaturation s);

}  // namespace ovrel::detailed
