#pragma once
// The watchdog: closes a device that has been silent for more than 2 s but keeps its handle,
// rediscovers the network every 2 s while a device is lost, and reopens a device that shows
// up again (same identity, any address) under its old handle, in the mode it was in.
#include <array>
#include <cstdint>

namespace zellforn {

inline constexpr uint32_t kSilenceLimitMs = 2000;
inline constexpr uint32_t kRediscoveryIntervalMs = 2000;
inline constexpr uint32_t kWatchdogPassMs = 50;

struct Lost_Device {
    int32_t handle = 0; // 0: no lost device
    uint32_t mode_word = 0; // bits 0-3 connection_mode, bits 4-7 audio_pacing
    uint32_t stream_mode = 0;
    std::array<uint32_t, 3> identity{};
};

class Device_Watchdog {
public:
    // One pass at driver time `now`.
    void Pass(uint32_t now);
    const std::array<Lost_Device, 16>& Lost() const { return lost_; }

private:
    void Rediscover(uint32_t now);
    std::array<Lost_Device, 16> lost_{};
    uint32_t last_rediscovery_ = 0;
};

// The thread body: a pass every 50 ms of driver time while DriverRunning is 1.
void Device_Watchdog_Thread();
void Start_Watchdog();
// Ends the thread (DriverRunning must be 0) and waits for it.
void Stop_Watchdog();
// Whether the thread was started and not yet joined.
bool Watchdog_Running();

} // namespace zellforn
