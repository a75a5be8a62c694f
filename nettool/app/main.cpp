#include "frontend/qt/FrontEnd.h"
#include "nettool/app/Form1.h"
#include "nettool/driver/DriverControl.h"
#include "nettool/driver/NetDevice.h"
#include "nettool/workshop/ArtNetPlayer.h"
#include "platform/forms/EventLoop.h"

#include <cstdint>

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
    const int code = qtfe::RunProgram(argc, argv, "Zellforn", Form1, hooks);
    // An end that did not unload the window (Terminate, the smoke test) still stops the
    // load test before its devices close.
    Form1.End_Test_Stream();
    zellforn::Stop_ArtNet_Playback(); // its thread sleeps on the driver's clock, which ends below
    // No beam left standing: every open interface gets the closing record (a blank frame)
    // before the driver's threads are joined.
    for (int p = 0; p < zellforn::OpenDeviceCount; ++p)
        if (const int32_t h = zellforn::Get_Device_Handle(p); h != 0) zellforn::ZF_Close_Device(h, 0);
    zellforn::ZF_Driver_End();
    return code;
}
