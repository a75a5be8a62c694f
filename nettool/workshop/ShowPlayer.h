#pragma once
// The show player: the show clock and transport that the window thread keeps, and one
// playback thread per projector that sends its interface, pass after pass, the frame of its
// frame store nearest to the show clock.
//
// The clock follows the audio's position while the audio lasts and the driver's millisecond
// clock after it (or throughout, without audio). State, position, last tick and base are
// written by the window thread and read by the threads under the player mutex; the other
// values change only while the player is stopped, when no thread reads them.
#include "nettool/workshop/FrameStore.h"

#include <cstdint>
#include <string>

namespace zellforn {

inline constexpr int kPlayerStopped = 0;
inline constexpr int kPlayerPlaying = 1;
inline constexpr int kPlayerPaused = 2;
// A pass waits this long for the interface to take its frame.
inline constexpr uint32_t kPlayerFrameWaitMs = 2000;
// A projector without frames looks again after this long.
inline constexpr uint32_t kPlayerIdleMs = 10;

struct ShowTransport {
    int state = kPlayerStopped;
    int position = 0;       // ms of the show
    uint32_t last_tick = 0; // driver ms when the position was last set
    uint32_t base = 0;      // driver ms minus the position, while the clock runs on the driver clock
    int show_length = 0;    // ms: the longest projector, at least the audio
    int largest_frame_count = 0;
    int audio_length = 0;   // ms; 0: no audio
    int projectors = 1;     // of the loaded show, 1..16
    std::string audio_file;    // absolute; empty: the show has none
    std::string audio_display; // as the show file wrote it
};
extern ShowTransport Show_Transport;

// Back to a stopped, empty transport (tests; the threads must be waiting).
void Reset_Show_Transport();

// Opens the show's audio on the shared device at `volume` and reads its length: false when a
// file is named and does not open (the length is then 0). Without a file nothing changes on
// the device and the length is 0.
bool Player_Open_Audio(int volume);

// Show length and largest frame count from the stores of the show's projectors and the audio.
void Player_Calc_Lengths();

// The Play button: from stopped or paused the audio plays and the clock runs on from the
// position (from stopped the projectors' threads are started too); from playing the audio
// pauses. Nothing without a show. Returns the new state.
int Player_Play_Or_Pause();

// The Stop button: every playing thread is told to stop and waited for, its interface gets a
// blank frame, the audio stops and goes back to its start, position 0. Nothing when stopped or
// without a show.
void Player_Stop();

// Moves the show to `ms` (the audio too, playing on when the show plays).
void Player_Seek(int ms);

// One step of the show clock (the player timer): returns the new position.
int Player_Clock_Step();

// The show has reached its end (only a show with more than one frame or with audio ends).
bool Player_At_End();

// Which frame a projector sends at show time `t` (ms, offset applied, not negative), and how
// long to sleep before: the frame at or after `t` when it is at least as near as the one
// before, else the one before at once. The store must hold frames.
struct FrameChoice {
    uint32_t frame = 0;
    uint32_t sleep_ms = 0;
};
FrameChoice Choose_Frame(const FrameStore& store, int64_t t);

// The show time a playback thread sees now: the position plus the time since the last tick
// while playing, the position otherwise.
int64_t Player_Thread_Time();

// The slot whose interface projector `projector` plays through, -1 when it has no thread.
int Show_Player_Slot(int projector);

// Ends every playback thread and waits for it (tests, a new start-up, the program's end).
void End_Show_Player_Threads();

} // namespace zellforn
