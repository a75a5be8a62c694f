#include "editor/output/NetworkInterfaces.h"
#include "editor/shell/frmHaupt.h"
#include "frontend/qt/FrontEnd.h"

// Loading the main window is the whole start-up; the network interfaces' driver is chosen
// before it scans the devices.
int main(int argc, char** argv) {
    ChooseNetworkInterfaceBackend();
    return qtfe::RunProgram(argc, argv, "KorvandaleV7", frmHaupt);
}
