#include "climate/ClimateCommands.h"

#include "climate/frmClimate.h"
#include "kit/CabinetCoolApp.h"

namespace {

// Long enough for the main window to be drawn and the start-up to settle
// first (each window kept ready holds its screen image), short against the
// time a user needs to reach the button.
constexpr int kPrepareDelayMs = 800;

}  // namespace

void showClimateWindow(CabinetCoolApp& app) { app.showWindow<frmClimate>(); }

void keepClimateWindowReady(CabinetCoolApp& app) {
    app.keepWindowReady<frmClimate>(kPrepareDelayMs);
}
