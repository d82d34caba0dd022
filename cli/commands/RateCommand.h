#pragma once
// rate, size and simulate as typed calls: a request of a case in, a result out. ovrel-cli
// fills the request from its options and writes the result as text or JSON; the Python module
// fills it from keyword arguments and turns the result into Python objects; a batch fills one
// request per case. Bad inputs raise InputError (UsageError from the command line's own
// parsing) with the command line's messages, which name the options ("--velocity"); a
// calculation that cannot be done raises Error.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/commands/ResultWriter.h"
#include "core/coil/CoilDocument.h"
#include "core/coil/detailed/DetailedEvaporator.h"
#include "core/geometry/FinAndTube.h"

namespace ovrel::cli {

// The case: every rate input, each optional (unset keeps the document's default). Numbers
// are in the units of the options (degC, K, m/s, m3/s, kPa). A request filled through the Set
// functions below holds only checked values; MakeDocument checks what only the whole case
// shows.
struct RateRequest {
    std::optional<std::string> model, maker, air_on, refrigerant;
    std::optional<double> barometer, velocity, volume, evap, superheat, condensing, subcooling;
    std::optional<std::array<double, 5>> factors;  // Q, ho, hi, airdp, fluiddp
    // The rating method; unset rates with the standard method and leaves "Method" out of the
    // results, as before there was a choice.
    std::optional<CalcMethod> method;
    std::optional<std::uint8_t> tube;  // the maker's tube model of this code, before the sets
    // Checked "FIELD=VALUE" assignments to the model record and "KEY=VALUE" settings of the
    // detailed method, applied in their order (a later one of the same name wins).
    std::vector<std::string> sets, details;
};

// The inputs of a case, one per rate option, in the order of the options.
enum class RateField : std::uint8_t {
    Model, Maker, Barometer, AirOn, Velocity, Volume, Refrigerant, Evap, Superheat, Condensing,
    Subcooling, Factors, Method, Tube, Set, Detail,
};
inline constexpr std::size_t kRateFieldCount = 16;
// The option name of a field ("air-on"), and the field of an option name (none for another).
const char* OptionName(RateField f);
std::optional<RateField> RateFieldNamed(std::string_view option);
// Fields that hold one number (barometer, velocity, volume, evap, superheat, condensing,
// subcooling).
bool IsNumberField(RateField f);

// Whether a number suits a number field (within the range of its document input).
bool NumberFits(RateField f, double v);
// Sets a number field; a number outside its range raises InputError naming the option, with
// the value as `given` writes it (as the number reads back when empty). velocity and volume
// together are refused.
void SetNumber(RateRequest& r, RateField f, double v, std::string_view given = {});
// Sets any field from its text as the command line takes it: a number field's text is read as
// a number, factors as "Q,ho,hi,airdp,fluiddp"; model, maker, air-on and refrigerant are
// checked (a coil designation, a known maker, db/wb within the limits, a refrigerant of the
// database).
void SetText(RateRequest& r, RateField f, const std::string& text);
// set and detail take "NAME=VALUE" and add to the ones given; method takes standard or
// detailed; tube a tube code 0..255.
// The field f of `from` (set or not) into `to`, then the check of velocity with volume; the
// sets and details of `from` are added to those of `to`.
void CopyField(RateRequest& to, const RateRequest& from, RateField f);

// A column of a batch or of many cases: a field by its option name ("evap"), or a model
// record field or a detailed setting by "set.FIELD" or "detail.KEY" (any case). SetColumn
// sets it from one case's text as SetText does ("set.OD" with "0.0095" as set "OD=0.0095").
struct RateColumn {
    RateField field;
    std::string key;  // the FIELD or KEY of set and detail, else empty
};
std::optional<RateColumn> RateColumnNamed(std::string_view name);
void SetColumn(RateRequest& r, const RateColumn& column, const std::string& text);

// Applies one "KEY=VALUE" to the detailed method's settings: segments 1..100, boiling shah or
// gungor-winterton, friction muller-steinhagen-heck or lockhart-martinelli, saturation follows
// or fixed, bends on or off; another key or value raises UsageError naming the allowed ones.
void ApplyDetail(detailed::DetailedSettings& s, const std::string& assignment);
// "standard" or "detailed" (any case); another raises UsageError.
CalcMethod MethodNamed(std::string_view name);

// A maker of the coil makers database, compared without regard to case; an unknown one
// raises InputError listing the makers.
std::string KnownMaker(const std::string& text);

// The coil makers database behind the geometry, as the desktop program has it.
void UseCoilMakers();
// A document for the case: the defaults with the case's values in their place, each given
// through the document's operations. Inputs that cannot be solved (refrigerant inputs that do
// not suit the refrigerant, an evaporating temperature not below the entering dry bulb) raise
// InputError.
// With `reuse`, the document is a copy of one this thread built before from the same maker,
// model, refrigerant, barometer, evaporating temperature and face velocity (and the same
// catalogue of makers), when one of the last few built is such: a copy rates exactly as a
// document built anew and costs a small part of it. Worth it for calls that repeat a coil,
// not for a batch whose cases rarely do.
std::unique_ptr<TCoilDocument> MakeDocument(const RateRequest& c, bool reuse = false);
// Solves; an arithmetic failure raises Error.
std::uint8_t SolveDocument(TCoilDocument& doc);

// The inputs of a document as the results repeat them.
struct DocumentInputs {
    double Barometer;
    std::string Model, Maker, RNumber;
    double te, tc, sh, sc;
    double DutyFactor, hoFactor, hiFactor, AirDPFactor, FluidDPFactor;
    double DesignDuty;
    int CalcMode;
};
DocumentInputs InputsOf(const TCoilDocument& doc);

// The results of a document as they stand (the pressure drops, condensate and pipe
// connection are worked out now).
struct Rating {
    unsigned state;
    double Qt, Qs, SHR, ADP, BypassFactor, CondensateRate, IceRate, AirDP, FluidDP, Vr;
    int PipeConnection;
    double mr;
    std::vector<std::string> Warnings;  // beside the results; the rating stands
};
Rating Collect(TCoilDocument& doc);
// The warnings joined by "; ".
std::string JoinWarnings(const std::vector<std::string>& warnings);

// A rating with everything the command shows of it.
struct RatingDetails {
    std::string Designation, MakerDesignation;
    Rating rating;
    MoistAirState AirOn, AirOff;
    double ho, hi, Uo, Ui, Ntu, e, Qmax, AirMassflow, InletAirflow, AirFaceVelocity;
    TAirSideDiagnostics AirSide;
    // The method, written only when it was asked for or is the detailed one, so that an output
    // of the standard method stays as it was; the detailed method's charge (kg) and per-tube
    // table.
    std::optional<CalcMethod> Method;
    bool DetailedRated = false;  // a detailed rating stands (not for a document not solved)
    double Charge = 0;
    std::vector<detailed::DetailedTube> Tubes;
};
RatingDetails DetailsOf(TCoilDocument& doc, Rating rating);

// ---------------------------------------------------------------------------------------
// rate

struct RateResult {
    DocumentInputs inputs;
    RatingDetails rated;
};
// Builds the document with reuse (see MakeDocument).
RateResult Rate(const RateRequest& request);

// ---------------------------------------------------------------------------------------
// size

enum class SizeBy : std::uint8_t { Face, Height, Length, Rows, Fins, RowsFins };
// "face", "height", "length", "rows", "fins", "rows-fins"
const char* SizeByName(SizeBy by);
// The way of a name; another raises InputError (bad value for '--by').
SizeBy SizeByNamed(std::string_view name);

// Raises the refusal of an airflow option (--velocity or --volume) given to a sizing, whose
// airflow follows the design face velocity unless kept.
[[noreturn]] void RefuseSizeAirflow(const std::string& option);

struct SizeRequest {
    RateRequest coil;  // velocity and volume are refused: the sizing sets the airflow
    double duty = 0;   // kW, within the range of the design duty
    SizeBy by = SizeBy::Face;
    double keep_airflow = 0;  // m3/s held in place of the design velocity; 0 for none
};
// Checks the duty and the air volume to keep against their ranges (InputError naming --duty
// or --keep-airflow, the value as `given` writes it when not empty).
void CheckDuty(double duty, std::string_view given = {});
void CheckKeepAirflow(double keep, std::string_view given = {});

struct SizeResult {
    DocumentInputs inputs;
    double TargetDuty;
    SizeBy by;
    double KeepAirflow;
    std::uint8_t SizingState;
    // Why the sized coil misses the target duty; "" when it reaches it.
    std::string TargetMissed;
    double DutyPerAirflow;
    RatingDetails rated;
};
// Raises Error when the coil cannot be sized at all; a sizing that misses the target is a
// result with TargetMissed said.
SizeResult Size(const SizeRequest& request);

// ---------------------------------------------------------------------------------------
// simulate

struct SimulateResult {
    DocumentInputs inputs;
    std::string Designation;
    unsigned CalcState;
    double Qt, Total;  // the rated duty and the sections' total, kW
    // tr, db, ts, td per section, degC
    std::array<std::vector<double>, 4> SectionTable;
};
SimulateResult Simulate(const RateRequest& request);

// ---------------------------------------------------------------------------------------
// Results in columns, and the results as values

// The main numeric results of a rating, each under its key in the JSON form ("AirOff.db" for
// the field db of the object AirOff), for results held in columns of many cases.
struct ResultColumn {
    const char* key;
    double (*get)(TCoilDocument& doc, const Rating& r);
    bool integer;  // a whole number (a state, a diameter)
};
std::span<const ResultColumn> ResultColumns();

// The fields of the objects that rate, size and simulate give (--json), written into the
// object being written.
void WriteAir(ResultWriter& w, const MoistAirState& a);
void WriteInputs(ResultWriter& w, const DocumentInputs& in);
void WriteRating(ResultWriter& w, const RatingDetails& r);
// The per-tube table as an object of columns of the same length (Circuit, Row, Tube, Pass,
// AirInDb, AirInWa, AirOutDb, AirOutWa, WetFraction, Quality, Temperature, Pressure, Duty).
void WriteTubes(ResultWriter& w, const std::vector<detailed::DetailedTube>& tubes);
// The columns of that table in their order: the whole numbers, then the others.
struct TubeWholeColumn {
    const char* name;
    int detailed::DetailedTube::*member;
};
struct TubeNumberColumn {
    const char* name;
    double detailed::DetailedTube::*member;
};
std::span<const TubeWholeColumn> TubeWholeColumns();
std::span<const TubeNumberColumn> TubeNumberColumns();
void WriteRateResult(ResultWriter& w, const RateResult& r);
void WriteSizeResult(ResultWriter& w, const SizeResult& r);
void WriteSimulateResult(ResultWriter& w, const SimulateResult& r);

}  // namespace ovrel::cli
