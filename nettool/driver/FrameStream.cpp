#include "nettool/driver/FrameStream.h"

#include "nettool/driver/DeviceIoContext.h"
#include "nettool/driver/FrameCompression.h"
#include "nettool/driver/ProtocolConstants.h"
#include "nettool/driver/TickSource.h"
#include "nettool/driver/WireFormat.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>

namespace zellforn {

namespace {

constexpr uint32_t kStatusPollIntervalMs = 20;
constexpr uint8_t kStatusPollSliceIndex = 31;

std::atomic<Sample_Correction_Hook> correctionHook{nullptr};

uint32_t All_Slices(uint16_t count) { return count >= 32 ? 0xFFFFFFFFu : ((1u << count) - 1u); }

// The slot becomes the one last reported done; a waiting ZF_Get_Buffer_Status wakes the
// first time.
void Mark_Done(NetDevice& d, int slot) {
    FrameSlot& s = d.frame_slots[slot];
    d.acked_slot = slot;
    if (!s.done) {
        s.done = 1;
        d.frame_done_event.Set();
        Current_Tick_Source().Wake_Sleepers();
    }
}

int Slot_With_Frame(NetDevice& d, uint16_t frame_number) {
    for (int i = 0; i < kFrameSlots; ++i)
        if (d.frame_slots[i].in_use && d.frame_slots[i].frame_number == frame_number) return i;
    return -1;
}

int Choose_Slot(NetDevice& d) {
    const int current = d.current_slot;
    const uint16_t acked = d.frame_slots[d.acked_slot].frame_number;
    int remembered = 0;
    int best = -1;
    for (int i = 0; i < kFrameSlots; ++i) {
        FrameSlot& s = d.frame_slots[i];
        // A frame older than the one the device shows is free for reuse.
        if (((acked - 1 - s.frame_number) & (kFrameNumbers - 1)) < 1024) return i;
        if (i == current) continue;
        const int ahead = (s.frame_number - acked) & (kFrameNumbers - 1);
        if (ahead >= 32) s.in_use = 0;
        if (ahead < 1024 && ahead > best) {
            best = ahead;
            remembered = i;
        }
    }
    return remembered;
}

} // namespace

void Set_Sample_Correction_Hook(Sample_Correction_Hook hook) { correctionHook.store(hook); }

void Stream_Pack_Frame(Device_Io_Context& io) {
    NetDevice& d = io.device;
    std::lock_guard<std::timed_mutex> lock(d.stream_mutex);
    Compress_Frame(d, d.frame_points.data(), d.encoded_frame, d.encoded_frame_data.data(), d.encoded_frame_data.size(),
                   d.frame_point_count, d.frame_rate, Format_Delta_Or_Raw);
    d.encoded_frame.frame_counter = d.frames_submitted;
    d.frame_new = 0;
    d.frame_packed = 1;
}

void Stream_Slice_Frame(Device_Io_Context& io) {
    NetDevice& d = io.device;
    const EncodedFrameHeader& f = d.encoded_frame;
    const uint16_t number = static_cast<uint16_t>((d.frame_number + 1) % kFrameNumbers);

    uint8_t* block = io.frame_block.data();
    Put32(block, f.mode * 16u + number * 256u);
    Put16(block + 4, static_cast<uint16_t>(f.rate ? d.device_clock / f.rate : 0));
    Put16(block + 6, static_cast<uint16_t>(f.points));
    const size_t data = std::min<size_t>({f.length, d.encoded_frame_data.size(), io.frame_block.size() - 8});
    std::memcpy(block + 8, d.encoded_frame_data.data(), data);
    size_t length = 8 + data;
    while (length % 4 && length < io.frame_block.size()) block[length++] = 0;

    const uint16_t count = static_cast<uint16_t>(std::min<size_t>((length - 1) / kSliceDataMax + 1, kFrameSlots));
    for (uint16_t t = 0; t < count; ++t) {
        io.slices[t].offset = static_cast<uint32_t>(t * kSliceDataMax);
        io.slices[t].length = static_cast<uint16_t>(std::min(length - t * kSliceDataMax, kSliceDataMax));
    }
    io.slice_count = count;

    std::lock_guard<std::timed_mutex> lock(d.stream_mutex);
    d.frame_number = number;
    const int chosen = Choose_Slot(d);
    FrameSlot& s = d.frame_slots[chosen];
    s.in_use = 1;
    s.frame_number = number;
    s.frame_counter = f.frame_counter;
    s.slice_count = count;
    s.acked_mask = 0;
    s.sent_mask = 0;
    s.next_slice = 0;
    s.scan_rate = f.rate;
    s.point_count = static_cast<uint16_t>(f.points);
    s.duration_ms = static_cast<uint16_t>(f.rate ? uint64_t(f.points) * 1000 / f.rate : 0);
    s.drain_countdown = -1;
    s.wrapped = 0;
    s.all_sent = 0;
    s.all_acked = 0;
    s.done = 0;
    d.current_slot = chosen;
    io.current_frame_number = number;
    d.io_state.fetch_or(Io_Frame_Pending | Io_Slices_Due);
    d.frame_packed = 0;
}

void Stream_Drain_Tick(Device_Io_Context& io, uint32_t) {
    NetDevice& d = io.device;
    FrameSlot& acked = d.frame_slots[d.acked_slot];
    if (acked.drain_countdown > 0 && --acked.drain_countdown == 0) {
        const int current = d.current_slot;
        if (d.frame_slots[current].all_sent) {
            std::lock_guard<std::timed_mutex> lock(d.stream_mutex);
            Mark_Done(d, current);
        }
    }
}

void Stream_Sample_Tick(Device_Io_Context& io, uint32_t now) {
    NetDevice& d = io.device;
    const uint16_t tick = ++d.audio_tick;
    const bool catch_up = d.sample_catch_up != 0 && d.audio_pacing == 0 && tick % 2 == 0 && tick % 15 != 0;
    const bool send_now = (d.audio_pacing == 0 && tick % 2 == 1) || catch_up || (d.audio_pacing == 1 && tick % 5 != 0);
    if (!send_now || !(d.io_state & Io_Send_Free)) {
        d.io_state.fetch_or(Io_Send_Granted);
        return;
    }
    SampleRing& ring = d.sample_send_ring;
    std::unique_lock<std::timed_mutex> lock(d.stream_mutex);
    if (ring.total_written < ring.total_sent || ring.total_written - ring.total_sent < kSamplesPerPacket) return;
    if (catch_up) d.sample_catch_up = 0;
    const uint32_t size = ring.bytes_per_sample;
    const uint32_t bytes = kSamplesPerPacket * size;
    if (size == 0 || bytes > io.sample_stage.size() || kSampleHeaderLength + bytes > io.send_buffer.size() ||
        ring.ring_end > d.sample_send_bytes.size() || ring.ring_start >= ring.ring_end ||
        ring.ring_end - ring.ring_start < size)
        return; // a ring set up wrongly sends nothing rather than reading past it
    uint8_t* stage = io.sample_stage.data();
    uint32_t position = ring.read_position;
    for (uint32_t i = 0; i < kSamplesPerPacket; ++i) {
        if (position < ring.ring_start || position + size > ring.ring_end) position = ring.ring_start;
        std::memcpy(stage + i * size, d.sample_send_bytes.data() + position, size);
        position += size;
        if (position >= ring.ring_end) position = ring.ring_start;
    }
    ring.read_position = position;
    const uint32_t sent_before = static_cast<uint32_t>(ring.total_sent);
    ring.total_sent += kSamplesPerPacket;
    ring.total_written += ring.step;
    lock.unlock();

    if (Sample_Correction_Hook hook = correctionHook.load()) hook(d, stage, kSamplesPerPacket, size);
    uint8_t* out = io.send_buffer.data();
    Build_Sample_Packet_Header(out, io.send_buffer.size(), io.sample_packet_counter++, now, sent_before,
                               static_cast<uint16_t>(kSamplesPerPacket));
    const auto table = Protocol_Constants().sample_scramble;
    for (uint32_t i = 0; i < bytes; ++i) {
        const uint32_t within = i % size;
        out[kSampleHeaderLength + i] = static_cast<uint8_t>(stage[i] ^ (within < table.size() ? table[within] : 0));
    }
    io.Send_Plain(kSampleHeaderLength + bytes);
}

void Stream_Send_Slice(Device_Io_Context& io, uint32_t now) {
    NetDevice& d = io.device;
    uint8_t* out = io.send_buffer.data();
    const uint32_t own_flags = d.kind_table[11].cipher_flags;
    const uint16_t flags = static_cast<uint16_t>(d.stream_channel * 4 + 1);
    FrameSlot& s = d.frame_slots[d.current_slot];
    if (d.io_state & Io_Slices_Due) {
        const uint16_t count = std::min<uint16_t>(s.slice_count, io.slice_count);
        int index = -1;
        uint8_t t = s.next_slice;
        for (uint16_t k = 0; k < count; ++k) {
            if (t >= count) {
                t = 0;
                s.wrapped = 1;
            }
            if (!(s.acked_mask & (1u << t))) {
                index = t;
                break;
            }
            ++t;
        }
        if (index < 0) { // every slice acknowledged meanwhile
            d.io_state.fetch_and(static_cast<uint16_t>(~(Io_Frame_Pending | Io_Slices_Due)));
            return;
        }
        const SliceStage& stage = io.slices[index];
        const size_t length = Build_Frame_Slice_Request(out, io.send_buffer.size(), flags,
                                                        Frame_Word(s.frame_number, static_cast<uint8_t>(index), count),
                                                        Slice_Word(stage.offset, stage.length),
                                                        io.frame_block.data() + stage.offset, stage.length);
        s.next_slice = static_cast<uint8_t>((index + 1) % count);
        io.slice_in_flight = index;
        io.last_stream_send_time = now;
        if (length) io.Send_Datagram(length, own_flags, true, false, d.stream_channel, now);
        return;
    }
    if (d.stream_mode == 1 && (d.frame_slots[d.acked_slot].drain_countdown < 0 ||
                               now - io.last_stream_send_time >= kStatusPollIntervalMs)) {
        const size_t length = Build_Frame_Slice_Request(
            out, io.send_buffer.size(), flags, Frame_Word(io.current_frame_number, kStatusPollSliceIndex, s.slice_count),
            0, nullptr, 0);
        io.last_stream_send_time = now;
        if (length) io.Send_Datagram(length, own_flags, true, false, d.stream_channel, now);
    }
}

void Stream_Slice_Sent(Device_Io_Context& io) {
    NetDevice& d = io.device;
    const int current = d.current_slot;
    FrameSlot& s = d.frame_slots[current];
    if (io.slice_in_flight < 0 || io.slice_in_flight >= 32) return;
    s.sent_mask |= 1u << io.slice_in_flight;
    const uint32_t all = All_Slices(s.slice_count);
    if ((s.sent_mask & all) != all) return;
    s.all_sent = 1;
    d.io_state.fetch_and(static_cast<uint16_t>(~Io_Frame_Pending));
    if (d.frame_slots[d.acked_slot].drain_countdown == 0 || d.stream_mode == 0) {
        std::lock_guard<std::timed_mutex> lock(d.stream_mutex);
        Mark_Done(d, current);
    }
}

void Stream_Frame_Shown(Device_Io_Context& io, const uint8_t* reply, size_t length, uint32_t round_trip, uint32_t now) {
    NetDevice& d = io.device;
    // Only the 32-byte reply header reports the frame shown and its points.
    if (d.reply_header_length != 32 || length < 32) return;
    const int slot = Slot_With_Frame(d, Get16(reply + 28));
    if (slot < 0) return;
    FrameSlot& s = d.frame_slots[slot];
    {
        std::lock_guard<std::timed_mutex> lock(d.stream_mutex);
        Mark_Done(d, slot);
    }
    if (round_trip <= 1 && s.scan_rate > 0) {
        const uint64_t ms = uint64_t(Get16(reply + 24)) * 1000 / s.scan_rate + 1;
        s.drain_countdown = static_cast<int16_t>(std::min<uint64_t>(ms, 32767)); // never wraps negative
        s.due_time = now + 1;
    }
}

void Stream_Slice_Acknowledged(Device_Io_Context& io, uint16_t tag, const uint8_t* reply, size_t length) {
    NetDevice& d = io.device;
    StreamReply r;
    if (!Parse_Stream_Reply(reply, length, d.reply_header_length, r)) return;
    d.stat_stm32_recv_cnt = r.device_receive_counter;
    const int slot = Slot_With_Frame(d, tag);
    if (slot < 0) return;
    FrameSlot& s = d.frame_slots[slot];
    const uint32_t all = All_Slices(s.slice_count);
    s.acked_mask = r.slice_mask & all;
    if (s.acked_mask == all) {
        if (slot == d.current_slot) d.io_state.fetch_and(static_cast<uint16_t>(~(Io_Frame_Pending | Io_Slices_Due)));
        s.all_acked = 1;
    }
}

} // namespace zellforn
