#pragma once
// Stand-in for the network interfaces' library Zellforn.dll (device kind 7).
//
// The ZF_ functions check the library (errors 53/453), the buffer sizes (error 5) and log
// the call, then hand it to a Backend: the simulated devices unless another is installed.
// The editor installs the network tool's driver at start (its backend lives with the
// driver), so it talks to real network interfaces through the same calls.
//
// Device records (enumeration and open) are 256 bytes: offset 0 device number (32-bit),
// 4 available (0/1), 8 IPv4 address in network order, 12..23 identity words, 24 hardware
// version, 28 and 32 info words, 36 friendly name (32 bytes). Search filters have the same
// layout; a zero field or an empty name matches anything; a name pattern may start or end
// with '*'.
// Frames are records of 20 bytes per point.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace dac::zf {

inline constexpr size_t kRecordSize = 256;
inline constexpr int32_t kMaxDevices = 16;
inline constexpr int32_t kMaxFramePoints = 10'000;
inline constexpr int32_t kMaxScanRate = 655'350;
inline constexpr size_t kMaxDmxBytes = 1026;

// 0 success, 1 when the driver was initialised before.
int16_t ZF_Init();
int16_t ZF_Get_API_Version();
// Fills up to maxCount records; filterCount filter records are read from filters (0: no
// filter; the editor passes one all-zero record and 1). Answers the number of records
// written; nothing before ZF_Init.
int32_t ZF_Enumerate_Devices_Ext(std::span<uint8_t> records, int32_t maxCount,
                                 std::span<const uint8_t> filters, int32_t filterCount);
// Opens the device a record describes: handle 1 to 16, 0 when the open failed.
int32_t ZF_Open_Device(std::span<const uint8_t> record);
// 0 success, 1 for an unusable handle.
int32_t ZF_Close_Device(int32_t handle);
// Answers the number of points queued (at most 10000; the rate is cut to 655350), 0 when
// nothing was queued.
int32_t ZF_Send_Frame(int32_t handle, std::span<const uint8_t> points, int32_t pointCount,
                      int32_t pointsPerSecond);
// Blanks the output: 0 success, 1 for an unusable handle.
int32_t ZF_Stop_Frame(int32_t handle);
// 0 for a usable handle, else 1. status: 0 when ready, else non-zero; ready: 1 or 0 (either
// may be null). A wait above 0 lets up to that many ms pass while the device is busy.
int32_t ZF_Get_Buffer_Status(int32_t handle, int32_t waitMs, int32_t *status, int32_t *ready);
// length bytes: start code and channel values (at most 1026 are taken). 0 when a value
// changed, 1 when none changed or the handle is unusable.
int32_t ZF_Send_Dmx(int32_t handle, std::span<const uint8_t> data, int32_t length);
// Fills length bytes: start code 0, then the input channel values. 0 success, 1 unusable.
int32_t ZF_Receive_Dmx(int32_t handle, std::span<uint8_t> data, int32_t length);

// What serves the ZF_ calls. Spans arrive checked and cut to the sizes passed: records
// holds maxCount records, filters filterCount records, points whole point records,
// record exactly one record. May be called from any thread.
class Backend {
public:
    virtual ~Backend() = default;
    virtual int16_t Init() = 0;
    virtual int16_t ApiVersion() = 0;
    virtual int32_t Enumerate(std::span<uint8_t> records, std::span<const uint8_t> filters) = 0;
    virtual int32_t Open(std::span<const uint8_t, kRecordSize> record) = 0;
    virtual int32_t Close(int32_t handle) = 0;
    virtual int32_t SendFrame(int32_t handle, std::span<const uint8_t> points, int32_t pointsPerSecond) = 0;
    virtual int32_t StopFrame(int32_t handle) = 0;
    virtual int32_t GetBufferStatus(int32_t handle, int32_t waitMs, int32_t *status, int32_t *ready) = 0;
    virtual int32_t SendDmx(int32_t handle, std::span<const uint8_t> data) = 0;
    virtual int32_t ReceiveDmx(int32_t handle, std::span<uint8_t> data) = 0;
    // The program ends: whatever still runs stops (threads joined, devices blanked).
    virtual void End() {}
    // When the device can take its next frame (a win::CurrentClock() reading); nullopt: not
    // known, ask again later (dac::ReadyAtNs).
    virtual std::optional<int64_t> ReadyAtNs(int32_t handle) {
        (void)handle;
        return std::nullopt;
    }
};

// Installs the backend (nullptr: the simulated devices again); the caller keeps it alive
// while installed. The handles of the previous backend are forgotten.
void SetBackend(Backend *backend);
Backend &CurrentBackend();
// Ends the current backend (the stop hook of the program's end calls it after every output
// was stopped). Never throws.
void EndBackend() noexcept;

} // namespace dac::zf
