#include "app/ToolHooks.h"

namespace ovrel::app {

ui::CoilToolHooks ToolHooks() {
    ui::CoilToolHooks hooks;
    // hooks.editCoilModel  = the fin and tube editor (TFatForm) with the design settings
    // hooks.editBarometer  = the pressure and altitude calculator
    // hooks.editOnCoil     = the moist air state dialog of the entering air
    // hooks.calibrate      = the coil calibrator
    // hooks.designSettings, coilMaker, moistAirState, locations, stepByStep, plotProcess
    // hooks.started        = the automation object on the session bus
    return hooks;
}

}  // namespace ovrel::app
