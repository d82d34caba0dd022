#pragma once
// What the coil commands share: the rate options that describe a case, the document built
// from them, the rating collected from a document and its JSON and text forms.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "cli/CommandLine.h"
#include "cli/Json.h"
#include "core/coil/CoilDocument.h"

namespace ovrel::cli {

// The case: every rate option, each optional (unset keeps the document's default).
struct CaseInput {
    std::optional<std::string> model, maker, air_on, refrigerant;
    std::optional<double> barometer, velocity, volume, evap, superheat, condensing, subcooling;
    std::optional<std::array<double, 5>> factors;  // Q, ho, hi, airdp, fluiddp
};

// The rate options: the document's inputs that scripts set (DocumentInputs.h), with their
// defaults and ranges in the help, and --factors for the five correction factors.
std::span<const OptionDef> RateOptions();

// A number above 0; raises UsageError naming the option otherwise.
double PositiveNumber(const std::string& name, const std::string& text);
// A maker of the coil makers database, compared without regard to case; an unknown one
// raises UsageError listing the makers.
std::string KnownMaker(const std::string& text);
// A number of option --name within the range of the document input.
double InputNumber(const std::string& name, const std::string& text, const InputDef& input);
// Sets one option of a case from its text; raises UsageError for an unknown name or value.
void SetOption(CaseInput& c, const std::string& name, const std::string& value);
CaseInput CaseFromCommandLine(const CommandLine& cl);
// True when any rate option was given.
bool HasRateOption(const CommandLine& cl);

// The coil makers database behind the geometry, as the desktop program has it.
void UseCoilMakers();
// A document for the case: the defaults with the case's values in their place, each given
// through the document's operations. Inputs that cannot be solved (refrigerant inputs that do
// not suit the refrigerant, an evaporating temperature not below the entering dry bulb) raise
// UsageError.
std::unique_ptr<TCoilDocument> MakeDocument(const CaseInput& c);

// The results of a document as they stand (the pressure drops, condensate and pipe
// connection are worked out now).
struct Rating {
    unsigned state;
    double Qt, Qs, SHR, ADP, BypassFactor, CondensateRate, IceRate, AirDP, FluidDP, Vr;
    int PipeConnection;
    double mr;
    std::vector<std::string> Warnings;  // beside the results; the rating stands
};
// The warnings joined by "; ".
std::string JoinWarnings(const std::vector<std::string>& warnings);
Rating Collect(TCoilDocument& doc);

// The main numeric results of a rating, each under its key in the JSON form ("AirOff.db" for
// the field db of the object AirOff), for results held in columns of many cases.
struct ResultColumn {
    const char* key;
    double (*get)(TCoilDocument& doc, const Rating& r);
    bool integer;  // a whole number (a state, a diameter)
};
std::span<const ResultColumn> ResultColumns();

void WriteAirJson(JsonWriter& j, const MoistAirState& a);
// The inputs and the rating as fields of the object being written.
void WriteInputsJson(JsonWriter& j, TCoilDocument& doc);
void WriteRatingJson(JsonWriter& j, TCoilDocument& doc, const Rating& r);

// "label   value unit" with the value at column 24.
std::string Line(const std::string& label, const std::string& value, const std::string& unit = "");
std::string RatingText(TCoilDocument& doc, const Rating& r);

// The rate options, the command's own, then --json and --help.
std::vector<OptionDef> WithCommon(std::initializer_list<OptionDef> own);

// Solves; an arithmetic failure becomes a message (exit status 1).
std::uint8_t SolveDocument(TCoilDocument& doc);

}  // namespace ovrel::cli
