#pragma once
// The moist-air (psychrometric) library.
//
// One moist-air model serves the whole system. Its saturation line is the one of the numerical
// solvers (core/fluids/WaterSaturation.h): saturated air at t and P holds exactly SatMoistureContent(t, P)
// and has exactly SatAirEnthalpy(t, P). With pws = 1.0044·WaterSatPressure(t):
//   moisture content    W  = 0.62198·pv/(P - pv)          (pv vapour pressure, kPa)
//   relative humidity   rh = pv/pws(db)                   (1 exactly on the saturation line)
//   dew point           td: pws(td) = pv                  (over ice below 0 °C)
//   enthalpy            h  = 1.006·db + W·hg(db)          (kJ/kg dry air, hg WaterVapourEnthalpy)
//   wet bulb            the thermodynamic wet bulb t*: h + (Ws(t*) - W)·hw(t*) = hs(t*), hw the
//                       enthalpy of liquid water (4.186·t*) or, below 0 °C, of ice
//                       (-333.4 + 2.1·t*)
// Inputs are in base units: °C, kPa, kg/kg, kJ/kg, fractions.
//
// Status: every operation of this header records its outcome as the library's last-call
// status, read with PsyStatus() (0 = the last operation succeeded). The status is kept per
// thread: it is that of the last call made on the calling thread, whatever other threads do.
// The operations themselves keep no other state and may run on any number of threads.

#include <cstddef>
#include <string>
#include <string_view>

namespace ovrel {

// A state of moist air: fifteen doubles, written raw into data files in this order.
struct MoistAirState {
    double pa = 0.0;   // barometric pressure, kPa
    double db = 0.0;   // dry bulb, °C
    double wb = 0.0;   // wet bulb, °C
    double ha = 0.0;   // enthalpy, kJ/kg of dry air
    double wa = 0.0;   // moisture content, kg/kg of dry air
    double rh = 0.0;   // relative humidity, fraction
    double td = 0.0;   // dew point, °C
    double pv = 0.0;   // vapour pressure, kPa
    double ps = 0.0;   // saturation pressure at the dry bulb, kPa
    double ro = 0.0;   // density of the moist air, kg/m³
    double cp = 0.0;   // specific heat, kJ/(kg·K) of dry air
    double v = 0.0;    // specific volume, m³/kg of dry air (the library's own; not read elsewhere)
    double k = 0.0;    // thermal conductivity, kW/(m·K)
    double mu = 0.0;   // dynamic viscosity, Pa·s
    double ma = 0.0;   // air mass flow, kg/s: kept for the coil, never used by the library

    bool operator==(const MoistAirState&) const = default;
};
static_assert(sizeof(MoistAirState) == 120, "MoistAirState is fifteen doubles");
static_assert(offsetof(MoistAirState, pa) == 0 && offsetof(MoistAirState, db) == 8 &&
                  offsetof(MoistAirState, wb) == 16 && offsetof(MoistAirState, ha) == 24 &&
                  offsetof(MoistAirState, wa) == 32 && offsetof(MoistAirState, rh) == 40 &&
                  offsetof(MoistAirState, td) == 48 && offsetof(MoistAirState, pv) == 56 &&
                  offsetof(MoistAirState, ps) == 64 && offsetof(MoistAirState, ro) == 72 &&
                  offsetof(MoistAirState, cp) == 80 && offsetof(MoistAirState, v) == 88 &&
                  offsetof(MoistAirState, k) == 96 && offsetof(MoistAirState, mu) == 104 &&
                  offsetof(MoistAirState, ma) == 112,
              "MoistAirState field order");

// Dry air per cubic metre of moist air, kg/m³: what turns an air volume into the dry-air mass
// flow that the enthalpies per kg of dry air go with.
inline double DryAirDensity(const MoistAirState& s) { return s.ro / (1.0 + s.wa); }

// Input-pair codes: which two properties x and y name.
enum PsyPair : int {
    kDbWb = 0, kDbHa = 1, kDbWa = 2, kDbRh = 3, kDbTd = 4, kDbPv = 5, kDbRo = 7,
    kWbHa = 8, kWbWa = 9, kWbRh = 10, kWbTd = 11, kWbPv = 12, kWbPs = 13, kWbRo = 14,
    kHaWa = 15, kHaRh = 16, kHaTd = 17, kHaPv = 18, kHaPs = 19,
    kWaRh = 25, kWaPs = 26, kRhTd = 28, kRhPv = 29, kRhPs = 30, kTdPs = 31, kPvPs = 32,
};

// Processes of LeavingState.
enum PsyProcess : int {
    kCoilProcess = 1,  // a coil changing the enthalpy with a bypass factor
};

// Non-zero values of PsyStatus().
enum PsyStatusCode : int {
    kPsyOk = 0,
    kPsyUnknownPair = 1,    // no input pair has that code
    kPsyBadInput = 2,       // a value is not a finite number, or the pressure is not above 0
    kPsyOutOfRange = 3,     // a temperature outside -100...200 °C (-60...99 °C for the coil
                            // process), or the pair asks for more vapour than the air can hold
    kPsyNoSolution = 4,     // the pair does not fix a state, or no state has those values
    kPsyNoConvergence = 5,  // an iteration did not settle
    kPsyBadBypass = 6,      // a bypass factor outside 0 <= BF < 1, or an unknown process code
};
// A short English text for a status code.
const char* PsyStatusText(int status);

// The names of the two fields a pair code reads ("db", "wb"), or false for an unknown code.
bool PsyPairFields(int code, const char** x, const char** y);

// The full state from the pressure and the pair of values the code names. Code 0 with x = y
// gives saturated air. The named inputs are kept exactly in the result. On failure PsyStatus
// is non-zero and the values that could not be worked out are NaN.
MoistAirState SetState(double pa, double x, double y, int code);
// The full state from in.pa and the two fields of `in` that the code names; in.ma is kept.
MoistAirState AirState(const MoistAirState& in, int code);
// The wet bulb, °C, from the pair the code names (as SetState(pa, x, y, code).wb).
double WetBulb(double pa, double x, double y, int code);

// The coil process. process kCoilProcess: the leaving air of a coil that changes the enthalpy by dh
// (kJ/kg of dry air, negative when cooling) with the bypass factor bf. The leaving air is the
// mixture of the fraction bf of entering air with the fraction 1 - bf of air saturated at the
// apparatus dew point, so it lies on the straight line (enthalpy, moisture content) from the
// saturated dew-point state to the entering state, bf of the way back, and its enthalpy is
// exactly on.ha + dh. adp is the start estimate of the apparatus dew point and receives the
// one found. Failure (bf outside 0...1, a state outside -60...99 °C, no dew point) sets a
// non-zero PsyStatus, leaves adp alone and returns the entering air at on.ha + dh with the
// entering moisture content (or the entering air when that cannot be worked out either).
MoistAirState LeavingState(const MoistAirState& on, int process, double dh, double bf,
                           double& adp);
// Where the line through the entering and leaving states (enthalpy, moisture content) meets
// the saturation line, beyond the leaving state: °C. Failure sets PsyStatus and returns NaN.
double ApparatusDewPoint(const MoistAirState& on, const MoistAirState& off);
// The bypass factor of a leaving dry bulb between the entering one and the apparatus dew
// point adp; 0 when the entering air is saturated (adp at its dry bulb).
inline double BypassFactor(const MoistAirState& on, const MoistAirState& off, double adp) {
    const double d = on.db - adp;
    return d == 0 ? 0.0 : (off.db - adp) / d;
}
// The density of the frost on a coil's fins, kg/m3.
inline constexpr double kFrostDensity = 920;

// The standard atmosphere: 101.325·(1 - 2.25577e-5·z)^5.2559 kPa at altitude z (m), and its
// exact inverse. Inputs that give no pressure (z at or above 44 331 m) or no altitude (p < 0)
// set PsyStatus and return NaN.
double AtmPressure(double altitude);
double Altitude(double pa);

// 0 when the last operation of the library on this thread succeeded.
int PsyStatus();

// ---------------------------------------------------------------------------------------------
// Validation and air texts

// The dry and wet bulb of a state that ValidateAirState passes, °C (the coil process works in
// this range too).
inline constexpr double kAirStateTMin = -60.0;
inline constexpr double kAirStateTMax = 99.0;

// The first failing test's text, empty when the state passes: "Dry bulb too high...",
// "Wet bulb too high...", "Dry bulb too low...", "Wet bulb too low...",
// "Wet Bulb > Dry Bulb °C...", "Low Relative Humidity...", "High Relative Humidity...",
// "Absolute Humidity < 0 g/kg...", and "Bad data..." when PsyStatus() is non-zero.
std::string ValidateAirState(const MoistAirState& state);

// Reads an air text "db/wb" at pa: db clamped into -60...99, wb lowered to db when above it and
// raised to the wet bulb at 1 % relative humidity when below that. A text without "/" is the
// dry bulb (clamped alike) with the wet bulb at 50 % relative humidity. Then the state from
// db and wb. A number that does not read raises InputError.
MoistAirState ReadAirText(std::string_view text, double pa);
// What ReadAirText changes in a text at pa, joined by "; ": "the wet bulb 30 degC is above the
// dry bulb 24 degC", "the dry bulb 120 degC is above 99 degC", "the wet bulb -5 degC is below
// 6.123 degC, the wet bulb of 1 % relative humidity"; empty when its numbers are taken as they
// stand or do not read.
std::string AirTextChanges(std::string_view text, double pa);
// ReadAirText and AirTextChanges from one reading of the text: the state, and what the
// reading changed. A number that does not read raises InputError, as ReadAirText does.
struct AirTextReading {
    MoistAirState state;
    std::string changes;
};
AirTextReading ReadAirTextWithChanges(std::string_view text, double pa);
// The design settings' air-on text: as ReadAirText, except that a text without "/" is the dry
// bulb, unclamped, at 45 % relative humidity.
MoistAirState ReadDesignAirText(std::string_view text, double pa);
// db and wb joined by "/", each written with the number format (e.g. "%0.1f" -> "24.0/16.0").
std::string AirText(const MoistAirState& state, std::string_view number_format = "%0.1f");

}  // namespace ovrel
