#pragma once
// The workshop's worker threads the start-up launches: one show player per listed device,
// the sampler receiver and the web remote. Each start returns at once.
#include "nettool/driver/SyncObjects.h"

#include <cstdint>
#include <mutex>

namespace zellforn {

// The show player of list position `position` (its slot's three events are created first).
void Show_Player_Thread(int position);
// The sampler's receiver; its stop event is created with it.
void Sample_Receiver_Thread();
// Stops the receiver and waits for it (the window's closing).
void Stop_Sample_Receiver();
// The web remote on `port`.
void Start_Web_Remote(uint16_t port);

// The show player's shared objects, made by the start-up before the player threads start:
// the mutex that guards the show clock between the player timer and the threads (unowned),
// and each slot's start, stop and done events (automatic reset, not signalled).
struct ShowPlayerEvents {
    AutoResetEvent start, stop, done;
};
void Create_Show_Player_Mutex();
std::timed_mutex* Show_Player_Mutex(); // nullptr before it is made
void Create_Show_Player_Events(int slot);
ShowPlayerEvents* Show_Player_Events(int slot); // nullptr before they are made or outside 0..15
// Back to nothing made (tests): the show players' threads are ended first.
void Reset_Show_Player_Objects();

} // namespace zellforn
