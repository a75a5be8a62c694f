#pragma once
// The public frame operations callers use on an open handle.
#include <cstdint>

namespace zellforn {

// Queues a blank frame (one point at the centre, every colour 0, 1000 points per second):
// 0 when queued, else 1.
int ZF_Stop_Frame(int32_t handle);
// Whether the device has taken the last frame, waiting up to `wait_ms` for it: 0 for a
// usable handle, else 1. `status_value` and `ready` may be null.
int ZF_Get_Buffer_Status(int32_t handle, uint32_t wait_ms, uint32_t* status_value, uint32_t* ready);

} // namespace zellforn
