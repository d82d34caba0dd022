#pragma once
// Coil designations: the short text naming a coil's size ("544 x 720 4r 12f  (14c)"), read
// into and written from the five size values, and the catalogue styles of five coil makers.

#include <string>
#include <string_view>

namespace ovrel {

struct TModelRec;

// The five designation values, in this order.
struct CoilSize {
    double Height = 0;       // finned height, m (mm in the text)
    double Length = 0;       // finned length, m (mm in the text)
    double Rows = 0;         // rows deep, may be fractional
    double FinsPerInch = 0;  // fins per inch
    double Circuits = 0;     // circuits, may be fractional

    bool operator==(const CoilSize&) const = default;
};

// Codes of ParseDesignation.
enum DesignationError : int {
    kDesignationOk = 0,
    kDesignationUnreadable = 1,
    kDesignationFinsPerInch = 2,
    kDesignationHeight = 5,
    kDesignationLength = 6,
    kDesignationRows = 7,
    kDesignationCircuits = 8,
};

// Reads five numbers from `text` into `size` (which holds the current values on entry) and
// sets `code`: 0 when all is well, 2/5/6/7/8 for a value out of range (the values are
// stored all the same; a later failing value overwrites the code of an earlier one), 1 when
// the text is unreadable (the size is then put back as it came in). Never raises.
void ParseDesignation(std::string_view text, CoilSize& size, int& code);

// The meaning of a ParseDesignation code ("fins per inch outside 0..30"); empty for a code
// it never gives.
std::string_view DesignationErrorText(int code);

// The canonical designation, "533.4 x 740  4r  10f  7c".
std::string FormatDesignation(const CoilSize& size);

// The coil makers whose catalogue style MakerDesignation knows.
enum class DesignationStyle { None, Dorvane, ZQ, PLM, Saltmere, QVR };

// The style selected by a maker name (compared without regard to case); None for others.
DesignationStyle DesignationStyleOf(std::string_view maker);

// The maker's catalogue designation of a model record, chosen by its maker name `Mnf`;
// empty when the name selects no style.
std::string MakerDesignation(const TModelRec& rec);

}  // namespace ovrel
