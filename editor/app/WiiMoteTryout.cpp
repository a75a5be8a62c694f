// The game-controller window on its own, for trying a controller (or records written into a
// FIFO named by KORVANDALE_JOYSTICK) without the main window's start-up:
//   KORVANDALE_JOYSTICK=/dev/input/js1 WiiMoteTryout
#include "editor/live/frmWiiMote.h"
#include "editor/shell/Startup.h"
#include "frontend/qt/FrontEnd.h"
#include "platform/forms/EventLoop.h"

int main(int argc, char** argv) {
    rt::BindWindowThread();
    // A cross press looks the figure up in the main window's list: it loads plain, hidden,
    // without the program's start-up, and closing the tryout does not run the program's end.
    TryoutVorbereiten();
    qtfe::ProgramHooks hooks;
    hooks.endsWithMainForm = true;
    return qtfe::RunProgram(argc, argv, "WiiMoteTryout", frmWiiMote, hooks);
}
