/*
 * Collects the slices of one frame at a time in a single buffer and tracks which have come in a
 * bit mask that doubles as the reply. When the mask is full, the buffer goes to Decode_Frame_Block
 * and the result passes through Show, either directly or by way of held and Release. The last
 * completed frame's number and mask are kept beside those of the frame in progress, so late
 * repeats are answered without touching the buffer. DMX writes and sample packets take separate
 * paths and leave the frame state alone.
 */
#include "nettool/emulator/EmulatedStream.h"

#include "nettool/driver/DevicePackets.h"
#include "nettool/driver/WireFormat.h"

#include <algorithm>
#include <cstring>

namespace emu {

using zellforn::Get16;
using zellforn::Get32;

namespace {
constexpr size_t kBlockCapacity = 32 * zellforn::kSliceDataMax;
// A count of 32 needs its own case because shifting a 32-bit value by 32 is undefined; a count of
// 5 gives 0x1F.
uint32_t All(uint16_t count) { return count >= 32 ? 0xFFFFFFFFu : (1u << count) - 1u; }
} // namespace

uint32_t EmulatedStream::On_Slice(const uint8_t* p, size_t n, int channels) {
    if (n < zellforn::kSliceHeaderLength) return 0;
    // A frame word of 0x00030805 is frame 5, slice index 1 (from 0), of 3 slices.
    const uint32_t frame_word = Get32(p + 20), slice_word = Get32(p + 24);
    const int frame = static_cast<int>(frame_word & 0x7FF);
    const uint32_t index = (frame_word >> 11) & 31;
    const uint16_t count = static_cast<uint16_t>(frame_word >> 16);
    const uint32_t offset = slice_word & 0xFFFFF, length = slice_word >> 20;
    auto mask_of = [&]() -> uint32_t {
        if (frame == assembling_) return mask_;
        if (frame == completed_) return completed_mask_;
        return 0;
    };
    if (slice_word == 0) return mask_of(); // a status poll
    // Recorded ahead of the checks, so slices refused below are listed too, while polls are not.
    slices.push_back({frame_word, slice_word, static_cast<uint16_t>(n - zellforn::kSliceHeaderLength)});
    if (count < 1 || count > 32 || index >= count || length > zellforn::kSliceDataMax ||
        zellforn::kSliceHeaderLength + length > n || offset + length > kBlockCapacity)
        return mask_of();
    // A repeated slice of the finished frame gets the full mask again and does not decode or show
    // the frame twice.
    if (frame == completed_) return completed_mask_;
    // The same frame number with another slice count also starts over, since the bits gathered so
    // far belong to a different division.
    if (frame != assembling_ || count != count_) {
        assembling_ = frame;
        count_ = count;
        mask_ = 0;
        block_length_ = 0;
        block_.assign(kBlockCapacity, 0);
    }
    std::memcpy(block_.data() + offset, p + zellforn::kSliceHeaderLength, length);
    mask_ |= 1u << index;
    block_length_ = std::max<size_t>(block_length_, offset + length);
    // Copied because completion clears mask_, and the reply to the last slice must still report
    // the full set.
    const uint32_t mask = mask_;
    if (mask_ == All(count_)) {
        DecodedFrame decoded;
        if (Decode_Frame_Block(block_.data(), block_length_, channels, decoded)) {
            if (hold) held.push_back(std::move(decoded));
            else Show(std::move(decoded));
        } else {
            ++bad_frames;
        }
        // Set after a failed decode as well, so resending the slices of a bad frame does not count
        // it again.
        completed_ = assembling_;
        completed_mask_ = mask_;
        assembling_ = -1;
        mask_ = 0;
    }
    return mask;
}

void EmulatedStream::Show(DecodedFrame frame) {
    shown_number_ = frame.frame_number;
    shown_points_ = frame.point_count;
    // The listener must run before the move below, which empties the frame's points.
    if (listener) listener(frame);
    shown.push_back(std::move(frame));
}

size_t EmulatedStream::Release(size_t count) {
    const size_t n = std::min(count, held.size());
    for (size_t i = 0; i < n; ++i) Show(std::move(held[i]));
    held.erase(held.begin(), held.begin() + static_cast<std::ptrdiff_t>(n));
    return n;
}

void EmulatedStream::On_Dmx(const uint8_t* data, size_t length) { dmx_frames.emplace_back(data, data + length); }

void EmulatedStream::On_Samples(const uint8_t* p, size_t n, const std::array<uint8_t, 9>& table) {
    last_sample_datagram.assign(p, p + n);
    if (n < zellforn::kSampleHeaderLength) return;
    SamplePacket s;
    s.packet_counter = Get32(p + 20);
    s.host_clock_ms = Get32(p + 24);
    s.samples_sent_before = Get32(p + 28);
    s.sample_count = static_cast<uint16_t>(Get32(p + 36) & 0xFFF);
    // The header names no sample size: the samples fill the rest of the datagram, 9 bytes
    // each when they fill it exactly so, else 6.
    const size_t data = n - zellforn::kSampleHeaderLength;
    // With 10 samples, 90 data bytes mean 9 each and 60 mean 6; 59 also choose 6 but fall short of
    // the 60 needed, so the packet is dropped.
    s.sample_bytes = s.sample_count > 0 && data == s.sample_count * size_t{9} ? 9 : 6;
    const size_t bytes = s.sample_count * size_t{s.sample_bytes};
    if (bytes > data) return;
    s.samples.resize(bytes);
    for (size_t i = 0; i < bytes; ++i)
        s.samples[i] = static_cast<uint8_t>(p[zellforn::kSampleHeaderLength + i] ^ table[i % s.sample_bytes]);
    samples.push_back(std::move(s));
}

} // namespace emu
