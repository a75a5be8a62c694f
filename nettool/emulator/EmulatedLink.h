#pragma once
// For tests: one driver slot talking to one emulated interface on loopback, with the ticks
// stepped by hand. Before each tick it waits until both sides have handled every datagram
// on the wire, so results never depend on timing.
#include "nettool/driver/DeviceIo.h"
#include "nettool/driver/NetDevice.h"
#include "nettool/driver/TickSource.h"
#include "nettool/emulator/DeviceEmulator.h"
#include "nettool/emulator/ErasedRun.h"

#include <chrono>
#include <functional>
#include <future>
#include <thread>

namespace emu {

class EmulatedLink {
public:
    explicit EmulatedLink(EmulatorConfig config = {}, int32_t slot = 0);
    ~EmulatedLink();
    EmulatedLink(const EmulatedLink&) = delete;
    EmulatedLink& operator=(const EmulatedLink&) = delete;

    // Installs the manual ticks, sets up the driver's records and key, starts the emulator
    // and the slot's I/O thread. False when one of them fails.
    bool Start();
    // Stops the I/O thread and the emulator and gives the driver its real ticks back.
    void Stop();

    DeviceEmulator& device() { return emulator_; }
    zellforn::NetDevice& record() { return zellforn::NetDevices[slot_]; }
    zellforn::ManualTickSource& ticks() { return ticks_; }
    int32_t slot() const { return slot_; }

    // Waits until both sides have handled every datagram sent so far.
    bool Settle();
    // One tick, then Settle().
    bool Tick();
    // Waits until `done` holds; false after a generous limit.
    template <class Predicate>
    static bool WaitFor(Predicate done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(std::chrono::microseconds(20));
        }
        return true;
    }

    // Runs `op` (a driver operation on this slot) on a helper thread, ticking until it ends.
    template <class F>
    auto Run(F op) -> decltype(op()) {
        return RunErased(std::move(op), [this](std::function<void()> f) { Run_Operation(std::move(f)); });
    }
    void Run_Operation(std::function<void()> op);
    // Starts `op` and returns once the I/O thread has taken its request (or it has ended).
    template <class F>
    auto Begin(F op) -> std::future<decltype(op())> {
        auto f = std::async(std::launch::async, op);
        WaitFor([&] { return Request_Waits() || Ready(f); });
        return f;
    }
    // Ticks until the operation has ended; each tick only once the wire is quiet and the
    // operation waits in the engine (its request due or sent), never while it works between
    // requests. False when it did not end: the I/O thread is then stopped to release it.
    // A pause the operation sleeps on the driver clock is passed by moving the clock.
    template <class T>
    bool Drive(std::future<T>& f) {
        for (int i = 0; i < 50000 && !Ready(f); ++i) {
            uint32_t due = 0;
            if (!WaitFor([&] { return Ready(f) || Request_Waits() || Pause_Due(due); }) || !Settle()) break;
            if (Ready(f)) return true;
            if (!Request_Waits()) {
                if (Pause_Due(due)) {
                    if (static_cast<int32_t>(due - ticks_.Now_Ms()) > 0) ticks_.Advance(due - ticks_.Now_Ms());
                    // The sleeper is still listed until it has left its sleep: wait for that
                    // rather than spin through the loop's limit.
                    WaitFor([&] {
                        uint32_t next = 0;
                        return Ready(f) || Request_Waits() || !Pause_Due(next) ||
                               static_cast<int32_t>(next - ticks_.Now_Ms()) > 0;
                    });
                }
                continue; // answered meanwhile, or the pause is over
            }
            if (!ticks_.Tick()) break;
        }
        if (Ready(f)) return true;
        zellforn::Stop_Device_Io(slot_);
        return false;
    }
    template <class T>
    static bool Ready(std::future<T>& f) {
        return f.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    }

private:
    bool Request_Waits();
    bool Pause_Due(uint32_t& due);

    int32_t slot_;
    zellforn::ManualTickSource ticks_;
    DeviceEmulator emulator_;
    bool started_ = false;
};

} // namespace emu
