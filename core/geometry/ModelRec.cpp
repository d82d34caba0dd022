#include "core/geometry/ModelRec.h"

#include <array>

#include "core/geometry/Serpentine.h"
#include "io/Format.h"
#include "io/SafeText.h"

namespace ovrel {

namespace {

// Density kg/m3, conductivity kW/(m.K), specific heat kJ/(kg.K).
constexpr std::array<TMaterial, kMaterialCount> kMaterials = {{
    {"Copper", "Cu", 8900, 0.384, 0.394},
    {"Aluminium", "Al", 2700, 0.209, 0.904},
    {"Steel", "St", 7850, 0.054, 0.49},
    {"Galvanised Iron", "GI", 7800, 0.054, 0.49},
    {"Stainless Steel", "SS", 7800, 0.054, 0.49},
    {"Epoxy Coated Aluminium", "Ale", 2700, 0.19, 0.904},
    {"Titanium", "TI", 4510, 0.0156, 0.544},
    {"Brass", "Br", 8522, 0.111, 0.385},
}};

constexpr std::array<std::string_view, 2> kCircuitBasisNames = {"Tubes high", "Rows deep"};
constexpr std::array<std::string_view, 2> kTubePatternNames = {"Staggered", "In-line"};
constexpr std::array<std::string_view, 2> kConnectionEndNames = {"Same", "Opposite"};

// Coil type names by code: chilled water, hot water, steam, DX, condenser, heat recovery.
constexpr std::array<std::string_view, kCoilTypeCount> kCoilTypeCaptions = {"CW", "HW", "ST",
                                                                            "DX", "CD", "HR"};
constexpr std::array<std::string_view, kCoilTypeCount> kDorvaneCoilTypes = {"CW", "HW", "ST",
                                                                            "DX", "CD", "HR"};
constexpr std::array<std::string_view, kCoilTypeCount> kZqCoilTypes = {"CHW", "HTW", "STM",
                                                                       "DXE", "CND", "HRC"};

template <size_t N>
std::string_view NameAt(const std::array<std::string_view, N>& table, int index) {
    return index >= 0 && static_cast<size_t>(index) < N ? table[static_cast<size_t>(index)]
                                                        : std::string_view();
}

}  // namespace

TModelRec::TModelRec() : Serp(SerpentineTable::HalfIndex()) {}

TModelRec::TModelRec(std::uint8_t code) : Code(code), Serp(SerpentineTable::HalfIndex()) {}

std::span<const TMaterial> Materials() {
    return kMaterials;
}

const TMaterial* FindMaterial(int index) {
    return index >= 0 && index < kMaterialCount ? &kMaterials[static_cast<size_t>(index)] : nullptr;
}

std::string_view MaterialCode(int index) {
    const TMaterial* m = FindMaterial(index);
    return m ? m->Code : std::string_view();
}

std::uint8_t MaterialIndexOfCode(std::string_view code, std::uint8_t fallback) {
    for (size_t i = 0; i < kMaterials.size(); ++i)
        if (EqualNoCase(kMaterials[i].Code, code)) return static_cast<std::uint8_t>(i);
    return fallback;
}

std::string_view CircuitBasisName(int cb) {
    return NameAt(kCircuitBasisNames, cb);
}
std::string_view TubePatternName(int tp) {
    return NameAt(kTubePatternNames, tp);
}
std::string_view ConnectionEndName(int end) {
    return NameAt(kConnectionEndNames, end);
}
std::string_view CoilTypeCaption(int code) {
    return NameAt(kCoilTypeCaptions, code);
}
std::string_view DorvaneCoilTypeName(int code) {
    return NameAt(kDorvaneCoilTypes, code);
}
std::string_view ZqCoilTypeName(int code) {
    return NameAt(kZqCoilTypes, code);
}

std::string ShortText(std::string_view text) { return CutText(text, 255); }

}  // namespace ovrel
