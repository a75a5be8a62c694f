// The text-message window on its own, for trying the modem link against FakeGsmModem:
//   COMPORT_DEVICE_3=$(path FakeGsmModem printed) SmsWindowTryout
#include "editor/core/Modul_Global.h"
#include "editor/text/frmSMS.h"
#include "frontend/qt/FrontEnd.h"
#include "platform/forms/EventLoop.h"

int main(int argc, char** argv) {
    rt::BindWindowThread();
    // The identity, data folders and texts the start-up would set; the main window stays closed.
    Modul_Global::ProgrammNamenSetzen();
    Modul_Global::PfadeSetzen();
    Modul_Global::LoadMessages();
    return qtfe::RunProgram(argc, argv, "SmsWindowTryout", frmSMS);
}
