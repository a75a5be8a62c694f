#pragma once
// The sample-show player and the sampler recorder share one worker, Sample_Player_Thread
// (the "sampler file thread"): while the player plays (1) or pauses (5) it keeps the show
// clock, drives the audio and feeds every started output's sample send ring from its stream
// file; while the recorder records (3) it writes each sampler's receive ring into that
// sampler row's recording file. The window thread, this thread and the sample receiver share
// the words below; the ones more than one thread writes are atomics.
#include "nettool/workshop/SampleRecording.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace zellforn {

struct NetDevice;

// ---- The sampler state word ----
enum Sampler_State : int {
    Sampler_Idle = 0,
    Sampler_Playing = 1,
    Sampler_Record_Paused = 2,
    Sampler_Recording = 3,
    Sampler_Waiting_Trigger = 4,
    Sampler_Play_Paused = 5,
};
extern std::atomic<int> SamplerState;

// ---- Limits of a sample show (show files are outside input) ----
inline constexpr int kMaxSampleStreams = 16;
inline constexpr int kMaxSampleProjectors = 16;
inline constexpr int kMaxOutputRows = 16;
inline constexpr int kMaxSamplerRows = 16;
// A stream advances 100 samples per millisecond; its length counts 600 bytes per ms.
inline constexpr int64_t kSamplesPerMs = 100;
// The pause loop's buffer holds up to 30,000 samples of 9 bytes; it lies just past each
// output ring's 432,000 bytes in the same allocation, so the I/O thread reads it like the ring.
inline constexpr uint32_t kPauseBufferSamples = 30000;
inline constexpr size_t kPauseBufferBytes = kPauseBufferSamples * 9;

// ---- Player state ----
enum Seek_Request : int { Seek_None = 0, Seek_Position = 1, Seek_Resync = 3 };
enum Audio_State : int { Audio_Not_Opened = 0, Audio_Stopped = 1, Audio_Playing = 2 };

struct SamplePlayerState {
    // Written by the window thread (trackbars), taken by the file thread; a resync is also
    // asked by the file thread itself.
    std::atomic<int> seek_request{Seek_None};
    std::atomic<int64_t> seek_target{0};
    std::atomic<int> volume_to_apply{-1}; // 1 .. 1000; -1 when applied
    std::atomic<int> pause_length{3000};  // samples of the pause loop
    std::atomic<int> audio_offset{0};     // ms: > 0 the audio starts first
    // Written by the file thread, shown by the window's timer.
    std::atomic<int64_t> show_time{0};      // T, ms from the start of the show
    std::atomic<int64_t> audio_position{-1}; // ms, -1 without audio
    std::atomic<int64_t> laser_position{0};  // ms into the streams
    std::atomic<int> audio_state{Audio_Not_Opened};
    std::atomic<int> dbg{0}; // the last output's distance to the clock, ms
    // Set by the show's loading while the file thread is not running.
    int64_t show_end = 0;                          // E
    int64_t audio_start = -1, audio_end = -1;      // [As, Ae)
    int64_t laser_start = 0, laser_end = 0;        // [Ls, Le)
    int64_t audio_length = 0;                      // 0: no audio opened
    std::string audio_open_path;                   // what Play opens again before the thread starts
};
extern SamplePlayerState SamplePlayer;

// ---- The loaded show ----
// One stream of the show: its source device (for the list) and its recording file.
class SampleStreamFile;
struct SampleStream {
    std::string device_ip, device_id, friendly_name, laser_file;
    std::shared_ptr<SampleStreamFile> file; // null when it could not be opened or was refused
    uint64_t data_offset = 0;
    int64_t length_ms = 0;
};
extern std::vector<SampleStream> SampleStreams; // at most kMaxSampleStreams

// Opens the stream's Laser_File and checks it is a recording the player can play; sets its
// file, data offset and length on success.
enum class Stream_Open_Result { Opened, Cannot_Open, Unknown_Format };
Stream_Open_Result Open_Stream_File(SampleStream& stream);
// Every stream file closed and the list emptied (the devices let go of them too).
void Close_Sample_Streams();

// The rows of the output list: one per interface found at start-up, and the stream it plays.
struct OutputRow {
    int32_t slot = -1;               // device slot, -1: none
    std::atomic<int> stream{-1};     // index into SampleStreams, -1: none
};
extern std::array<OutputRow, kMaxOutputRows> OutputRows;
extern int OutputRowCount;

// What the player keeps per device slot beside the device record.
struct SamplePlayerDevice {
    std::shared_ptr<SampleStreamFile> file; // the stream it plays; null: none
    uint64_t data_offset = 0;
    bool started = false;
    uint64_t file_position = 0;
    int64_t sample_count_base = 0;
    uint8_t saved_stream_mode = 0;
    // The ring as it was before the pause loop took it over.
    bool paused = false;
    uint32_t saved_ring_start = 0, saved_ring_end = 0, saved_step = 0;
};
extern std::array<SamplePlayerDevice, 16> PlayerDevices;

// Show windows from the longest stream E, the audio length A (< 1: none) and the offset o.
struct SampleShowWindows {
    int64_t show_end = 0, audio_start = -1, audio_end = -1, laser_start = 0, laser_end = 0;
};
SampleShowWindows Compute_Sample_Show_Windows(int64_t streams_end, int64_t audio_length, int64_t offset);

// The ring amounts for a ring of `capacity` samples (72,000 six-byte or 48,000 nine-byte):
// the first fill, the queue below which it is topped up, the level it is topped up to, and
// what an underrun adds to the expected index.
struct SampleFillAmounts {
    uint32_t first = 0, top_up_below = 0, top_up_to = 0, underrun_adds = 0;
};
SampleFillAmounts Sample_Fill_Amounts(uint32_t capacity);

// Binds the output row's interface to its stream and starts its sample stream; stops it
// again. Rows without an interface, stream or open file are left alone.
void Start_Sample_Output(int row);
void Stop_Sample_Output(int row);
// Every started output back to its own ring and stream mode (the end of a show).
void Release_Sample_Outputs();

// ---- Recorder globals ----
struct RecorderRow {
    std::unique_ptr<SampleRecordingWriter> file; // the open recording file, null for none
    // Set by the file thread when a write into `file` failed: it closed the file there (what
    // was written stays) and writes no more into it; the window says so once.
    std::atomic<bool> write_failed{false};
    bool failure_reported = false;
    std::string file_name;
    int32_t slot = -1; // the sampler's device slot, set together with the file
    uint8_t saved_connection_mode = 0;

    RecorderRow() = default;
    // Taking another row's values (a row made anew) while the file thread is not running.
    RecorderRow& operator=(RecorderRow&& other) noexcept {
        file = std::move(other.file);
        write_failed = other.write_failed.load();
        failure_reported = other.failure_reported;
        file_name = std::move(other.file_name);
        slot = other.slot;
        saved_connection_mode = other.saved_connection_mode;
        return *this;
    }
};
// Per row of the active-sampler list.
extern std::array<RecorderRow, kMaxSamplerRows> RecorderRows;
// Per monitor row: the interface's stream_mode before it replayed a sampler.
extern std::array<uint8_t, kMaxOutputRows> MonitorSavedStreamMode;
// The monitor routing when the recording started (for the show file writer).
extern std::array<int32_t, kMaxOutputRows> RecordedMonitorTargets;
// When the recording started (driver ms clock); the receiver moves it while waiting for the trigger.
extern std::atomic<uint32_t> RecordStartTime;
extern int RecordedStreamCount;

// ---- The file thread ----
// Set to end the thread; it looks at it between passes and in its sleeps.
extern std::atomic<bool> SamplePlayerStop;
// Clears the stop flag and starts the thread (nothing when it runs already).
void Start_Sample_Player_Thread();
// Sets the stop flag and waits for the thread to end (no time-out); nothing when none runs.
void Stop_Sample_Player_Thread();
bool Sample_Player_Thread_Running();
// The thread's body (what Start_Sample_Player_Thread runs).
void Sample_Player_Thread();

// One pass of the recording half: moves what each recording sampler's receive ring holds
// beyond its last 1000 samples into its file (at most the ring's capacity less 1000; older
// samples are dropped). `flush` writes those last 1000 too: the thread does that when it is
// stopped while recording, so STOP loses nothing. A row whose write fails is stopped: its
// file is closed with what it holds and the row's write_failed is set.
void Write_Recording_Pass(bool flush = false);

// One pass of the playing half (state 1 or 5) and the ms to sleep after it. The thread runs
// the start steps once, then passes until it is stopped, then the end steps.
void Sample_Player_Start_Steps();
uint32_t Sample_Player_Pass();
void Sample_Player_End_Steps();

} // namespace zellforn
