#include "platform/win/Clock.h"
#include "platform/win/Shell.h"
#include "starters/Starter.h"

#ifndef STARTER_SPEC
#error "STARTER_SPEC names the starter this program is"
#endif

int main() {
    return starters::RunStarter(starters::STARTER_SPEC, win::ExecutableFolder(),
                                [](const std::string& path) { return win::StartProgram(path); });
}
