/*
 * Plays media that exist only as table entries, with time taken from the program's clock. While
 * playing and following that clock, the position is brought up to date only when a call needs it:
 * Settle adds the time since since_ and detects the end. Whatever changes the position, rate or
 * mode must therefore leave since_ at the present moment. Most commands are logged before they are
 * checked, so refused calls show in the log too.
 */
#include "platform/media/ScriptedPlayer.h"

#include "platform/win/Clock.h"

#include <algorithm>

namespace media {

// Uses up one scripted failure per call: a count of 2 fails twice, then the third call goes
// through. Callers test open_ first, so a closed player does not spend any.
bool ScriptedPlayer::Failing(Call call, const char* what) {
    auto it = failures_.find(call);
    if (it == failures_.end() || it->second <= 0) return false;
    --it->second;
    error_ = std::string("scripted failure: ") + what;
    return true;
}

void ScriptedPlayer::Settle() {
    if (!open_ || !playing_ || !follow_) return;
    const std::int64_t now = win::CurrentClock().NowNs();
    // One second of clock time at rate 2.0 moves the position by two seconds.
    position_ += static_cast<std::int64_t>(static_cast<double>(now - since_) * rate_);
    since_ = now;
    // The position stops exactly at the duration, and playing ends there without a call to Pause.
    if (position_ >= duration_) {
        position_ = duration_;
        playing_ = false;
        at_end_ = true;
    }
}

void ScriptedPlayer::SetPositionNs(std::int64_t ns) {
    position_ = ns;
    // Time before the jump must not be added to the new position.
    since_ = win::CurrentClock().NowNs();
}

void ScriptedPlayer::FollowClock(bool on) {
    // Time up to now is counted under the old mode; while not following, the position stands still
    // even when playing.
    Settle();
    follow_ = on;
    since_ = win::CurrentClock().NowNs();
}

void ScriptedPlayer::ReachEnd() {
    position_ = duration_;
    playing_ = false;
    at_end_ = true;
}

bool ScriptedPlayer::Open(const std::string& path) {
    log_.push_back("Open " + path);
    // Closed before anything can fail, so a failed Open leaves no earlier medium open.
    Close();
    error_.clear();
    if (Failing(Call::Open, "open")) return false;
    auto it = media_.find(path);
    if (it == media_.end()) {
        error_ = "scripted: no media " + path;
        return false;
    }
    current_ = it->second;
    open_ = true;
    duration_ = current_.durationNs;
    position_ = 0;
    rate_ = 1.0;
    attenuation_ = 0;
    balance_ = 0;
    return true;
}

// The owner, rectangle, rate and levels are kept; Open resets the rate and levels.
void ScriptedPlayer::Close() {
    open_ = playing_ = at_end_ = full_screen_ = false;
    duration_ = position_ = 0;
}

std::int64_t ScriptedPlayer::DurationNs() {
    if (!open_ || Failing(Call::Duration, "duration")) return -1;
    return duration_;
}

std::int64_t ScriptedPlayer::PositionNs() {
    if (!open_ || Failing(Call::Position, "position")) return -1;
    Settle();
    return position_;
}

bool ScriptedPlayer::SeekNs(std::int64_t ns) {
    log_.push_back("Seek " + std::to_string(ns));
    if (!open_ || Failing(Call::Seek, "seek")) return false;
    // May find that the end has already passed. Playing is then off, and the seek clears the end
    // but does not resume.
    Settle();
    SetPositionNs(std::clamp<std::int64_t>(ns, 0, duration_));
    at_end_ = false;
    return true;
}

bool ScriptedPlayer::Play() {
    log_.push_back("Play");
    if (!open_ || Failing(Call::Play, "play")) return false;
    // Play after the end starts over from 0, after a Pause it goes on from where it stood.
    if (at_end_) SetPositionNs(0);
    at_end_ = false;
    playing_ = true;
    since_ = win::CurrentClock().NowNs();
    return true;
}

bool ScriptedPlayer::Pause() {
    log_.push_back("Pause");
    if (!open_ || Failing(Call::Pause, "pause")) return false;
    // Has to come before playing_ is cleared, as Settle does nothing for a paused player.
    Settle();
    playing_ = false;
    return true;
}

bool ScriptedPlayer::Stop() {
    log_.push_back("Stop");
    if (!open_ || Failing(Call::Stop, "stop")) return false;
    playing_ = false;
    at_end_ = false;
    SetPositionNs(0);
    return true;
}

bool ScriptedPlayer::SetRate(double rate) {
    log_.push_back("Rate " + std::to_string(rate));
    // Written as a negation so that NaN is refused along with zero and negative rates.
    if (!open_ || !(rate > 0) || Failing(Call::Rate, "rate")) return false;
    // Time already played counts at the old rate, only later time at the new one.
    Settle();
    rate_ = rate;
    return true;
}

bool ScriptedPlayer::SetAttenuation(std::int32_t hundredthsDb) {
    if (!open_ || Failing(Call::Attenuation, "volume")) return false;
    attenuation_ = std::clamp(hundredthsDb, kSilentAttenuation, 0);
    return true;
}

bool ScriptedPlayer::SetBalance(std::int32_t balance) {
    if (!open_ || Failing(Call::Balance, "balance")) return false;
    balance_ = std::clamp(balance, -kBalanceLimit, kBalanceLimit);
    return true;
}

// Works on a closed player as well, and the owner outlives Open and Close.
bool ScriptedPlayer::SetVideoOwner(std::int64_t runtimeHandle) {
    owner_ = runtimeHandle;
    return true;
}

bool ScriptedPlayer::SetVideoRect(const VideoRect& rect) {
    log_.push_back("VideoRect " + std::to_string(rect.left) + " " + std::to_string(rect.top) + " " +
                   std::to_string(rect.width) + " " + std::to_string(rect.height));
    // A medium of height 0 has no picture and is refused without spending a scripted failure.
    if (!open_ || current_.height == 0 || Failing(Call::Video, "video")) return false;
    rect_ = rect;
    return true;
}

bool ScriptedPlayer::SetFullScreen(bool on) {
    log_.push_back(on ? "FullScreen on" : "FullScreen off");
    if (!open_ || current_.height == 0 || Failing(Call::Video, "video")) return false;
    full_screen_ = on;
    return true;
}

bool ScriptedPlayer::AtEnd() {
    Settle();
    return at_end_;
}

bool ScriptedPlayer::WaitForEnd(double ms) {
    win::Clock& clock = win::CurrentClock();
    const std::int64_t until = clock.NowNs() + win::Clock::MsToNs(ms);
    for (;;) {
        if (AtEnd()) return true;
        const std::int64_t now = clock.NowNs();
        if (now >= until) return false;
        // Short steps let the end be noticed soon after it comes: 12 ms is waited as 5, 5 and 2
        // when each wait ends on time.
        clock.WaitNs(std::min<std::int64_t>(until - now, 5 * kNsPerMs));
    }
}

} // namespace media
