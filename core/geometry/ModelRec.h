#pragma once
// The fin-and-tube model record and the tables around it: materials, coil types, circuit
// basis, tube pattern and connection end names.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "core/geometry/Designation.h"

namespace ovrel {

// Coil type codes (`Code`).
enum CoilTypeCode : std::uint8_t {
    kChilledWater = 0,
    kHotWater = 1,
    kSteam = 2,
    kDX = 3,
    kCondenser = 4,
    kHeatRecovery = 5,
};
inline constexpr int kCoilTypeCount = 6;

// Material indexes (`Mf`, `Mt`, `Mc`).
enum MaterialIndex : std::uint8_t {
    kCopper = 0,
    kAluminium = 1,
    kSteel = 2,
    kGalvanisedIron = 3,
    kStainlessSteel = 4,
    kEpoxyAluminium = 5,
    kTitanium = 6,
    kBrass = 7,
};
inline constexpr int kMaterialCount = 8;

struct TMaterial {
    std::string_view Name;  // "Copper"
    std::string_view Code;  // "Cu"
    double Density;         // kg/m3
    double Conductivity;    // kW/(m.K)
    double SpecificHeat;    // kJ/(kg.K)
};

// The model record. All lengths in m. The five fields fHeight..Circ are the CoilSize.
struct TModelRec {
    std::string Mnf = "Default";        // coil maker name, at most 255 characters
    std::uint8_t Tube = 4;              // < 100: outside diameter in 1/8 inch, else 100 + mm
    std::string Model;                  // the maker's name of the tube model
    std::uint8_t Code = kDX;            // coil type code 0..5
    double fHeight = 0.5334;            // finned height
    double fLength = 0.74;              // finned length
    double Rows = 4;                    // rows deep
    double fpi = 10;                    // fins per inch
    double Circ = 7;                    // circuits
    std::int32_t cb = 0;                // circuit basis: 0 tubes high, 1 rows deep
    std::int32_t Serp;                  // serpentine index 0..141 (the half serpentine)
    double Sx = 0.033;                  // row pitch, in the air direction
    double Sy = 0.0381;                 // tube pitch in the face
    std::uint8_t tp = 0;                // tube pattern: 0 staggered, 1 in-line
    double ID = 0.0125222;              // tube inside diameter
    double OD = 0.013335;               // tube outside diameter
    double tf = 0.0001524;              // fin thickness
    double fc = 1.0;                    // fin area factor
    double ft = 1.0;                    // tube inside area factor
    bool Rifle = false;                 // rifled tube (kept, not used by the calculation)
    std::int32_t Sections = 1;          // coil sections (kept, not used by the calculation)
    std::uint8_t Mf = kAluminium;       // fin material
    std::uint8_t Mt = kCopper;          // tube material
    std::uint8_t Mc = kGalvanisedIron;  // casing material
    double tc = 0.0016;                 // casing sheet thickness

    TModelRec();
    explicit TModelRec(std::uint8_t code);

    CoilSize Size() const { return {fHeight, fLength, Rows, fpi, Circ}; }
    void SetSize(const CoilSize& s) {
        fHeight = s.Height;
        fLength = s.Length;
        Rows = s.Rows;
        fpi = s.FinsPerInch;
        Circ = s.Circuits;
    }

    bool operator==(const TModelRec&) const = default;
};

// The material table, index 0..7.
std::span<const TMaterial> Materials();
// One material; nullptr for an index outside the table.
const TMaterial* FindMaterial(int index);
// The short code of a material index ("Cu"); empty outside the table.
std::string_view MaterialCode(int index);
// The index of a short code, compared without regard to case; `fallback` when unknown.
std::uint8_t MaterialIndexOfCode(std::string_view code, std::uint8_t fallback);

// List texts of the material pick lists.
inline constexpr std::string_view kMaterialCodeList =
    "Cu\r\nAl\r\nSt\r\nGI\r\nSS\r\nAle\r\nTI\r\nBr";
inline constexpr std::string_view kMaterialNameList =
    "Copper\r\nAluminium\r\nSteel\r\nGalvanised Iron\r\nStainless Steel\r\nEpoxy Coated "
    "Aluminium\r\nTitanium\r\nBrass";
inline constexpr std::string_view kTubePatternList = "Staggered,In-line";

// Name tables; each returns an empty text for an index outside it.
std::string_view CircuitBasisName(int cb);       // "Tubes high", "Rows deep"
std::string_view TubePatternName(int tp);        // "Staggered", "In-line"
std::string_view ConnectionEndName(int end);     // "Same", "Opposite"
std::string_view CoilTypeCaption(int code);      // "CW", "HW", "ST", "DX", "CD", "HR"
std::string_view DorvaneCoilTypeName(int code);  // the Dorvane style's list
std::string_view ZqCoilTypeName(int code);       // the ZQ style's list

// The maker name limit of the record: texts longer than 255 bytes are cut at a character
// boundary.
std::string ShortText(std::string_view text);

}  // namespace ovrel
