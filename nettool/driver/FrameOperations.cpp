#include "nettool/driver/FrameOperations.h"

#include "nettool/driver/NetDevice.h"
#include "platform/diag/Pending.h"

namespace zellforn {

// Frame output comes with frame streaming; until then nothing is queued and the device
// counts as having taken every frame.

int ZF_Stop_Frame(int32_t handle) {
    PENDING();
    return Get_Device_Record(handle) ? 0 : 1;
}

int ZF_Get_Buffer_Status(int32_t handle, uint32_t, uint32_t* status_value, uint32_t* ready) {
    PENDING();
    if (!Get_Device_Record(handle)) return 1;
    if (status_value) *status_value = 0;
    if (ready) *ready = 1;
    return 0;
}

} // namespace zellforn
