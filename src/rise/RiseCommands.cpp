#include "rise/RiseCommands.h"

#include "kit/CabinetCoolApp.h"
#include "rise/frmRise.h"

namespace {

// After the project (700 ms) and climate (800 ms) windows are prepared,
// short against the time a user needs to reach the button.
constexpr int kPrepareDelayMs = 1000;

}  // namespace

void showRiseWindow(CabinetCoolApp& app) { app.showWindow<frmRise>(); }

void keepRiseWindowReady(CabinetCoolApp& app) { app.keepWindowReady<frmRise>(kPrepareDelayMs); }
