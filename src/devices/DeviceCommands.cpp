#include "devices/DeviceCommands.h"

#include "devices/frmDevices.h"
#include "kit/CabinetCoolApp.h"

namespace {

// After the project (700 ms), climate (800 ms) and rise (1000 ms) windows
// are prepared.
constexpr int kPrepareDelayMs = 1200;

}  // namespace

void showDevicesWindow(CabinetCoolApp& app) { app.showWindow<frmDevices>(); }

void keepDevicesWindowReady(CabinetCoolApp& app) {
    app.keepWindowReady<frmDevices>(kPrepareDelayMs);
}
