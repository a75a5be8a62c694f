#pragma once
// For tests: the whole driver (ZF_Init, discovery, open, close, watchdog) against several
// emulated interfaces on 127.0.0.2, 127.0.0.3 … sharing one port, with the ticks stepped
// and the clock moved by hand. Discovery is aimed at the emulators' addresses (and at
// spare addresses where an emulator may come back after a restart).
#include "nettool/driver/DriverControl.h"
#include "nettool/driver/NetDevice.h"
#include "nettool/driver/TickSource.h"
#include "nettool/emulator/DeviceEmulator.h"
#include "nettool/emulator/ErasedRun.h"

#include <array>
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace emu {

class EmulatedNetwork {
public:
    // `configs[i]` runs on 127.0.0.(2+i); `spare_addresses` more addresses after them are
    // probed too.
    explicit EmulatedNetwork(std::vector<EmulatorConfig> configs, int spare_addresses = 2, uint32_t probe_wait_ms = 2);
    ~EmulatedNetwork();
    EmulatedNetwork(const EmulatedNetwork&) = delete;
    EmulatedNetwork& operator=(const EmulatedNetwork&) = delete;

    // Starts the emulators, installs the manual ticks and the discovery setup, ZF_Init.
    bool Start();
    // Ends the driver, stops the emulators, restores ticks and discovery.
    void Stop();

    DeviceEmulator& device(size_t i) { return *devices_.at(i); }
    size_t size() const { return devices_.size(); }
    zellforn::ManualTickSource& ticks() { return ticks_; }
    uint16_t port() const { return port_; }
    // 127.0.0.(2+i) in network order (spare addresses follow the emulators').
    static uint32_t Address(size_t i);
    // The info entry the driver opens an emulator with.
    zellforn::DeviceInfo Info(size_t i) const;

    // Waits until every running I/O thread and its emulator have handled every datagram.
    bool Settle();
    // Runs `op` on a helper thread, ticking while a request waits and moving the clock
    // over operation pauses, until it ends. A pause passes in steps of the I/O threads' poll
    // interval, each ending with a tick, so the devices answer through it as they do in the
    // program and the watchdog sees silence only where a device is silent.
    template <class F>
    auto Run(F op) -> decltype(op()) {
        return RunErased(std::move(op), [this](std::function<void()> f) { Run_Operation(std::move(f), false); });
    }
    // As Run, but the clock moves only by ticks, one millisecond each, whenever a request or
    // a pause waits: the I/O threads go on streaming while the operation waits (a close
    // that waits for the device to take its blank frame).
    template <class F>
    auto Run_Ticking(F op) -> decltype(op()) {
        return RunErased(std::move(op), [this](std::function<void()> f) { Run_Operation(std::move(f), true); });
    }
    // Moves the clock by `ms` and lets the watchdog do all it does at the new time.
    bool Advance(uint32_t ms);
    // Drives until the watchdog sleeps until a later time and no request waits.
    bool Settle_Watchdog();

private:
    // The helper thread and its future, made once for every kind of operation.
    void Run_Operation(std::function<void()> op, bool ticking);
    // `operation_running`: a Run operation's thread exists beside the watchdog.
    bool Drive(const std::function<bool()>& done, bool operation_running = false);
    bool DriverRunning_Watchdog();
    void Drive_Ticking(const std::function<bool()>& done);
    bool Request_Waits();
    // The earliest end of a pause some thread sleeps.
    bool Pause_Due(uint32_t& due);
    // The operation and the watchdog both sleep until a later time.
    bool Operation_And_Watchdog_Asleep();
    bool Watchdog_Idle();

    // What emulator `i` had counted for a slot's port when the slot's current socket opened:
    // a port freed by a closed socket (a device's, a discovery's) can come back, and the
    // counts of its earlier sockets are no part of this one's.
    DeviceEmulator::PeerCounts Baseline(int32_t slot, size_t i);

    std::vector<EmulatorConfig> configs_;
    std::vector<std::unique_ptr<DeviceEmulator>> devices_;
    std::mutex baseline_mutex_;
    std::array<std::vector<DeviceEmulator::PeerCounts>, zellforn::kDeviceSlots> baseline_;
    int spare_;
    uint32_t probe_wait_ms_;
    uint16_t port_ = 0;
    zellforn::ManualTickSource ticks_;
    bool started_ = false;
};

} // namespace emu
