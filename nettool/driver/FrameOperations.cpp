/*
 * Takes frames and DMX values from callers and leaves them in the device record for its I/O
 * thread. Both frame senders go through Queue_Frame, which copies the points under stream_mutex,
 * counts the frame in frames_submitted and signals frame_event. The status query compares that
 * count with the one in the current frame slot, so a newly queued frame makes the device read as
 * not ready. DMX output has its own mutex, changed flag and event.
 */
#include "nettool/driver/FrameOperations.h"

#include "nettool/driver/DebugTrace.h"
#include "nettool/driver/TickSource.h"

#include <algorithm>
#include <cstring>
#include <mutex>

namespace zellforn {

namespace {

constexpr uint32_t kStopFrameRate = 1000;

// Callers must first check that frame_points holds kMaxFramePoints and cut count to that, because
// the copy has no bound of its own. There is one buffer, so a new frame overwrites the one before
// it.
uint32_t Queue_Frame(NetDevice& d, const NetPoint* points, uint32_t count, uint32_t rate, uint32_t flags) {
    // A rate of 0 would give the frame no point period: nothing is queued.
    if (flags != 0 || d.mode_marker != kApplicationMarker || rate == 0 || !points || count == 0) return 0;
    {
        std::lock_guard<std::timed_mutex> lock(d.stream_mutex);
        std::copy(points, points + count, d.frame_points.begin());
        d.frame_point_count = static_cast<uint16_t>(count);
        d.frame_rate = rate;
        d.frame_new = 1;
        d.no_frame_yet = 0;
        ++d.frames_submitted;
        // Drops a signal left by an earlier frame, which would otherwise end a wait for this one
        // too soon.
        d.frame_done_event.Reset();
    }
    d.frame_event.Set();
    return count;
}

bool Buffer_Ready(NetDevice& d) {
    std::lock_guard<std::timed_mutex> lock(d.stream_mutex);
    const FrameSlot& s = d.frame_slots[d.current_slot];
    // With frames_submitted at 8, a slot still carrying 7 describes the previous frame, and its
    // done and all_sent flags must not count.
    const bool current = s.frame_counter == d.frames_submitted;
    if (d.stream_mode == 1) return current && s.done;
    return d.frame_packed == 0 && s.all_sent && current;
}

} // namespace

uint32_t ZF_Send_Frame(int32_t handle, const NetPoint* points, uint32_t count, uint32_t rate, uint32_t flags) {
    NetDevice* d = Get_Device_Record(handle);
    if (!d || count == 0) return 0;
    count = std::min<uint32_t>(count, kMaxFramePoints);
    rate = std::min(rate, d->max_scan_rate);
    if (d->frame_points.size() < kMaxFramePoints) return 0; // a record without its buffers
    const uint32_t result = Queue_Frame(*d, points, count, rate, flags);
    Trace_Event(Trace_Send_Frame, static_cast<uint32_t>(handle), count, rate, flags, result, points,
                points ? size_t(count) * sizeof(NetPoint) : 0);
    return result;
}

int ZF_Stop_Frame(int32_t handle) {
    NetDevice* d = Get_Device_Record(handle);
    int result = 1;
    if (d && d->frame_points.size() >= kMaxFramePoints) {
        // A local is enough here, since Queue_Frame copies the point before it returns.
        const NetPoint blank{}; // centre, every colour 0
        result = Queue_Frame(*d, &blank, 1, kStopFrameRate, 0) == 1 ? 0 : 1;
    }
    Trace_Event(Trace_Stop_Frame, static_cast<uint32_t>(handle), 0, 0, 0, static_cast<uint32_t>(result), nullptr, 0);
    return result;
}

int ZF_Get_Buffer_Status(int32_t handle, uint32_t wait_ms, uint32_t* status_value, uint32_t* ready) {
    // For the trace only: 2 and 4 record which outputs were asked for, and 1 is added below when
    // ready, so 7 means both asked and ready.
    const uint32_t wanted = (status_value ? 2u : 0u) | (ready ? 4u : 0u);
    NetDevice* d = Get_Device_Record(handle);
    if (!d) {
        Trace_Event(Trace_Buffer_Status, static_cast<uint32_t>(handle), wait_ms, 0, wanted, 1, nullptr, 0);
        return 1;
    }
    bool is_ready = Buffer_Ready(*d);
    if (!is_ready && wait_ms > 0) {
        // The wait runs on the driver clock and ends early when the frame is taken.
        Driver_Sleep_Ms(wait_ms, Sleep_Kind::Pause, [d] { return d->frame_done_event.TryTake(); });
        // The wait may have run out or been ended by the event, so the state itself decides.
        is_ready = Buffer_Ready(*d);
    }
    const uint32_t value = is_ready ? 0 : static_cast<uint32_t>(d->device_status_value);
    if (status_value) *status_value = value;
    if (ready) *ready = is_ready ? 1 : 0;
    Trace_Event(Trace_Buffer_Status, static_cast<uint32_t>(handle), wait_ms, value, wanted | (is_ready ? 1u : 0u), 0,
                nullptr, 0);
    return 0;
}

int ZF_Send_Dmx(int32_t handle, const uint8_t* values, uint32_t length) {
    NetDevice* d = Get_Device_Record(handle);
    int result = 1;
    if (d && values) {
        const size_t n = std::min<size_t>(length, kDmxOutBytes);
        bool changed = false;
        {
            std::lock_guard<std::mutex> lock(d->dmx_mutex);
            // Compared and copied under one lock. A length of 0 compares equal and so returns 1.
            changed = std::memcmp(d->dmx_out.data(), values, n) != 0;
            std::memcpy(d->dmx_out.data(), values, n);
        }
        if (changed) {
            d->dmx_changed = 1;
            d->dmx_event.Set();
            result = 0;
        }
    }
    Trace_Event(Trace_Send_Dmx, static_cast<uint32_t>(handle), 0, 0, 0, static_cast<uint32_t>(result), values,
                values ? length : 0);
    return result;
}

} // namespace zellforn
