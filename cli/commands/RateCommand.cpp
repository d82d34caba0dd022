#include "cli/commands/RateCommand.h"

#include <cmath>
#include <cstring>
#include <iterator>

#include "cli/CommandLine.h"
#include "cli/commands/GeometryCommand.h"
#include "core/coil/ConditionLimits.h"
#include "core/coil/DocumentCoilAccess.h"
#include "core/coil/detailed/DetailedEvaporator.h"
#include "core/fluids/Psychro.h"
#include "core/fluids/RefrigLib.h"
#include "core/geometry/CoilMakers.h"
#include "core/geometry/Designation.h"
#include "core/geometry/GeometryLimits.h"
#include "io/Error.h"
#include "io/Format.h"

namespace ovrel::cli {

namespace {

constexpr const char* kFieldNames[kRateFieldCount] = {
    "model", "maker", "barometer", "air-on", "velocity", "volume", "refrigerant", "evap",
    "superheat", "condensing", "subcooling", "factors", "method", "tube", "set", "detail",
};

// The document input of a number field.
DocInput NumberInput(RateField f) {
    switch (f) {
        case RateField::Barometer: return DocInput::Barometer;
        case RateField::Velocity: return DocInput::FaceVelocity;
        case RateField::Volume: return DocInput::AirVolume;
        case RateField::Evap: return DocInput::EvapTemp;
        case RateField::Superheat: return DocInput::Superheat;
        case RateField::Condensing: return DocInput::CondensingTemp;
        case RateField::Subcooling: return DocInput::Subcooling;
        default: break;
    }
    throw Error(std::string("--") + OptionName(f) + " is not a number input");
}

std::optional<double>& NumberOf(RateRequest& r, RateField f) {
    switch (f) {
        case RateField::Barometer: return r.barometer;
        case RateField::Velocity: return r.velocity;
        case RateField::Volume: return r.volume;
        case RateField::Evap: return r.evap;
        case RateField::Superheat: return r.superheat;
        case RateField::Condensing: return r.condensing;
        case RateField::Subcooling: return r.subcooling;
        default: break;
    }
    throw Error(std::string("--") + OptionName(f) + " is not a number input");
}

void CheckAirflow(const RateRequest& r) {
    if (r.velocity && r.volume) throw UsageError("give either --velocity or --volume, not both");
}

// A number within the range of an input; the message names --name and the value as given.
void CheckRange(const char* name, double v, std::string_view given, const InputDef& input) {
    if (InRange(input, v)) return;
    throw UsageError(std::string("bad value for '--") + name + "': " +
                     RangeProblem(input, given.empty() ? FormatRoundTrip(v) : std::string(given)));
}

// "db/wb" or a dry bulb alone, each number within the on-coil row's limits.
void CheckAirOn(const std::string& text) {
    switch (CheckAirPair(text)) {
        case AirPairCheck::Ok:
            return;
        case AirPairCheck::NotNumbers:
            throw UsageError("bad value for '--air-on': '" + text + "' is not db/wb in degC");
        case AirPairCheck::OutOfRange:
            throw UsageError("bad value for '--air-on': " + text + " is outside " +
                             RangeText(Input(DocInput::AirOn)));
    }
}

std::array<double, 5> ParseFactors(const std::string& text) {
    std::array<double, 5> f{};
    size_t k = 0, start = 0;
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != ',' && text[i] != ';') continue;
        if (k >= f.size()) throw UsageError("bad value for '--factors': more than five factors");
        const std::string item = Trim(std::string_view(text).substr(start, i - start));
        f[k] = CommandLine::ToNumber("factors", item);
        CheckRange("factors", f[k], item, Input(kFactorInputs[k]));
        ++k;
        start = i + 1;
    }
    if (k != f.size())
        throw UsageError("bad value for '--factors': give five factors Q,ho,hi,airdp,fluiddp");
    return f;
}

// "KEY=VALUE" split and trimmed; false when there is no "=".
bool SplitAssignment(const std::string& text, std::string& key, std::string& value) {
    const size_t eq = text.find('=');
    if (eq == std::string::npos) return false;
    key = Trim(std::string_view(text).substr(0, eq));
    value = Trim(std::string_view(text).substr(eq + 1));
    return true;
}

template <typename E, size_t N>
E Keyword(const std::string& assignment, const std::string& value,
          const std::array<std::pair<const char*, E>, N>& words) {
    for (const auto& [word, e] : words)
        if (EqualNoCase(value, word)) return e;
    std::string allowed;
    for (size_t i = 0; i < N; ++i)
        allowed += std::string(i == 0 ? "" : i + 1 == N ? " or " : ", ") + words[i].first;
    throw UsageError("bad value for '--detail " + assignment + "': '" + value + "' is not " + allowed);
}

}  // namespace

CalcMethod MethodNamed(std::string_view name) {
    const std::string text = Trim(name);
    if (EqualNoCase(text, "standard")) return CalcMethod::Standard;
    if (EqualNoCase(text, "detailed")) return CalcMethod::Detailed;
    throw UsageError("bad value for '--method': '" + text + "' is not standard or detailed");
}

void ApplyDetail(detailed::DetailedSettings& s, const std::string& assignment) {
    using namespace detailed;
    std::string key, value;
    if (!SplitAssignment(assignment, key, value))
        throw UsageError("'--detail " + assignment + "' is not KEY=VALUE");
    if (EqualNoCase(key, "segments")) {
        const auto n = ParseInteger(value);
        if (!n || *n < DetailedSettings::kMinSegments || *n > DetailedSettings::kMaxSegments)
            throw UsageError("bad value for '--detail " + assignment + "': '" + value +
                             "' is not a whole number in 1..100");
        s.Segments = static_cast<int>(*n);
    } else if (EqualNoCase(key, "boiling")) {
        s.Boiling = Keyword(assignment, value, std::array{
            std::pair{"shah", TBoiling::Shah}, std::pair{"gungor-winterton", TBoiling::GungorWinterton}});
    } else if (EqualNoCase(key, "friction")) {
        s.Friction = Keyword(assignment, value, std::array{
            std::pair{"muller-steinhagen-heck", TFriction::MullerSteinhagenHeck},
            std::pair{"lockhart-martinelli", TFriction::LockhartMartinelli}});
    } else if (EqualNoCase(key, "saturation")) {
        s.Saturation = Keyword(assignment, value, std::array{
            std::pair{"follows", TSaturation::Follows}, std::pair{"fixed", TSaturation::Fixed}});
    } else if (EqualNoCase(key, "bends")) {
        s.Bends = Keyword(assignment, value, std::array{std::pair{"on", true}, std::pair{"off", false}});
    } else {
        throw UsageError("unknown key '" + key + "' in '--detail " + assignment +
                         "': give segments, boiling, friction, saturation or bends");
    }
}

std::optional<RateColumn> RateColumnNamed(std::string_view name) {
    for (const auto& [prefix, field] : {std::pair{std::string_view("set."), RateField::Set},
                                        std::pair{std::string_view("detail."), RateField::Detail}}) {
        if (name.size() > prefix.size() && EqualNoCase(std::string(name.substr(0, prefix.size())), std::string(prefix)))
            return RateColumn{field, std::string(name.substr(prefix.size()))};
    }
    if (const std::optional<RateField> f = RateFieldNamed(name)) {
        // set and detail take their name in the column's name.
        if (*f == RateField::Set || *f == RateField::Detail) return std::nullopt;
        return RateColumn{*f, {}};
    }
    return std::nullopt;
}

void SetColumn(RateRequest& r, const RateColumn& column, const std::string& text) {
    if (column.key.empty())
        SetText(r, column.field, text);
    else
        SetText(r, column.field, column.key + "=" + text);
}

std::string KnownMaker(const std::string& text) {
    const std::string name = Trim(text);
    if (name.empty()) throw UsageError("bad value for '--maker': empty name");
    // The built-in maker is known whatever the database lists (or when it cannot be read).
    if (IsBuiltInMaker(name)) return name;
    std::string list;
    for (const auto& m : CoilMakers().Catalog().Names()) {
        if (EqualNoCase(m, name)) return name;
        list += (list.empty() ? "" : ", ") + m;
    }
    throw UsageError("bad value for '--maker': unknown maker \"" + name + "\" (" +
                     (list.empty() ? "the coil makers database lists none"
                                   : "the makers are: " + list) +
                     "; the built-in maker is " + std::string(kBuiltInMaker) + ")");
}

const char* OptionName(RateField f) { return kFieldNames[static_cast<size_t>(f)]; }

std::optional<RateField> RateFieldNamed(std::string_view option) {
    for (size_t i = 0; i < kRateFieldCount; ++i)
        if (option == kFieldNames[i]) return static_cast<RateField>(i);
    return std::nullopt;
}

bool IsNumberField(RateField f) {
    switch (f) {
        case RateField::Barometer:
        case RateField::Velocity:
        case RateField::Volume:
        case RateField::Evap:
        case RateField::Superheat:
        case RateField::Condensing:
        case RateField::Subcooling:
            return true;
        default:
            return false;
    }
}

bool NumberFits(RateField f, double v) { return InRange(Input(NumberInput(f)), v); }

void SetNumber(RateRequest& r, RateField f, double v, std::string_view given) {
    CheckRange(OptionName(f), v, given, Input(NumberInput(f)));
    NumberOf(r, f) = v;
    CheckAirflow(r);
}

void SetText(RateRequest& c, RateField f, const std::string& value) {
    switch (f) {
        case RateField::Model: {
            CoilSize size;
            int code = 0;
            ParseDesignation(value, size, code);
            if (code != 0)
                throw UsageError("bad value for '--model': \"" + value + "\" is not a coil designation");
            c.model = value;
            break;
        }
        case RateField::Maker:
            c.maker = KnownMaker(value);
            break;
        case RateField::AirOn:
            CheckAirOn(value);
            c.air_on = value;
            break;
        case RateField::Refrigerant:
            // A section of the database (the built-in R22 when the database is missing).
            if (!RefrigLib().Lists(value))
                throw UsageError("bad value for '--refrigerant': unknown refrigerant \"" + value + "\"");
            c.refrigerant = value;
            break;
        case RateField::Factors:
            c.factors = ParseFactors(value);
            break;
        case RateField::Method:
            c.method = MethodNamed(value);
            break;
        case RateField::Tube: {
            const long long tube = CommandLine::ToInteger("tube", Trim(value));
            CheckTubeCode(tube);
            c.tube = static_cast<std::uint8_t>(tube);
            break;
        }
        case RateField::Set: {
            TModelRec scratch;
            ApplySet(scratch, value);
            c.sets.push_back(value);
            break;
        }
        case RateField::Detail: {
            detailed::DetailedSettings scratch;
            ApplyDetail(scratch, value);
            c.details.push_back(value);
            break;
        }
        default:
            SetNumber(c, f, CommandLine::ToNumber(OptionName(f), value), value);
            break;
    }
    CheckAirflow(c);
}

void CopyField(RateRequest& to, const RateRequest& from, RateField f) {
    switch (f) {
        case RateField::Model: to.model = from.model; break;
        case RateField::Maker: to.maker = from.maker; break;
        case RateField::AirOn: to.air_on = from.air_on; break;
        case RateField::Refrigerant: to.refrigerant = from.refrigerant; break;
        case RateField::Factors: to.factors = from.factors; break;
        case RateField::Method: to.method = from.method; break;
        case RateField::Tube: to.tube = from.tube; break;
        case RateField::Set: to.sets.insert(to.sets.end(), from.sets.begin(), from.sets.end()); break;
        case RateField::Detail:
            to.details.insert(to.details.end(), from.details.begin(), from.details.end());
            break;
        default: NumberOf(to, f) = NumberOf(const_cast<RateRequest&>(from), f); break;
    }
    CheckAirflow(to);
}

void UseCoilMakers() {
    static const bool installed = [] {
        InstallCoilMakers();
        return true;
    }();
    (void)installed;
}

namespace {

// The documents a thread built last, as built from their defaults (never edited or solved),
// each with the catalogue of makers it read its coil from.
class Prototypes {
public:
    std::unique_ptr<TCoilDocument> Make(const CoilDocumentDefaults& d) {
        const MakersCatalog* catalog = &CoilMakers().Catalog();
        for (std::size_t n = 0; n < kept_.size(); ++n) {
            const Kept& k = kept_[n];
            if (k.catalog == catalog && k.defaults.CoilMaker == d.CoilMaker &&
                k.defaults.CoilModel == d.CoilModel && k.defaults.RNumber == d.RNumber &&
                SameBits(k.defaults.Pressure, d.Pressure) &&
                SameBits(k.defaults.Suction, d.Suction) &&
                SameBits(k.defaults.AirVelocity, d.AirVelocity))
                return std::make_unique<TCoilDocument>(*k.document);
        }
        auto doc = std::make_unique<TCoilDocument>(d);
        Kept k{d, catalog, std::make_unique<TCoilDocument>(*doc)};
        if (kept_.size() < kSize) {
            kept_.push_back(std::move(k));
        } else {
            kept_[next_] = std::move(k);
            next_ = (next_ + 1) % kSize;
        }
        return doc;
    }

private:
    static bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }
    static constexpr std::size_t kSize = 8;
    struct Kept {
        CoilDocumentDefaults defaults;
        const MakersCatalog* catalog;
        std::unique_ptr<TCoilDocument> document;
    };
    std::vector<Kept> kept_;
    std::size_t next_ = 0;  // the one replaced next
};

}  // namespace

std::unique_ptr<TCoilDocument> MakeDocument(const RateRequest& c, bool reuse) {
    UseCoilMakers();
    CoilDocumentDefaults d;
    if (c.maker) d.CoilMaker = *c.maker;
    if (c.model) d.CoilModel = *c.model;
    if (c.barometer) d.Pressure = *c.barometer;
    if (c.evap) d.Suction = *c.evap;
    if (c.refrigerant) d.RNumber = *c.refrigerant;
    if (c.velocity) d.AirVelocity = *c.velocity;
    std::unique_ptr<TCoilDocument> doc;
    if (reuse) {
        thread_local Prototypes prototypes;
        doc = prototypes.Make(d);
    } else {
        doc = std::make_unique<TCoilDocument>(d);
    }
    if (c.tube || !c.sets.empty()) {
        // The maker's model of the tube code, then each set, to the model record before the
        // rating, as geometry applies them.
        TFinAndTube g = doc->Coil().Geometry;
        if (c.tube) g.ApplyMaker(g.Mnf(), *c.tube);
        TModelRec rec = g.ModelRecord();
        if (!c.sets.empty())
            ApplyGeometryEdits(rec, GeometryEdits{c.sets});
        else if (const std::string why = ModelRecordProblem(rec); !why.empty())
            throw UsageError("bad value for '--tube': " + why);
        try {
            doc->SetModelRecord(rec);
        } catch (const Error& e) {
            throw UsageError(std::string("bad value for '--set': ") + e.what());
        }
    }
    if (c.method || !c.details.empty()) {
        detailed::DetailedSettings settings = doc->DetailedSettings();
        for (const std::string& s : c.details) ApplyDetail(settings, s);
        try {
            doc->SetDetailedSettings(settings);
            if (c.method) doc->SetMethod(*c.method);
        } catch (const InputError& e) {
            throw UsageError(std::string("bad value for '--detail': ") + e.what());
        }
    }
    try {
        if (c.air_on) {
            // The document reads an air text leniently; a script's text is taken as it stands
            // or refused.
            doc->SetAirOnExact(*c.air_on);
        }
    } catch (const InputError& e) {
        throw UsageError("bad value for '--air-on': " + std::string(e.what()));
    }
    try {
        if (c.volume) doc->SetAirVolume(*c.volume);
        if (c.superheat) doc->SetSuperheat(*c.superheat);
        if (c.condensing) doc->SetCondensingTemp(*c.condensing);
        if (c.subcooling) doc->SetSubcooling(*c.subcooling);
        if (c.factors) doc->SetFactors(*c.factors);
    } catch (const InputError& e) {
        throw UsageError(e.what());
    }
    const std::string problem = doc->SolveInputProblem();
    if (!problem.empty()) throw UsageError(problem);
    return doc;
}

std::uint8_t SolveDocument(TCoilDocument& doc) {
    try {
        return doc.Solve();
    } catch (const DataError& e) {
        throw Error(std::string("the coil cannot be rated: ") + e.what());
    }
}

DocumentInputs InputsOf(const TCoilDocument& document) {
    TCoilDocument& doc = const_cast<TCoilDocument&>(document);
    const TEvapCoil& c = doc.Coil();
    DocumentInputs in;
    in.Barometer = doc.Barometer();
    in.Model = c.Model;
    in.Maker = c.Geometry.Mnf();
    in.RNumber = doc.Refrigerant().RefrigerantName();
    in.te = c.RefrigState->GetTe();
    in.tc = c.RefrigState->GetTc();
    in.sh = c.RefrigState->sh;
    in.sc = c.RefrigState->sc;
    in.DutyFactor = c.DutyFactor;
    in.hoFactor = c.hoFactor;
    in.hiFactor = c.hiFactor;
    in.AirDPFactor = c.GetAirDPFactor();
    in.FluidDPFactor = c.GetFluidDPFactor();
    in.DesignDuty = doc.DesignDuty();
    in.CalcMode = static_cast<int>(doc.CalcMode());
    return in;
}

Rating Collect(TCoilDocument& doc) {
    // The pressure drop sets the refrigerant velocity on the coil, read just after.
    TEvapCoil& c = DocumentCoilAccess::Coil(doc);
    Rating r{};
    r.state = c.CalcState;
    r.Qt = c.Qt;
    r.Qs = c.Qs;
    r.SHR = c.Qt != 0 ? c.Qs / c.Qt : 0.0;
    r.ADP = c.ADP;
    r.BypassFactor = c.BypassFactor;
    r.CondensateRate = c.CondensateRate();
    r.IceRate = c.IceRate;
    r.AirDP = c.AirDP();
    r.FluidDP = c.FluidPressureDrop();
    r.Vr = c.RefrigState->Vr;
    r.PipeConnection = c.PipeConnection();
    r.mr = doc.Refrigerant().m;
    r.Warnings = RatingWarnings(c, r.FluidDP, r.AirDP);
    // The detailed method's own: frost, a mass flux outside the correlations' range.
    if (const detailed::DetailedResult* d = c.DetailedResult())
        r.Warnings.insert(r.Warnings.end(), d->Warnings.begin(), d->Warnings.end());
    return r;
}

std::string JoinWarnings(const std::vector<std::string>& warnings) {
    std::string s;
    for (const std::string& w : warnings) {
        if (!s.empty()) s += "; ";
        s += w;
    }
    return s;
}

RatingDetails DetailsOf(TCoilDocument& doc, Rating rating) {
    const TEvapCoil& c = doc.Coil();
    RatingDetails d;
    d.Designation = c.GetModel();
    d.MakerDesignation = c.Geometry.MakerDesignation();
    d.rating = std::move(rating);
    d.AirOn = doc.OnCoilAir();
    d.AirOff = doc.OffCoilAir();
    d.ho = c.ho;
    d.hi = c.hi;
    d.Uo = c.Uo;
    d.Ui = c.Ui;
    d.Ntu = c.Ntu;
    d.e = c.e;
    d.Qmax = c.Qmax;
    d.AirMassflow = c.AirMassflow;
    d.InletAirflow = c.InletAirflow;
    d.AirFaceVelocity = c.AirFaceVelocity;
    d.AirSide = c.AirSideDiagnostics;
    if (doc.Method() != CalcMethod::Standard) d.Method = doc.Method();
    if (const detailed::DetailedResult* detail = doc.DetailedResult()) {
        d.DetailedRated = true;
        d.Charge = detail->Charge;
        d.Tubes = detail->Tubes;
    }
    return d;
}

RateResult Rate(const RateRequest& request) {
    auto doc = MakeDocument(request, true);
    SolveDocument(*doc);
    RateResult r;
    r.inputs = InputsOf(*doc);
    r.rated = DetailsOf(*doc, Collect(*doc));
    if (request.method) r.rated.Method = *request.method;
    return r;
}

// ---------------------------------------------------------------------------------------
// size

namespace {

constexpr const char* kSizeByNames[] = {"face", "height", "length", "rows", "fins", "rows-fins"};

// Why a sized coil misses the target duty (the nearest candidate of a rows or fins search, a
// face held by the limits of height and length, a search that did not settle); "" when the
// sizing, ended in `state` with the duty qt, reached it.
std::string TargetMissed(SizeBy by, const TEvapCoil& coil, unsigned state, double qt, double duty) {
    if (SizingTargetReached(state, qt, duty)) return {};
    const std::string target = Format("target %0.1f kW not reached: ", duty);
    if (state != csNone || !std::isfinite(qt))
        return target + Format("the sizing ended %s", CalcStateName(state));
    const TModelRec& g = coil.Geometry.ModelRecord();
    std::string where;
    if (by == SizeBy::Rows)
        where = Format("with the nearest candidate, %0.6g rows", g.Rows);
    else if (by == SizeBy::Fins)
        where = Format("with the nearest candidate, %0.6g fins per inch", g.fpi);
    else if (by == SizeBy::RowsFins)
        where = Format("with the nearest candidate, %0.6g rows at %0.6g fins per inch", g.Rows, g.fpi);
    else
        where = Format("within the limits of height and length (%0.6g m by %0.6g m)", g.fHeight,
                       g.fLength);
    return target + Format("%0.1f kW ", qt) + where;
}

}  // namespace

const char* SizeByName(SizeBy by) { return kSizeByNames[static_cast<size_t>(by)]; }

SizeBy SizeByNamed(std::string_view name) {
    for (size_t i = 0; i < std::size(kSizeByNames); ++i)
        if (name == kSizeByNames[i]) return static_cast<SizeBy>(i);
    throw UsageError("bad value for '--by': '" + std::string(name) +
                     "' is not face, height, length, rows, fins or rows-fins");
}

void CheckDuty(double duty, std::string_view given) {
    CheckRange("duty", duty, given, Input(DocInput::DesignDuty));
}

void CheckKeepAirflow(double keep, std::string_view given) {
    CheckRange("keep-airflow", keep, given, Input(DocInput::AirVolume));
}

void RefuseSizeAirflow(const std::string& option) {
    throw UsageError("--" + option +
                     " is not taken by size: the airflow follows the design face velocity; give "
                     "--keep-airflow M3/S to hold an air volume flow");
}

SizeResult Size(const SizeRequest& request) {
    // The sizing sets the airflow itself; a face velocity or an air volume given for the case
    // would be dropped without a word.
    if (request.coil.velocity || request.coil.volume)
        RefuseSizeAirflow(request.coil.velocity ? "velocity" : "volume");
    CheckDuty(request.duty);
    if (request.keep_airflow != 0) CheckKeepAirflow(request.keep_airflow);
    const double duty = request.duty;
    const double keep = request.keep_airflow;
    const SizeBy by = request.by;
    auto doc = MakeDocument(request.coil);
    const TEvapCoil& coil = doc->Coil();
    doc->SetDesignDuty(duty);
    std::uint8_t sized;
    if (by == SizeBy::Face && keep == 0) {
        // The document's "Coil Size" mode: size the face area, then rate.
        doc->SetCalcMode(cmCoilSize);
        SolveDocument(*doc);
        sized = doc->SizingState();
    } else {
        switch (by) {
            case SizeBy::Face: sized = doc->Size(CoilSizing::FaceArea, keep, duty); break;
            case SizeBy::Height: sized = doc->Size(CoilSizing::Height, keep, duty); break;
            case SizeBy::Length: sized = doc->Size(CoilSizing::Length, keep, duty); break;
            case SizeBy::Rows: sized = doc->Size(CoilSizing::Rows, keep, duty); break;
            case SizeBy::Fins: sized = doc->Size(CoilSizing::FinSpacing, keep, duty); break;
            default: sized = doc->Size(CoilSizing::RowsAndFins, keep, duty); break;
        }
        if (sized != csDataError) SolveDocument(*doc);
    }
    if (sized == csDataError)
        throw Error(Format("the coil cannot be sized for %0.6g kW (sizing ended %s)", duty,
                           CalcStateName(sized)));
    SizeResult s;
    Rating r = Collect(*doc);
    s.TargetMissed = TargetMissed(by, coil, sized != csNone ? sized : r.state, r.Qt, duty);
    s.inputs = InputsOf(*doc);
    s.TargetDuty = duty;
    s.by = by;
    s.KeepAirflow = keep;
    s.SizingState = sized;
    s.DutyPerAirflow = coil.DutyPerAirflow;
    s.rated = DetailsOf(*doc, std::move(r));
    if (request.coil.method) s.rated.Method = *request.coil.method;
    return s;
}

// ---------------------------------------------------------------------------------------
// simulate

SimulateResult Simulate(const RateRequest& request) {
    auto doc = MakeDocument(request);
    SolveDocument(*doc);
    const TEvapCoil& coil = doc->Coil();
    double total = 0;
    try {
        total = doc->SimulateSections();
    } catch (const DataError& e) {
        throw Error(std::string("the sections cannot be simulated: ") + e.what());
    }
    SimulateResult s;
    s.inputs = InputsOf(*doc);
    s.Designation = coil.GetModel();
    s.CalcState = coil.CalcState;
    s.Qt = coil.Qt;
    s.Total = total;
    for (int r = 0; r < 4; ++r) s.SectionTable[r].assign(std::begin(coil.SectionTable[r]), std::end(coil.SectionTable[r]));
    return s;
}

// ---------------------------------------------------------------------------------------
// Columns and values

std::span<const ResultColumn> ResultColumns() {
    using D = TCoilDocument;
    using R = Rating;
    static const ResultColumn kColumns[] = {
        {"CalcState", [](D&, const R& r) { return static_cast<double>(r.state); }, true},
        {"Qt", [](D&, const R& r) { return r.Qt; }, false},
        {"Qs", [](D&, const R& r) { return r.Qs; }, false},
        {"SHR", [](D&, const R& r) { return r.SHR; }, false},
        {"AirOff.db", [](D& d, const R&) { return d.OffCoilAir().db; }, false},
        {"AirOff.wb", [](D& d, const R&) { return d.OffCoilAir().wb; }, false},
        {"AirOff.wa", [](D& d, const R&) { return d.OffCoilAir().wa; }, false},
        {"AirOff.rh", [](D& d, const R&) { return d.OffCoilAir().rh; }, false},
        {"ADP", [](D&, const R& r) { return r.ADP; }, false},
        {"BypassFactor", [](D&, const R& r) { return r.BypassFactor; }, false},
        {"CondensateRate", [](D&, const R& r) { return r.CondensateRate; }, false},
        {"IceRate", [](D&, const R& r) { return r.IceRate; }, false},
        {"AirDP", [](D&, const R& r) { return r.AirDP; }, false},
        {"FluidPressureDrop", [](D&, const R& r) { return r.FluidDP; }, false},
        {"Vr", [](D&, const R& r) { return r.Vr; }, false},
        {"PipeConnection", [](D&, const R& r) { return static_cast<double>(r.PipeConnection); }, true},
        {"mr", [](D&, const R& r) { return r.mr; }, false},
        {"ho", [](D& d, const R&) { return d.Coil().ho; }, false},
        {"hi", [](D& d, const R&) { return d.Coil().hi; }, false},
        {"Uo", [](D& d, const R&) { return d.Coil().Uo; }, false},
        {"Ntu", [](D& d, const R&) { return d.Coil().Ntu; }, false},
        {"e", [](D& d, const R&) { return d.Coil().e; }, false},
        {"AirMassflow", [](D& d, const R&) { return d.Coil().AirMassflow; }, false},
        {"InletAirflow", [](D& d, const R&) { return d.Coil().InletAirflow; }, false},
        {"AirFaceVelocity", [](D& d, const R&) { return d.Coil().AirFaceVelocity; }, false},
    };
    return kColumns;
}

void WriteAir(ResultWriter& j, const MoistAirState& a) {
    j.BeginObject();
    j.Field("pa", a.pa).Field("db", a.db).Field("wb", a.wb).Field("ha", a.ha).Field("wa", a.wa);
    j.Field("rh", a.rh).Field("td", a.td).Field("pv", a.pv).Field("ps", a.ps).Field("ro", a.ro);
    j.Field("cp", a.cp).Field("v", a.v).Field("k", a.k).Field("mu", a.mu).Field("ma", a.ma);
    j.EndObject();
}

void WriteInputs(ResultWriter& j, const DocumentInputs& in) {
    j.Field("Barometer", in.Barometer);
    j.Field("Model", in.Model);
    j.Field("Maker", in.Maker);
    j.Field("RNumber", in.RNumber);
    j.Field("te", in.te);
    j.Field("tc", in.tc);
    j.Field("sh", in.sh);
    j.Field("sc", in.sc);
    j.Field("DutyFactor", in.DutyFactor);
    j.Field("hoFactor", in.hoFactor);
    j.Field("hiFactor", in.hiFactor);
    j.Field("AirDPFactor", in.AirDPFactor);
    j.Field("FluidDPFactor", in.FluidDPFactor);
    j.Field("DesignDuty", in.DesignDuty);
    j.Field("CalcMode", in.CalcMode);
}

void WriteRating(ResultWriter& j, const RatingDetails& d) {
    const Rating& r = d.rating;
    j.Field("Designation", d.Designation);
    j.Field("MakerDesignation", d.MakerDesignation);
    j.Field("CalcState", static_cast<int>(r.state));
    j.Field("CalcStateName", CalcStateName(r.state));
    j.Field("Qt", r.Qt).Field("Qs", r.Qs).Field("SHR", r.SHR);
    j.Key("AirOn");
    WriteAir(j, d.AirOn);
    j.Key("AirOff");
    WriteAir(j, d.AirOff);
    j.Field("ADP", r.ADP).Field("BypassFactor", r.BypassFactor);
    j.Field("CondensateRate", r.CondensateRate).Field("IceRate", r.IceRate);
    j.Field("AirDP", r.AirDP).Field("FluidPressureDrop", r.FluidDP).Field("Vr", r.Vr);
    j.Field("PipeConnection", r.PipeConnection).Field("mr", r.mr);
    j.Key("Warnings").BeginArray();
    for (const std::string& w : r.Warnings) j.Value(w);
    j.EndArray();
    j.Field("ho", d.ho).Field("hi", d.hi).Field("Uo", d.Uo).Field("Ui", d.Ui);
    j.Field("Ntu", d.Ntu).Field("e", d.e).Field("Qmax", d.Qmax);
    j.Field("AirMassflow", d.AirMassflow).Field("InletAirflow", d.InletAirflow);
    j.Field("AirFaceVelocity", d.AirFaceVelocity);
    const TAirSideDiagnostics& a = d.AirSide;
    j.Key("AirSideDiagnostics").BeginObject();
    j.Field("Dh", a.Dh).Field("G", a.G).Field("Re", a.Re).Field("Pr", a.Pr);
    j.Field("Nu", a.Nu).Field("j", a.j).Field("ho", a.ho);
    j.EndObject();
    if (d.Method) {
        j.Field("Method", std::string(CalcMethodName(*d.Method)));
        if (*d.Method == CalcMethod::Detailed && d.DetailedRated) {
            j.Field("Charge", d.Charge);
            j.Key("Tubes");
            WriteTubes(j, d.Tubes);
        }
    }
}

std::span<const TubeWholeColumn> TubeWholeColumns() {
    using T = detailed::DetailedTube;
    static constexpr TubeWholeColumn kWhole[] = {
        {"Circuit", &T::Circuit}, {"Row", &T::Row}, {"Tube", &T::Tube}, {"Pass", &T::Pass}};
    return kWhole;
}

std::span<const TubeNumberColumn> TubeNumberColumns() {
    using T = detailed::DetailedTube;
    static constexpr TubeNumberColumn kNumbers[] = {
        {"AirInDb", &T::AirInDb},         {"AirInWa", &T::AirInWa},   {"AirOutDb", &T::AirOutDb},
        {"AirOutWa", &T::AirOutWa},       {"WetFraction", &T::WetFraction},
        {"Quality", &T::Quality},         {"Temperature", &T::Temperature},
        {"Pressure", &T::Pressure},       {"Duty", &T::Duty}};
    return kNumbers;
}

void WriteTubes(ResultWriter& j, const std::vector<detailed::DetailedTube>& tubes) {
    using T = detailed::DetailedTube;
    j.BeginObject();
    for (const auto& [key, member] : TubeWholeColumns()) {
        j.Key(key).BeginArray();
        for (const T& t : tubes) j.Value(t.*member);
        j.EndArray();
    }
    for (const auto& [key, member] : TubeNumberColumns()) {
        j.Key(key).BeginArray();
        for (const T& t : tubes) j.Value(t.*member);
        j.EndArray();
    }
    j.EndObject();
}

void WriteRateResult(ResultWriter& w, const RateResult& r) {
    w.BeginObject();
    WriteInputs(w, r.inputs);
    WriteRating(w, r.rated);
    w.EndObject();
}

void WriteSizeResult(ResultWriter& j, const SizeResult& s) {
    j.BeginObject();
    WriteInputs(j, s.inputs);
    j.Field("TargetDuty", s.TargetDuty).Field("SizeBy", SizeByName(s.by)).Field("KeepAirflow", s.KeepAirflow);
    j.Field("SizingState", static_cast<int>(s.SizingState)).Field("SizingStateName", CalcStateName(s.SizingState));
    j.Field("TargetReached", s.TargetMissed.empty());
    j.Field("DutyPerAirflow", s.DutyPerAirflow);
    WriteRating(j, s.rated);
    j.EndObject();
}

void WriteSimulateResult(ResultWriter& j, const SimulateResult& s) {
    static const char* kRows[] = {"tr", "db", "ts", "td"};
    j.BeginObject();
    WriteInputs(j, s.inputs);
    j.Field("CalcState", static_cast<int>(s.CalcState));
    j.Field("Qt", s.Qt).Field("Total", s.Total);
    j.Key("SectionTable").BeginObject();
    for (int r = 0; r < 4; ++r) {
        j.Key(kRows[r]).BeginArray();
        for (double v : s.SectionTable[r]) j.Value(v);
        j.EndArray();
    }
    j.EndObject();
    j.EndObject();
}

}  // namespace ovrel::cli
