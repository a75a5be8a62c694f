#include "nettool/driver/FrameStream.h"

#include "nettool/driver/DeviceIoContext.h"
#include "platform/diag/Pending.h"

namespace zellforn {

// Frame streaming and the sample stream are not built yet: the I/O thread streams nothing
// and every tick grants an ordinary send.

void Stream_Pack_Frame(Device_Io_Context&) { PENDING(); }

void Stream_Slice_Frame(Device_Io_Context& io) {
    PENDING();
    io.device.frame_packed = 0;
}

void Stream_Drain_Tick(Device_Io_Context&, uint32_t) { PENDING(); }

void Stream_Sample_Tick(Device_Io_Context& io, uint32_t) {
    PENDING();
    io.device.io_state.fetch_or(Io_Send_Granted);
}

void Stream_Send_Slice(Device_Io_Context&, uint32_t) { PENDING(); }

void Stream_Slice_Sent(Device_Io_Context&) { PENDING(); }

void Stream_Frame_Shown(Device_Io_Context&, const uint8_t*, size_t, uint32_t, uint32_t) { PENDING(); }

void Stream_Slice_Acknowledged(Device_Io_Context&, uint16_t, const uint8_t*, size_t) { PENDING(); }

} // namespace zellforn
