#include "nettool/workshop/SamplePlayer.h"

#include "nettool/driver/DeviceRequests.h"
#include "nettool/driver/FrameStream.h"
#include "nettool/driver/NetDevice.h"
#include "nettool/driver/TickSource.h"
#include "nettool/workshop/SampleRecording.h"
#include "nettool/workshop/ShowAudio.h"
#include "platform/vb/Paths.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <thread>

namespace zellforn {

std::atomic<int> SamplerState{Sampler_Idle};
SamplePlayerState SamplePlayer;
std::array<RecorderRow, kMaxSamplerRows> RecorderRows;
std::array<uint8_t, kMaxOutputRows> MonitorSavedStreamMode{};
std::array<int32_t, kMaxOutputRows> RecordedMonitorTargets{};
std::atomic<uint32_t> RecordStartTime{0};
int RecordedStreamCount = 0;
std::atomic<bool> SamplePlayerStop{false};
std::vector<SampleStream> SampleStreams;
std::array<OutputRow, kMaxOutputRows> OutputRows;
int OutputRowCount = 0;
std::array<SamplePlayerDevice, 16> PlayerDevices;

static_assert(16 == kDeviceSlots);

// A stream's recording file, read at explicit offsets (several interfaces may play it, each
// at its own position). Only the file thread reads while a show plays.
class SampleStreamFile {
public:
    SampleRecording recording;
    // `count` samples of `size` bytes from the byte `offset`; what the file does not hold
    // becomes filler samples.
    void Read(uint64_t offset, uint8_t* dest, uint32_t count, uint32_t size) {
        recording.Read_Samples_At(offset, count, size, dest);
    }
};

namespace {

// The output list's check boxes start and stop outputs while the file thread feeds the
// others: a device's player fields change only under this lock.
std::mutex OutputsMutex;

std::thread FileThread;
std::mutex FileThreadMutex; // start and stop come from the window thread; this keeps them whole

// Writes `count` samples of the ring from its read pointer, wrapping at its end, and moves
// the read pointer and index past them.
// False when a write failed (the rest is not tried).
bool Write_From_Ring(SampleRecordingWriter& out, SampleRing& ring, const std::vector<uint8_t>& bytes, uint32_t count) {
    const uint32_t size = ring.bytes_per_sample;
    uint32_t position = ring.read_position;
    if (position < ring.ring_start || position >= ring.ring_end) position = ring.ring_start;
    uint64_t left = static_cast<uint64_t>(count) * size;
    while (left > 0) {
        const uint64_t run = std::min<uint64_t>(left, ring.ring_end - position);
        if (!out.Write(bytes.data() + position, static_cast<size_t>(run))) return false;
        left -= run;
        position += static_cast<uint32_t>(run);
        if (position >= ring.ring_end) position = ring.ring_start;
    }
    ring.read_position = position;
    ring.total_sent += count;
    return true;
}

} // namespace

void Write_Recording_Pass(bool flush) {
    for (RecorderRow& row : RecorderRows) {
        if (!row.file || !row.file->Is_Open() || row.write_failed || row.slot < 0 || row.slot >= kDeviceSlots) continue;
        NetDevice& d = NetDevices[static_cast<size_t>(row.slot)];
        SampleRing& ring = d.sampler_receive_ring;
        const uint32_t size = ring.bytes_per_sample;
        if (size == 0 || ring.ring_end > d.sampler_receive_bytes.size() || ring.ring_start >= ring.ring_end ||
            (ring.ring_end - ring.ring_start) % size != 0)
            continue; // no samples of a known size, or a ring set up wrongly: nothing to write
        const int64_t capacity = (ring.ring_end - ring.ring_start) / size;
        // Keep 1000 samples between this reader and the receiver, which writes without a lock.
        const int64_t keep = std::min<int64_t>(1000, capacity);
        const int64_t limit = capacity - keep;
        int64_t available = static_cast<int64_t>(ring.total_written) - static_cast<int64_t>(ring.total_sent);
        if (available <= 0) continue;
        if (available > limit) {
            // The receiver has overwritten the oldest: skip to what the ring still holds.
            const int64_t dropped = available - limit;
            uint64_t position = ring.read_position;
            if (position < ring.ring_start || position >= ring.ring_end) position = ring.ring_start;
            position = ring.ring_start + (position - ring.ring_start + static_cast<uint64_t>(dropped) * size) %
                                             (ring.ring_end - ring.ring_start);
            ring.read_position = static_cast<uint32_t>(position);
            ring.total_sent += static_cast<uint64_t>(dropped);
            available = limit;
        }
        const int64_t count = flush ? available : available - 1000;
        if (count <= 0) continue;
        // Flushed every pass, so a full disk shows within a pass rather than at STOP.
        if (!Write_From_Ring(*row.file, ring, d.sampler_receive_bytes, static_cast<uint32_t>(count)) ||
            !row.file->Flush()) {
            row.file->Close();
            row.write_failed = true;
        }
    }
}

SampleShowWindows Compute_Sample_Show_Windows(int64_t streams_end, int64_t audio_length, int64_t offset) {
    SampleShowWindows w;
    int64_t e = streams_end == 0 ? audio_length : streams_end;
    if (audio_length < 1) {
        w.laser_start = offset;
        w.laser_end = e;
    } else if (offset < 0) {
        w.audio_start = -offset;
        w.audio_end = audio_length - offset;
        w.laser_start = 0;
        w.laser_end = e;
        e = std::max(e, audio_length - offset);
    } else {
        w.audio_start = 0;
        w.audio_end = audio_length;
        w.laser_start = offset;
        w.laser_end = e + offset;
        e += offset;
    }
    w.show_end = e;
    return w;
}

SampleFillAmounts Sample_Fill_Amounts(uint32_t capacity) {
    // The amounts fit a ring of 72,000 samples; a smaller ring gets them in proportion.
    SampleFillAmounts a;
    a.first = static_cast<uint32_t>(uint64_t{36000} * capacity / 72000);
    a.top_up_below = static_cast<uint32_t>(uint64_t{54000} * capacity / 72000);
    a.top_up_to = static_cast<uint32_t>(uint64_t{63999} * capacity / 72000);
    a.underrun_adds = capacity;
    return a;
}

Stream_Open_Result Open_Stream_File(SampleStream& stream) {
    stream.file.reset();
    stream.data_offset = 0;
    stream.length_ms = 0;
    auto file = std::make_shared<SampleStreamFile>();
    switch (file->recording.Open(vb::NativePath(stream.laser_file))) {
    case SampleRecording::Open_Result::Cannot_Open:
        return Stream_Open_Result::Cannot_Open;
    case SampleRecording::Open_Result::Unknown_Format:
        return Stream_Open_Result::Unknown_Format;
    case SampleRecording::Open_Result::Ok:
        break;
    }
    stream.data_offset = file->recording.Data_Offset();
    stream.length_ms = file->recording.Length_Ms();
    stream.file = std::move(file);
    return Stream_Open_Result::Opened;
}

void Close_Sample_Streams() {
    {
        std::lock_guard<std::mutex> lock(OutputsMutex);
        for (SamplePlayerDevice& p : PlayerDevices) p.file.reset();
    }
    SampleStreams.clear();
}

namespace {

// The send ring's bytes hold the pause buffer after the ring itself.
void Make_Room_For_Pause(NetDevice& d) {
    if (d.sample_send_bytes.size() < kSampleRingBytes + kPauseBufferBytes)
        d.sample_send_bytes.resize(kSampleRingBytes + kPauseBufferBytes, 0);
}

bool Row_Plays(int row, int32_t& slot, int& stream) {
    if (row < 0 || row >= OutputRowCount) return false;
    slot = OutputRows[static_cast<size_t>(row)].slot;
    stream = OutputRows[static_cast<size_t>(row)].stream;
    return slot >= 0 && slot < kDeviceSlots && stream >= 0 && stream < static_cast<int>(SampleStreams.size());
}

} // namespace

void Start_Sample_Output(int row) {
    if (row < 0 || row >= OutputRowCount) return;
    const int32_t slot = OutputRows[static_cast<size_t>(row)].slot;
    if (slot < 0 || slot >= kDeviceSlots) return;
    SamplePlayerDevice& p = PlayerDevices[static_cast<size_t>(slot)];
    {
        std::lock_guard<std::mutex> lock(OutputsMutex);
        p.file.reset();
    }
    int stream = -1;
    int32_t ignored = 0;
    if (!Row_Plays(row, ignored, stream) || !SampleStreams[static_cast<size_t>(stream)].file) return;
    ControlRecord start;
    start.set_values[0] = 0xFFFF;
    start.actions[1] = 2;
    start.actions[2] = 0x200D;
    start.actions[3] = start.actions[4] = start.actions[5] = 1;
    // An output whose start the device did not take stays unstarted: the file thread leaves it.
    if (Send_Device_Control(slot, start) != 0) return;
    const SampleStream& s = SampleStreams[static_cast<size_t>(stream)];
    std::lock_guard<std::mutex> outputs(OutputsMutex);
    p.file = s.file;
    p.data_offset = s.data_offset;
    p.started = false;
    p.paused = false;
    NetDevice& d = NetDevices[static_cast<size_t>(slot)];
    {
        std::lock_guard<std::timed_mutex> lock(d.stream_mutex);
        Make_Room_For_Pause(d);
        SampleRing& ring = d.sample_send_ring;
        ring.total_written = 0;
        ring.total_sent = 0;
        ring.write_position = ring.ring_start;
        ring.read_position = ring.ring_start;
    }
    p.saved_stream_mode = d.stream_mode;
    d.stream_mode = SamplePlayer.audio_offset > 0 ? 1 : 2;
}

void Stop_Sample_Output(int row) {
    int32_t slot = -1;
    int stream = -1;
    if (!Row_Plays(row, slot, stream) || !SampleStreams[static_cast<size_t>(stream)].file) return;
    SamplePlayerDevice& p = PlayerDevices[static_cast<size_t>(slot)];
    ControlRecord end;
    end.actions[1] = end.actions[3] = end.actions[4] = end.actions[5] = 1;
    Send_Device_Control(slot, end);
    ControlRecord back;
    back.flags = 1;
    back.actions[3] = back.actions[4] = back.actions[5] = 1;
    Send_Device_Control(slot, back);
    NetDevice& d = NetDevices[static_cast<size_t>(slot)];
    std::lock_guard<std::mutex> outputs(OutputsMutex);
    d.stream_mode = p.saved_stream_mode;
    d.audio_pacing = 0;
    p.file.reset();
    p.started = false;
}

void Release_Sample_Outputs() {
    for (int row = 0; row < OutputRowCount; ++row) Stop_Sample_Output(row);
}

namespace {

// The file thread's own state between passes.
struct PassState {
    int64_t base = 0;          // system time minus T
    bool was_paused = false;
    int64_t paused_at = 0;     // T when the pause began
    uint32_t last_raw = 0;     // the driver clock, widened to 64 bits
    int64_t now = 0;
    bool clock_started = false;
};
PassState Pass;

int64_t Now() {
    const uint32_t raw = Driver_Now_Ms();
    if (!Pass.clock_started) {
        Pass.clock_started = true;
        Pass.now = raw;
    } else {
        Pass.now += static_cast<int32_t>(raw - Pass.last_raw);
    }
    Pass.last_raw = raw;
    return Pass.now;
}

std::mutex AudioMutex; // the file thread and the window thread share the one audio device

int64_t Audio_Position() {
    std::lock_guard<std::mutex> lock(AudioMutex);
    return Tivra_Audio().Status_Position().value_or(0);
}

template <class F>
void Audio(F step) {
    std::lock_guard<std::mutex> lock(AudioMutex);
    step(Tivra_Audio());
}

uint32_t Capacity(const SampleRing& ring) {
    const uint32_t size = ring.bytes_per_sample;
    if (size == 0 || ring.ring_end <= ring.ring_start) return 0;
    return (ring.ring_end - ring.ring_start) / size;
}

bool Ring_Sound(const NetDevice& d, const SampleRing& ring) {
    const uint32_t size = ring.bytes_per_sample;
    return size != 0 && ring.ring_start < ring.ring_end && ring.ring_end <= d.sample_send_bytes.size() &&
           ring.ring_end - ring.ring_start >= size;
}

// Reads `count` samples of the device's stream at its file position into its ring at
// `position`, wrapping at the ring's end; returns the position after them.
uint32_t Read_Into_Ring(NetDevice& d, SamplePlayerDevice& p, uint32_t position, uint32_t count) {
    SampleRing& ring = d.sample_send_ring;
    const uint32_t size = ring.bytes_per_sample;
    if (position < ring.ring_start || position + size > ring.ring_end) position = ring.ring_start;
    while (count > 0) {
        const uint32_t room = (ring.ring_end - position) / size;
        const uint32_t run = std::min(count, room);
        p.file->Read(p.file_position, d.sample_send_bytes.data() + position, run, size);
        p.file_position += static_cast<uint64_t>(run) * size;
        count -= run;
        position += run * size;
        if (position + size > ring.ring_end) position = ring.ring_start;
    }
    return position;
}

// The clock: T, the audio and laser positions, from a seek request, the playing audio or
// the system clock.
void Read_Clock(int seek, int64_t now) {
    SamplePlayerState& P = SamplePlayer;
    const int64_t o = P.audio_offset;
    int64_t t = 0, audio = -1, laser = 0;
    if (seek != Seek_None) {
        t = P.seek_target;
        if (P.audio_state != Audio_Playing) Pass.base = now - t;
        if (o >= 0) {
            laser = t - o;
            audio = t;
        } else {
            laser = t;
            audio = t + o;
        }
    } else if (P.audio_state == Audio_Playing) {
        audio = Audio_Position();
        t = o >= 0 ? audio : audio - o;
        laser = audio - o;
        Pass.base = now - t;
    } else {
        t = now - Pass.base;
        audio = -1;
        laser = o >= 0 ? t - o : t;
    }
    P.show_time = t;
    P.audio_position = audio;
    P.laser_position = laser;
}

// Keeps the ring of a started output fed and in step with the clock; true when it is behind.
bool Feed_Output(NetDevice& d, SamplePlayerDevice& p, bool seek_handled, int64_t t, int64_t laser) {
    SampleRing& ring = d.sample_send_ring;
    if (!Ring_Sound(d, ring)) return false;
    const uint32_t size = ring.bytes_per_sample;
    const SampleFillAmounts amounts = Sample_Fill_Amounts(Capacity(ring));
    if (!p.started || seek_handled) {
        p.started = true;
        d.stream_mode = 1; // the I/O thread sends nothing while the ring starts over
        p.file_position = p.data_offset + static_cast<uint64_t>(std::max<int64_t>(laser, 0)) * kSamplesPerMs * size;
        const uint32_t after = Read_Into_Ring(d, p, ring.ring_start, amounts.first);
        std::lock_guard<std::timed_mutex> lock(d.stream_mutex);
        ring.total_written = ring.total_sent + amounts.first;
        ring.write_position = after;
        ring.read_position = ring.ring_start;
        p.sample_count_base = static_cast<int64_t>(ring.total_sent) - laser * kSamplesPerMs;
        d.stream_mode = 2;
    }
    const int64_t queued = static_cast<int64_t>(ring.total_written) - static_cast<int64_t>(ring.total_sent);
    if (queued <= 0) {
        Read_Into_Ring(d, p, ring.ring_start, amounts.top_up_to);
        std::lock_guard<std::timed_mutex> lock(d.stream_mutex);
        ring.total_written += amounts.underrun_adds;
    } else if (queued < amounts.top_up_below) {
        // The samples past the write pointer are not queued: the I/O thread does not read them.
        const uint32_t n = amounts.top_up_to - static_cast<uint32_t>(queued);
        const uint32_t after = Read_Into_Ring(d, p, ring.write_position, n);
        std::lock_guard<std::timed_mutex> lock(d.stream_mutex);
        ring.write_position = after;
        ring.total_written += n;
    }
    const int64_t position = (static_cast<int64_t>(ring.total_sent) - p.sample_count_base) / kSamplesPerMs;
    const int64_t difference = position - laser;
    SamplePlayer.dbg = static_cast<int>(difference);
    if (difference > 100 || difference < -100) {
        SamplePlayer.seek_target = t + difference;
        SamplePlayer.seek_request = Seek_Resync;
        return false;
    }
    if (difference < 0) {
        d.sample_catch_up = 1;
        return true;
    }
    return false;
}

// Takes the device's ring over with a loop of the last `pause_length` samples sent.
void Enter_Pause_Loop(NetDevice& d, SamplePlayerDevice& p) {
    std::lock_guard<std::timed_mutex> lock(d.stream_mutex);
    SampleRing& ring = d.sample_send_ring;
    if (!Ring_Sound(d, ring) || d.sample_send_bytes.size() < kSampleRingBytes + kPauseBufferBytes) return;
    const uint32_t size = ring.bytes_per_sample;
    const uint32_t length =
        std::min<uint32_t>({static_cast<uint32_t>(std::max(SamplePlayer.pause_length.load(), 100)), kPauseBufferSamples,
                            Capacity(ring)});
    p.paused = true;
    p.saved_ring_start = ring.ring_start;
    p.saved_ring_end = ring.ring_end;
    p.saved_step = ring.step;
    // The I/O thread adds the step for every packet it sends, so the loop never runs dry; a
    // step below a packet's 200 samples would let it run dry.
    ring.step = std::max<uint32_t>(1416 / size, kSamplesPerPacket);
    uint8_t* buffer = d.sample_send_bytes.data() + kSampleRingBytes;
    const uint32_t span = ring.ring_end - ring.ring_start;
    uint32_t read = ring.read_position;
    if (read < ring.ring_start || read >= ring.ring_end) read = ring.ring_start;
    uint32_t from = ring.ring_start + (read - ring.ring_start + span - (length * size) % span) % span;
    for (uint32_t i = 0; i < length; ++i) {
        if (from + size > ring.ring_end) from = ring.ring_start;
        std::memcpy(buffer + i * size, d.sample_send_bytes.data() + from, size);
        from += size;
    }
    auto x_of = [&](uint32_t i) { const uint8_t* s = buffer + i * size; return s[0] + (s[2] & 15) * 256; };
    auto y_of = [&](uint32_t i) { const uint8_t* s = buffer + i * size; return s[1] + (s[2] / 16) * 256; };
    auto blank = [&](uint32_t i) { std::memset(buffer + i * size + 3, 0, size - 3); };
    // Samples 0..49 move blanked from the loop's last point to sample 50.
    const int lx = x_of(length - 1), ly = y_of(length - 1);
    const double dx = (x_of(50) - lx) / 50.0, dy = (y_of(50) - ly) / 50.0;
    for (uint32_t v = 0; v < 50; ++v) {
        const int x = std::clamp(static_cast<int>(lx + v * dx), 0, 4095);
        const int y = std::clamp(static_cast<int>(ly + v * dy), 0, 4095);
        uint8_t* s = buffer + v * size;
        s[0] = static_cast<uint8_t>(x & 0xFF);
        s[1] = static_cast<uint8_t>(y & 0xFF);
        s[2] = static_cast<uint8_t>((x >> 8) | ((y >> 8) << 4));
        blank(v);
    }
    for (uint32_t v = 50; v < 100; ++v) blank(v);
    for (uint32_t v = length - 49; v < length; ++v) blank(v);
    ring.ring_start = static_cast<uint32_t>(kSampleRingBytes);
    ring.ring_end = static_cast<uint32_t>(kSampleRingBytes + length * size);
    ring.read_position = ring.ring_start;
    // Keep at least one packet queued, or the loop would never start.
    if (ring.total_written < ring.total_sent + kSamplesPerPacket) ring.total_written = ring.total_sent + kSamplesPerPacket;
}

void Leave_Pause_Loop(NetDevice& d, SamplePlayerDevice& p) {
    if (!p.paused) return;
    std::lock_guard<std::timed_mutex> lock(d.stream_mutex);
    SampleRing& ring = d.sample_send_ring;
    ring.ring_start = p.saved_ring_start;
    ring.ring_end = p.saved_ring_end;
    ring.step = p.saved_step;
    ring.read_position = ring.ring_start;
    // What the ring held before the pause is stale: nothing is queued until the stream
    // starts again where the pause began (the resume's seek fills the ring anew).
    ring.total_written = ring.total_sent;
    p.paused = false;
}

template <class F>
void For_Each_Playing_Output(F f) {
    for (int row = 0; row < OutputRowCount; ++row) {
        int32_t slot = -1;
        int stream = -1;
        if (!Row_Plays(row, slot, stream)) continue;
        SamplePlayerDevice& p = PlayerDevices[static_cast<size_t>(slot)];
        std::lock_guard<std::mutex> lock(OutputsMutex);
        if (!p.file) continue;
        f(NetDevices[static_cast<size_t>(slot)], p);
    }
}

} // namespace

void Sample_Player_Start_Steps() {
    SamplePlayerState& P = SamplePlayer;
    Pass = PassState{};
    if (P.audio_length > 0 && SamplerState == Sampler_Playing) {
        const int volume = P.volume_to_apply;
        // The file was opened again by Play on the window thread, which owns the media layer's
        // opening; from here on only the transport steps.
        Audio([&](ShowAudio& a) {
            a.Set_Time_Format_Milliseconds();
            a.Set_Volume(0);
            a.Seek_To(0);
            a.Play();
        });
        Driver_Sleep_Ms(10, Sleep_Kind::Pause, [] { return SamplePlayerStop.load(); });
        Audio([&](ShowAudio& a) {
            a.Stop();
            a.Set_Volume(volume < 0 ? 1000 : volume);
        });
        P.audio_state = Audio_Stopped;
    }
    Pass.base = Now();
}

uint32_t Sample_Player_Pass() {
    SamplePlayerState& P = SamplePlayer;
    const int64_t now = Now();
    if (SamplerState == Sampler_Play_Paused) {
        if (!Pass.was_paused) {
            Pass.was_paused = true;
            Pass.paused_at = P.show_time;
            // Every interface that plays its stream loops its own last samples (the others would
            // play on and then run dry); one whose stream has not begun or is over stays dark.
            For_Each_Playing_Output([](NetDevice& d, SamplePlayerDevice& p) {
                if (p.started) Enter_Pause_Loop(d, p);
            });
            if (P.audio_state == Audio_Playing) Audio([](ShowAudio& a) { a.Pause(); });
        }
        return 10;
    }
    if (Pass.was_paused) {
        Pass.was_paused = false;
        For_Each_Playing_Output([](NetDevice& d, SamplePlayerDevice& p) { Leave_Pause_Loop(d, p); });
        if (P.audio_state == Audio_Playing) Audio([](ShowAudio& a) { a.Play(); });
        // The loop went on sending while paused: every stream (and the clock) starts again
        // where the pause began, rather than the show jumping ahead by the pause.
        P.seek_target = Pass.paused_at;
        P.seek_request = Seek_Resync;
    }
    int seek = P.seek_request;
    Read_Clock(seek, now);
    const bool inside = P.show_time >= P.audio_start && P.show_time < P.audio_end;
    if (!inside && P.audio_state == Audio_Playing) {
        Audio([](ShowAudio& a) { a.Stop(); });
        P.audio_state = Audio_Stopped;
    } else if (inside && (P.audio_state == Audio_Stopped || (seek != Seek_None && P.audio_state == Audio_Playing))) {
        const int64_t to = P.show_time - P.audio_start + 50;
        Audio([&](ShowAudio& a) {
            a.Seek_To(to);
            a.Play();
        });
        P.audio_state = Audio_Playing;
        Read_Clock(seek, now);
    }
    const bool seek_handled = seek != Seek_None;
    if (seek_handled) P.seek_request.compare_exchange_strong(seek, Seek_None);

    bool behind = false;
    const int64_t t = P.show_time, laser = P.laser_position;
    const bool in_laser = t >= P.laser_start && t < P.laser_end;
    For_Each_Playing_Output([&](NetDevice& d, SamplePlayerDevice& p) {
        if (in_laser)
            behind |= Feed_Output(d, p, seek_handled, t, laser);
        else
            p.started = false;
    });
    if (const int volume = P.volume_to_apply.exchange(-1); volume >= 0 && P.audio_length > 0)
        Audio([&](ShowAudio& a) { a.Set_Volume(volume); });
    return behind ? 1 : 10;
}

void Sample_Player_End_Steps() {
    SamplePlayerState& P = SamplePlayer;
    For_Each_Playing_Output([](NetDevice& d, SamplePlayerDevice& p) { Leave_Pause_Loop(d, p); });
    if (P.audio_length > 0 && P.audio_state != Audio_Not_Opened) Audio([](ShowAudio& a) { a.Stop(); });
    P.audio_state = P.audio_length > 0 ? Audio_Stopped : Audio_Not_Opened;
}

void Sample_Player_Thread() {
    const bool playing = SamplerState == Sampler_Playing;
    if (playing) Sample_Player_Start_Steps();
    while (!SamplePlayerStop) {
        uint32_t sleep_ms = 10;
        const int state = SamplerState;
        if (state == Sampler_Playing || state == Sampler_Play_Paused) {
            sleep_ms = Sample_Player_Pass();
        } else if (state == Sampler_Recording) {
            Write_Recording_Pass();
            sleep_ms = 100;
        }
        // Recording paused or waiting for the trigger: nothing to write, but no busy loop.
        Driver_Sleep_Ms(sleep_ms, Sleep_Kind::Interval, [] { return SamplePlayerStop.load(); });
    }
    if (SamplerState == Sampler_Recording) Write_Recording_Pass(true);
    if (playing) Sample_Player_End_Steps();
}

void Start_Sample_Player_Thread() {
    std::lock_guard<std::mutex> lock(FileThreadMutex);
    if (FileThread.joinable()) return;
    SamplePlayerStop = false;
    FileThread = std::thread(Sample_Player_Thread);
}

void Stop_Sample_Player_Thread() {
    std::lock_guard<std::mutex> lock(FileThreadMutex);
    if (!FileThread.joinable()) return;
    SamplePlayerStop = true;
    Current_Tick_Source().Wake_Sleepers();
    FileThread.join();
}

bool Sample_Player_Thread_Running() {
    std::lock_guard<std::mutex> lock(FileThreadMutex);
    return FileThread.joinable();
}

} // namespace zellforn
