#include "editor/core/Globals.h"
#include "editor/core/Modul_Global.h"
#include "platform/forms/EventLoop.h"

namespace Modul_Global {

void Warte(double ms) {
    Stoppuhr.Halt();
    const double t0 = Stoppuhr.RunTime();
    double t = 0;
    do {
        for (int i = 0; i < 6; ++i) rt::DoEvents();
        Stoppuhr.Halt();
        t = Stoppuhr.RunTime();
    } while (t < t0 + ms);
}

} // namespace Modul_Global
