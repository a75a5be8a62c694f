#include "editor/core/Globals.h"
#include "editor/core/Modul_Global.h"
#include "platform/forms/EventLoop.h"
#include "platform/win/Clock.h"

namespace Modul_Global {

void Warte(double ms) {
    Stoppuhr.Halt();
    const double t0 = Stoppuhr.RunTime();
    double t = 0;
    for (;;) {
        for (int i = 0; i < 6; ++i) rt::DoEvents();
        Stoppuhr.Halt();
        t = Stoppuhr.RunTime();
        if (!(t < t0 + ms)) return;
        // Until the next event or the end of the wait there is nothing to do: the program
        // sleeps rather than spins (the tests' clock spins on as before).
        rt::SleepUntilNextEvent(win::Clock::MsToNs(t0 + ms - t) + 1);
    }
}

} // namespace Modul_Global
