#pragma once
// The event loop of the window thread.
//
// DoEvents() delivers, in this order: work posted from other threads, scripted test input that
// is due (Harness.h), what registered event sources have received (sockets, serial ports,
// MIDI), and due timers. It may be nested anywhere: a play loop inside a Click handler calls
// it every pass, and a handler running inside it may call it again. It allocates nothing.
//
// Waits that have nothing to do (a modal form, RunUntil) let the clock pass to the next due
// timer: on the virtual clock of the tests that is instant.
#include <cstdint>
#include <functional>
#include <optional>

namespace rt {

void DoEvents();
// How many DoEvents calls are on the stack right now / were made since the runtime reset.
int DoEventsDepth();
std::uint64_t DoEventsCount();

// Something that receives input outside the window system (a socket, a serial port, MIDI).
class EventSource {
public:
    virtual ~EventSource() = default;
    // Delivers what has arrived by calling its handlers on the window thread. True when it
    // delivered something.
    virtual bool Poll() = 0;
    // When the source will next have something to deliver, if it knows (a simulated device on
    // the virtual clock); nullopt: unknown (then waits poll it every millisecond).
    virtual std::optional<std::int64_t> NextDueNs() { return std::nullopt; }
};
// The source stays registered until removed (its owner removes it before it dies).
void AddEventSource(EventSource& source);
void RemoveEventSource(EventSource& source);

// The front-end's pump: called by every DoEvents with 0 (process pending window-system
// events without waiting) and by idle waits with the longest time it may block.
using PumpHook = std::function<void(std::int64_t maxWaitNs)>;
void SetPumpHook(PumpHook hook);

// Runs `work` on the window thread at the next DoEvents (thread-safe).
void PostToWindowThread(std::function<void()> work);

} // namespace rt
