#include "core/coil/CoilDocument.h"

#include <algorithm>

#include "core/coil/DocumentSnapshot.h"
#include "core/coil/detailed/DetailedEvaporator.h"
#include "core/fluids/RefrigLib.h"
#include "core/geometry/GeometryLimits.h"
#include "io/Error.h"
#include "io/Format.h"
#include "io/SafeText.h"

namespace ovrel {

namespace {

InputSet GeometryInputSet() {
    InputSet changed;
    changed.set(static_cast<std::size_t>(DocInput::Model));
    changed.set(static_cast<std::size_t>(DocInput::Maker));
    changed.set(static_cast<std::size_t>(DocInput::AirVolume));
    return changed;
}

void CheckRange(const InputRange& range, double v) {
    if (const std::string problem = range.Outside(v); !problem.empty()) throw InputError(problem);
}

void CheckMaterial(const char* what, std::uint8_t index) {
    if (index >= kMaterialCount)
        throw InputError(Format("%s %d is no material (0...%d)", what, index, kMaterialCount - 1));
}

// The design settings' widest values.
constexpr InputRange kDesignAspect{"design aspect ratio", 0, 100, "", true};
constexpr InputRange kDesignVelocity{"design face velocity", 0, 100, "m/s", true};
constexpr InputRange kDesignRows{"design rows", 1, 100, ""};
constexpr InputRange kDesignFins{"design fin density", 0, 100, "fins per inch", true};

}  // namespace

std::string_view CalcModeName(unsigned mode) {
    return mode < kCalcModeNames.size() ? kCalcModeNames[mode] : std::string_view();
}

void TCoilDocument::Check(DocInput input, double v) {
    const InputDef& d = ovrel::Input(input);
    if (!InRange(d, v)) throw InputError(std::string(d.Range.name) + " " + RangeProblem(d, Format("%0.6g", v)));
}

void TCoilDocument::CheckFaceVelocityOf(const std::string& what, double v) const {
    const InputDef& velocity = ovrel::Input(DocInput::FaceVelocity);
    const double area = coil_->FaceArea();
    const double vf = area > 0 ? v / area : kNoLimit;
    if (!InRange(velocity, vf))
        throw InputError(Format("%s gives a face velocity of %0.6g m/s on the coil's %0.6g m2 "
                                "face, outside %s",
                                what, vf, area, RangeText(velocity)));
}

void TCoilDocument::CheckOnCoil(const std::string& what, const MoistAirState& s) {
    const std::string problem = ValidateAirState(s);
    if (!problem.empty()) throw InputError(what + " gives no valid air state (" + problem + ")");
    const InputDef& d = ovrel::Input(DocInput::AirOn);
    if (!InRange(d, s.db) || !InRange(d, s.wb))
        throw InputError(Format("%s gives %0.6g/%0.6g degC, outside %s for each of db and wb",
                                what, s.db, s.wb, RangeText(d)));
}

void TCoilDocument::AddObserver(DocumentObserver* observer) {
    if (observer && std::find(observers_.begin(), observers_.end(), observer) == observers_.end())
        observers_.push_back(observer);
}

void TCoilDocument::RemoveObserver(DocumentObserver* observer) {
    observers_.erase(std::remove(observers_.begin(), observers_.end(), observer), observers_.end());
}

template <class Call>
void TCoilDocument::Tell(Call call) {
    // A copy, so that an observer may remove itself (or another) while it is called.
    const std::vector<DocumentObserver*> observers = observers_;
    for (DocumentObserver* o : observers)
        if (std::find(observers_.begin(), observers_.end(), o) != observers_.end()) call(*o);
}

void TCoilDocument::NotifyOpened(const std::string& file_name) {
    Tell([&](DocumentObserver& o) { o.FileOpened(*this, file_name); });
}

void TCoilDocument::NotifySaved(const std::string& file_name) {
    Tell([&](DocumentObserver& o) { o.FileSaved(*this, file_name); });
}

TCoilDocument::TCoilDocument(const CoilDocumentDefaults& d) : barometer_(d.Pressure) {
    on_coil_ = ReadAirText(d.AirOn, barometer_);
    off_coil_ = ReadAirText(d.AirOff, barometer_);
    refrigerant_ = std::make_unique<TBoilingRefrig>(
        kRefrigerantCaption, Input(DocInput::Refrigerant).DefaultText, d.Suction);
    coil_ = std::make_unique<TEvapCoil>(d.CoilMaker, kSuperheat, d.CoilModel, kTubeCode);
    coil_->Attach(&on_coil_, &off_coil_, refrigerant_.get());
    if (d.CoilHeight != 0) coil_->SetHeight(d.CoilHeight);
    if (d.CoilLength != 0) coil_->SetLength(d.CoilLength);
    // An empty record text gives the maker's first model.
    coil_->ApplyMakerRecordText(d.CoilMaker, d.CoilMR);
    coil_->SetFaceVelocity(d.AirVelocity);
    coil_->RefrigState->SetTe(d.Suction);
    refrigerant_->SelectRefrigerant(d.RNumber);
    refrigerant_->UpdateProperties();
    design_duty_ = d.DesignDuty;
    calc_mode_ = d.CalcMode;
    coil_->DutyFactor = d.DutyFactor;
    coil_->SetAirDPFactor(d.AirDPFactor);
    coil_->RefrigState->SetTc(Input(DocInput::CondensingTemp).Default);
    coil_->RefrigState->sc = Input(DocInput::Subcooling).Default;
}

TCoilDocument::TCoilDocument(const TCoilDocument& other)
    : barometer_(other.barometer_),
      on_coil_(other.on_coil_),
      off_coil_(other.off_coil_),
      refrigerant_(std::make_unique<TBoilingRefrig>(*other.refrigerant_)),
      coil_(std::make_unique<TEvapCoil>(*other.coil_)),
      design_duty_(other.design_duty_),
      calc_mode_(other.calc_mode_),
      sizing_state_(other.sizing_state_),
      modified_(other.modified_),
      solved_(other.solved_) {
    coil_->Attach(&on_coil_, &off_coil_, refrigerant_.get());
}

void TCoilDocument::Swap(TCoilDocument& other) {
    std::swap(barometer_, other.barometer_);
    std::swap(on_coil_, other.on_coil_);
    std::swap(off_coil_, other.off_coil_);
    std::swap(refrigerant_, other.refrigerant_);
    std::swap(coil_, other.coil_);
    std::swap(design_duty_, other.design_duty_);
    std::swap(calc_mode_, other.calc_mode_);
    std::swap(sizing_state_, other.sizing_state_);
    std::swap(modified_, other.modified_);
    std::swap(solved_, other.solved_);
    // Each coil works on the air states of the document that now holds it.
    coil_->Attach(&on_coil_, &off_coil_, refrigerant_.get());
    other.coil_->Attach(&other.on_coil_, &other.off_coil_, other.refrigerant_.get());
}

void TCoilDocument::Touch(const InputSet& changed) {
    if (unmarked_edits_ == 0) modified_ = true;
    solved_ = false;
    Tell([&](DocumentObserver& o) { o.InputsChanged(*this, changed); });
}

std::string TCoilDocument::AirOnText() const { return AirText(on_coil_, "%0.1f"); }

bool TCoilDocument::SetModel(const std::string& text) {
    CoilSize size = coil_->Geometry.Size();
    int code = 0;
    ParseDesignation(text, size, code);
    if (code != 0) {  // the previous designation stays
        Touch(DocInput::Model);
        return false;
    }
    coil_->SetModel(text);
    GeometryChanged();
    return coil_->ModelValid;
}

bool TCoilDocument::SetModelText(const std::string& text) {
    // The text is kept even when it does not read, so it must be one the rows and the data
    // file can hold.
    if (text.size() > kMaxModelText)
        throw InputError(Format("coil designation: longer than %d bytes",
                                static_cast<int>(kMaxModelText)));
    for (const char c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            throw InputError("coil designation: holds a control character");
    if (!IsValidXmlText(text)) throw InputError("coil designation: not UTF-8 text");
    CoilSize size = coil_->Geometry.Size();
    int code = 0;
    ParseDesignation(text, size, code);
    if (code == 0) return SetModel(text);
    coil_->SetModel(text);  // keeps the text and the size, clears the model-valid flag
    Touch(DocInput::Model);
    return false;
}

void TCoilDocument::SetMaker(const std::string& maker) {
    if (Trim(maker).empty()) throw InputError("coil maker: empty name");
    const std::string model = coil_->GetModel();
    coil_->ApplyMakerRecordText(maker, "");
    coil_->SetModel(model);
    GeometryChanged();
}

void TCoilDocument::GeometryChanged() {
    coil_->SetFaceVelocity(coil_->AirFaceVelocity);
    Touch(GeometryInputSet());
}

void TCoilDocument::FollowFaceArea(AirflowRule rule) {
    if (rule == AirflowRule::KeepVolume)
        coil_->SetAirVolume(coil_->InletAirflow);  // the face velocity follows the new face area
    else
        coil_->SetAirVolume(coil_->FaceArea() * coil_->AirFaceVelocity);  // the velocity is kept
}

void TCoilDocument::SetHeight(double m, AirflowRule rule) {
    CheckRange(geometry_limits::kHeight, m);
    coil_->SetHeight(m);
    FollowFaceArea(rule);
    GeometryChanged();
}

void TCoilDocument::SetLength(double m, AirflowRule rule) {
    CheckRange(geometry_limits::kLength, m);
    coil_->SetLength(m);
    FollowFaceArea(rule);
    GeometryChanged();
}

void TCoilDocument::SetRows(double rows) {
    CheckRange(geometry_limits::kRows, rows);
    coil_->SetRows(rows);
    GeometryChanged();
}

void TCoilDocument::SetFinsPerInch(double fpi) {
    CheckRange(geometry_limits::kFinsPerInch, fpi);
    coil_->SetFinsPerInch(fpi);
    GeometryChanged();
}

void TCoilDocument::SetCircuits(double circuits) {
    CheckRange(geometry_limits::kCircuits, circuits);
    coil_->SetCircuits(circuits);
    GeometryChanged();
}

void TCoilDocument::SetTubeMaterial(std::uint8_t index) {
    CheckMaterial("tube material", index);
    coil_->SetTubeMaterial(index);
    GeometryChanged();
}

void TCoilDocument::SetFinMaterial(std::uint8_t index) {
    CheckMaterial("fin material", index);
    coil_->SetFinMaterial(index);
    GeometryChanged();
}

void TCoilDocument::SetCasingMaterial(std::uint8_t index) {
    CheckMaterial("casing material", index);
    TModelRec rec = coil_->Geometry.ModelRecord();
    rec.Mc = index;
    coil_->Geometry.SetModelRecord(rec);
    GeometryChanged();
}

void TCoilDocument::SetModelRecord(const TModelRec& record) {
    if (const std::string problem = ModelRecordProblem(record); !problem.empty())
        throw InputError(problem);
    coil_->SetModelRecord(record);
    GeometryChanged();
}

void TCoilDocument::RestoreGeometry(const TModelRec& record, double air_massflow) {
    if (const std::string problem = ModelRecordProblem(record); !problem.empty())
        throw InputError(problem);
    coil_->SetModelRecord(record);
    coil_->SetAirMassflow(air_massflow);
    Touch(GeometryInputSet());
}

DesignValues TCoilDocument::Design() const {
    return {coil_->DesignAspect, coil_->DesignVf, coil_->DesignRows, coil_->DesignFins,
            coil_->UseFouling};
}

void TCoilDocument::SetDesignValues(const DesignValues& v) {
    CheckRange(kDesignAspect, v.Aspect);
    CheckRange(kDesignVelocity, v.FaceVelocity);
    CheckRange(kDesignRows, v.Rows);
    CheckRange(kDesignFins, v.Fins);
    const bool changed = Design() != v;
    coil_->DesignAspect = v.Aspect;
    coil_->DesignVf = v.FaceVelocity;
    coil_->DesignRows = v.Rows;
    coil_->DesignFins = v.Fins;
    coil_->UseFouling = v.UseFouling;
    // Fouling changes the rating and the design values the sizing: the document is no longer
    // solved. Values that change nothing leave the document as it was.
    if (changed) Touch(InputSet());
}

std::uint8_t TCoilDocument::Size(CoilSizing how, double airflow, double duty) {
    std::uint8_t state = csNone;
    switch (how) {
        case CoilSizing::Height: state = coil_->SizeHeight(airflow, duty); break;
        case CoilSizing::Length: state = coil_->SizeLength(airflow, duty); break;
        case CoilSizing::Rows: state = coil_->SizeRows(airflow, duty); break;
        case CoilSizing::FinSpacing: state = coil_->SizeFinSpacing(airflow, duty); break;
        case CoilSizing::FaceArea: state = coil_->SizeFaceArea(airflow, duty); break;
        case CoilSizing::RowsAndFins: state = coil_->SizeRowsAndFins(airflow, duty); break;
    }
    Touch(GeometryInputSet());
    return state;
}

double TCoilDocument::SimulateSections() {
    double total = 0;
    coil_->SimulateSections(total);
    return total;
}

TCoilDocument::WorkingCopy TCoilDocument::Copy() const {
    WorkingCopy copy;
    copy.Document = std::make_unique<TCoilDocument>(*this);
    return copy;
}

TCoilDocument::WorkingCopy TCoilDocument::TrialSolve() const {
    WorkingCopy trial = Copy();
    trial.State = trial.Coil().Solve();
    return trial;
}

DocumentSnapshot TCoilDocument::Snapshot() const { return DocumentSnapshot(*this); }

void TCoilDocument::Restore(const DocumentSnapshot& snapshot) {
    TCoilDocument copy(snapshot.Document());
    const bool modified = modified_;
    Swap(copy);
    modified_ = modified;
    Touch();
}

void TCoilDocument::SetBarometer(double kpa) {
    Check(DocInput::Barometer, kpa);
    // The dry and wet bulbs stay exactly as they were (as entered, in whatever unit); the
    // other properties follow the new pressure.
    MoistAirState on = SetState(kpa, on_coil_.db, on_coil_.wb, kDbWb);
    MoistAirState off = SetState(kpa, off_coil_.db, off_coil_.wb, kDbWb);
    const std::string given = Format("barometric pressure %0.6g kPa", kpa);
    CheckOnCoil(given + " with the entering air " + AirText(on_coil_, "%0.6g"), on);
    if (const std::string problem = ValidateAirState(off); !problem.empty())
        throw InputError(given + " gives the leaving air no valid state (" + problem + ")");
    barometer_ = kpa;
    on.ma = off.ma = on_coil_.ma;
    on_coil_ = on;
    off_coil_ = off;
    coil_->SetFaceVelocity(coil_->AirFaceVelocity);
    InputSet changed;
    changed.set(static_cast<std::size_t>(DocInput::Barometer));
    changed.set(static_cast<std::size_t>(DocInput::AirOn));
    changed.set(static_cast<std::size_t>(DocInput::AirVolume));
    Touch(changed);
}

void TCoilDocument::CheckAirOnRange(const std::string& text) {
    if (CheckAirPair(text) == AirPairCheck::OutOfRange)
        throw InputError(Format("entering air %s is outside %s for each of db and wb",
                                std::string(text), RangeText(Input(DocInput::AirOn))));
}

void TCoilDocument::SetAirOn(const std::string& text) {
    CheckAirOnRange(text);
    TakeAirOn(text, ReadAirText(text, barometer_));
}

void TCoilDocument::SetAirOnExact(const std::string& text) {
    AirTextReading reading = ReadAirTextWithChanges(text, barometer_);
    if (!reading.changes.empty()) throw InputError(text + ": " + reading.changes);
    CheckAirOnRange(text);
    TakeAirOn(text, reading.state);
}

void TCoilDocument::TakeAirOn(const std::string& text, const MoistAirState& state) {
    // A dry bulb alone takes a wet bulb of its own, which must lie in the range too.
    CheckOnCoil("entering air " + text, state);
    const double ma = on_coil_.ma;
    on_coil_ = state;
    on_coil_.ma = ma;
    coil_->SetFaceVelocity(coil_->AirFaceVelocity);
    InputSet changed;
    changed.set(static_cast<std::size_t>(DocInput::AirOn));
    changed.set(static_cast<std::size_t>(DocInput::AirVolume));
    Touch(changed);
}

void TCoilDocument::SetOnCoilBulb(const char* what, double t, double kept, int pair,
                                  void (TCoil::*put)(double)) {
    const InputDef& air = Input(DocInput::AirOn);
    const std::string given = Format("%0.6g", t);
    if (!InRange(air, t)) throw InputError(std::string(what) + " " + RangeProblem(air, given));
    CheckOnCoil(std::string(what) + " " + given, SetState(on_coil_.pa, t, kept, pair));
    (coil_.get()->*put)(t);
    coil_->SetFaceVelocity(coil_->AirFaceVelocity);
    InputSet changed;
    changed.set(static_cast<std::size_t>(DocInput::AirOn));
    changed.set(static_cast<std::size_t>(DocInput::AirVolume));
    Touch(changed);
}

void TCoilDocument::SetDBon(double db) {
    SetOnCoilBulb("entering dry bulb", db, on_coil_.wa, kDbWa, &TCoil::SetDBon);
}

void TCoilDocument::SetWBon(double wb) {
    SetOnCoilBulb("entering wet bulb", wb, on_coil_.rh, kWbRh, &TCoil::SetWBon);
}

void TCoilDocument::SetAirVolume(double v) {
    Check(DocInput::AirVolume, v);
    CheckFaceVelocityOf(Format("air volume flow %0.6g m3/s", v), v);
    coil_->SetAirVolume(v);
    InputSet changed;
    changed.set(static_cast<std::size_t>(DocInput::AirVolume));
    changed.set(static_cast<std::size_t>(DocInput::FaceVelocity));
    Touch(changed);
}

void TCoilDocument::SetFaceVelocity(double v) {
    Check(DocInput::FaceVelocity, v);
    coil_->SetFaceVelocity(v);
    InputSet changed;
    changed.set(static_cast<std::size_t>(DocInput::AirVolume));
    changed.set(static_cast<std::size_t>(DocInput::FaceVelocity));
    Touch(changed);
}

void TCoilDocument::SetAirMassflow(double m) {
    const InputDef& volume = Input(DocInput::AirVolume);
    if (!(m > 0)) throw InputError(Format("air mass flow %0.6g kg/s is not above 0", m));
    const double v = m / DryAirDensity(on_coil_);
    if (!InRange(volume, v))
        throw InputError(Format("air mass flow %0.6g kg/s is %0.6g m3/s, outside %s", m, v,
                                RangeText(volume)));
    CheckFaceVelocityOf(Format("air mass flow %0.6g kg/s (%0.6g m3/s)", m, v), v);
    coil_->SetAirMassflow(m);
    InputSet changed;
    changed.set(static_cast<std::size_t>(DocInput::AirVolume));
    changed.set(static_cast<std::size_t>(DocInput::FaceVelocity));
    Touch(changed);
}

void TCoilDocument::SetRefrigerant(const std::string& name) {
    if (!RefrigLib().Lists(name)) throw InputError("unknown refrigerant \"" + name + "\"");
    refrigerant_->SelectRefrigerant(name);
    refrigerant_->UpdateProperties();
    Touch(DocInput::Refrigerant);
}

void TCoilDocument::SetRefrigerantIndex(int index) {
    refrigerant_->SelectByIndex(index);
    refrigerant_->UpdateProperties();
    Touch(DocInput::Refrigerant);
}

void TCoilDocument::SetEvapTemp(double te) {
    Check(DocInput::EvapTemp, te);
    coil_->RefrigState->SetTe(te);
    Touch(DocInput::EvapTemp);
}

void TCoilDocument::SetSuperheat(double k) {
    Check(DocInput::Superheat, k);
    coil_->RefrigState->sh = k;
    Touch(DocInput::Superheat);
}

void TCoilDocument::SetCondensingTemp(double tc) {
    Check(DocInput::CondensingTemp, tc);
    coil_->RefrigState->SetTc(tc);
    Touch(DocInput::CondensingTemp);
}

void TCoilDocument::SetSubcooling(double k) {
    Check(DocInput::Subcooling, k);
    coil_->RefrigState->sc = k;
    Touch(DocInput::Subcooling);
}

void TCoilDocument::SetFactor(DocInput factor, double value) {
    if (std::find(kFactorInputs.begin(), kFactorInputs.end(), factor) == kFactorInputs.end())
        throw InputError("not a correction factor");
    Check(factor, value);
    switch (factor) {
        case DocInput::DutyFactor:
            coil_->DutyFactor = value;
            break;
        case DocInput::HoFactor:
            coil_->hoFactor = value;
            break;
        case DocInput::HiFactor:
            coil_->hiFactor = value;
            break;
        case DocInput::AirDPFactor:
            coil_->SetAirDPFactor(value);
            break;
        default:
            coil_->SetFluidDPFactor(value);
            break;
    }
    Touch(factor);
}

void TCoilDocument::SetFactors(const std::array<double, 5>& factors) {
    for (std::size_t i = 0; i < factors.size(); ++i) Check(kFactorInputs[i], factors[i]);
    for (std::size_t i = 0; i < factors.size(); ++i) SetFactor(kFactorInputs[i], factors[i]);
}

double TCoilDocument::Factor(DocInput factor) const {
    switch (factor) {
        case DocInput::DutyFactor:
            return coil_->DutyFactor;
        case DocInput::HoFactor:
            return coil_->hoFactor;
        case DocInput::HiFactor:
            return coil_->hiFactor;
        case DocInput::AirDPFactor:
            return coil_->GetAirDPFactor();
        case DocInput::FluidDPFactor:
            return coil_->GetFluidDPFactor();
        default:
            throw InputError("not a correction factor");
    }
}

void TCoilDocument::SetDesignDuty(double kw) {
    Check(DocInput::DesignDuty, kw);
    design_duty_ = kw;
    Touch(DocInput::DesignDuty);
}

void TCoilDocument::SetCalcMode(std::uint8_t mode) {
    if (mode > cmCoilSize) throw InputError(Format("calculation mode %d is not 0 or 1", mode));
    calc_mode_ = mode;
    Touch(DocInput::CalcMode);
}

void TCoilDocument::SetMethod(CalcMethod method) {
    if (method != CalcMethod::Standard && method != CalcMethod::Detailed)
        throw InputError(Format("calculation method %d is not 0 (Standard) or 1 (Detailed)",
                                static_cast<int>(method)));
    coil_->Method = method;
    Touch();
}

void TCoilDocument::SetDetailedSettings(const detailed::DetailedSettings& settings) {
    detailed::CheckSettings(settings);
    coil_->DetailedSettings = settings;
    Touch();
}

std::string TCoilDocument::RefrigerantInputProblem() const {
    const TRefrigProperties& lib = refrigerant_->Properties();
    const std::string& name = refrigerant_->RefrigerantName();
    const double te = coil_->RefrigState->GetTe();
    const double tc = coil_->RefrigState->GetTc();
    const double lo = lib.MinTemperature(), hi = lib.MaxTemperature();
    if (!(te >= lo && te <= hi))
        return Format(
            "the evaporating temperature %0.6g degC is outside the range of %s "
            "(%0.6g...%0.6g degC)",
            te, name, lo, hi);
    if (!(tc < lib.CriticalTemperature()))
        return Format(
            "the condensing temperature %0.6g degC is at or above the critical "
            "temperature of %s (%0.6g degC)",
            tc, name, lib.CriticalTemperature());
    if (!(tc > te))
        return Format(
            "the condensing temperature %0.6g degC is not above the evaporating "
            "temperature %0.6g degC",
            tc, te);
    return {};
}

std::string TCoilDocument::SolveInputProblem() const {
    if (std::string problem = RefrigerantInputProblem(); !problem.empty()) return problem;
    const double te = coil_->RefrigState->GetTe();
    if (!(te < on_coil_.db))
        return Format("the evaporating temperature %0.6g degC is not below the entering dry "
                      "bulb %0.6g degC",
                      te, on_coil_.db);
    return {};
}

std::uint8_t TCoilDocument::Solve() {
    solved_ = false;
    sizing_state_ = csNone;
    if (const std::string problem = SolveInputProblem(); !problem.empty())
        throw InputError(problem);
    if (calc_mode_ == cmCoilSize) sizing_state_ = coil_->SizeFaceArea(0, design_duty_);
    const std::uint8_t state = coil_->Solve();
    // The effectiveness of the coil itself stays below 1; only the duty factor can lift it
    // above, to a duty beyond the most the air can give (Qt above Qmax).
    if (coil_->e > 1)
        throw InputError(Format("the duty correction factor %0.6g makes the coil effectiveness "
                                "%0.4g, above 1: the duty would exceed the most the air can give",
                                coil_->DutyFactor, coil_->e));
    // Rating, the design duty takes the coil's duty (the start of a sizing that follows); in
    // "Coil Size" mode it is the input the coil was sized for and stays as entered, so that
    // sizing again gives the same coil.
    if (calc_mode_ == cmCoolingDuty) design_duty_ = coil_->Qt;
    // A coil that could not be sized for the duty is not reported as solved.
    solved_ = state == csNone && sizing_state_ == csNone;
    const std::uint8_t result = sizing_state_ != csNone ? sizing_state_ : state;
    Tell([&](DocumentObserver& o) { o.Solved(*this, result); });
    return result;
}

std::uint8_t TCoilDocument::SetTypicalConditions() {
    // The barometer goes through its edit, so the coil's air states are at the pressure the
    // document shows before the entering air is read.
    SetBarometer(101.325);
    SetAirOn("25.0/17.0");
    SetFaceVelocity(2.5);
    SetEvapTemp(5.5);
    SetCalcMode(cmCoolingDuty);
    return Solve();
}

}  // namespace ovrel
