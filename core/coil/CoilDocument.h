#pragma once
// The coil document without its window: the barometer, the entering and leaving air, the
// boiling refrigerant, the design duty, the calculation mode and the evaporator coil that
// works on them. The desktop program, the automation interface and the command line drive
// the coil through it. It reads no settings: its creator hands it the stored defaults.

#include <cstdint>
#include <memory>
#include <string>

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

// The values a new document starts from (the stored settings of the desktop program).
struct CoilDocumentDefaults {
    double Pressure = 101.325;            // barometer, kPa
    std::string AirOn = "25/17";          // entering air, "db/wb" degC
    std::string AirOff = "11/10";         // leaving air, "db/wb" degC
    double Suction = 6.0;                 // evaporating temperature, degC
    std::string RNumber = "R22";          // refrigerant
    std::string CoilMaker = "Typical";
    std::string CoilModel = "544 920 4r 12f 7c";
    double CoilHeight = 0;                // finned height, m; 0 keeps the model's
    double CoilLength = 0;                // finned length, m; 0 keeps the model's
    std::string CoilMR;                   // the maker's model in its text form
    double AirVelocity = 2.5;             // face velocity, m/s
    double DesignDuty = 20.0;             // kW
    std::uint8_t CalcMode = cmCoolingDuty;
    double DutyFactor = 1.0;
    double AirDPFactor = 1.0;
};

class TCoilDocument {
public:
    static constexpr double kSuperheat = 7.5;    // K, of a new coil
    static constexpr std::uint8_t kTubeCode = 4;  // 1/2 inch tubes
    static constexpr const char* kRefrigerantCaption = "Boiling Refrig";

    explicit TCoilDocument(const CoilDocumentDefaults& defaults = {});
    TCoilDocument(const TCoilDocument&) = delete;
    TCoilDocument& operator=(const TCoilDocument&) = delete;

    // Edit operations. Each marks the document modified and not solved; none solves.
    // A designation that does not read leaves the model as it was and returns false.
    bool SetModel(const std::string& text);
    // After the geometry was changed on the coil directly (the fin and tube editor): keeps
    // the face velocity, so the airflow follows the new face area.
    void GeometryChanged();
    // Re-reads the entering and leaving air at the new pressure, keeping their db/wb texts.
    void SetBarometer(double kpa);
    // After the coil's air states were read from a file: the document's barometer becomes the
    // coil's, and the states are kept exactly as read.
    void TakeCoilBarometer() { barometer_ = coil_->GetBarometer(); }
    // "db/wb" or a dry bulb alone, at the document's barometer.
    void SetAirOn(const std::string& text);
    void SetAirVolume(double m3_per_s);
    void SetFaceVelocity(double m_per_s);
    // The refrigerant by name or by its index in the library's list; the fluid refreshes.
    void SetRefrigerant(const std::string& name);
    void SetRefrigerantIndex(int index);
    void SetEvapTemp(double te);
    void SetDesignDuty(double kw);
    void SetCalcMode(std::uint8_t mode);

    // In "Coil Size" mode sizes the face area for the design duty first; then solves. The
    // design duty takes the resulting total duty in both modes. An arithmetic failure of the
    // solve raises DataError and leaves the document not solved. Returns the sizing's state
    // when the sizing did not end 0, else the coil's CalcState; the document counts as
    // solved only when both ended 0.
    std::uint8_t Solve();
    // "Typical Airconditioning Conditions": 101.325 kPa, "25.0/17.0", 2.5 m/s, 5.5 degC,
    // "Cooling Duty"; then solves.
    std::uint8_t SetTypicalConditions();

    double Barometer() const { return barometer_; }
    const MoistAirState& OnCoilAir() const { return on_coil_; }
    const MoistAirState& OffCoilAir() const { return off_coil_; }
    double DesignDuty() const { return design_duty_; }
    std::uint8_t CalcMode() const { return calc_mode_; }
    TBoilingRefrig& Refrigerant() { return *refrigerant_; }
    const TBoilingRefrig& Refrigerant() const { return *refrigerant_; }
    TEvapCoil& Coil() { return *coil_; }
    const TEvapCoil& Coil() const { return *coil_; }
    // The "db/wb" text of the entering air, "%0.1f/%0.1f".
    std::string AirOnText() const;

    // The state of the sizing of the last Solve in "Coil Size" mode (csNone otherwise).
    std::uint8_t SizingState() const { return sizing_state_; }

    bool Modified() const { return modified_; }
    bool Solved() const { return solved_; }
    void SetModified(bool modified) { modified_ = modified; }
    // Marks the document edited: modified and not solved.
    void Touch();

private:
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
};

}  // namespace ovrel
