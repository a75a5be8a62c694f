/*
 * Adapts a byte-oriented interface to the ZF_ driver calls: device records, filters and points
 * arrive as raw bytes and are copied into typed objects before the driver sees them. Open
 * remembers each positive handle, Close forgets it, and End closes those still remembered before
 * ending the driver. One mutex guards that handle set and another the single point buffer that
 * frames for all devices pass through.
 */
#include "nettool/dacbackend/DriverBackend.h"

#include "nettool/driver/Discovery.h"
#include "nettool/driver/DriverControl.h"
#include "nettool/driver/FrameOperations.h"
#include "nettool/driver/NetDevice.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <memory>

namespace zellforn {

namespace {

constexpr size_t kPointBytes = sizeof(NetPoint);
static_assert(kPointBytes == 20, "the editor's network points are 20-byte records");
// Records are copied whole by memcpy in Enumerate and Open, so the two sizes have to match
// exactly.
static_assert(sizeof(DeviceInfo) == dac::zf::kRecordSize);

} // namespace

// The buffer gets its full size here; SendFrame caps its count at the same limit, so its copy
// never outgrows it.
Driver_Backend::Driver_Backend() : frame_(kMaxFramePoints) {}

int16_t Driver_Backend::Init() { return static_cast<int16_t>(ZF_Init()); }

int16_t Driver_Backend::ApiVersion() { return kApiVersion; }

int32_t Driver_Backend::Enumerate(std::span<uint8_t> records, std::span<const uint8_t> filters) {
    // Discovery lists at most 16 devices, so no more records can be filled.
    const size_t max = std::min<size_t>(records.size() / sizeof(DeviceInfo), kDiscoveryListSize);
    // Division drops a trailing partial filter; with no whole filter the driver is passed null and
    // a count of 0.
    const size_t filter_count = filters.size() / sizeof(DeviceFilter);
    std::array<DeviceInfo, kDiscoveryListSize> list{};
    std::vector<DeviceFilter> filter_list(filter_count);
    if (filter_count > 0) std::memcpy(filter_list.data(), filters.data(), filter_count * sizeof(DeviceFilter));
    const int written = ZF_Enumerate_Devices(list.data(), static_cast<int>(max),
                                             filter_count > 0 ? filter_list.data() : nullptr,
                                             static_cast<int>(filter_count), 0);
    // A negative driver result becomes 0 records, and the count never exceeds what the caller's
    // span can hold.
    const size_t n = std::min<size_t>(static_cast<size_t>(std::max(written, 0)), max);
    if (n > 0) std::memcpy(records.data(), list.data(), n * sizeof(DeviceInfo));
    return static_cast<int32_t>(n);
}

int32_t Driver_Backend::Open(std::span<const uint8_t, dac::zf::kRecordSize> record) {
    DeviceInfo info;
    std::memcpy(&info, record.data(), sizeof info);
    const int32_t handle = ZF_Open_Device(&info, 0);
    // Only positive handles are remembered for End; any other result goes back to the caller
    // unchanged.
    if (handle > 0) {
        std::lock_guard lock(handles_mutex_);
        handles_.insert(handle);
    }
    return handle;
}

// The handle is forgotten whatever the driver answers, so End does not close it a second time.
int32_t Driver_Backend::Close(int32_t handle) {
    const int32_t result = ZF_Close_Device(handle, 0);
    std::lock_guard lock(handles_mutex_);
    handles_.erase(handle);
    return result;
}

// Returns 0 without calling the driver when the rate is not positive or no whole point was given.
// A span of 50 bytes gives 50 / 20 = 2 points, and the last 10 bytes are ignored.
int32_t Driver_Backend::SendFrame(int32_t handle, std::span<const uint8_t> points, int32_t pointsPerSecond) {
    if (pointsPerSecond <= 0) return 0;
    const size_t count = std::min(points.size() / kPointBytes, kMaxFramePoints);
    if (count == 0) return 0;
    // The caller's bytes need not be aligned for the driver's points: they are copied into
    // a buffer made once.
    std::lock_guard lock(frame_mutex_);
    std::memcpy(frame_.data(), points.data(), count * kPointBytes);
    // The lock is still held here because another sender would overwrite the shared buffer while
    // the driver reads it.
    return static_cast<int32_t>(ZF_Send_Frame(handle, frame_.data(), static_cast<uint32_t>(count),
                                              static_cast<uint32_t>(pointsPerSecond), 0));
}

int32_t Driver_Backend::StopFrame(int32_t handle) { return ZF_Stop_Frame(handle); }

int32_t Driver_Backend::GetBufferStatus(int32_t handle, int32_t waitMs, int32_t* status, int32_t* ready) {
    uint32_t status_value = 0, ready_flag = 0;
    const int result = ZF_Get_Buffer_Status(handle, static_cast<uint32_t>(std::max(waitMs, 0)),
                                            status ? &status_value : nullptr, ready ? &ready_flag : nullptr);
    // On a nonzero result the caller's outputs keep their old values.
    if (result == 0) {
        if (status) *status = static_cast<int32_t>(status_value);
        if (ready) *ready = static_cast<int32_t>(ready_flag);
    }
    return result;
}

std::optional<int64_t> Driver_Backend::ReadyAtNs(int32_t handle) {
    uint32_t ready_flag = 0;
    // The lowest possible time means ready already; a failed query and a device that is not ready
    // both give an empty result.
    if (ZF_Get_Buffer_Status(handle, 0, nullptr, &ready_flag) == 0 && ready_flag == 1)
        return std::numeric_limits<int64_t>::min();
    return std::nullopt;
}

int32_t Driver_Backend::SendDmx(int32_t handle, std::span<const uint8_t> data) {
    return ZF_Send_Dmx(handle, data.data(), static_cast<uint32_t>(std::min(data.size(), kDmxOutBytes)));
}

int32_t Driver_Backend::ReceiveDmx(int32_t handle, std::span<uint8_t> data) {
    NetDevice* d = Get_Device_Record(handle);
    if (!d) return 1;
    std::fill(data.begin(), data.end(), uint8_t{0});
    {
        // Byte 0 of the record's input is the start code the device received.
        std::lock_guard<std::mutex> lock(d->dmx_mutex);
        // With 25 bytes received and a larger span, bytes 0 to 24 are copied and the rest stay
        // zero from the fill above; byte 0 is then cleared too.
        const size_t n = std::min<size_t>({d->dmx_in_length, kDmxInBytes, data.size()});
        std::copy_n(d->dmx_in.begin(), n, data.begin());
    }
    if (!data.empty()) data[0] = 0;
    return 0;
}

void Driver_Backend::End() {
    std::set<int32_t> open;
    {
        std::lock_guard lock(handles_mutex_);
        // Swapping empties the shared set under the lock, so the closing runs without it and a
        // repeated End finds no old handles.
        open.swap(handles_);
    }
    if (DriverInitialised) {
        for (int32_t handle : open) ZF_Close_Device(handle, 0);
    }
    ZF_Driver_End();
}

Driver_Backend& The_Driver_Backend() {
    static Driver_Backend backend;
    return backend;
}

} // namespace zellforn
