/*
 * Picks the process's display power backend under a mutex: an installed one wins, otherwise X11 is
 * tried once, on first need, and the null backend takes its place when that fails.
 */
#include "platform/win/DisplayPower.h"

#include <mutex>

namespace win {

namespace {
DisplayPower* Installed = nullptr;
std::mutex Mutex;
} // namespace

DisplayPower& CurrentDisplayPower() {
    std::lock_guard<std::mutex> lock(Mutex);
    if (Installed) return *Installed;
    static std::unique_ptr<DisplayPower> system = [] {
        std::unique_ptr<DisplayPower> x11 = MakeX11DisplayPower();
        return x11 ? std::move(x11) : std::unique_ptr<DisplayPower>(new NullDisplayPower);
    }();
    return *system;
}

void SetDisplayPower(DisplayPower* power) {
    std::lock_guard<std::mutex> lock(Mutex);
    Installed = power;
}

} // namespace win
