#pragma once
// The network driver behind the editor's calls of the network interfaces' library: the
// stand-in's checked ZF_ calls become the driver's operations. The editor installs it at
// start-up (unless its device simulation lists network interfaces); the driver then finds
// interfaces where its discovery setup says (the system's networks, or the loopback
// addresses of ZELLFORN_DISCOVERY_TARGETS).
//
// Where the two sides differ:
//  - the driver has no interface version: the backend answers kApiVersion;
//  - the editor's enumeration passes a filter count, the driver also takes flags: 0, so
//    only available interfaces are listed (a busy one cannot be opened anyway);
//  - open, close and send take no flags from the editor: 0 (a new open, a waiting close
//    that stops the frame, a plain frame);
//  - a frame is cut to the driver's 10,000 points (the editor offers up to 36,000); a rate
//    of 0 or below queues nothing;
//  - DMX input comes from the device record: the start code 0, then the channels the
//    device sent last, zero beyond them.
#include "platform/dac/Zellforn.h"

#include <cstdint>
#include <mutex>
#include <set>
#include <vector>

namespace zellforn {

struct NetPoint;

class Driver_Backend final : public dac::zf::Backend {
public:
    static constexpr int16_t kApiVersion = 140;

    Driver_Backend();
    int16_t Init() override;
    int16_t ApiVersion() override;
    int32_t Enumerate(std::span<uint8_t> records, std::span<const uint8_t> filters) override;
    int32_t Open(std::span<const uint8_t, dac::zf::kRecordSize> record) override;
    int32_t Close(int32_t handle) override;
    int32_t SendFrame(int32_t handle, std::span<const uint8_t> points, int32_t pointsPerSecond) override;
    int32_t StopFrame(int32_t handle) override;
    int32_t GetBufferStatus(int32_t handle, int32_t waitMs, int32_t* status, int32_t* ready) override;
    int32_t SendDmx(int32_t handle, std::span<const uint8_t> data) override;
    int32_t ReceiveDmx(int32_t handle, std::span<uint8_t> data) override;
    // The driver tells only whether the device has taken the last frame: ready now (a time
    // before any clock reading), or not known.
    std::optional<int64_t> ReadyAtNs(int32_t handle) override;
    // Closes what is still open (each close blanks the output and waits for the device to
    // take the blank frame), then ends the driver and joins its threads.
    void End() override;

private:
    std::mutex frame_mutex_;
    std::vector<NetPoint> frame_; // one frame's points, aligned for the driver
    std::mutex handles_mutex_;
    std::set<int32_t> handles_; // opened here and not closed yet
};

// The process's one backend.
Driver_Backend& The_Driver_Backend();

} // namespace zellforn
