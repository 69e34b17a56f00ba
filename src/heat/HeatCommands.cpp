#include "heat/HeatCommands.h"

#include "heat/frmHeatProduced.h"
#include "heat/frmHeatValue.h"
#include "kit/CabinetCoolApp.h"

void showHeatValueWindow(CabinetCoolApp& app) { app.showWindow<frmHeatValue>(); }
void showHeatProducedWindow(CabinetCoolApp& app) { app.showWindow<frmHeatProduced>(); }

void keepHeatWindowsReady(CabinetCoolApp& app) {
    // After the devices window (1200 ms).
    app.keepWindowReady<frmHeatValue>(1400);
    app.keepWindowReady<frmHeatProduced>(1600);
}
