#pragma once
// The public frame and DMX operations callers use on an open handle. Any thread may call
// them; the device's I/O thread sends what they leave in the record.
#include "nettool/driver/NetDevice.h"

#include <cstdint>

namespace zellforn {

// Queues `count` points (cut to 10,000) at `rate` points per second (cut to max_scan_rate).
// Returns the points queued: 0 for an unusable handle, no points, a rate of 0, nonzero
// flags, or a device whose bootloader answers.
uint32_t ZF_Send_Frame(int32_t handle, const NetPoint* points, uint32_t count, uint32_t rate, uint32_t flags);
// Queues a blank frame (one point at the centre, every colour 0, 1000 points per second):
// 0 when queued, else 1.
int ZF_Stop_Frame(int32_t handle);
// Whether the device has taken the last frame, waiting up to `wait_ms` on the driver clock
// for it: 0 for a usable handle, else 1. `status_value` and `ready` may be null.
int ZF_Get_Buffer_Status(int32_t handle, uint32_t wait_ms, uint32_t* status_value, uint32_t* ready);
// Copies `values` (at most 1026 bytes) over the start of the DMX output image: 0 when a
// value changed, 1 when none did or the handle is unusable.
int ZF_Send_Dmx(int32_t handle, const uint8_t* values, uint32_t length);

} // namespace zellforn
