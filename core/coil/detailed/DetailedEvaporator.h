#pragma once
// The detailed tube-by-tube rating of a DX evaporator coil. Each circuit is followed tube by
// tube along its path, the refrigerant entering in the row where the air leaves; every tube is
// split into segments along its length, and each segment meets the air that left the segment
// in front of it. The air side is the plain-fin correlation with the equivalent circular fin,
// dry or wet (by the enthalpy potential) per segment, partly wet where the surface crosses the
// air's dew point; the refrigerant side is flow boiling with dry-out, superheated vapour, the
// two-phase friction with its acceleration and the return bends. The refrigerant flow is found
// so that the mixed outlet has the given superheat at the evaporating temperature.
//
// The solve: a root finder (TRoot) on the refrigerant flow; at each flow, sweeps along the
// circuits (each meeting the air the last sweep left in the rows in front), accelerated by
// Anderson's method over the last two sweeps, settle the air field, the heat fluxes of the
// boiling coefficient, the inlet pressure (outlet pressure plus the circuits' drop) and the
// split of the flow between unequal circuits (for equal drops). Circuits that rate alike (the
// same path, meeting the air of circuits that rate alike) are followed once per group.
//
// An engine keeps its work space between ratings (no allocation once it has rated a coil of
// the same size) and no state outside itself: engines on different threads run at once.
// Units of the results follow the standard method: kW, kPa (refrigerant), Pa (air), degC, kg/s.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/coil/detailed/Circuiting.h"
#include "core/coil/detailed/Correlations.h"
#include "core/coil/detailed/DetailedSettings.h"
#include "core/fluids/Psychro.h"

namespace ovrel {
class TFinAndTube;
class TRefrigProperties;
}  // namespace ovrel

namespace ovrel::detailed {

class SatLine;  // core/coil/detailed/SatLine.h

// The values of the standard method's solve state (TCalcState) that a detailed rating ends in.
inline constexpr std::uint8_t kDetailedSolved = 0;
inline constexpr std::uint8_t kDetailedIterating = 1;
inline constexpr std::uint8_t kDetailedCountOut = 2;
inline constexpr std::uint8_t kDetailedDataError = 5;

// What the rating takes besides the geometry and the refrigerant.
struct DetailedConditions {
    MoistAirState AirOn{};  // entering air, with the barometer in pa (kPa)
    double AirMassflow = 0; // kg/s of dry air
    double te = 6;          // evaporating temperature at the outlet, degC
    double sh = 7.5;        // superheat at the outlet, K
    double tc = 45;         // condensing temperature, degC
    double sc = 5;          // subcooling, K (the liquid at tc - sc feeds the expansion valve)
    double hoFactor = 1;    // multiply the air-side coefficient
    double hiFactor = 1;    // multiply the refrigerant-side coefficient
    double AirDPFactor = 1;    // multiplies the air pressure drop
    double FluidDPFactor = 1;  // multiplies the refrigerant pressure gradients

    bool operator==(const DetailedConditions&) const = default;
};

// One tube of one circuit, at its refrigerant outlet.
struct DetailedTube {
    int Circuit = 0;   // 1 ... circuits
    int Row = 0;       // 1 the row the air enters ... rows the row it leaves
    int Tube = 0;      // 1 ... tubes high, position in the face from the top
    int Pass = 0;      // 1 ... tubes of the circuit, order along the refrigerant path
    double AirInDb = 0, AirInWa = 0;    // mean of the air meeting the tube, degC, kg/kg
    double AirOutDb = 0, AirOutWa = 0;  // mean of the air leaving it
    double WetFraction = 0;  // share of the tube's outside surface that is wet
    double Quality = 0;      // vapour quality at the outlet (1 for superheated vapour)
    double Temperature = 0;  // refrigerant temperature at the outlet, degC
    double Pressure = 0;     // refrigerant pressure at the outlet, kPa
    double Duty = 0;         // kW
};

struct DetailedResult {
    std::uint8_t CalcState = 0;  // kDetailedSolved, kDetailedCountOut or kDetailedDataError
    std::string Message;         // why the rating failed; empty when solved
    std::vector<std::string> Warnings;

    double Qt = 0;   // total duty (air side), kW
    double Qs = 0;   // sensible duty, kW
    double SHR = 0;  // Qs/Qt
    double RefrigerantDuty = 0;  // mr (h out - h in), kW
    MoistAirState AirOff{};      // mixed leaving air
    double ADP = 0;              // apparatus dew point of the process line, degC
    double BypassFactor = 0;
    double CondensateRate = 0;   // kg/s
    double IceRate = 0;          // below a 0 degC apparatus dew point, as the standard method
    double AirDP = 0;            // Pa
    double FluidPressureDrop = 0;  // inlet to outlet, kPa
    double Vr = 0;               // liquid velocity of the refrigerant flow in the tubes, m/s
    double mr = 0;               // refrigerant mass flow, kg/s
    double Charge = 0;           // refrigerant held in the tubes and bends, kg
    double InletPressure = 0, OutletPressure = 0;  // kPa
    double InletTemperature = 0;  // saturation temperature at the inlet, degC
    double InletQuality = 0;
    double OutletSuperheat = 0;   // K, of the mixed outlet
    double ho = 0;                // air-side coefficient, kW/(m2 K)
    double hi = 0;                // mean refrigerant-side coefficient (by inside area), kW/(m2 K)
    double FinEfficiency = 0;     // dry
    double WetFraction = 0;       // share of the outside surface that is wet
    double MinSurfaceTemperature = 0;  // degC
    int Passes = 0;               // sweeps of the solve
    std::vector<double> CircuitFlows;  // kg/s of each circuit
    std::vector<DetailedTube> Tubes;  // circuit by circuit, in the refrigerant's order
};

class DetailedEvaporator {
public:
    explicit DetailedEvaporator(const DetailedSettings& settings = {});
    ~DetailedEvaporator();
    DetailedEvaporator(DetailedEvaporator&&) noexcept;
    DetailedEvaporator& operator=(DetailedEvaporator&&) noexcept;

    // Raises InputError for settings out of range.
    void SetSettings(const DetailedSettings& settings);
    const DetailedSettings& Settings() const { return settings_; }

    // Rates the coil. Inputs that make no coil (no airflow, a geometry without tubes) raise
    // InputError; a coil that cannot be rated at these conditions ends with CalcState 5 (or 2)
    // and a message. After a count-out of the final sweeps the results are theirs; after any
    // other failure they are 0.
    const DetailedResult& Rate(const TFinAndTube& geometry, const TRefrigProperties& refrigerant,
                                const DetailedConditions& conditions);
    const DetailedResult& Result() const { return result_; }

    static constexpr int kMaxSweeps = 200;  // at one refrigerant flow

private:
    void Prepare(const TFinAndTube& geometry, const TRefrigProperties& refrigerant,
                 const DetailedConditions& c);
    void EstimateField(const DetailedConditions& c);
    void Sweep(const TRefrigProperties& refrigerant, const DetailedConditions& c);
    // The outlet enthalpy's departure from the target (by the refrigeration effect) at the
    // refrigerant flow m (kg/s), the sweeps settled at that flow.
    double Residual(double m, const TRefrigProperties& refrigerant, const DetailedConditions& c);
    void Pack(std::vector<double>& x, double p) const;
    void Unpack(const std::vector<double>& x);
    // Moves the state after a sweep (the sweep's image, with the inlet pressure pImage) to
    // Anderson's combination of the last images.
    void Accelerate(double pImage, int pass);
    void Finish(const TFinAndTube& geometry, const TRefrigProperties& refrigerant,
                const DetailedConditions& c);
    void Fail(std::uint8_t state, const std::string& message);
    // The path of the circuit followed for group k.
    const std::vector<TTubePosition>& Path(int k) const {
        return layout_.Circuits[static_cast<size_t>(rep_[static_cast<size_t>(k)])];
    }

    DetailedSettings settings_;
    DetailedResult result_;
    std::unique_ptr<SatLine> line_;  // the saturation line of the rating's barometer
    TCircuitLayout layout_;
    int layoutRows_ = -1, layoutHigh_ = -1, layoutCircuits_ = -1;

    // Coil constants of the rating.
    int rows_ = 0, high_ = 0, circuits_ = 0, segs_ = 0;
    int computed_ = 0;        // circuits computed: one of each group of circuits that rate alike
    std::vector<int> rep_;    // the circuit followed for each group
    std::vector<double> weight_;  // circuits in each group
    double pa_ = 0;           // kPa
    double mcell_ = 0;        // kg/s dry air through one segment's face cell
    double hoAo_ = 0;         // W/K, ho eta_o Ao of a dry segment
    double hoAoBare_ = 0;     // W/K, ho Ao of a segment
    double finShare_ = 0;     // fin area / outside area
    double mrphiDry_ = 0;     // m r phi of the dry fin
    double gMax_ = 0, airFriction_ = 0;  // air mass flux at the narrowest, kg/(m2 s); core f
    double Ai_ = 0;           // inside area of a segment, m2
    double Rwall_ = 0;        // K/W, tube wall of a segment
    double Lseg_ = 0;         // m
    double D_ = 0, Aflow_ = 0;  // tube inside diameter, flow area
    double Sx_ = 0, Sy_ = 0;
    bool staggered_ = true;
    double hin_ = 0, hTarget_ = 0, pOut_ = 0;  // J/kg, Pa
    double pIn_ = 0;          // Pa, the inlet pressure of the circuits
    double mTotal_ = 0;       // kg/s

    // Per circuit (computed ones).
    std::vector<double> m_;      // kg/s
    std::vector<double> dp_;     // Pa
    std::vector<double> hOut_;   // J/kg
    // Per segment: the air leaving it (kJ/kg, kg/kg), grid row x position x segment.
    std::vector<double> airH_, airW_;
    // The acceleration of the sweeps: the state before a sweep, its image, residuals and the
    // last two differences of residual and image.
    std::vector<double> ax_, ag_, af_, pf_, pg_;
    std::vector<int> cells_;  // the air cells in that state
    static constexpr int kAndersonDepth = 2;
    std::vector<double> dF_[kAndersonDepth], dG_[kAndersonDepth];
    int depth_ = 0;
    double lastNorm_ = 0;
    // Per segment of the circuits' paths: heat flux of the last sweep (W/m2), wet fraction,
    // heat (W), surface temperature; per tube: refrigerant outlet state.
    std::vector<double> flux_, wet_, q_, ts_;
    std::vector<double> slope_;  // saturated-air enthalpy slope of a wet segment, kJ/(kg K)
    std::vector<double> tubeH_, tubeP_, tubeT_, tubeX_;
    std::vector<int> pathStart_;  // first tube of each circuit in the per-tube arrays
    // Per tube followed: its first air cell and the first of the cell in front of it (the
    // one the air leaving the same tube of the front tube's group fills; -1 the entering air).
    std::vector<int> ownBase_, frontBase_;
    std::vector<int> placeCircuit_, placeIndex_;  // by face place: its circuit, index on it
    double charge_ = 0;          // kg, of the last sweep (computed circuits, each counted once)
    double hiArea_ = 0, area_ = 0;
    double inletT_ = 0, inletX_ = 0;
    double hMix_ = 0;         // J/kg, mixed outlet of the last sweeps
    int sweeps_ = 0;
    double settle_ = 0;         // relative change at which the sweeps at one flow stop
    double lastDeparture_ = 0;  // |residual| of the last flow tried
    bool unsettled_ = false;
    bool collapsed_ = false;  // the last sweep held a pressure at the floor
};

}  // namespace ovrel::detailed
