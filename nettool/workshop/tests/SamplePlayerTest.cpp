// The sample file thread: the show windows, the ring amounts, the recording half writing the
// receive rings into files, and the playing half feeding an emulated interface on the manual
// tick (first fill and top-up, catch-up and re-seek, the pause loop, stop) and driving the
// audio device through a recording stand-in.
#include "nettool/workshop/SamplePlayer.h"

#include "nettool/driver/DeviceRequests.h"
#include "nettool/driver/DriverControl.h"
#include "nettool/driver/NetDevice.h"
#include "nettool/driver/ProtocolConstants.h"
#include "nettool/emulator/EmulatedLink.h"
#include "nettool/workshop/ShowAudio.h"
#include "platform/testing/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using namespace zellforn;

namespace {

// Sample i of the test streams: X = i mod 4096, Y = 4095 - X, all colours 100 + i mod 7.
std::vector<uint8_t> Sample(uint32_t i, uint32_t size = 6) {
    const uint32_t x = i % 4096, y = 4095 - x;
    std::vector<uint8_t> s(size, static_cast<uint8_t>(100 + i % 7));
    s[0] = static_cast<uint8_t>(x & 0xFF);
    s[1] = static_cast<uint8_t>(y & 0xFF);
    s[2] = static_cast<uint8_t>((x >> 8) | ((y >> 8) << 4));
    return s;
}

std::string Le32(uint32_t v) {
    std::string s(4, '\0');
    for (int k = 0; k < 4; ++k) s[static_cast<size_t>(k)] = static_cast<char>((v >> (8 * k)) & 0xFF);
    return s;
}

// A recording: the 24-byte header of the given version, then `count` samples.
std::string Recording(uint32_t count, uint32_t version = 3) {
    std::string bytes = "ZELLSAMP" + Le32(version) + Le32(0) + Le32(0) + Le32(0);
    bytes.reserve(bytes.size() + count * 6);
    for (uint32_t i = 0; i < count; ++i) {
        const auto s = Sample(i);
        bytes.append(s.begin(), s.end());
    }
    return bytes;
}

std::vector<uint8_t> Samples(uint32_t first, uint32_t count) {
    std::vector<uint8_t> out;
    for (uint32_t i = first; i < first + count; ++i) {
        const auto s = Sample(i);
        out.insert(out.end(), s.begin(), s.end());
    }
    return out;
}

std::vector<uint8_t> FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// The samples of a recording file, after checking that it starts with the header of its format.
std::vector<uint8_t> RecordedSamples(const std::string& path, uint32_t format) {
    std::vector<uint8_t> bytes = FileBytes(path);
    const auto header = Sample_File_Header(format);
    EXPECT_GE(bytes.size(), header.size()) << path;
    if (bytes.size() < header.size()) return {};
    EXPECT_TRUE(std::equal(header.begin(), header.end(), bytes.begin())) << path;
    bytes.erase(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(header.size()));
    return bytes;
}

void Reset_Player() {
    SamplerState = Sampler_Idle;
    Close_Sample_Streams();
    OutputRowCount = 0;
    for (auto& row : OutputRows) {
        row.slot = -1;
        row.stream = -1;
    }
    for (auto& p : PlayerDevices) p = SamplePlayerDevice{};
    SamplePlayer.seek_request = Seek_None;
    SamplePlayer.seek_target = 0;
    SamplePlayer.volume_to_apply = -1;
    SamplePlayer.pause_length = 3000;
    SamplePlayer.audio_offset = 0;
    SamplePlayer.audio_state = Audio_Not_Opened;
    SamplePlayer.audio_length = 0;
    SamplePlayer.audio_open_path.clear();
    for (auto& row : RecorderRows) row = RecorderRow{};
}

void Use_Windows(int64_t streams_end, int64_t audio_length, int64_t offset) {
    const SampleShowWindows w = Compute_Sample_Show_Windows(streams_end, audio_length, offset);
    SamplePlayer.show_end = w.show_end;
    SamplePlayer.audio_start = w.audio_start;
    SamplePlayer.audio_end = w.audio_end;
    SamplePlayer.laser_start = w.laser_start;
    SamplePlayer.laser_end = w.laser_end;
    SamplePlayer.audio_length = audio_length;
    SamplePlayer.audio_offset = static_cast<int>(offset);
}

TEST(SampleShowWindows, TheOffsetPlacesTheAudioAndTheLaserParts) {
    struct Row {
        int64_t streams, audio, offset;
        SampleShowWindows want;
    };
    const Row rows[] = {
        // audio 60 s, streams 50 s: the laser starts 2 s after the audio and ends the show
        {50000, 60000, 2000, {52000, 0, 60000, 2000, 52000}},
        // the laser first: the audio starts 2 s in and ends the show
        {50000, 60000, -2000, {62000, 2000, 62000, 0, 50000}},
        // no audio: the laser alone, shifted by the offset
        {50000, 0, 300, {50000, -1, -1, 300, 50000}},
        // audio alone: the show lasts as long as the audio
        {0, 60000, 0, {60000, 0, 60000, 0, 60000}},
        // nothing at all: a show of length 0
        {0, 0, 0, {0, -1, -1, 0, 0}},
    };
    for (const Row& r : rows) {
        const auto w = Compute_Sample_Show_Windows(r.streams, r.audio, r.offset);
        SCOPED_TRACE(testing::Message() << r.streams << " " << r.audio << " " << r.offset);
        EXPECT_EQ(w.show_end, r.want.show_end);
        EXPECT_EQ(w.audio_start, r.want.audio_start);
        EXPECT_EQ(w.audio_end, r.want.audio_end);
        EXPECT_EQ(w.laser_start, r.want.laser_start);
        EXPECT_EQ(w.laser_end, r.want.laser_end);
    }
}

TEST(SampleShowWindows, FillAmountsFitTheRingOfEitherSampleSize) {
    const auto six = Sample_Fill_Amounts(kSampleRingBytes / 6);
    EXPECT_EQ(six.first, 36000u);
    EXPECT_EQ(six.top_up_below, 54000u);
    EXPECT_EQ(six.top_up_to, 63999u);
    EXPECT_EQ(six.underrun_adds, 72000u);
    const auto nine = Sample_Fill_Amounts(kSampleRingBytes / 9);
    EXPECT_EQ(nine.first, 24000u);
    EXPECT_EQ(nine.top_up_below, 36000u);
    EXPECT_EQ(nine.top_up_to, 42666u);
    EXPECT_EQ(nine.underrun_adds, 48000u);
}

TEST(SampleStreamFiles, OnlyRecordingsOfVersionOneOrThreeAreAccepted) {
    testing_support::TempFolder folder("zellforn-streams");
    struct Row {
        std::string bytes;
        Stream_Open_Result want;
        int64_t length;
    };
    const Row rows[] = {
        {Recording(1000, 3), Stream_Open_Result::Opened, 9},   // 6024 bytes: (6024 - 48) / 600 ms
        {Recording(1000, 1), Stream_Open_Result::Opened, 9},
        {Recording(1000, 2), Stream_Open_Result::Unknown_Format, 0},
        {Recording(1000, 4), Stream_Open_Result::Unknown_Format, 0},
        {"ZELLSAMP", Stream_Open_Result::Unknown_Format, 0}, // cut inside the header
        {std::string(6024, 'x'), Stream_Open_Result::Unknown_Format, 0},
        {Recording(3, 3), Stream_Open_Result::Opened, 0}, // under 48 bytes: length 0
    };
    int n = 0;
    for (const Row& r : rows) {
        SampleStream s;
        s.laser_file = folder.WriteFile("s" + std::to_string(n++) + ".lsd", r.bytes);
        EXPECT_EQ(Open_Stream_File(s), r.want) << n;
        EXPECT_EQ(s.length_ms, r.length) << n;
        EXPECT_EQ(s.file != nullptr, r.want == Stream_Open_Result::Opened) << n;
        if (s.file) {
            EXPECT_EQ(s.data_offset, 24u);
        }
    }
    SampleStream missing;
    missing.laser_file = folder.Path("none.lsd");
    EXPECT_EQ(Open_Stream_File(missing), Stream_Open_Result::Cannot_Open);
}

// ---- The recording half ----

class RecordingHalf : public ::testing::Test {
protected:
    static constexpr int32_t kSlot = 2;
    void SetUp() override {
        Reset_Player();
        Clear_Device_Record(kSlot);
        Init_Device_Record(kSlot);
        d().sampler_receive_ring.bytes_per_sample = 6;
    }
    void TearDown() override {
        Stop_Sample_Player_Thread();
        Reset_Player();
        Set_Tick_Source(nullptr);
    }
    NetDevice& d() { return NetDevices[kSlot]; }
    // The receiver's part: `count` samples numbered from `first` at the ring's write position.
    void Receive(uint32_t first, uint32_t count) {
        SampleRing& ring = d().sampler_receive_ring;
        const uint32_t size = ring.bytes_per_sample;
        for (uint32_t i = first; i < first + count; ++i) {
            const auto s = Sample(i, size);
            std::copy(s.begin(), s.end(), d().sampler_receive_bytes.begin() + ring.write_position);
            ring.write_position += size;
            if (ring.write_position >= ring.ring_end) ring.write_position = ring.ring_start;
        }
        ring.total_written += count;
    }
    void Record_To(const std::string& path) {
        RecorderRows[0].file = std::make_unique<SampleRecordingWriter>();
        ASSERT_TRUE(RecorderRows[0].file->Create(path, d().sampler_receive_ring.bytes_per_sample == 9 ? kSampleFormat9 : kSampleFormat6));
        RecorderRows[0].file_name = path;
        RecorderRows[0].slot = kSlot;
    }
    testing_support::TempFolder folder_{"zellforn-recording"};
};

TEST_F(RecordingHalf, TheFileTrailsTheStreamBy1000SamplesAcrossTheRingsEnd) {
    SampleRing& ring = d().sampler_receive_ring;
    // The reader stands 600 samples before the ring's end: the write wraps.
    ring.write_position = ring.read_position = ring.ring_end - 600 * 6;
    Receive(0, 5000);
    const std::string path = folder_.Path("one.lsd");
    Record_To(path);
    Write_Recording_Pass();
    EXPECT_EQ(ring.total_sent, 4000u);
    EXPECT_EQ(ring.read_position, 3400u * 6);
    Write_Recording_Pass(); // nothing more while only 1000 are held
    EXPECT_EQ(ring.total_sent, 4000u);
    Write_Recording_Pass(true);
    EXPECT_EQ(ring.total_sent, 5000u);
    RecorderRows[0].file->Close();
    EXPECT_EQ(RecordedSamples(path, kSampleFormat6), Samples(0, 5000));
}

TEST_F(RecordingHalf, OverwrittenSamplesAreDroppedAndNeverWritten) {
    struct Row {
        uint8_t size;
        uint32_t received;
        uint64_t first_written; // the oldest sample the ring still holds safely
        uint64_t written;
    };
    // 72,000 six-byte samples: at most 71,000 are kept; 48,000 nine-byte ones: 47,000.
    const Row rows[] = {{6, 80000, 9000, 70000}, {9, 60000, 13000, 46000}, {6, 71500, 500, 70000}};
    int n = 0;
    for (const Row& r : rows) {
        SetUp();
        d().sampler_receive_ring.bytes_per_sample = r.size;
        Receive(0, r.received);
        const std::string path = folder_.Path("drop" + std::to_string(n++) + ".lsd");
        Record_To(path);
        Write_Recording_Pass();
        RecorderRows[0].file->Close();
        const auto bytes = RecordedSamples(path, r.size == 9 ? kSampleFormat9 : kSampleFormat6);
        ASSERT_EQ(bytes.size(), r.written * r.size) << n;
        const auto first = Sample(static_cast<uint32_t>(r.first_written), r.size);
        EXPECT_TRUE(std::equal(first.begin(), first.end(), bytes.begin())) << n;
        EXPECT_EQ(d().sampler_receive_ring.total_sent, r.received - 1000u) << n;
    }
}

TEST_F(RecordingHalf, TheThreadWritesWhileRecordingAndStopWritesTheRest) {
    ManualTickSource ticks;
    Set_Tick_Source(&ticks);
    Receive(0, 5000);
    const std::string path = folder_.Path("thread.lsd");
    Record_To(path);
    SamplerState = Sampler_Recording;
    Start_Sample_Player_Thread();
    ASSERT_TRUE(emu::EmulatedLink::WaitFor([&] { return d().sampler_receive_ring.total_sent == 4000; }));
    Stop_Sample_Player_Thread();
    EXPECT_FALSE(Sample_Player_Thread_Running());
    RecorderRows[0].file->Close();
    EXPECT_EQ(RecordedSamples(path, kSampleFormat6), Samples(0, 5000));

    // Paused or waiting for the trigger: the thread sleeps and writes nothing, not even at stop.
    for (int state : {Sampler_Record_Paused, Sampler_Waiting_Trigger}) {
        SetUp();
        Receive(0, 5000);
        const std::string quiet = folder_.Path("quiet" + std::to_string(state) + ".lsd");
        Record_To(quiet);
        SamplerState = state;
        Start_Sample_Player_Thread();
        ASSERT_TRUE(emu::EmulatedLink::WaitFor([&] { return !ticks.Sleepers().empty(); }));
        Stop_Sample_Player_Thread();
        RecorderRows[0].file->Close();
        EXPECT_TRUE(RecordedSamples(quiet, kSampleFormat6).empty()) << state;
        EXPECT_EQ(d().sampler_receive_ring.total_sent, 0u);
    }
}

// ---- The playing half against an emulated interface ----

// The audio device as a list of the steps taken; its position is set by the test.
class RecordingAudio final : public ShowAudio {
public:
    std::vector<std::string> steps;
    int64_t position = 0;
    void Close() override { steps.push_back("close"); }
    bool Open(const std::string& path) override {
        steps.push_back("open " + path);
        return true;
    }
    void Set_Time_Format_Milliseconds() override { steps.push_back("time format ms"); }
    std::optional<int64_t> Status_Length() override { return 60000; }
    std::optional<int64_t> Status_Position() override { return position; }
    void Play() override { steps.push_back("play"); }
    void Pause() override { steps.push_back("pause"); }
    void Stop() override { steps.push_back("stop"); }
    void Seek_To_Start() override { steps.push_back("seek 0"); }
    void Seek_To(int64_t ms) override { steps.push_back("seek " + std::to_string(ms)); }
    void Set_Volume(int volume) override { steps.push_back("volume " + std::to_string(volume)); }
};

class PlayingHalf : public ::testing::Test {
protected:
    static constexpr int32_t kSlot = 0;
    void SetUp() override {
        Reset_Player();
        Set_Protocol_Constants(Default_Protocol_Constants());
        ASSERT_TRUE(link_.Start());
        ASSERT_EQ(link_.Run([] { return Start_Device_Link(kSlot, 0); }), 0);
        d().connection_mode = 1;
        HandleTable[kSlot] = kSlot + 1;
        Rebuild_Slot_Handles();
        ASSERT_TRUE(link_.Settle());
        Use_Tivra_Audio(&audio_);
    }
    void TearDown() override {
        Use_Tivra_Audio(nullptr);
        Reset_Player();
        HandleTable[kSlot] = kNoDevice;
        Rebuild_Slot_Handles();
        link_.Stop();
    }
    NetDevice& d() { return link_.record(); }
    // A show of one stream of `samples` samples on this interface, without audio.
    void Load_Stream(uint32_t samples) {
        SampleStream s;
        s.laser_file = folder_.WriteFile("stream.lsd", Recording(samples));
        ASSERT_EQ(Open_Stream_File(s), Stream_Open_Result::Opened);
        SampleStreams.push_back(s);
        OutputRowCount = 1;
        OutputRows[0].slot = kSlot;
        OutputRows[0].stream = 0;
        Use_Windows(SampleStreams[0].length_ms, 0, 0);
    }
    // Output 0 started and the show playing: the file thread's start steps and its first pass.
    void Start_Playing() {
        link_.Run([] {
            Start_Sample_Output(0);
            return 0;
        });
        SamplerState = Sampler_Playing;
        Sample_Player_Start_Steps();
        Sample_Player_Pass();
    }
    void Tick(int n) {
        for (int i = 0; i < n; ++i) ASSERT_TRUE(link_.Tick());
    }
    std::vector<uint8_t> Ring(uint32_t from_sample, uint32_t count) {
        const auto* p = d().sample_send_bytes.data() + from_sample * 6;
        return std::vector<uint8_t>(p, p + count * 6);
    }
    std::vector<ControlRecord> Records() { return link_.device().ControlRecords(); }

    emu::EmulatedLink link_{emu::EmulatorConfig{}, kSlot};
    RecordingAudio audio_;
    testing_support::TempFolder folder_{"zellforn-playing"};
};

TEST_F(PlayingHalf, AStartedOutputIsFilledToppedUpAndKeptInStepWithTheClock) {
    Load_Stream(300000); // 3 s
    const uint8_t mode_before = d().stream_mode;
    const size_t records_before = Records().size();
    link_.Run([] {
        Start_Sample_Output(0);
        return 0;
    });
    ASSERT_EQ(Records().size(), records_before + 1);
    ControlRecord start;
    start.set_values[0] = 0xFFFF;
    start.actions[1] = 2;
    start.actions[2] = 0x200D;
    start.actions[3] = start.actions[4] = start.actions[5] = 1;
    EXPECT_EQ(Records().back(), start);
    EXPECT_EQ(d().stream_mode, 2); // no positive offset: samples from the start

    SamplerState = Sampler_Playing;
    Sample_Player_Start_Steps();
    EXPECT_TRUE(audio_.steps.empty()); // no audio in this show
    // The first pass fills 36,000 samples from the stream's start and tops the queue up to 63,999.
    EXPECT_EQ(Sample_Player_Pass(), 10u);
    SampleRing& ring = d().sample_send_ring;
    EXPECT_EQ(ring.total_written, 63999u);
    EXPECT_EQ(ring.total_sent, 0u);
    EXPECT_EQ(ring.write_position, 63999u * 6);
    EXPECT_EQ(PlayerDevices[kSlot].file_position, 24u + 63999u * 6);
    EXPECT_EQ(Ring(0, 36000), Samples(0, 36000));
    EXPECT_EQ(Ring(36000, 27999), Samples(36000, 27999));

    // 100 ms of ticks: 50 packets of 200 samples, the stream's own samples in order.
    Tick(100);
    const auto packets = link_.device().SamplePackets();
    ASSERT_EQ(packets.size(), 50u);
    for (uint32_t k = 0; k < packets.size(); k += 7) EXPECT_EQ(packets[k].samples, Samples(k * 200, 200)) << k;
    EXPECT_EQ(ring.total_sent, 10000u);
    EXPECT_EQ(Sample_Player_Pass(), 10u); // in step: 100 ms sent at T = 100
    EXPECT_EQ(SamplePlayer.show_time, 100);
    EXPECT_EQ(SamplePlayer.dbg, 0);
    EXPECT_EQ(ring.total_written, 10000u + 63999u); // topped up below 54,000 queued

    // 60 ms behind: the interface is asked to catch up, and the thread paces at 1 ms.
    link_.ticks().Advance(60);
    EXPECT_EQ(Sample_Player_Pass(), 1u);
    EXPECT_EQ(SamplePlayer.dbg, -60);
    EXPECT_EQ(d().sample_catch_up, 1);
    EXPECT_EQ(SamplePlayer.seek_request, Seek_None);

    // 150 ms behind: the show is re-seeked to where the interface is.
    link_.ticks().Advance(90);
    EXPECT_EQ(Sample_Player_Pass(), 10u);
    EXPECT_EQ(SamplePlayer.seek_request, Seek_Resync);
    EXPECT_EQ(SamplePlayer.seek_target, 100);
    EXPECT_EQ(Sample_Player_Pass(), 10u);
    EXPECT_EQ(SamplePlayer.seek_request, Seek_None);
    EXPECT_EQ(SamplePlayer.show_time, 100);
    EXPECT_EQ(SamplePlayer.dbg, 0);
    // The ring starts over at the stream's 100 ms.
    EXPECT_EQ(ring.read_position, 0u);
    EXPECT_EQ(Ring(0, 100), Samples(10000, 100));
    EXPECT_EQ(ring.total_written - ring.total_sent, 63999u);

    // Stop: the two control records, and the stream mode it had.
    link_.Run([] {
        Stop_Sample_Output(0);
        return 0;
    });
    const auto records = Records();
    ASSERT_GE(records.size(), 2u);
    ControlRecord end;
    end.actions[1] = end.actions[3] = end.actions[4] = end.actions[5] = 1;
    ControlRecord back;
    back.flags = 1;
    back.actions[3] = back.actions[4] = back.actions[5] = 1;
    EXPECT_EQ(records[records.size() - 2], end);
    EXPECT_EQ(records.back(), back);
    EXPECT_EQ(d().stream_mode, mode_before);
    EXPECT_EQ(d().audio_pacing, 0);
}

TEST_F(PlayingHalf, PauseLoopsTheLastSamplesWithABlankedReturnAndResumeRestoresTheRing) {
    Load_Stream(300000);
    Start_Playing();
    Tick(80); // 40 packets: samples 0 .. 7999 sent
    Sample_Player_Pass();
    SampleRing& ring = d().sample_send_ring;
    const uint32_t start = ring.ring_start, end = ring.ring_end, step = ring.step;
    ASSERT_EQ(ring.read_position, 8000u * 6);

    SamplerState = Sampler_Play_Paused;
    EXPECT_EQ(Sample_Player_Pass(), 10u);
    // The loop: the 3000 samples that end at the read pointer, 5000 .. 7999.
    EXPECT_EQ(ring.ring_start, kSampleRingBytes);
    EXPECT_EQ(ring.ring_end, kSampleRingBytes + 3000 * 6);
    EXPECT_EQ(ring.step, 1416u / 6);
    const uint8_t* loop = d().sample_send_bytes.data() + kSampleRingBytes;
    auto x_of = [&](uint32_t v) { return loop[v * 6] + (loop[v * 6 + 2] & 15) * 256; };
    auto y_of = [&](uint32_t v) { return loop[v * 6 + 1] + (loop[v * 6 + 2] / 16) * 256; };
    auto lit = [&](uint32_t v) { return loop[v * 6 + 3] || loop[v * 6 + 4] || loop[v * 6 + 5]; };
    const int last_x = 7999 % 4096, last_y = 4095 - last_x, to_x = 5050 % 4096, to_y = 4095 - to_x;
    for (uint32_t v = 0; v < 50; ++v) {
        EXPECT_EQ(x_of(v), static_cast<int>(last_x + v * ((to_x - last_x) / 50.0))) << v;
        EXPECT_EQ(y_of(v), static_cast<int>(last_y + v * ((to_y - last_y) / 50.0))) << v;
    }
    for (uint32_t v = 0; v < 3000; ++v) {
        const bool blank = v < 100 || v >= 3000 - 49;
        EXPECT_EQ(lit(v), !blank) << v;
        if (v >= 50) {
            const auto want = Sample(5000 + v);
            EXPECT_EQ(x_of(v), want[0] + (want[2] & 15) * 256) << v;
        }
    }
    const std::vector<uint8_t> loop_bytes(loop, loop + 3000 * 6);

    // The interface gets the loop again and again.
    const size_t before = link_.device().SamplePackets().size();
    Tick(60);
    const auto packets = link_.device().SamplePackets();
    ASSERT_EQ(packets.size() - before, 30u);
    for (uint32_t k = 0; k < 30; ++k) {
        const uint32_t at = (k % 15) * 200 * 6;
        EXPECT_EQ(packets[before + k].samples, std::vector<uint8_t>(loop_bytes.begin() + at, loop_bytes.begin() + at + 1200)) << k;
    }
    EXPECT_EQ(Sample_Player_Pass(), 10u); // later paused passes change nothing
    EXPECT_EQ(ring.ring_start, kSampleRingBytes);

    // Resume: the ring is the ring again and the streams go on from where the pause began.
    const int64_t paused_at = SamplePlayer.show_time;
    SamplerState = Sampler_Playing;
    Sample_Player_Pass();
    EXPECT_EQ(ring.ring_start, start);
    EXPECT_EQ(ring.ring_end, end);
    EXPECT_EQ(ring.step, step);
    EXPECT_EQ(SamplePlayer.show_time, paused_at);
    EXPECT_EQ(SamplePlayer.seek_request, Seek_None);
    EXPECT_EQ(Ring(0, 100), Samples(static_cast<uint32_t>(paused_at) * 100, 100));
}

TEST_F(PlayingHalf, AnUnderrunRefillsTheRingFromItsStart) {
    Load_Stream(300000);
    Start_Playing();
    SampleRing& ring = d().sample_send_ring;
    // The interface has taken everything queued (and a little more).
    ring.total_sent = ring.total_written + 100;
    const uint64_t written = ring.total_written;
    const uint32_t write_position = ring.write_position;
    link_.ticks().Advance(640);
    Sample_Player_Pass();
    EXPECT_EQ(ring.total_written, written + 72000);
    EXPECT_EQ(ring.write_position, write_position);
    EXPECT_EQ(Ring(0, 63999), Samples(63999, 63999)); // the stream goes on where it was
    EXPECT_EQ(PlayerDevices[kSlot].file_position, 24u + 2 * 63999u * 6);
}

TEST_F(PlayingHalf, NineByteSamplesScaleTheFillsAndThePauseBufferToTheRing) {
    Load_Stream(300000);
    d().sample_send_ring.bytes_per_sample = 9; // the stream's bytes are read as 9-byte samples
    Start_Playing();
    SampleRing& ring = d().sample_send_ring;
    // 48,000 samples fit: the first fill is 24,000 and the top-up reaches 42,666.
    EXPECT_EQ(ring.total_written, 42666u);
    EXPECT_EQ(ring.write_position, 42666u * 9);
    EXPECT_EQ(PlayerDevices[kSlot].file_position, 24u + 42666u * 9);

    // 100 ms: the interface gets 50 packets of 200 nine-byte samples, the stream's bytes in order.
    Tick(100);
    const auto packets = link_.device().SamplePackets();
    ASSERT_EQ(packets.size(), 50u);
    const std::vector<uint8_t> stream = Samples(0, 50 * 200 * 9 / 6);
    for (size_t k = 0; k < packets.size(); k += 7) {
        EXPECT_EQ(packets[k].sample_bytes, 9) << k;
        EXPECT_EQ(packets[k].samples, std::vector<uint8_t>(stream.begin() + static_cast<std::ptrdiff_t>(k * 1800),
                                                           stream.begin() + static_cast<std::ptrdiff_t>((k + 1) * 1800)))
            << k;
    }

    // The longest pause, 30,000 samples of 9 bytes, fits its buffer; the loop's step keeps a
    // packet's 200 samples queued; a blanked sample has all six colour bytes at 0.
    SamplePlayer.pause_length = 30000;
    SamplerState = Sampler_Play_Paused;
    Sample_Player_Pass();
    EXPECT_EQ(ring.ring_end, kSampleRingBytes + 30000 * 9);
    EXPECT_LE(ring.ring_end, d().sample_send_bytes.size());
    EXPECT_EQ(ring.step, 200u);
    const uint8_t* loop = d().sample_send_bytes.data() + kSampleRingBytes;
    for (uint32_t v : {0u, 49u, 99u, 29999u})
        for (int c = 3; c < 9; ++c) EXPECT_EQ(loop[v * 9 + c], 0) << v << " " << c;
    EXPECT_NE(loop[100 * 9 + 3], 0);
}

// A pause while the show runs on past its streams' end (its audio is longer): the interface
// has played its stream out and gets nothing during the pause, not its last samples again.
TEST_F(PlayingHalf, APauseAfterTheStreamHasEndedSendsTheInterfaceNothing) {
    Load_Stream(50000); // 500 ms
    Start_Playing();
    Use_Windows(500, 2000, 0); // with 2 s of audio, playing
    SamplePlayer.audio_state = Audio_Playing;
    audio_.position = 800; // the audio is the clock: T = 800, past the stream
    Sample_Player_Pass();
    EXPECT_FALSE(PlayerDevices[kSlot].started);
    Tick(1000); // the interface takes what was queued
    SampleRing& ring = d().sample_send_ring;
    ASSERT_LT(ring.total_written - ring.total_sent, 200u);
    const size_t sent = link_.device().SamplePackets().size();

    SamplerState = Sampler_Play_Paused;
    Sample_Player_Pass();
    Tick(200);
    EXPECT_EQ(link_.device().SamplePackets().size(), sent);
    SamplerState = Sampler_Playing;
    Sample_Player_Pass();
    EXPECT_EQ(ring.ring_start, 0u) << "the ring is its own again";
}

TEST_F(PlayingHalf, TheAudioFollowsTheThreadsStartStepsAndSeeksInsideItsWindow) {
    // Audio of 60 s and no streams, the laser first by 2 s: audio window [2000, 62000).
    Use_Windows(0, 60000, -2000);
    SamplePlayer.volume_to_apply = 800;
    SamplerState = Sampler_Playing;
    link_.Run([] {
        Sample_Player_Start_Steps();
        return 0;
    });
    EXPECT_EQ(audio_.steps, (std::vector<std::string>{"time format ms", "volume 0", "seek 0", "play", "stop",
                                                      "volume 800"}));
    EXPECT_EQ(SamplePlayer.audio_state, Audio_Stopped);
    audio_.steps.clear();

    Sample_Player_Pass(); // T = 0: before the audio; the pending volume is applied
    EXPECT_EQ(audio_.steps, (std::vector<std::string>{"volume 800"}));
    audio_.steps.clear();

    // The position trackbar asks for T = 5000: inside the window, the audio goes to 3050.
    SamplePlayer.seek_target = 5000;
    SamplePlayer.seek_request = Seek_Position;
    Sample_Player_Pass();
    EXPECT_EQ(audio_.steps, (std::vector<std::string>{"seek 3050", "play"}));
    EXPECT_EQ(SamplePlayer.audio_state, Audio_Playing);
    EXPECT_EQ(SamplePlayer.show_time, 5000);
    EXPECT_EQ(SamplePlayer.audio_position, 3000);
    EXPECT_EQ(SamplePlayer.seek_request, Seek_None);
    audio_.steps.clear();

    // While it plays the audio is the clock.
    audio_.position = 3100;
    Sample_Player_Pass();
    EXPECT_EQ(SamplePlayer.show_time, 5100);
    EXPECT_EQ(SamplePlayer.laser_position, 5100);
    EXPECT_TRUE(audio_.steps.empty());

    // Pause and resume pause and play the audio.
    SamplerState = Sampler_Play_Paused;
    Sample_Player_Pass();
    SamplerState = Sampler_Playing;
    Sample_Player_Pass();
    EXPECT_EQ(audio_.steps, (std::vector<std::string>{"pause", "play", "seek 3150", "play"}));
    audio_.steps.clear();

    // Past the window's end the audio stops; the end of the thread stops it too.
    audio_.position = 60001;
    Sample_Player_Pass();
    EXPECT_EQ(audio_.steps, (std::vector<std::string>{"stop"}));
    EXPECT_EQ(SamplePlayer.audio_state, Audio_Stopped);
    Sample_Player_End_Steps();
    EXPECT_EQ(audio_.steps.back(), "stop");
}

} // namespace
