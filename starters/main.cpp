#include "platform/win/Clock.h"
#include "platform/win/Shell.h"
#include "starters/Starter.h"

#ifndef STARTER_PROGRAM
#error "STARTER_PROGRAM names the starter this program is"
#endif

int main() {
    return starters::RunStarter(starters::STARTER_PROGRAM, win::ExecutableFolder(),
                                [](const std::string& path) { return win::StartProgram(path); });
}
