#include "frontend/qt/FrontEnd.h"
#include "nettool/app/Form1.h"
#include "nettool/app/OutputStop.h"
#include "platform/forms/EventLoop.h"

int main(int argc, char** argv) {
    // Before any worker starts (the web remote among them): work they hand over runs here.
    rt::BindWindowThread();
    qtfe::ProgramHooks hooks;
    // Options are matched without regard to case; a value is the next argument.
    hooks.usage = "  -SHOW_FOLDER DIR    folder whose show files the show player lists\n"
                  "  -HTTPD              switch the web remote on\n"
                  "  -AUTO_PROGRAM       start as the production programmer\n"
                  "  -AUTO_PROGRAM_FILE FILE  firmware file the production programmer flashes\n"
                  "  -FILTER_FRIENDLY_NAME TEXT  list only interfaces whose name matches\n"
                  "  -FILTER_HARDWARE_VERSION N  list only interfaces of hardware version N\n"
                  "  -DEFAULT_TAB NAME   start page: Sampler_Player, Sampler_Recorder or Firmware\n"
                  "  -ACTION RECORDER_AUTOSTART  switch the chosen sampler to sampler mode at start\n"
                  "  -DELAY N            wait N seconds before starting\n"
                  "  [Global] keys of Zellforn.ini in the current folder override these options.\n";
    // An untrapped error's box and rt::End find every stream stopped and every interface dark,
    // and a worker's crash (std::terminate) leaves them so before the program aborts.
    zellforn::Arm_Output_Stop(Form1);
    const int code = qtfe::RunProgram(argc, argv, "Zellforn", Form1, hooks);
    // The window has closed (or the program was ended without unloading it: Terminate, the
    // smoke test): the same stop, before the statics go.
    zellforn::Stop_All_Output(Form1);
    return code;
}
