/*
 * Carries out the transport calls of the show and runs the threads that turn its clock into
 * frames. Show_Player_Thread prepares a waiting thread for a device; Play sets the start events,
 * and a started thread then loops through Play_Pass, which reads Player_Thread_Time, lets
 * Choose_Frame pick, decodes and sends. Stop sets the stop events and waits for each done before
 * it blanks that interface. Player_Open_Audio has to come before Player_Calc_Lengths, since the
 * audio's length enters the show length, and at length 0 Play does nothing.
 */
#include "nettool/workshop/ShowPlayer.h"

#include "nettool/driver/FrameOperations.h"
#include "nettool/driver/NetDevice.h"
#include "nettool/driver/TickSource.h"
#include "nettool/workshop/ShowAudio.h"
#include "nettool/workshop/WorkerThreads.h"
#include "platform/vb/Paths.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <climits>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace zellforn {

ShowTransport Show_Transport;

namespace {

// The player mutex (made by the start-up; a test without it runs unlocked on one thread).
std::unique_lock<std::timed_mutex> Lock_Player() {
    std::timed_mutex* m = Show_Player_Mutex();
    return m ? std::unique_lock<std::timed_mutex>(*m) : std::unique_lock<std::timed_mutex>();
}

int Clamp_Int(int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, INT_MIN, INT_MAX)); }

struct PlayerThread {
    std::thread thread;
    std::atomic<bool> quit{false};
    ShowPlayerEvents* events = nullptr;
    int slot = -1;
};

// The threads by device list position, which is also their projector. Made on first use, so
// at the program's end they are ended before the events and the mutex they wait on go.
struct PlayerThreads {
    // The frame stores the threads read must outlive them: made first, they end last.
    PlayerThreads() { (void)Frame_Store(0); }
    std::array<std::unique_ptr<PlayerThread>, kProjectors> threads;
    // Projectors whose thread Play started and Stop has not yet waited for.
    std::array<bool, kProjectors> started{};
    ~PlayerThreads() { End(); }
    // A thread may be waiting for start or be in the middle of its passes, so both events are set,
    // and quit goes first so that whoever wakes finds it true. All threads are told before the
    // first join, so their last passes run out side by side instead of one after another.
    void End() {
        for (auto& t : threads) {
            if (!t) continue;
            t->quit = true;
            t->events->start.Set();
            t->events->stop.Set();
        }
        Current_Tick_Source().Wake_Sleepers();
        for (auto& t : threads) {
            if (t && t->thread.joinable()) t->thread.join();
            // Frees the position, so that Show_Player_Thread can make a new thread there.
            t.reset();
        }
        started.fill(false);
    }
};
PlayerThreads& Threads() {
    static PlayerThreads threads;
    return threads;
}

// One pass of projector `projector`: the frame for now goes to the interface, which then has
// up to two seconds to take it.
void Play_Pass(int projector, int32_t handle, std::vector<NetPoint>& points, const std::atomic<bool>& quit) {
    // Sleeps watch quit alone; a stop event is looked at between passes.
    const auto cancelled = [&quit] { return quit.load(); };
    const FrameStore& store = Frame_Store(projector);
    if (store.frame_count == 0) {
        Driver_Sleep_Ms(kPlayerIdleMs, Sleep_Kind::Pause, cancelled);
        return;
    }
    // A negative offset holds the projector at time 0 until the show has caught up: position 200
    // with offset -500 gives 0, not -300.
    const int64_t t = std::max<int64_t>(Player_Thread_Time() + store.offset_ms, 0);
    const FrameChoice choice = Choose_Frame(store, t);
    if (choice.sleep_ms > 0) Driver_Sleep_Ms(choice.sleep_ms, Sleep_Kind::Pause, cancelled);
    uint32_t count = 0, rate = 0;
    if (Decode_Frame_Record(projector, choice.frame, points.data(), kPlaybackPoints, count, rate) != 0 || count == 0) {
        // Nothing to send: the interface would not make the next pass wait.
        Driver_Sleep_Ms(kPlayerIdleMs, Sleep_Kind::Pause, cancelled);
        return;
    }
    ZF_Send_Frame(handle, points.data(), count, rate ? rate : kDefaultScanRate, 0);
    // This wait paces the loop. Its result is not needed: the next pass reads the clock afresh, so
    // a slow interface skips frames rather than falling behind.
    ZF_Get_Buffer_Status(handle, kPlayerFrameWaitMs, nullptr, nullptr);
}

void Play_Projector(int projector, int32_t handle, ShowPlayerEvents* events, const std::atomic<bool>* quit) {
    std::vector<NetPoint> points(kPlaybackPoints);
    for (;;) {
        events->start.Wait();
        if (*quit) return;
        do {
            Play_Pass(projector, handle, points, *quit);
        } while (!events->stop.TryTake() && !*quit);
        // Set after the last pass, so Player_Stop can blank the interface without a late frame
        // following; on quit too, so that nobody is left waiting for it.
        events->done.Set();
        if (*quit) return;
    }
}

// Marks what it starts, because Player_Stop waits for done on the marked projectors and an
// unstarted thread would not set it.
void Set_Start_Events() {
    PlayerThreads& all = Threads();
    for (int q = 0; q < Show_Transport.projectors && q < kProjectors; ++q) {
        const auto& t = all.threads[static_cast<size_t>(q)];
        if (!t) continue;
        t->events->start.Set();
        all.started[static_cast<size_t>(q)] = true;
    }
}

} // namespace

void Show_Player_Thread(int position) {
    if (position < 0 || position >= kProjectors) return;
    const int32_t handle = Get_Device_Handle(position);
    const int32_t slot = Get_Device_Index(handle);
    if (slot == kNoDevice) return;
    ShowPlayerEvents* events = Show_Player_Events(slot);
    if (!events) return;
    auto& entry = Threads().threads[static_cast<size_t>(position)];
    if (entry) return; // one thread per position for the program's life
    entry = std::make_unique<PlayerThread>();
    entry->events = events;
    entry->slot = slot;
    // The thread keeps a pointer to quit; the entry lives on the heap and is joined before it is
    // freed, so the pointer stays valid.
    entry->thread = std::thread(Play_Projector, position, handle, events, &entry->quit);
}

int Show_Player_Slot(int projector) {
    if (projector < 0 || projector >= kProjectors) return -1;
    const auto& t = Threads().threads[static_cast<size_t>(projector)];
    return t ? t->slot : -1;
}

void End_Show_Player_Threads() { Threads().End(); }

void Reset_Show_Transport() { Show_Transport = ShowTransport{}; }

bool Player_Open_Audio(int volume) {
    ShowTransport& p = Show_Transport;
    p.audio_length = 0;
    if (p.audio_file.empty()) return true;
    ShowAudio& audio = Tivra_Audio();
    audio.Close();
    if (!audio.Open(vb::NativePath(p.audio_file))) return false;
    // Must precede the length query, whose answer is taken as milliseconds.
    audio.Set_Time_Format_Milliseconds();
    const std::optional<int64_t> length = audio.Status_Length();
    audio.Set_Volume(volume);
    p.audio_length = length ? Clamp_Int(std::max<int64_t>(*length, 0)) : 0;
    return true;
}

void Player_Calc_Lengths() {
    ShowTransport& p = Show_Transport;
    p.largest_frame_count = 0;
    p.show_length = 0;
    for (int q = 0; q < p.projectors && q < kProjectors; ++q) {
        FrameStore& s = Frame_Store(q);
        p.largest_frame_count = std::max(p.largest_frame_count, Clamp_Int(s.frame_count));
        // A lone still has length 0, which Play would take for no show; 1 ms makes it playable.
        if (s.frame_count > 0 && s.total_length == 0) s.total_length = 1;
        p.show_length = std::max(p.show_length, Clamp_Int(s.total_length));
    }
    p.show_length = std::max(p.show_length, p.audio_length);
    // Player_At_End needs a count above 1, so audio over a single still, or over no frames, would
    // otherwise not end.
    if (p.audio_length != 0 && p.largest_frame_count < 2) p.largest_frame_count = 2;
}

int Player_Play_Or_Pause() {
    ShowTransport& p = Show_Transport;
    if (p.show_length == 0) return p.state;
    const bool audio = p.audio_length != 0;
    if (p.state == kPlayerPlaying) {
        if (audio) Tivra_Audio().Pause();
        auto lock = Lock_Player();
        p.state = kPlayerPaused;
        return p.state;
    }
    const bool from_stop = p.state == kPlayerStopped;
    if (audio) Tivra_Audio().Play();
    {
        auto lock = Lock_Player();
        const uint32_t now = Driver_Now_Ms();
        // Renewed here so that the time spent paused is not added to the position by
        // Player_Thread_Time.
        p.last_tick = now;
        // With the clock at 10000 and position 4000 the base is 6000, so at 10500 the position
        // reads 4500. Unsigned arithmetic keeps this right when the millisecond counter wraps.
        p.base = now - static_cast<uint32_t>(p.position);
        p.state = kPlayerPlaying;
    }
    // Comes after the state change, so the first pass already sees a running clock. A resume needs
    // no start: paused threads go on sending the frame at the held position.
    if (from_stop) Set_Start_Events();
    return p.state;
}

void Player_Stop() {
    ShowTransport& p = Show_Transport;
    if (p.state == kPlayerStopped || p.show_length == 0) return;
    PlayerThreads& all = Threads();
    for (int q = 0; q < kProjectors; ++q)
        if (all.started[static_cast<size_t>(q)]) all.threads[static_cast<size_t>(q)]->events->stop.Set();
    for (int q = 0; q < kProjectors; ++q) {
        if (!all.started[static_cast<size_t>(q)]) continue;
        const PlayerThread& t = *all.threads[static_cast<size_t>(q)];
        // The player mutex must not be held here: the thread takes it in Player_Thread_Time and
        // could not finish its pass.
        t.events->done.Wait();
        all.started[static_cast<size_t>(q)] = false;
        ZF_Stop_Frame(Get_Slot_Handle(t.slot));
    }
    if (p.audio_length != 0) {
        Tivra_Audio().Stop();
        Tivra_Audio().Seek_To_Start();
    }
    auto lock = Lock_Player();
    p.position = 0;
    p.state = kPlayerStopped;
}

void Player_Seek(int ms) {
    ShowTransport& p = Show_Transport;
    if (p.audio_length != 0) {
        Tivra_Audio().Seek_To(ms);
        if (p.state == kPlayerPlaying) Tivra_Audio().Play();
    }
    auto lock = Lock_Player();
    p.base = Driver_Now_Ms() - static_cast<uint32_t>(ms);
    p.position = ms;
}

int Player_Clock_Step() {
    ShowTransport& p = Show_Transport;
    const bool audio = p.audio_length != 0;
    std::optional<int64_t> reply;
    if (audio) reply = Tivra_Audio().Status_Position();
    auto lock = Lock_Player();
    const uint32_t now = Driver_Now_Ms();
    p.last_tick = now;
    // The audio gives the time until its end; from there the driver clock goes on from where
    // the audio stopped (at its end the audio's position stays at its length).
    if (audio && p.position < p.audio_length) {
        // Without a reply the old position stands. The base is renewed either way, which makes the
        // handover seamless: audio ending at 60000 with the clock at 100000 leaves base 40000, and
        // at 100050 the position is 60050.
        if (reply) p.position = Clamp_Int(*reply);
        p.base = now - static_cast<uint32_t>(p.position);
    } else {
        // Moving the base along with the clock keeps a paused position still.
        if (p.state == kPlayerPaused) p.base = now - static_cast<uint32_t>(p.position);
        p.position = static_cast<int32_t>(now - p.base);
    }
    return p.position;
}

bool Player_At_End() {
    const ShowTransport& p = Show_Transport;
    return p.position >= p.show_length && p.largest_frame_count > 1;
}

int64_t Player_Thread_Time() {
    const ShowTransport& p = Show_Transport;
    auto lock = Lock_Player();
    if (p.state != kPlayerPlaying) return p.position;
    // Adds the time since the last clock step, so threads see finer time than the timer gives. The
    // 32-bit difference survives a wrap: from 0xFFFFFFF0 to 0x10 is 32 ms.
    return int64_t{p.position} + static_cast<uint32_t>(Driver_Now_Ms() - p.last_tick);
}

// Frames at 0, 40 and 80: for t = 50 the walk stops at 80, which is 30 away against 10, so the
// frame at 40 goes at once; for t = 65 it is 15 against 25, so the frame at 80 goes after 15 ms.
// Past the end the last frame stays.
FrameChoice Choose_Frame(const FrameStore& s, int64_t t) {
    const uint32_t n = s.frame_count;
    if (n == 0 || s.times.size() < n) return {};
    const auto time = [&s](uint32_t j) { return int64_t{s.times[j] & kTimeMask}; };
    // The index has one entry per 100 ms, giving the frame where the walk starts. The walk goes
    // forward only, so an entry must not lie beyond the frame wanted.
    const uint64_t entry = std::min<uint64_t>(static_cast<uint64_t>(std::max<int64_t>(t, 0)) / 100, s.last_index);
    uint32_t i = entry < s.index.size() ? std::min(s.index[entry], n - 1) : 0;
    while (i + 1 < n && time(i) < t) ++i;
    const int64_t tn = time(i);
    // At the first frame both neighbours are the same one, so a show time before it sends it
    // without sleeping.
    const uint32_t before = i > 0 ? i - 1 : i;
    const int64_t tp = time(before);
    if (tn - t > t - tp) return {before, 0};
    return {i, tn > t ? static_cast<uint32_t>(std::min<int64_t>(tn - t, UINT32_MAX)) : 0u};
}

} // namespace zellforn
