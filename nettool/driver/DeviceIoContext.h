#pragma once
// The I/O thread's own state, shared between the request engine and the streaming steps.
#include "nettool/driver/DevicePackets.h"
#include "nettool/driver/FrameStream.h"
#include "nettool/driver/NetDevice.h"

#include <array>
#include <cstdint>

namespace zellforn {

inline constexpr int kPendingEntries = 1000;
inline constexpr size_t kIoBufferSize = 1600; // a reply, and every request but the sample stream's
// The largest datagram we send: a sample packet of 200 nine-byte samples, 44 + 1,800 bytes.
inline constexpr size_t kSampleBytesMax = 9;
inline constexpr size_t kSampleStageSize = kSamplesPerPacket * kSampleBytesMax;
inline constexpr size_t kSendBufferSize = kSampleHeaderLength + kSampleStageSize;
static_assert(kSendBufferSize >= kIoBufferSize);
inline constexpr uint32_t kPendingExpiryMs = 5000;
// A frame block is cut into at most 32 slices of 1436 bytes.
inline constexpr size_t kFrameBlockMax = kFrameSlots * kSliceDataMax;

struct SliceStage {
    uint16_t length = 0;
    uint32_t offset = 0; // into the frame block
};

struct PendingEntry {
    uint32_t packet_id = 0;
    uint32_t send_time = 0;
    uint16_t tag = 0;  // request sequence number, or the current frame number
    uint16_t type = 0; // 1 for a request, else the channel value x 16
    uint8_t in_use = 0;
    uint32_t reply_channels = 0;
};

class Device_Io_Context {
public:
    explicit Device_Io_Context(int32_t slot);

    // Sends the datagram in send_buffer the way every datagram goes out: packet id, cipher
    // on a copy, pending entry, statistics, send channel busy.
    void Send_Datagram(size_t length, uint32_t cipher_flags, bool reply_wanted, bool is_request,
                       uint16_t channel_value, uint32_t now);
    // A datagram without packet id, cipher or pending entry (the sample stream).
    void Send_Plain(size_t length);

    int32_t slot;
    NetDevice& device;
    std::array<PendingEntry, kPendingEntries> pending{};
    int request_pending_index = -1;
    uint16_t request_sequence = 0;
    uint32_t request_timeout = 0;
    uint32_t request_attempts = 0;
    uint32_t request_cipher_flags = 0;
    uint16_t request_flags = 0;
    int slice_in_flight = -1;
    uint32_t last_stream_send_time = 0; // last poll, DMX or slice datagram
    uint32_t last_keepalive_time = 0;   // last sampler keep-alive
    uint16_t current_frame_number = 0;  // tag of stream datagrams
    uint32_t sample_packet_counter = 0;
    bool send_completed = false;
    // The frame block being sliced and its slices (the slices point into the block).
    std::array<uint8_t, kFrameBlockMax> frame_block{};
    std::array<SliceStage, kFrameSlots> slices{};
    uint16_t slice_count = 0;
    std::array<uint8_t, kSampleStageSize> sample_stage{}; // 200 samples, corrected before scrambling
    std::array<uint8_t, kIoBufferSize> receive_buffer{};
    std::array<uint8_t, kSendBufferSize> send_buffer{};
    std::array<uint8_t, kSendBufferSize> cipher_copy{};

private:
    int Choose_Pending_Entry(uint32_t now);
};

} // namespace zellforn
