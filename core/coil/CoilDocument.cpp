#include "core/coil/CoilDocument.h"

#include "core/fluids/RefrigLib.h"
#include "io/Error.h"
#include "io/Format.h"

namespace ovrel {

std::string_view CalcModeName(unsigned mode) {
    switch (mode) {
        case cmCoolingDuty: return "Cooling Duty";
        case cmCoilSize: return "Coil Size";
        default: return {};
    }
}

TCoilDocument::TCoilDocument(const CoilDocumentDefaults& d) : barometer_(d.Pressure) {
    on_coil_ = ReadAirText(d.AirOn, barometer_);
    off_coil_ = ReadAirText(d.AirOff, barometer_);
    refrigerant_ = std::make_unique<TBoilingRefrig>(kRefrigerantCaption, "R22", d.Suction);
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
}

void TCoilDocument::Touch() {
    modified_ = true;
    solved_ = false;
}

std::string TCoilDocument::AirOnText() const { return AirText(on_coil_, "%0.1f"); }

bool TCoilDocument::SetModel(const std::string& text) {
    CoilSize size = coil_->Geometry.Size();
    int code = 0;
    ParseDesignation(text, size, code);
    if (code != 0) {  // the previous designation stays
        Touch();
        return false;
    }
    coil_->SetModel(text);
    GeometryChanged();
    return coil_->ModelValid;
}

void TCoilDocument::GeometryChanged() {
    coil_->SetFaceVelocity(coil_->AirFaceVelocity);
    Touch();
}

void TCoilDocument::SetBarometer(double kpa) {
    const std::string on_text = AirOnText();
    const std::string off_text = coil_->GetAirOffText();
    barometer_ = kpa;
    const double ma = on_coil_.ma;
    on_coil_ = ReadAirText(on_text, kpa);
    off_coil_ = ReadAirText(off_text, kpa);
    on_coil_.ma = off_coil_.ma = ma;
    coil_->SetFaceVelocity(coil_->AirFaceVelocity);
    Touch();
}

void TCoilDocument::SetAirOn(const std::string& text) {
    const double ma = on_coil_.ma;
    on_coil_ = ReadAirText(text, barometer_);
    on_coil_.ma = ma;
    coil_->SetFaceVelocity(coil_->AirFaceVelocity);
    Touch();
}

void TCoilDocument::SetAirVolume(double v) {
    coil_->SetAirVolume(v);
    Touch();
}

void TCoilDocument::SetFaceVelocity(double v) {
    coil_->SetFaceVelocity(v);
    Touch();
}

void TCoilDocument::SetRefrigerant(const std::string& name) {
    refrigerant_->SelectRefrigerant(name);
    refrigerant_->UpdateProperties();
    Touch();
}

void TCoilDocument::SetRefrigerantIndex(int index) {
    refrigerant_->SelectByIndex(index);
    refrigerant_->UpdateProperties();
    Touch();
}

void TCoilDocument::SetEvapTemp(double te) {
    coil_->RefrigState->SetTe(te);
    Touch();
}

void TCoilDocument::SetDesignDuty(double kw) {
    design_duty_ = kw;
    Touch();
}

void TCoilDocument::SetCalcMode(std::uint8_t mode) {
    if (mode > cmCoilSize) throw InputError(Format("calculation mode %d is not 0 or 1", mode));
    calc_mode_ = mode;
    Touch();
}

std::uint8_t TCoilDocument::Solve() {
    solved_ = false;
    sizing_state_ = csNone;
    if (calc_mode_ == cmCoilSize) sizing_state_ = coil_->SizeFaceArea(0, design_duty_);
    const std::uint8_t state = coil_->Solve();
    design_duty_ = coil_->Qt;
    // A coil that could not be sized for the duty is not reported as solved.
    solved_ = state == csNone && sizing_state_ == csNone;
    return sizing_state_ != csNone ? sizing_state_ : state;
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
