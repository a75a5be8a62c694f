#include "nettool/workshop/WorkerThreads.h"

#include "nettool/driver/NetDevice.h"
#include "nettool/workshop/ShowPlayer.h"

#include <array>
#include <memory>

namespace zellforn {

namespace {
std::unique_ptr<std::timed_mutex> PlayerMutex;
std::array<std::unique_ptr<ShowPlayerEvents>, kDeviceSlots> PlayerEvents;
} // namespace

void Create_Show_Player_Mutex() {
    End_Show_Player_Threads(); // a new start-up: the old threads must not wait on what is replaced
    PlayerMutex = std::make_unique<std::timed_mutex>();
}
std::timed_mutex* Show_Player_Mutex() { return PlayerMutex.get(); }

void Create_Show_Player_Events(int slot) {
    if (slot < 0 || slot >= kDeviceSlots) return;
    PlayerEvents[static_cast<size_t>(slot)] = std::make_unique<ShowPlayerEvents>();
}

ShowPlayerEvents* Show_Player_Events(int slot) {
    if (slot < 0 || slot >= kDeviceSlots) return nullptr;
    return PlayerEvents[static_cast<size_t>(slot)].get();
}

void Reset_Show_Player_Objects() {
    End_Show_Player_Threads();
    PlayerMutex.reset();
    for (auto& e : PlayerEvents) e.reset();
}

} // namespace zellforn
