#include "frontend/qt/FrontEnd.h"
#include "platform/forms/EventLoop.h"
#include "platform/win/Shell.h"
#include "starters/Starter.h"

#ifndef STARTER_PROGRAM
#error "STARTER_PROGRAM names the starter this program is"
#endif

int main(int argc, char** argv) {
    // The window thread is this one, whatever else starts later.
    rt::BindWindowThread();
    Form1.Configure(starters::STARTER_PROGRAM, win::ExecutableFolder(),
                    [](const std::string& path) { return win::StartProgram(path); });
    if (qtfe::DisplayAvailable())
        return qtfe::RunProgram(argc, argv, starters::STARTER_PROGRAM.programName, Form1);
    // Without a display the starter still does its job: the window's timer runs headless.
    Form1.Show(rt::vbModal);
    return 0;
}
