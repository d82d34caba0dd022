#include "core/geometry/FinAndTube.h"

#include <cmath>
#include <limits>

#include "core/geometry/MakerLookup.h"
#include "core/geometry/Serpentine.h"
#include "io/Error.h"
#include "io/Format.h"

namespace ovrel {

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Floating-point failures are found by explicit checks, not by the floating-point
// environment's flags (which the optimiser does not keep in order): every divisor is tested
// for zero (Div gives NaN then) and every result of a step is tested to be finite, so a
// division by zero, an invalid operation (NaN) and an overflow (infinity) all stop the
// recalculation at the step where they happen.
inline double Div(double a, double b) {
    return b == 0 ? kNaN : a / b;
}
inline bool Finite(double v) {
    return std::isfinite(v);
}
template <class... T>
inline bool Finite(double v, T... more) {
    return std::isfinite(v) && Finite(more...);
}

}  // namespace

TFinAndTube::TFinAndTube() {
    Create("Default", FormatDesignation(TModelRec().Size()), kDX, 4);
}

TFinAndTube::TFinAndTube(std::string_view maker, std::string_view designation, std::uint8_t code,
                         std::uint8_t tube) {
    Create(maker, designation, code, tube);
}

void TFinAndTube::Create(std::string_view maker, std::string_view designation, std::uint8_t code,
                         std::uint8_t tube) {
    rec_ = TModelRec(code);
    errorCode_ = 0;
    designation_ = std::string(designation);
    CoilSize size = rec_.Size();
    int parsed = 0;
    ParseDesignation(designation, size, parsed);
    if (parsed == kDesignationOk)
        rec_.SetSize(size);
    else
        errorCode_ = parsed;
    ApplyMaker(maker, tube);
}

void TFinAndTube::ApplyMaker(std::string_view maker, std::uint8_t tube) {
    rec_.Mnf = ShortText(maker);
    rec_.Tube = tube;
    CopyMakerModel(Makers().FindMakerModel(rec_.Mnf, tube), rec_);
    Recalculate();
}

void TFinAndTube::ApplyMakerRecordText(std::string_view maker, std::string_view text) {
    MakerLookup& lookup = Makers();
    const MakerModel read = ParseMakerModel(lookup, maker, text);
    CopyMakerModel(lookup.MatchMakerModel(maker, read), rec_);
    Recalculate();
}

void TFinAndTube::SetDesignation(std::string_view text) {
    // The text may be this geometry's own designation: parse the stored copy, not the view.
    designation_ = std::string(text);
    CoilSize size = rec_.Size();
    int code = 0;
    ParseDesignation(designation_, size, code);
    if (code != kDesignationOk) {
        errorCode_ = code;
        return;
    }
    rec_.SetSize(size);
    Recalculate();
}

int TFinAndTube::TakeError() {
    const int code = errorCode_;
    errorCode_ = 0;
    return code;
}

void TFinAndTube::SetHeight(double value) {
    rec_.fHeight = value;
    Recalculate();
}

void TFinAndTube::SetLength(double value) {
    rec_.fLength = value;
    Recalculate();
}

void TFinAndTube::SetRows(double value) {
    rec_.Rows = value;
    Recalculate();
}

void TFinAndTube::SetFinsPerInch(double value) {
    rec_.fpi = value;
    Recalculate();
}

void TFinAndTube::SetCircuits(double value) {
    rec_.Circ = value < 1 ? 1 : (value > 1600 ? 1600 : value);
    Recalculate();
}

void TFinAndTube::SetFinMaterial(std::uint8_t index) {
    if (!FindMaterial(index))
        throw InputError("fin material index " + std::to_string(index) + " is outside 0..7");
    rec_.Mf = index;
    Recalculate();
}

void TFinAndTube::SetModelRecord(const TModelRec& rec) {
    rec_ = rec;
    rec_.Mnf = ShortText(rec.Mnf);
    Recalculate();
}

void TFinAndTube::SetSerpentine(int index) {
    const double value = SerpentineTable::Value(index);  // raises outside 0..141
    rec_.Serp = index;
    SetCircuits(rec_.cb == 1 ? value * rec_.Rows : tubesHigh_ * value);
}

void TFinAndTube::Recalculate() {
    if (!RecalculateSteps()) errorCode_ = 1;
}

double TFinAndTube::Conductivity(std::uint8_t material) const {
    const TMaterial* m = FindMaterial(material);
    return m ? m->Conductivity : kNaN;
}

bool TFinAndTube::RecalculateSteps() {
    TModelRec& r = rec_;
    // 1. Face area.
    faceArea_ = r.fHeight * r.fLength;
    if (!Finite(faceArea_)) return false;
    // 2. Tubes in the face (nearest, ties to even) and in the whole coil.
    const double high = RoundHalfEven(Div(r.fHeight, r.Sy));
    if (!Finite(high) || high < std::numeric_limits<std::int32_t>::min() ||
        high > std::numeric_limits<std::int32_t>::max())
        return false;
    tubesHigh_ = static_cast<std::int32_t>(high);
    tubeCount_ = tubesHigh_ * r.Rows;
    if (!Finite(tubeCount_)) return false;
    // 3. Serpentine of the circuits on their basis, searched from the current one.
    const double ratio = r.cb == 1 ? Div(r.Circ, r.Rows) : Div(r.Circ, tubesHigh_);
    if (!Finite(ratio)) return false;
    r.Serp = SerpentineTable::Search(ratio, r.Serp);
    // 4. At least one circuit.
    if (r.Circ < 1) r.Circ = 1;
    // 5. An odd number of whole tubes per circuit puts the connections at opposite ends.
    const double perCircuit = std::trunc(Div(tubeCount_, r.Circ));
    if (!Finite(perCircuit)) return false;
    connectionsEnd_ = std::fmod(std::fabs(perCircuit), 2.0) == 1.0 ? 1 : 0;
    // 6. Fins per inch must be positive.
    if (r.fpi <= 0) r.fpi = 2;
    // 7. Fin pitch and fin count.
    finPitch_ = Div(0.0254, r.fpi);
    finCount_ = Div(r.fLength, finPitch_);
    if (!Finite(finPitch_, finCount_)) return false;
    // 8. Depth: a part row counts as a whole one.
    double wholeRows = std::trunc(r.Rows);
    if (r.Rows > wholeRows) wholeRows += 1;
    coilDepth_ = wholeRows * r.Sx;
    if (!Finite(coilDepth_)) return false;
    // 9. Collar diameter.
    const double dc = r.OD + 2 * r.tf;
    collarDiameter_ = dc;
    if (!Finite(dc)) return false;
    // 10. Fin height: radius of the circle of the fin area of one tube, less the collar.
    finHeight_ = (std::sqrt(4 * r.Sx * r.Sy / kPi) - dc) / 2;
    if (!Finite(finHeight_)) return false;
    // 11. Fin area: both faces of the plates and their edges, less the tube holes.
    finArea_ = 2 * finCount_ *
               (r.Sx * r.Sy * tubeCount_ * r.fc + (r.fHeight + coilDepth_) * r.tf -
                tubeCount_ * kPi * dc * dc / 4);
    if (!Finite(finArea_)) return false;
    // 12. Outside area: the bare tube between the fins and the fins.
    outsideArea_ = tubeCount_ * kPi * dc * (r.fLength - finCount_ * r.tf) + finArea_;
    if (!Finite(outsideArea_)) return false;
    // 13. Outside area per face area and row.
    areaPerRow_ = Div(Div(outsideArea_, faceArea_), r.Rows);
    if (!Finite(areaPerRow_)) return false;
    // 14. Free-flow ratio and area.
    freeFlowRatio_ = Div((finPitch_ - r.tf) * (r.Sy - dc), finPitch_ * r.Sy);
    if (!Finite(freeFlowRatio_)) return false;
    freeFlowArea_ = faceArea_ * freeFlowRatio_;
    if (!Finite(freeFlowArea_)) return false;
    // 15. Hydraulic diameter.
    hydraulicDiameter_ = Div(4 * freeFlowRatio_ * r.Sx, areaPerRow_);
    if (!Finite(hydraulicDiameter_)) return false;
    // 16. Flow area of one tube.
    tubeFlowArea_ = kPi * r.ID * r.ID / 4;
    if (!Finite(tubeFlowArea_)) return false;
    // 17. Inside area: straight tube and a half-circle bend per tube.
    insideArea_ = (kPi / 2 * std::sqrt(r.Sx * r.Sx + r.Sy * r.Sy) + r.fLength) * kPi * r.ID *
                  tubeCount_ * r.ft;
    if (!Finite(insideArea_)) return false;
    // 18. Outside to inside area.
    areaRatio_ = Div(outsideArea_, insideArea_);
    if (!Finite(areaRatio_)) return false;
    // 19. Internal volume of the tubes and their bends.
    internalVolume_ = tubeCount_ * tubeFlowArea_ * (kPi * r.Sy / 2 + r.fLength);
    if (!Finite(internalVolume_)) return false;
    // 20. Fin parameter mL, with the fin material's conductivity k (kW/(m.K)).
    const double k = Conductivity(r.Mf);
    finParameter_ = std::sqrt(Div(0.08, k * r.tf)) * finHeight_;
    if (!Finite(finParameter_)) return false;
    // 21. Fin and surface efficiency.
    finEfficiency_ = Div(std::tanh(finParameter_), finParameter_);
    if (!Finite(finEfficiency_)) return false;
    surfaceEfficiency_ = 1 - Div(finArea_, outsideArea_) * (1 - finEfficiency_);
    if (!Finite(surfaceEfficiency_)) return false;
    // 22. The canonical designation.
    designation_ = FormatDesignation(r.Size());
    return true;
}

double TFinAndTube::CalcWeight() {
    const TMaterial* tube = FindMaterial(rec_.Mt);
    const TMaterial* fin = FindMaterial(rec_.Mf);
    const TMaterial* casing = FindMaterial(rec_.Mc);
    if (!tube || !fin || !casing) throw DataError("a material index of the coil is outside 0..7");
    const TModelRec& r = rec_;
    // Tube mass per metre, kg/m.
    const double perMetre = kPi * (r.OD * r.OD - r.ID * r.ID) / 4 * tube->Density;
    tubeWeight_ = tubeCount_ * r.fLength * perMetre;
    finWeight_ = finCount_ * r.tf * fin->Density * r.fHeight * coilDepth_;
    casingWeight_ = (r.fLength + r.fHeight) * 2 * (coilDepth_ + 0.05) * r.tc * casing->Density;
    bendWeight_ = tubeCount_ * perMetre * kPi * r.Sx / 2;
    // Headers: diameter 0.05 * height^0.75, wall 8 % of it, one at each side of the face.
    const double headerD = 0.05 * std::pow(r.fHeight, 0.75);
    const double wall = 0.08 * headerD;
    headerWeight_ = wall * (r.fHeight * 2 * kPi * headerD) * tube->Density;
    weight_ = 1.05 * (tubeWeight_ + finWeight_ + casingWeight_ + bendWeight_ + headerWeight_);
    if (!Finite(tubeWeight_, finWeight_, casingWeight_, bendWeight_, headerWeight_, weight_))
        throw DataError("the coil weight cannot be worked out from this geometry");
    return weight_;
}

AirSideGeometry TFinAndTube::GetAirSideGeometry() const {
    AirSideGeometry g;
    g.Rows = rec_.Rows;
    g.Tube = rec_.Tube;
    g.Sx = rec_.Sx;
    g.Sy = rec_.Sy;
    g.tp = rec_.tp;
    g.OD = rec_.OD;
    g.FaceArea = faceArea_;
    g.FinGap = finPitch_ - rec_.tf;
    g.FinHeight = finHeight_;
    g.tf = rec_.tf;
    g.FinPitch = finPitch_;
    g.CollarDiameter = collarDiameter_;
    g.FinConductivity = Conductivity(rec_.Mf);
    g.TubeConductivity = Conductivity(rec_.Mt);
    g.FreeFlowRatio = freeFlowRatio_;
    g.HydraulicDiameter = hydraulicDiameter_;
    g.SurfaceEfficiency = surfaceEfficiency_;
    return g;
}

TubeSideGeometry TFinAndTube::GetTubeSideGeometry() const {
    const TModelRec& r = rec_;
    TubeSideGeometry g;
    g.ID = r.ID;
    g.WallThickness = (r.OD - r.ID) / 2;
    g.TubeConductivity = Conductivity(r.Mt);
    g.InsideAreaPerCircuit = insideArea_ / r.Circ;
    g.TubeFlowArea = tubeFlowArea_;
    g.CircuitFlowArea = tubeFlowArea_ * r.Circ;
    g.InsidePerimeter = kPi * r.ID;
    g.EquivalentLength = (tubeCount_ * r.fLength + (tubeCount_ - 1) * 40 * r.ID) / r.Circ;
    g.CircuitLength =
        (kPi / 2 * std::sqrt(r.Sx * r.Sx + r.Sy * r.Sy) + r.fLength) * tubeCount_ / r.Circ;
    return g;
}

namespace {

// Trunc into a 64-bit count; 0 for what is not a finite number within range.
std::int64_t WholeCount(double v) {
    if (!std::isfinite(v) || std::fabs(v) >= 9.0e18) return 0;
    return static_cast<std::int64_t>(std::trunc(v));
}

}  // namespace

std::int64_t TFinAndTube::TubesPerCircuit() const {
    if (rec_.Circ == 0) return 0;
    return WholeCount(tubeCount_ / rec_.Circ);
}

std::int64_t TFinAndTube::UnlinkedTubes() const {
    const std::int64_t n = TubesPerCircuit();
    if (n <= 0) return 0;
    const double perSet = static_cast<double>(n) * rec_.Circ;
    return WholeCount(tubeCount_ - static_cast<double>(WholeCount(tubeCount_ / perSet)) * perSet);
}

std::string TFinAndTube::MakerDesignation() const {
    return ovrel::MakerDesignation(rec_);
}

}  // namespace ovrel
