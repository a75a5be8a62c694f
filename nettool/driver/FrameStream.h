#pragma once
// The streaming side of the device I/O thread: frame packing and slicing, frame slots and
// their acknowledgements, the drain countdown and the sample stream pacing. Called from the
// I/O thread only.
#include <cstddef>
#include <cstdint>

namespace zellforn {

class Device_Io_Context;
struct NetDevice;

// Frame event: encode the queued frame.
void Stream_Pack_Frame(Device_Io_Context& io);
// After any event, with a packed frame and a free send channel: cut it into slices.
void Stream_Slice_Frame(Device_Io_Context& io);
// Timer tick with stream_mode 1: the drain countdown of the acknowledged frame.
void Stream_Drain_Tick(Device_Io_Context& io, uint32_t now);
// Timer tick with stream_mode 2: send a sample packet now, or grant one ordinary send.
void Stream_Sample_Tick(Device_Io_Context& io, uint32_t now);
// Send step for connection modes 1 and 4: a frame slice or a status poll.
void Stream_Send_Slice(Device_Io_Context& io, uint32_t now);
// Send completion of a slice.
void Stream_Slice_Sent(Device_Io_Context& io);
// Every matched reply with stream_mode 1: the frame the device shows.
void Stream_Frame_Shown(Device_Io_Context& io, const uint8_t* reply, size_t length, uint32_t round_trip, uint32_t now);
// A reply to a slice or status poll whose frame number is `tag`.
void Stream_Slice_Acknowledged(Device_Io_Context& io, uint16_t tag, const uint8_t* reply, size_t length);

// The projector correction applied to each block of samples before it is sent: `count`
// samples of `bytes_per_sample` bytes, changed in place. None set: samples go unchanged.
using Sample_Correction_Hook = void (*)(NetDevice& device, uint8_t* samples, uint32_t count, uint32_t bytes_per_sample);
void Set_Sample_Correction_Hook(Sample_Correction_Hook hook);

inline constexpr uint32_t kSamplesPerPacket = 200;
inline constexpr uint16_t kFrameNumbers = 2048;

} // namespace zellforn
