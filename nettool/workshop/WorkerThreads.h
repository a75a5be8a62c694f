#pragma once
// The workshop's worker threads the start-up launches: one show player per listed device,
// the sampler receiver and the web remote. Each start returns at once.
#include <cstdint>

namespace zellforn {

// The show player of list position `position` (its slot's three events are created first).
void Show_Player_Thread(int position);
// The sampler's receiver; its stop event is created with it.
void Sample_Receiver_Thread();
// Stops the receiver and waits for it (the window's closing).
void Stop_Sample_Receiver();
// The web remote on `port`.
void Start_Web_Remote(uint16_t port);
// Clears the production table's 16 device entries.
void Clear_Production_Table();

} // namespace zellforn
