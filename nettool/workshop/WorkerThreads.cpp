/*
 * Owns the objects the show players share, one timed mutex and a set of events per device slot,
 * and lends them out as plain pointers that stay valid until a reset or a repeated create.
 */
#include "nettool/workshop/WorkerThreads.h"

#include "nettool/driver/NetDevice.h"
#include "platform/diag/Pending.h"

#include <array>
#include <memory>

namespace zellforn {

void Show_Player_Thread(int) { PENDING(); }
void Start_Web_Remote(uint16_t) { PENDING(); }

namespace {
std::unique_ptr<std::timed_mutex> PlayerMutex;
std::array<std::unique_ptr<ShowPlayerEvents>, kDeviceSlots> PlayerEvents;
} // namespace

void Create_Show_Player_Mutex() { PlayerMutex = std::make_unique<std::timed_mutex>(); }
std::timed_mutex* Show_Player_Mutex() { return PlayerMutex.get(); }

void Create_Show_Player_Events(int slot) {
    // Tested before the cast, since a negative slot would turn into a huge index.
    if (slot < 0 || slot >= kDeviceSlots) return;
    PlayerEvents[static_cast<size_t>(slot)] = std::make_unique<ShowPlayerEvents>();
}

ShowPlayerEvents* Show_Player_Events(int slot) {
    if (slot < 0 || slot >= kDeviceSlots) return nullptr;
    return PlayerEvents[static_cast<size_t>(slot)].get();
}

void Reset_Show_Player_Objects() {
    PlayerMutex.reset();
    for (auto& e : PlayerEvents) e.reset();
}

} // namespace zellforn
