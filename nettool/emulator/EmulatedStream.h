#pragma once
// The streaming side of an emulated interface: it reassembles frame slices into frame
// blocks, decodes and shows each complete frame (at once, or held until released), and keeps
// what it was sent: the frames shown, the DMX frames and the sample packets (descrambled).
// Not locked itself: the emulator calls it under its own mutex.
#include "nettool/emulator/FrameDecoder.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace emu {

struct SliceRecord {
    uint32_t frame_word = 0;
    uint32_t slice_word = 0;
    uint16_t data_length = 0;
};

struct SamplePacket {
    uint32_t packet_counter = 0;
    uint32_t host_clock_ms = 0;
    uint32_t samples_sent_before = 0;
    uint16_t sample_count = 0;
    uint8_t sample_bytes = 6;     // 6 or 9, as the datagram's length tells
    std::vector<uint8_t> samples; // descrambled
    uint32_t arrival_tick = 0;    // the driver's millisecond clock when it came
};

class EmulatedStream {
public:
    // A frame slice or status poll (command 26, `length` bytes). Returns the mask of the
    // slices of its frame the device holds.
    uint32_t On_Slice(const uint8_t* packet, size_t length, int channels);
    // A DMX output write's data.
    void On_Dmx(const uint8_t* data, size_t length);
    // A sample packet (command 30); `table` undoes the scrambling.
    void On_Samples(const uint8_t* packet, size_t length, const std::array<uint8_t, 9>& table);

    // The frame being shown and its points (reported in every reply header).
    uint16_t Shown_Number() const { return shown_number_; }
    uint16_t Shown_Points() const { return shown_points_; }

    bool hold = false; // complete frames wait for Release() before they are shown
    size_t Release(size_t count);
    std::function<void(const DecodedFrame&)> listener; // called for every frame shown

    std::vector<DecodedFrame> shown;
    std::vector<DecodedFrame> held;
    std::vector<SliceRecord> slices;
    std::vector<std::vector<uint8_t>> dmx_frames;
    std::vector<SamplePacket> samples;
    std::vector<uint8_t> last_sample_datagram; // the last command 30 as it came
    uint32_t bad_frames = 0; // complete blocks that did not decode

private:
    void Show(DecodedFrame frame);

    std::vector<uint8_t> block_;
    int assembling_ = -1; // frame number being put together
    uint16_t count_ = 0;
    uint32_t mask_ = 0;
    size_t block_length_ = 0;
    int completed_ = -1;
    uint32_t completed_mask_ = 0;
    uint16_t shown_number_ = 0;
    uint16_t shown_points_ = 0;
};

} // namespace emu
