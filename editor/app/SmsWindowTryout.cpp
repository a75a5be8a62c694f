// The text-message window on its own, for trying the modem link against FakeGsmModem:
//   COMPORT_DEVICE_3=$(path FakeGsmModem printed) SmsWindowTryout
#include "editor/shell/Startup.h"
#include "editor/text/frmSMS.h"
#include "frontend/qt/FrontEnd.h"
#include "platform/forms/EventLoop.h"

int main(int argc, char** argv) {
    rt::BindWindowThread();
    TryoutVorbereiten();
    // Closing the window (or an end from outside) ends the tryout; the main window its code
    // touches stays a hidden bystander whose end never runs.
    qtfe::ProgramHooks hooks;
    hooks.endsWithMainForm = true;
    return qtfe::RunProgram(argc, argv, "SmsWindowTryout", frmSMS, hooks);
}
