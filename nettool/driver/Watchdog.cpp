/*
 * Watches the open devices for silence and brings lost ones back. The thread calls
 * Device_Watchdog::Pass at intervals; a pass closes silent devices, notes their handle and mode in
 * lost_ by slot, and starts Rediscover while an entry is in use. Rediscover matches found devices
 * to those entries by identity, reopens them and restores their mode. DriverRunning ends the loop
 * and cuts the sleeps short.
 */
#include "nettool/driver/Watchdog.h"

#include "nettool/driver/Discovery.h"
#include "nettool/driver/DeviceRequests.h"
#include "nettool/driver/DriverControl.h"
#include "nettool/driver/NetDevice.h"
#include "nettool/driver/ProtocolConstants.h"
#include "nettool/driver/TickSource.h"

#include <memory>
#include <mutex>
#include <thread>

namespace zellforn {

namespace {

// Has to be joined through Stop_Watchdog before the program's static objects are destroyed:
// destroying a joinable std::thread terminates the process.
std::thread watchdogThread;

bool Driver_Stopping() { return DriverRunning != 1; }

void Pause_Ms(uint32_t ms) { Driver_Sleep_Ms(ms, Sleep_Kind::Pause, Driver_Stopping); }

} // namespace

void Device_Watchdog::Pass(uint32_t now) {
    for (int32_t slot = 0; slot < kDeviceSlots; ++slot) {
        NetDevice& d = NetDevices[slot];
        if (!d.is_open) continue;
        const uint8_t mode = d.connection_mode;
        if (mode == 1 || mode == 2 || mode == 3) {
            const uint32_t last = d.last_reply_time;
            // Unsigned subtraction carries the silence across the clock's wrap: last = 4294967000
            // and now = 500 give 796 ms. A reply stamped 5 ms after `now` gives 4294967291, which
            // the upper bound below rules out.
            const uint32_t silence = now - last;
            // A reply time slightly ahead of now counts as no silence.
            if (silence > kSilenceLimitMs && silence < 4294667295u && last != 0) {
                Lost_Device saved;
                // Mode 3 with pacing 2 is stored as 0x23. The state is collected before the close,
                // so it does not depend on what closing leaves in the record.
                saved.mode_word = (mode & 0xFu) | ((d.audio_pacing & 0xFu) << 4);
                saved.stream_mode = d.stream_mode;
                saved.identity = d.identity;
                const int32_t handle = Get_Slot_Handle(slot);
                if (ZF_Close_Device(handle, Close_No_Wait | Close_No_Control | Close_Keep_Handle) == 0) {
                    saved.handle = handle;
                    lost_[static_cast<size_t>(slot)] = saved;
                }
            }
        } else {
            // In other modes the time is kept current, so that a later change to mode 1, 2 or 3
            // starts with no silence counted.
            d.last_reply_time = now;
        }
    }
    bool any_lost = false;
    for (const Lost_Device& l : lost_) any_lost |= l.handle != 0;
    if (any_lost && now - last_rediscovery_ > kRediscoveryIntervalMs) Rediscover(now);
}

void Device_Watchdog::Rediscover(uint32_t now) {
    auto found = std::make_unique<DiscoveryList>();
    const int count = Discover_Devices(*found);
    // The interval runs from the time of this pass, not from the end of the search.
    last_rediscovery_ = now;
    const ProtocolConstants constants = Protocol_Constants();
    for (int i = 0; i < count; ++i) {
        // The driver ends: what is still lost stays lost.
        if (Driver_Stopping()) return;
        const DiscoveryEntry& e = (*found)[static_cast<size_t>(i)];
        for (Lost_Device& l : lost_) {
            // Handle 0 marks a free entry and is ruled out first, since its all-zero identity is
            // no device's.
            if (l.handle == 0 || l.identity != e.identity) continue;
            DeviceInfo info;
            info.device_id = e.identity[0] ^ e.identity[2] ^ constants.device_id_mask;
            info.available = e.available;
            info.ip = e.ip;
            const uint32_t saved_mode = l.mode_word & 0xFu;
            // The old handle goes above the low 8 bits, which leaves those for the mode flags:
            // handle 3 gives 0x300.
            uint32_t flags = static_cast<uint32_t>(l.handle) * 256u;
            if (saved_mode == 3) flags |= Open_Mode_Sampler;
            else if (l.stream_mode == 2) flags |= Open_Sample_Stream;
            const int32_t handle = ZF_Open_Device(&info, flags);
            if (handle != 0) {
                const Lost_Device saved = l;
                // Freed as soon as the open succeeds, so the device is not opened again; the
                // restore works from the copy. After a failed open the entry stays and the next
                // rediscovery tries again.
                l = Lost_Device{};
                const int32_t slot = Get_Device_Index(handle);
                if (slot != kNoDevice) {
                    NetDevice& d = NetDevices[slot];
                    if ((saved.mode_word & 0xFu) == 3) {
                        d.sampler_receive_ring.started = 0;
                        ControlRecord record;
                        record.set_values[3] = kSamplerOperatingMode;
                        Pause_Ms(50);
                        Send_Device_Control(slot, record);
                        d.connection_mode = 3;
                        d.sampler_keepalive = 1;
                    } else if (saved.stream_mode == 2) {
                        ControlRecord record;
                        record.actions[1] = 2;
                        Pause_Ms(50);
                        Send_Device_Control(slot, record);
                        {
                            // Equal totals and both positions at the start leave the ring empty,
                            // so samples queued before the loss are not sent. The stream mode is
                            // set only after that.
                            std::lock_guard<std::timed_mutex> lock(d.stream_mutex);
                            SampleRing& ring = d.sample_send_ring;
                            ring.total_written = ring.total_sent;
                            ring.read_position = ring.ring_start;
                            ring.write_position = ring.ring_start;
                        }
                        d.stream_mode = 2;
                        d.audio_pacing = static_cast<uint16_t>((saved.mode_word >> 4) & 0xFu);
                    }
                }
            }
            break; // the next found device
        }
    }
}

void Device_Watchdog_Thread() {
    Device_Watchdog watchdog;
    while (DriverRunning == 1) {
        watchdog.Pass(Driver_Now_Ms());
        Driver_Sleep_Ms(kWatchdogPassMs, Sleep_Kind::Interval, Driver_Stopping);
    }
}

void Start_Watchdog() {
    // A thread whose loop has ended stays joinable until Stop_Watchdog joins it, so a restart
    // needs that call first. DriverRunning must already be 1 here, or the new thread ends without
    // a pass.
    if (watchdogThread.joinable()) return;
    watchdogThread = std::thread(Device_Watchdog_Thread);
}

bool Watchdog_Running() { return watchdogThread.joinable(); }

void Stop_Watchdog() {
    // Waking only makes the sleepers test Driver_Stopping again, so DriverRunning has to change
    // before this call; otherwise the join waits on.
    Current_Tick_Source().Wake_Sleepers();
    if (watchdogThread.joinable()) watchdogThread.join();
}

} // namespace zellforn
