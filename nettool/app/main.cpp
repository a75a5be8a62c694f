#include "frontend/qt/FrontEnd.h"
#include "nettool/app/Form1.h"
#include "nettool/driver/DriverControl.h"
#include "nettool/driver/NetDevice.h"
#include "platform/forms/EventLoop.h"

#include <cstdint>

int main(int argc, char** argv) {
    // Before any worker starts (the web remote among them): work they hand over runs here.
    rt::BindWindowThread();
    const int code = qtfe::RunProgram(argc, argv, "Zellforn", Form1);
    // An end that did not unload the window (Terminate, the smoke test) still stops the
    // load test before its devices close.
    Form1.End_Test_Stream();
    // No beam left standing: every open interface gets the closing record (a blank frame)
    // before the driver's threads are joined.
    for (int p = 0; p < zellforn::OpenDeviceCount; ++p)
        if (const int32_t h = zellforn::Get_Device_Handle(p); h != 0) zellforn::ZF_Close_Device(h, 0);
    zellforn::ZF_Driver_End();
    return code;
}
