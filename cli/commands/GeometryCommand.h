#pragma once
// geometry as a typed call: the fin-and-tube geometry of a coil designation with a maker's tube
// model, the model record edited by FIELD=VALUE assignments, and every derived value, the
// air-side and tube-side geometry, the circuiting and the weights. The edits are also those
// that other commands apply to a coil's model record (--tube CODE, --set FIELD=VALUE).

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "cli/commands/ResultWriter.h"
#include "core/geometry/ModelRec.h"
#include "io/Error.h"

namespace ovrel::cli {

// Edits of a model record: FIELD=VALUE assignments by the record's field names (Mnf, Tube,
// Model, Code, fHeight, ..., tc; lengths in m, materials as index or code such as "Cu"), in
// their order.
struct GeometryEdits {
    std::vector<std::string> sets;
};

// A tube code 0..255 ("bad value for '--tube': not in 0..255" as UsageError otherwise).
void CheckTubeCode(long long tube);
// A coil type code 0..5 ("bad value for '--code': ..." as UsageError otherwise).
void CheckCoilTypeCode(long long code);
// Applies one FIELD=VALUE to the record; an unknown field or a bad value raises UsageError.
void ApplySet(TModelRec& rec, const std::string& assignment);
// Every assignment checked on a scratch record, so that a bad one is reported before any
// calculation (UsageError).
void CheckGeometryEdits(const GeometryEdits& edits);
// Applies the assignments in their order, then checks the record as a whole
// ("bad value for '--set': why" as UsageError when it is no sound record).
void ApplyGeometryEdits(TModelRec& rec, const GeometryEdits& edits);

struct GeometryRequest {
    std::string model;                 // the designation, e.g. "544 x 720 4r 12f  (14c)"
    std::optional<std::string> maker;  // a coil maker (default "Typical")
    std::optional<long long> tube;     // tube code 0..255 (default 4: 1/2 inch)
    std::optional<long long> code;     // coil type code 0..5 (default 3: DX)
    GeometryEdits edits;
};

// One listed value: its name, its text for the listing (with its unit or label) and the value.
struct GeometryValue {
    std::string name;
    std::string text;
    std::variant<double, long long, std::string, bool> value;
};

struct GeometryResult {
    std::string designation, maker_designation;
    int error_code = 0;
    std::vector<GeometryValue> model_rec, derived, air_side, tube_side, circuits, weights;
    bool weights_known = true;  // the weights can be worked out from this geometry
};

// A designation that is rejected: "designation ... rejected, code N: why".
class GeometryError : public Error {
public:
    using Error::Error;
};

// Bad options and edits raise UsageError; a rejected designation GeometryError. A geometry
// that cannot be worked out is a result whose GeometryProblem says so.
GeometryResult Geometry(const GeometryRequest& request);
// "Data Error... the geometry cannot be worked out ..." for a result with an error code or no
// weights; "" when it is sound.
std::string GeometryProblem(const GeometryResult& r);
void WriteGeometryResult(ResultWriter& w, const GeometryResult& r);
std::string GeometryText(const GeometryResult& r);

}  // namespace ovrel::cli
