#include "editor/output/DeviceTable.h"
#include "editor/output/NetworkInterfaces.h"
#include "editor/shell/frmHaupt.h"
#include "frontend/qt/FrontEnd.h"
#include "platform/forms/EventLoop.h"

// Loading the main window is the whole start-up; the network interfaces' driver is chosen
// before it scans the devices.
int main(int argc, char** argv) {
    // Before any worker starts: work they hand over runs here.
    rt::BindWindowThread();
    ChooseNetworkInterfaceBackend();
    qtfe::ProgramHooks hooks;
    hooks.usage = "  FILE                a show, figure, playlist or live show to open at start, or a\n"
                  "                      settings file ending in .Laser_ini to use in place of the default\n";
    hooks.endFromOutside = [] { frmHaupt.EndeVonAussen(); };
    const int ergebnis = qtfe::RunProgram(argc, argv, "KorvandaleV7", frmHaupt, hooks);
    // An end that did not go through rt::End leaves no beam standing either.
    StopAllDeviceOutput();
    return ergebnis;
}
