#pragma once
// The coil document without its window: the barometer, the entering and leaving air, the
// boiling refrigerant, the design duty, the calculation mode and the evaporator coil that
// works on them. The desktop program, the automation interface and the command line drive
// the coil through it: every input is changed by one of its operations, which applies the
// main window's rules for it and tells the document's observers. It reads no settings: its
// creator hands it the stored defaults.
//
// Threads: a document and everything it holds belong to one thread at a time. Different
// documents may be created, edited and solved at the same time on different threads; no
// result depends on what another thread computes.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/coil/DocumentInputs.h"
#include "core/coil/DocumentObserver.h"
#include "core/coil/EvapCoil.h"
#include "core/fluids/Fluid.h"
#include "core/fluids/Psychro.h"

namespace ovrel {

// Calculation modes.
enum TCalcMode : std::uint8_t {
    cmCoolingDuty = 0,  // rate the coil as it is
    cmCoilSize = 1,     // size the face area for the design duty, then rate
};
// "Cooling Duty", "Coil Size"; empty for any other value.
std::string_view CalcModeName(unsigned mode);

// How the airflow follows a change of the face area (the fin and tube editor's "keep
// airflow" choice): the face velocity stays, or the air volume flow stays.
enum class AirflowRule : std::uint8_t { KeepVelocity, KeepVolume };

// The six ways of sizing the coil for a duty, each one sizing of the coil.
enum class CoilSizing : std::uint8_t { Height, Length, Rows, FinSpacing, FaceArea, RowsAndFins };

// The engineer's preferred values for sizing a coil (the design settings window).
struct DesignValues {
    double Aspect = 1.4;        // finned length / fin height
    double FaceVelocity = 2.5;  // m/s
    double Rows = 4;
    std::int32_t Fins = 10;     // fins per inch
    bool UseFouling = true;
    bool operator==(const DesignValues&) const = default;
};

class DocumentSnapshot;

// The values a new document starts from (the stored settings of the desktop program); the
// defaults are those of the input table.
struct CoilDocumentDefaults {
    double Pressure = Input(DocInput::Barometer).Default;    // kPa
    std::string AirOn = Input(DocInput::AirOn).DefaultText;  // entering air, "db/wb" degC
    std::string AirOff = "11/10";                            // leaving air, "db/wb" degC
    double Suction = Input(DocInput::EvapTemp).Default;      // degC
    std::string RNumber = Input(DocInput::Refrigerant).DefaultText;
    std::string CoilMaker = Input(DocInput::Maker).DefaultText;
    std::string CoilModel = Input(DocInput::Model).DefaultText;
    double CoilHeight = 0;                // finned height, m; 0 keeps the model's
    double CoilLength = 0;                // finned length, m; 0 keeps the model's
    std::string CoilMR;                   // the maker's model in its text form
    double AirVelocity = Input(DocInput::FaceVelocity).Default;  // m/s
    double DesignDuty = Input(DocInput::DesignDuty).Default;     // kW
    std::uint8_t CalcMode = cmCoolingDuty;
    double DutyFactor = Input(DocInput::DutyFactor).Default;
    double AirDPFactor = Input(DocInput::AirDPFactor).Default;
};

class TCoilDocument {
public:
    static constexpr double kSuperheat = Input(DocInput::Superheat).Default;  // K, of a new coil
    static constexpr std::uint8_t kTubeCode = 4;  // 1/2 inch tubes
    static constexpr const char* kRefrigerantCaption = "Boiling Refrig";

    explicit TCoilDocument(const CoilDocumentDefaults& defaults = {});
    // A copy of the inputs, the coil, the refrigerant, the results and the flags, sharing
    // nothing that changes with the original (the refrigerant data set both read is never
    // changed); the copy has no observers. Copying a document built for a maker, model and
    // refrigerant is cheaper than building it again, and the copy rates exactly as a document
    // built the same way.
    TCoilDocument(const TCoilDocument& other);
    TCoilDocument& operator=(const TCoilDocument&) = delete;

    // Observers are told of every change; the document does not own them. An observer may
    // remove itself while it is being called.
    void AddObserver(DocumentObserver* observer);
    void RemoveObserver(DocumentObserver* observer);

    // Edit operations. Each marks the document modified and not solved and tells the
    // observers; none solves. A number outside its input's range (DocumentInputs.h) raises
    // InputError naming the input and its range, and changes nothing.
    // A designation that does not read leaves the model as it was and returns false.
    bool SetModel(const std::string& text);
    // The designation as a program gives it: one that reads is taken as SetModel takes it;
    // one that does not is kept as the coil's model text, with the coil's size unchanged and
    // its model-valid flag cleared, so that the model read back is the text that was given.
    // Returns whether the designation was accepted. A text longer than kMaxModelText bytes,
    // one holding a control character or one that is not UTF-8 raises InputError.
    bool SetModelText(const std::string& text);
    static constexpr std::size_t kMaxModelText = 255;
    // Another maker: the coil takes the maker's first model record, keeping its designation
    // sizes and face velocity. An empty name raises InputError.
    void SetMaker(const std::string& maker);
    // Keeps the face velocity, so that the airflow follows the coil's face area (after a
    // sizing, say); tells the observers that the geometry changed.
    void GeometryChanged();
    // The geometry, each an edit of the model and the airflow that keeps the face velocity
    // (GeometryChanged). The finned height and length take the airflow rule first. Values
    // outside the geometry's ranges (GeometryLimits.h) raise InputError and change nothing.
    void SetHeight(double m, AirflowRule rule = AirflowRule::KeepVelocity);
    void SetLength(double m, AirflowRule rule = AirflowRule::KeepVelocity);
    void SetRows(double rows);
    void SetFinsPerInch(double fpi);
    void SetCircuits(double circuits);
    // The tube and fin materials are the coil's; the casing weighs but takes no part in the
    // heat transfer. An index of no material (kMaterialCount and above) raises InputError.
    void SetTubeMaterial(std::uint8_t index);
    void SetFinMaterial(std::uint8_t index);
    void SetCasingMaterial(std::uint8_t index);
    // The maker's tube model record taken whole.
    void SetModelRecord(const TModelRec& record);
    // The record and the air mass flow exactly as given (the editor's Cancel puts back what it
    // saved, so that the volume flow and face velocity come back bit for bit).
    void RestoreGeometry(const TModelRec& record, double air_massflow);
    // The design settings. Values outside the design ranges raise InputError. Observers are
    // told (with no input named) only when a value changed.
    void SetDesignValues(const DesignValues& values);
    DesignValues Design() const;
    // Sizes the coil for the duty (kW), holding the air volume flow `airflow` (m3/s; 0 lets the
    // sizing choose it); tells the observers that the geometry changed and leaves the airflow
    // as the sizing set it. Returns the sizing's state; an arithmetic failure raises DataError.
    std::uint8_t Size(CoilSizing how, double airflow, double duty);
    // Works out the section table of the coil as it was last solved (the caller solves first);
    // returns the section simulation's total duty, kW. Changes no input and tells nobody.
    double SimulateSections();
    // The entering and leaving air at the new pressure, keeping their dry and wet bulbs
    // exactly. A pressure at which the entering air is no state in range raises InputError
    // and changes nothing.
    void SetBarometer(double kpa);
    // After the coil's air states were read from a file: the document's barometer becomes the
    // coil's, and the states are kept exactly as read.
    void TakeCoilBarometer() { barometer_ = coil_->GetBarometer(); }
    // "db/wb" or a dry bulb alone, at the document's barometer. A text whose numbers or whose
    // resulting state (a dry bulb alone takes the wet bulb of half saturation) lie outside the
    // entering-air range raises InputError and changes nothing.
    void SetAirOn(const std::string& text);
    // The same for a text taken as it stands or refused (a script's): a text the reading
    // would change (AirTextChanges) raises InputError "<text>: <changes>" and changes nothing.
    // The text is read once.
    void SetAirOnExact(const std::string& text);
    // The entering dry bulb keeping the moisture content, and the entering wet bulb keeping
    // the relative humidity (the dry bulb moves with it); both keep the face velocity, as an
    // entering-air edit does. A dry or wet bulb outside the entering-air range, or a value
    // that gives no air state, raises InputError and changes nothing.
    void SetDBon(double db);
    void SetWBon(double wb);
    // The air volume flow, m3/s; the face velocity it gives on the coil's face must lie in the
    // face velocity's range too.
    void SetAirVolume(double m3_per_s);
    void SetFaceVelocity(double m_per_s);
    // The dry-air mass flow, kg/s; the volume flow it gives must lie in the air volume's range,
    // and its face velocity in the face velocity's.
    void SetAirMassflow(double kg_per_s);
    // The refrigerant by name or by its index in the library's list; the fluid refreshes. A
    // name the library does not list, or an index outside it, raises InputError.
    void SetRefrigerant(const std::string& name);
    void SetRefrigerantIndex(int index);
    void SetEvapTemp(double te);
    void SetSuperheat(double k);
    void SetCondensingTemp(double tc);
    void SetSubcooling(double k);
    // One of the five correction factors (DocInput::DutyFactor ... FluidDPFactor).
    void SetFactor(DocInput factor, double value);
    // The five factors in the order of kFactorInputs.
    void SetFactors(const std::array<double, 5>& factors);
    double Factor(DocInput factor) const;
    void SetDesignDuty(double kw);
    void SetCalcMode(std::uint8_t mode);
    // The rating method of every solve and sizing (Standard by default) and the detailed
    // method's settings; settings out of range raise InputError naming the allowed values and
    // change nothing. A user switches methods without re-entering anything: both read the
    // same inputs.
    void SetMethod(CalcMethod method);
    void SetDetailedSettings(const detailed::DetailedSettings& settings);
    CalcMethod Method() const { return coil_->Method; }
    const detailed::DetailedSettings& DetailedSettings() const { return coil_->DetailedSettings; }
    // The detailed rating of the last solve when it was rated by the detailed method (the
    // refrigerant charge, the per-tube table, its warnings), else null.
    const detailed::DetailedResult* DetailedResult() const { return coil_->DetailedResult(); }

    // What is wrong with the refrigerant inputs for the selected refrigerant, "" when nothing:
    // an evaporating temperature outside the refrigerant's range, a condensing temperature at
    // or above its critical temperature, or one not above the evaporating temperature.
    std::string RefrigerantInputProblem() const;
    // What keeps the inputs from being solved or sized, "" when nothing: a refrigerant input
    // problem, or an evaporating temperature not below the entering dry bulb (the refrigerant
    // would heat the air).
    std::string SolveInputProblem() const;

    // In "Coil Size" mode sizes the face area for the design duty first; then solves. A result
    // depends only on the inputs: every solve starts from the same values, and every sizing
    // from the coil's start estimate of duty per airflow with its rows, fins and maker's
    // record (the height, length and circuits it sets itself), so the same inputs give the
    // same coil in every program and sizing a sized coil again gives the same coil. In
    // "Cooling Duty" mode the design duty takes the resulting total duty; in "Coil Size" mode
    // it stays as entered. Inputs with a SolveInputProblem raise InputError before anything is
    // worked out; a duty correction factor that drives the coil effectiveness above 1 (a duty
    // beyond what the air can give) raises InputError after the solve, the design duty left
    // as it was. An arithmetic failure of the solve raises DataError. Each leaves the document
    // not solved. Returns the sizing's state when the sizing did not end 0, else the coil's
    // CalcState; the document counts as solved only when both ended 0.
    std::uint8_t Solve();
    // "Typical Airconditioning Conditions": 101.325 kPa, "25.0/17.0", 2.5 m/s, 5.5 degC,
    // "Cooling Duty"; then solves.
    std::uint8_t SetTypicalConditions();

    // A copy of the document whose coil may be worked on, leaving the document alone: the
    // figures a report works out, a solve on trial.
    struct WorkingCopy {
        std::unique_ptr<TCoilDocument> Document;
        std::uint8_t State = 0;  // the coil's CalcState after TrialSolve
        TEvapCoil& Coil() const { return *Document->coil_; }
    };
    WorkingCopy Copy() const;
    // A solve that leaves the document alone: a copy whose coil is solved as it is (no sizing,
    // no input checks), as the tools show figures on trial. What the coil's solve raises
    // passes on.
    WorkingCopy TrialSolve() const;

    // Every input, the coil and its results as they are now (for undo), and back: Restore
    // puts the snapshot's inputs, coil and results back as an edit (modified, not solved) and
    // tells the observers that every input changed. References to the coil or the refrigerant
    // taken before a Restore name objects that are gone.
    DocumentSnapshot Snapshot() const;
    void Restore(const DocumentSnapshot& snapshot);

    double Barometer() const { return barometer_; }
    const MoistAirState& OnCoilAir() const { return on_coil_; }
    const MoistAirState& OffCoilAir() const { return off_coil_; }
    double DesignDuty() const { return design_duty_; }
    std::uint8_t CalcMode() const { return calc_mode_; }
    TBoilingRefrig& Refrigerant() { return *refrigerant_; }
    const TBoilingRefrig& Refrigerant() const { return *refrigerant_; }
    const TEvapCoil& Coil() const { return *coil_; }
    // The "db/wb" text of the entering air, "%0.1f/%0.1f".
    std::string AirOnText() const;

    // The state of the sizing of the last Solve in "Coil Size" mode (csNone otherwise).
    std::uint8_t SizingState() const { return sizing_state_; }

    bool Modified() const { return modified_; }
    bool Solved() const { return solved_; }
    void SetModified(bool modified) { modified_ = modified; }
    // Marks the document edited: modified and not solved; tells the observers that the
    // inputs changed (all of them, when none are named).
    void Touch(const InputSet& changed = InputSet().set());

    // While one is alive, edits leave the modified flag as it was (they still mark the
    // document not solved): a program driving the document is not the user's own work.
    class UnmarkedEdits {
    public:
        explicit UnmarkedEdits(TCoilDocument& doc) : doc_(doc) { ++doc_.unmarked_edits_; }
        ~UnmarkedEdits() { --doc_.unmarked_edits_; }
        UnmarkedEdits(const UnmarkedEdits&) = delete;
        UnmarkedEdits& operator=(const UnmarkedEdits&) = delete;

    private:
        TCoilDocument& doc_;
    };

    // Takes the other document's inputs, coil, refrigerant, results and flags; the other gets
    // this one's. Observers stay with their documents, and nothing is told: the caller says
    // what happened (after a file was read into a fresh document, NotifyOpened). References
    // to the coil or the refrigerant taken before now name the other document's.
    void Swap(TCoilDocument& other);

    // For the file layer: the document was read from or written to a file.
    void NotifyOpened(const std::string& file_name);
    void NotifySaved(const std::string& file_name);

private:
    friend class DocumentCoilAccess;
    template <class Call>
    void Tell(Call call);
    void Touch(DocInput input) { Touch(InputSet().set(static_cast<std::size_t>(input))); }
    // The airflow after the face area changed, by the rule.
    void FollowFaceArea(AirflowRule rule);
    // Raises InputError when v is outside the input's range.
    static void Check(DocInput input, double v);
    // Raises InputError when the air volume flow v, given as `what`, gives a face velocity on
    // the coil's face outside the face velocity's range.
    void CheckFaceVelocityOf(const std::string& what, double v) const;
    // Raises InputError when an entering-air text's numbers lie outside the entering air's range.
    static void CheckAirOnRange(const std::string& text);
    // The entering air becomes the state read from `text` (its mass flow as it was), at the
    // face velocity; a state outside the entering air's range raises InputError.
    void TakeAirOn(const std::string& text, const MoistAirState& state);
    // Raises InputError unless the entering air state is valid moist air with a dry and a
    // wet bulb in range; `what` names the value given ("entering dry bulb 27").
    static void CheckOnCoil(const std::string& what, const MoistAirState& state);
    // Puts a dry or wet bulb `t` of the entering air through the coil's `put`, keeping the
    // value `kept` that the psychrometric pair code `pair` names beside it.
    void SetOnCoilBulb(const char* what, double t, double kept, int pair,
                       void (TCoil::*put)(double));

    std::vector<DocumentObserver*> observers_;
    double barometer_;
    MoistAirState on_coil_{};
    MoistAirState off_coil_{};
    std::unique_ptr<TBoilingRefrig> refrigerant_;
    std::unique_ptr<TEvapCoil> coil_;
    double design_duty_ = 20;
    std::uint8_t calc_mode_ = cmCoolingDuty;
    std::uint8_t sizing_state_ = csNone;
    bool modified_ = false;
    bool solved_ = false;
    int unmarked_edits_ = 0;
};

}  // namespace ovrel
