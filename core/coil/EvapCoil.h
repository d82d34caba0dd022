#pragma once
// The DX evaporator coil: the rating solve (an iteration on the total duty with an
// effectiveness-NTU model on an enthalpy basis), the boiling coefficient, the suction pipe
// size, the section-by-section simulation and the preparation for sizing.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/coil/RefrigCoil.h"
#include "core/coil/detailed/DetailedEvaporator.h"
#include "core/coil/detailed/DetailedSettings.h"
#include "core/geometry/ModelRec.h"
#include "core/numerics/Solvers.h"

namespace ovrel {

class TRefrigProperties;
struct TRefrigData;
// How a coil is rated: the standard method (the whole coil as one heat exchanger with lumped
// coefficients) or the detailed one (tube by tube along the circuits, core/coil/detailed).
enum class CalcMethod : std::uint8_t { Standard = 0, Detailed = 1 };
// "Standard", "Detailed".
std::string_view CalcMethodName(CalcMethod method);
// The method of a name as CalcMethodName gives it; false (method unchanged) for any other.
bool ReadCalcMethod(std::string_view name, CalcMethod& method);

// A copper suction line size: outside and inside diameter, mm.
struct TPipeSize {
    double OD;
    double ID;
};

// The suction line sizes, tried smallest first.
inline constexpr std::array<TPipeSize, 14> kSuctionPipeSizes = {{
    {6, 4.93}, {10, 8.105}, {12, 11.18}, {15, 14.255}, {20, 17.27}, {22, 20.185},
    {28, 26.535}, {35, 32.485}, {42, 38.475}, {54, 50.675}, {67, 63.115}, {80, 75.315},
    {92, 86.995}, {105, 99.195},
}};

// Suction line conditions: equivalent length, m; allowed saturation temperature drop, K.
inline constexpr double kSuctionLineLength = 20;
inline constexpr double kSuctionAllowedDrop = 1.1;

// The suction line outside diameter (mm) for vapour of mass flow m (kg/s) leaving at the
// evaporating temperature te plus the superheat sh: the smallest size of kSuctionPipeSizes
// whose frictional drop over kSuctionLineLength lowers the saturation temperature by more
// than 0 and at most kSuctionAllowedDrop; -1 when none does: the size a scan of every size
// with the iterated friction factor chooses. The drop falls with the size, so the search starts
// at the size the explicit friction factor of the middle size points to and looks at the sizes
// next to it; a size whose drop by the explicit factor is clearly on one side of the allowed
// one is decided by it, one near the allowed drop by the iterated factor.
int SuctionPipeSize(const TRefrigProperties& lib, double te, double sh, double m);
// The same size by that scan of every size with the iterated friction factor: what
// SuctionPipeSize is held to (the tests) and measured against (the benchmarks).
int SuctionPipeSizeByScan(const TRefrigProperties& lib, double te, double sh, double m);

// The refrigerant-side (boiling) coefficient, kW/(m2.K), from the tube side and the fluid's
// Flux, dh, hfg, mu, Ko and dx. A circulation ratio above 1 selects the overfed form. When
// the fluid's dh is 0 it is set to 0.8 hfg first.
double BoilingCoefficient(const TubeSideGeometry& tube, TBoilingRefrig& fluid, double ref_ratio);

// The surface temperature of a wet section: the root of
// (ho/cp).dAo.(ha - hs(ts)) - Ui.dAi.(ts - tr).
class TCoilSurfaceTemp {
public:
    TCoilSurfaceTemp();
    // Returns the last iterate of the root finder, whatever its status.
    double Solve(const MoistAirState& air, double ts0, double tr, double Ui, double dAi,
                 double dAo, double ho);
    const TRoot& Root() const { return root_; }

private:
    static double Residual(void* context, double ts);
    MoistAirState air_{};
    double tr_ = 0, ho_ = 0, Ui_ = 0, dAo_ = 0, dAi_ = 0;
    TRoot root_;
};

class TEvapCoil : public TRefrigCoil {
public:
    // The main window passes superheat 7.5 K and tube code 4.
    TEvapCoil(const std::string& maker, double superheat, const std::string& model,
              std::uint8_t tube_code);
    // A copy of every input and result with a state of its own; it is attached to no air and
    // no refrigerant until its owner calls Attach.
    TEvapCoil(const TEvapCoil& other);
    TEvapCoil& operator=(const TEvapCoil&) = delete;

    std::int32_t Sections = 1;  // parallel coil sections sharing the refrigerant flow
    bool Flooded = false;       // flooded (overfed) evaporator
    double InletQuality = 0.2;  // vapour quality entering the coil (section simulation)

    // The rating method of Solve, and so of every sizing, and the detailed method's settings.
    CalcMethod Method = CalcMethod::Standard;
    detailed::DetailedSettings DetailedSettings;

    // Attaches the owner's entering and leaving air and the refrigerant.
    void Attach(MoistAirState* air_on, MoistAirState* air_off, TBoilingRefrig* fluid);

    int PipeConnection() override;
    // The detailed method's refrigerant pressure drop after a detailed solve and its air
    // pressure drop after one that rated, else the standard ones.
    double FluidPressureDrop() override;
    double AirDP() const override;
    // Rates the coil by its Method. The detailed method puts its results in the same fields
    // (duties, leaving air, apparatus dew point and bypass factor, refrigerant flow and
    // velocity, coefficients, effectiveness of the duty by the largest duty) and gives the air
    // and refrigerant pressure drops of its own rating; its settings out of range raise
    // InputError.
    std::uint8_t Solve() override;
    void SimulateSections(double& total) override;
    void PrepareSizing(double duty) override;  // half serpentine
    // The detailed method sizes with the standard one as its quick model.
    bool HasQuickModel() const override { return Method == CalcMethod::Detailed; }
    double QuickDuty() override;

    // The pass limit of the solve: i runs from 0 and the solve stops after the pass in which
    // i exceeds kMaxPassIndex.
    static constexpr int kMaxPassIndex = 100;
    // Passes run by the last solve (sweeps of a detailed one).
    int Passes() const { return passes_; }

    // The detailed rating of the last solve when it was a detailed one (its charge, per-tube
    // table and warnings), else null.
    const detailed::DetailedResult* DetailedResult() const;
    // The coil's case as the detailed method rates it: the entering air and its mass flow, the
    // evaporating and condensing temperatures, superheat, subcooling and the four factors the
    // method applies.
    detailed::DetailedConditions DetailedCase() const;

    ~TEvapCoil() override;

private:
    std::uint8_t SolveDetailed();

    std::unique_ptr<TEvapRefrigState> own_state_;
    int passes_ = 0;
    // The engine of the detailed method, kept between ratings (its work space).
    std::unique_ptr<detailed::DetailedEvaporator> detailed_;
    bool detailedRated_ = false;
    // What the engine's last rating rated: a solve of the same inputs takes its result as it
    // stands (a sizing ends on the coil it sized, which the document then solves again).
    struct DetailedInputs {
        TModelRec Record;
        detailed::DetailedConditions Case;
        detailed::DetailedSettings Settings;
        std::shared_ptr<const TRefrigData> Refrigerant;
        bool operator==(const DetailedInputs&) const = default;
    };
    std::optional<DetailedInputs> detailedInputs_;
    // A copy's detailed rating: the copied coil has no engine of its own until it solves.
    std::shared_ptr<const detailed::DetailedResult> copiedResult_;
};

}  // namespace ovrel
