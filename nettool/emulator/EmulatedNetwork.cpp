#include "nettool/emulator/EmulatedNetwork.h"

#include "nettool/driver/DeviceIo.h"
#include "nettool/driver/Discovery.h"
#include "nettool/emulator/EmulatedLink.h"

#include <arpa/inet.h>

#include <algorithm>
#include <cstdio>

namespace emu {

namespace {
// The I/O threads' status poll interval.
constexpr uint32_t kPauseStepMs = 20;
} // namespace

EmulatedNetwork::EmulatedNetwork(std::vector<EmulatorConfig> configs, int spare_addresses, uint32_t probe_wait_ms)
    : configs_(std::move(configs)), spare_(spare_addresses), probe_wait_ms_(probe_wait_ms) {}

EmulatedNetwork::~EmulatedNetwork() { Stop(); }

uint32_t EmulatedNetwork::Address(size_t i) { return htonl(0x7F000002u + static_cast<uint32_t>(i)); }

zellforn::DeviceInfo EmulatedNetwork::Info(size_t i) const {
    zellforn::DeviceInfo info;
    info.ip = Address(i);
    return info;
}

bool EmulatedNetwork::Start() {
    // The first emulator takes a free port; the others share it on their own addresses.
    for (size_t i = 0; i < configs_.size(); ++i) {
        EmulatorConfig c = configs_[i];
        c.bind_address = Address(i);
        c.port = port_;
        auto device = std::make_unique<DeviceEmulator>(c);
        if (!device->Start()) return false;
        if (i == 0) port_ = device->Endpoint().port;
        devices_.push_back(std::move(device));
    }
    zellforn::Set_Tick_Source(&ticks_);
    zellforn::Set_Device_Io_Start_Hook([this](int32_t slot, uint16_t local_port) {
        std::lock_guard<std::mutex> lock(baseline_mutex_);
        auto& base = baseline_[static_cast<size_t>(slot)];
        base.clear();
        for (auto& e : devices_) base.push_back(e->CountsFor({0, local_port}));
    });
    zellforn::DiscoverySetup setup;
    setup.system_interfaces = false;
    setup.device_port = port_;
    setup.reply_port = 0;
    setup.sender_port = 0;
    setup.probe_wait_ms = probe_wait_ms_;
    setup.round_hook = [this](uint32_t address, const std::function<void()>& send) {
        std::vector<std::pair<DeviceEmulator*, uint32_t>> listening;
        for (auto& e : devices_)
            if (e->Endpoint().address == address) listening.emplace_back(e.get(), e->Processed());
        send();
        for (const auto& [e, before] : listening) e->WaitProcessed(before + 1, 10000);
    };
    for (size_t i = 0; i < configs_.size() + static_cast<size_t>(spare_); ++i)
        setup.targets.push_back({io::Ipv4Loopback(), Address(i)});
    zellforn::Set_Discovery_Setup(&setup);
    started_ = true;
    return zellforn::ZF_Init() == 0;
}

void EmulatedNetwork::Stop() {
    if (!started_) return;
    zellforn::ZF_Driver_End();
    zellforn::Set_Device_Io_Start_Hook({});
    for (auto& d : devices_) d->Stop();
    zellforn::Set_Discovery_Setup(nullptr);
    zellforn::Set_Tick_Source(nullptr);
    started_ = false;
}

bool EmulatedNetwork::Request_Waits() {
    for (zellforn::NetDevice& d : zellforn::NetDevices)
        if (d.io_running && (d.io_state & zellforn::Io_Request_Waits)) return true;
    return false;
}

bool EmulatedNetwork::Pause_Due(uint32_t& due) {
    const uint32_t now = ticks_.Now_Ms();
    bool any = false;
    for (const auto& s : ticks_.Sleepers()) {
        if (s.kind != zellforn::Sleep_Kind::Pause) continue;
        if (!any || static_cast<int32_t>(s.due - now) < static_cast<int32_t>(due - now)) due = s.due;
        any = true;
    }
    return any;
}

bool EmulatedNetwork::Operation_And_Watchdog_Asleep() {
    // A sleeper whose end the clock has passed is still listed until its thread has run:
    // it is awake, and the clock must wait for it.
    const uint32_t now = ticks_.Now_Ms();
    const auto sleepers = ticks_.Sleepers();
    if (sleepers.size() < 2) return false;
    for (const auto& s : sleepers)
        if (static_cast<int32_t>(s.due - now) <= 0) return false;
    return true;
}

bool EmulatedNetwork::Watchdog_Idle() {
    const uint32_t now = ticks_.Now_Ms();
    for (const auto& s : ticks_.Sleepers())
        if (s.kind == zellforn::Sleep_Kind::Interval && static_cast<int32_t>(s.due - now) > 0) return true;
    return false;
}

DeviceEmulator::PeerCounts EmulatedNetwork::Baseline(int32_t slot, size_t i) {
    std::lock_guard<std::mutex> lock(baseline_mutex_);
    const auto& base = baseline_[static_cast<size_t>(slot)];
    return i < base.size() ? base[i] : DeviceEmulator::PeerCounts{};
}

bool EmulatedNetwork::Settle() {
    return EmulatedLink::WaitFor([&] {
        for (int32_t slot = 0; slot < zellforn::kDeviceSlots; ++slot) {
            zellforn::NetDevice& d = zellforn::NetDevices[slot];
            if (!d.io_running) continue;
            if (!d.io_waiting) return false;
            const io::Ipv4Endpoint peer{d.socket_peer_address, d.socket_peer_port};
            const io::Ipv4Endpoint host{0, d.socket_local_port};
            for (size_t i = 0; i < devices_.size(); ++i) {
                DeviceEmulator& e = *devices_[i];
                if (e.Restarting() || !(e.Endpoint() == peer)) continue;
                // The driver counts from its socket's start: so must the comparison.
                const DeviceEmulator::PeerCounts counts = e.CountsFor(host);
                const DeviceEmulator::PeerCounts before = Baseline(slot, i);
                if (counts.processed - before.processed != d.stat_send_cnt ||
                    d.stat_recv_cnt + d.stat_recv_foreign != counts.sent - before.sent)
                    return false;
            }
        }
        return true;
    });
}

bool EmulatedNetwork::DriverRunning_Watchdog() { return zellforn::DriverRunning == 1; }

bool EmulatedNetwork::Drive(const std::function<bool()>& done, bool operation_running) {
    for (int i = 0; i < 200000; ++i) {
        uint32_t due = 0;
        if (!EmulatedLink::WaitFor([&] { return done() || Request_Waits() || Pause_Due(due); })) return false;
        if (!Settle()) return false;
        if (done()) return true;
        if (Request_Waits()) {
            if (!ticks_.Tick()) return false;
        } else if (Pause_Due(due)) {
            // An operation's pause moves the clock only while the watchdog sleeps too: the
            // watchdog's own work (a rediscovery, a reopen) runs in real time and must not see
            // the clock race ahead of it.
            if (operation_running && DriverRunning_Watchdog()) {
                EmulatedLink::WaitFor([&] { return done() || Request_Waits() || Operation_And_Watchdog_Asleep(); });
                if (done() || Request_Waits() || !Operation_And_Watchdog_Asleep()) continue;
                if (!Pause_Due(due)) continue;
            }
            // In the program the I/O threads go on polling their devices through a pause, and
            // the watchdog takes a device whose replies stop for two seconds as lost. One jump
            // over a long pause would make a device that answers all along look silent: the
            // clock moves in steps of the poll interval, each ending with a tick that the
            // devices answer (Settle, above) before the next.
            const uint32_t now = ticks_.Now_Ms();
            const int32_t left = static_cast<int32_t>(due - now);
            if (left > 0) {
                const uint32_t step = std::min<uint32_t>(static_cast<uint32_t>(left), kPauseStepMs);
                if (step > 1) ticks_.Advance(step - 1);
                if (!ticks_.Tick()) return false;
            }
            if (static_cast<int32_t>(due - ticks_.Now_Ms()) <= 0) {
                // The sleeper is still listed until it has left its sleep: wait for that
                // rather than spin through the loop's limit.
                EmulatedLink::WaitFor([&] {
                    uint32_t next = 0;
                    return done() || Request_Waits() || !Pause_Due(next) ||
                           static_cast<int32_t>(next - ticks_.Now_Ms()) > 0;
                });
            }
        }
    }
    return false;
}

void EmulatedNetwork::Drive_Ticking(const std::function<bool()>& done) {
    // The operation may run other code for a while (the editor's own waits): a quiet spell
    // only means looking again.
    while (!done()) {
        uint32_t due = 0;
        if (!EmulatedLink::WaitFor([&] { return done() || Request_Waits() || Pause_Due(due); })) continue;
        Settle();
        if (done()) return;
        ticks_.Tick();
    }
}

bool EmulatedNetwork::Settle_Watchdog() {
    return Drive([&] { return Watchdog_Idle() && !Request_Waits(); });
}

bool EmulatedNetwork::Advance(uint32_t ms) {
    ticks_.Advance(ms);
    return Settle_Watchdog();
}

void EmulatedNetwork::Run_Operation(std::function<void()> op, bool ticking) {
    auto f = std::async(std::launch::async, std::move(op));
    auto ready = [&] { return f.wait_for(std::chrono::seconds(0)) == std::future_status::ready; };
    if (!ticking && !Drive(ready, true) && !ready()) {
        // Driving step by step gave up (a limit ran out): the clock then moves on by ticks, so
        // the operation still ends by its own time limits and the test fails on its checks
        // instead of waiting for ever.
        std::fprintf(stderr, "EmulatedNetwork: the operation did not settle; the clock moves on by ticks\n");
        ticking = true;
    }
    if (ticking) Drive_Ticking(ready);
    f.get();
}

} // namespace emu
