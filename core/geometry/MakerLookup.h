#pragma once
// The geometry's window on the coil makers' tube models. The geometry asks the process-wide
// lookup for a maker's model of a tube code, or for the maker's model that best matches a
// given one; the built-in lookup knows no makers and answers the "Default" model for every
// question. The coil makers database installs itself with SetMakerLookup.

#include <cstdint>
#include <string>
#include <string_view>

namespace ovrel {

struct TModelRec;

// One tube-and-fin model of a maker. Lengths in m.
struct MakerModel {
    std::string Maker;         // maker name
    std::string Name;          // model name, "1/2 inch"
    std::int32_t D = 0;        // tube code, as TModelRec::Tube
    double ID = 0;             // tube inside diameter
    double OD = 0;             // tube outside diameter
    double Sx = 0;             // row pitch
    double Sy = 0;             // tube pitch
    double FinThickness = 0;   // fin thickness
    std::uint8_t Pattern = 0;  // 0 staggered, 1 in-line
    std::string TubeMaterial;  // material short code, "Cu"
    std::string FinMaterial;   // material short code, "Al"
    double FinFactor = 1.0;    // fin area factor
    double TubeFactor = 1.0;   // tube inside area factor
    std::int32_t Basis = 0;    // circuit basis: 0 tubes high, 1 rows deep

    bool operator==(const MakerModel&) const = default;
};

// The built-in model: "Default", "1/2 inch", tube 4, 12.5222/13.335 mm tube, 33 x 38.1 mm
// pitches, 0.15 mm fins, staggered, copper tube, aluminium fins.
MakerModel DefaultMakerModel();

// The built-in maker, whose one model is DefaultMakerModel(): the record's default maker and
// the model an empty database falls back to. It is a maker wherever one is named, whether the
// coil makers database lists it or not.
inline constexpr std::string_view kBuiltInMaker = "Default";
// True for the built-in maker's name (without regard to case).
bool IsBuiltInMaker(std::string_view name);

class MakerLookup {
public:
    virtual ~MakerLookup() = default;
    // The maker's model for a tube code: the model of that code; for a code above 100 also
    // the model whose code + 100 equals it; failing both the maker's first model.
    virtual MakerModel FindMakerModel(std::string_view maker, int tubeCode) = 0;
    // The maker's model that best matches `model` (same diameters, pitches, fin thickness,
    // pattern and basis, then by name, factors and materials); the result keeps the given
    // model's tube and fin materials.
    virtual MakerModel MatchMakerModel(std::string_view maker, const MakerModel& model) = 0;
};

// A lookup without any maker: every answer is the "Default" model (for a match, with the
// given model's materials).
class DefaultMakerLookup : public MakerLookup {
public:
    MakerModel FindMakerModel(std::string_view maker, int tubeCode) override;
    MakerModel MatchMakerModel(std::string_view maker, const MakerModel& model) override;
};

// The process-wide lookup the geometry uses: the lookup set (the built-in DefaultMakerLookup
// unless one was set). Documents on several threads ask it at once, without a lock: a lookup
// that is set answers from several threads at once (the coil makers database answers from a
// catalogue that does not change). SetMakerLookup(nullptr) restores the built-in one; the
// caller keeps ownership. Set the lookup at start-up, before any thread asks.
MakerLookup& Makers();
void SetMakerLookup(MakerLookup* lookup);
// The lookup that was set (the built-in one when none was), for asking what it is; its
// questions go through Makers().
MakerLookup& InstalledMakerLookup();

// Conversions with the model record. To the record go Maker, Name, D, ID, OD, Sx, Sy, fin
// thickness, pattern, the materials (short codes looked up without regard to case; an
// unknown code gives copper for the tube and aluminium for the fins), the two factors and
// the basis; nothing else of the record changes.
void CopyMakerModel(const MakerModel& model, TModelRec& rec);
MakerModel MakerModelOf(const TModelRec& rec);

// The one-line text form of a model: "1/2 inch, 12.5222, 13.3350, 33.0000, 38.1000, 0.1500,
// Staggered, Cu, Al, 1.0000, 1.0000, 0" (lengths in mm).
std::string FormatMakerModel(const MakerModel& model);

// Reads the text form (12 items or more), or the older short form of at most 10 items
// ("4i, 12.52, 13.34, 33, 38.1, 0.15, Cu, Al, 1, 0": tube code with an optional "i" for
// in-line, lengths in mm, materials, fin factor, basis). A text that cannot be read (a bad
// number, or 11 items) gives lookup.FindMakerModel(maker, D) with D = 0, or for the short
// form the tube code already read (4 when that failed too).
MakerModel ParseMakerModel(MakerLookup& lookup, std::string_view maker, std::string_view text);

}  // namespace ovrel
