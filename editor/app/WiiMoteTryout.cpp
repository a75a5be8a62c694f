// The game-controller window on its own, for trying a controller (or records written into a
// FIFO named by KORVANDALE_JOYSTICK) without the main window's start-up:
//   KORVANDALE_JOYSTICK=/dev/input/js1 WiiMoteTryout
#include "editor/core/Modul_Global.h"
#include "editor/live/frmWiiMote.h"
#include "editor/shell/Startup.h"
#include "frontend/qt/FrontEnd.h"
#include "platform/forms/EventLoop.h"

int main(int argc, char** argv) {
    rt::BindWindowThread();
    Modul_Global::ProgrammNamenSetzen();
    Modul_Global::PfadeSetzen();
    Modul_Global::LoadMessages();
    // A cross press looks the figure up in the main window's list: it loads plain, hidden,
    // without the program's start-up.
    StartAblaufBeimLaden = false;
    return qtfe::RunProgram(argc, argv, "WiiMoteTryout", frmWiiMote);
}
