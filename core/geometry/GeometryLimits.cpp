#include "core/geometry/GeometryLimits.h"

#include <cmath>

#include "core/geometry/ModelRec.h"
#include "io/Format.h"

namespace ovrel {

namespace {
constexpr double kMetresPerInch = 0.0254;
}

bool InputRange::Contains(double value) const {
    if (!std::isfinite(value)) return false;
    return (above_low ? value > low : value >= low) && value <= high;
}

std::string InputRange::Text() const {
    const bool open = std::isinf(high);  // no upper limit
    std::string text = open ? Format(above_low ? "above %0.6g" : "at least %0.6g", low)
                       : above_low ? Format("above %0.6g and at most %0.6g", low, high)
                                   : Format("%0.6g...%0.6g", low, high);
    if (!unit.empty()) text.append(" ").append(unit);
    return text;
}

std::string InputRange::Outside(double value) const {
    if (Contains(value)) return {};
    if (std::isinf(high) && std::isfinite(value)) {
        std::string text = Format(above_low ? "%s %0.6g is not above %0.6g" : "%s %0.6g is below %0.6g",
                                  name, value, low);
        if (!unit.empty()) text.append(" ").append(unit);
        return text;
    }
    return Format("%s %0.6g ", name, value) + std::string(ProblemWords()) + " " + Text();
}

std::string_view InputRange::ProblemWords() const {
    const bool closed = !above_low && !std::isinf(high);
    return closed ? "is outside" : "must be";
}

std::string ModelRecordProblem(const TModelRec& r) {
    namespace g = geometry_limits;
    const struct {
        const InputRange& range;
        double value;
    } values[] = {
        {g::kHeight, r.fHeight},          {g::kLength, r.fLength},
        {g::kRows, r.Rows},               {g::kFinsPerInch, r.fpi},
        {g::kCircuits, r.Circ},           {g::kRowPitch, r.Sx},
        {g::kTubePitch, r.Sy},            {g::kInsideDiameter, r.ID},
        {g::kOutsideDiameter, r.OD},      {g::kFinThickness, r.tf},
        {g::kAreaFactor, r.fc},           {g::kAreaFactor, r.ft},
        {g::kCasingThickness, r.tc},
    };
    for (const auto& v : values)
        if (std::string why = v.range.Outside(v.value); !why.empty()) return why;
    if (!(r.ID < r.OD))
        return Format("the tube inside diameter %0.6g m is not below the outside diameter %0.6g m",
                      r.ID, r.OD);
    if (!(r.Sy > r.OD))
        return Format("the tube pitch %0.6g m is not above the tube outside diameter %0.6g m", r.Sy,
                      r.OD);
    if (!(r.tf < kMetresPerInch / r.fpi))
        return Format("the fin thickness %0.6g m is not below the fin pitch %0.6g m", r.tf,
                      kMetresPerInch / r.fpi);
    return {};
}

}  // namespace ovrel
