#pragma once
// The event loop of the window thread.
//
// DoEvents() delivers, in this order: work posted from other threads, scripted test input that
// is due (Harness.h), what registered event sources have received (sockets, serial ports,
// MIDI), and due timers. It may be nested anywhere: a play loop inside a Click handler calls
// it every pass, and a handler running inside it may call it again. It allocates nothing.
//
// Waits that have nothing to do (a modal form, RunUntil) let the clock pass to the next due
// timer: on the virtual clock of the tests that is instant, except that sources fed from
// outside (descriptors, or no due time) make it pass in millisecond steps with short real
// pauses. On the real clock they sleep until then or until a source's descriptor turns
// readable; only sources that can be neither waited on nor timed make them wake every
// millisecond.
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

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
    // the virtual clock, a time-out); nullopt: not known.
    virtual std::optional<std::int64_t> NextDueNs() { return std::nullopt; }
    // Appends the descriptors that turn readable when the source has something to deliver (a
    // socket, a serial port, the read end of a pipe) and returns true: waits then sleep on them
    // (and on NextDueNs). Poll must consume what made them readable, or the loop wakes again at
    // once. True with no descriptor appended: the source waits for its due time alone, or for
    // nothing while it has none (it is idle, never polled). False (the default): the source
    // cannot be waited on, so without a due time waits poll it every millisecond.
    virtual bool Descriptors(std::vector<int>& fds) const {
        (void)fds;
        return false;
    }
};
// The source stays registered until removed (its owner removes it before it dies).
void AddEventSource(EventSource& source);
void RemoveEventSource(EventSource& source);
// A registered source calls this when its descriptors or due time changed outside its Poll
// (a port opened or closed from a handler), so a front-end sleeping in its own loop re-arms.
void EventSourceChanged();

// What an idle wait waits for: for a front-end that sleeps in its own loop.
struct WaitSet {
    // The earliest due time of armed timers, sources and scripted test input (clock time; now
    // when something waits for the next DoEvents already); nullopt: none.
    std::optional<std::int64_t> dueNs;
    // Readable: DoEvents has something to deliver (the sources' descriptors and the wake-up of
    // work posted from other threads).
    std::vector<int> fds;
    // A source can be neither waited on nor timed: poll it about every millisecond.
    bool pollSources = false;
};
// Fills `out`, reusing its storage.
void CollectWaitSet(WaitSet& out);

// The front-end's pump: called by every DoEvents with 0 (process pending window-system
// events without waiting) and by idle waits on the real clock with the longest time it may
// block (kWaitForever: until something happens; the front-end watches CollectWaitSet).
using PumpHook = std::function<void(std::int64_t maxWaitNs)>;
void SetPumpHook(PumpHook hook);
inline constexpr std::int64_t kWaitForever = INT64_MAX;
// Called on the window thread when what idle waits wait for may have changed: a timer was
// armed, a source added, removed or changed, test input scripted.
void SetWaitChangedHook(std::function<void()> hook);

// The window thread is the program's main thread: the thread that starts the program is it
// from the outset, and the programs bind it again first thing in main. It is never whoever
// asks first: a worker that calls before the window thread has done anything still hands
// its work over. Resetting the runtime (tests) binds the resetting thread.
void BindWindowThread();
// Whether the caller is the window thread.
bool OnWindowThread();
// For a wait that spins on DoEvents until a time has passed: in the programs (the real clock)
// sleeps until something is due or arrives (a timer, input, a source, work posted from another
// thread) or for at most `maxNs`, so the wait keeps its length without burning a core. On any
// other clock (the tests' virtual one) it returns at once without reading the clock: the spin
// keeps its pace there.
void SleepUntilNextEvent(std::int64_t maxNs);
// Waits until the clock reaches `deadlineNs` or something is due or arrives first (a timer,
// scripted input, a source, work posted from another thread, a window event), and leaves it
// to the caller's next DoEvents. On the real clock it sleeps; on any other clock (the tests'
// virtual one) it never blocks: it lets the clock pass to that moment.
void WaitUntil(std::int64_t deadlineNs);
// Whether a DoEvents now would deliver something: work posted from another thread, scripted
// input or a timer that is due, a source's descriptor that is readable. (A front-end's own
// events are not counted: its pump handles them while a wait sleeps.)
bool WorkWaiting();

// Runs `work` on the window thread at the next DoEvents (thread-safe).
void PostToWindowThread(std::function<void()> work);
// A worker thread's synchronised call: runs `work` on the window thread at its next DoEvents
// and waits until it has run (on the window thread itself it runs at once). An exception
// thrown by `work` comes back to the caller. Debug builds assert that posted work runs on the
// window thread.
void SynchronizeWithWindowThread(const std::function<void()>& work);

} // namespace rt
