/*
 * Plays one media file at a time by passing transport, position, sound and picture calls on to a
 * media::Player backend. DS_OpenFile closes what was open, creates the backend if there is none
 * and sets the marks that the other methods test before they touch it. Callers deal in seconds and
 * volume steps, which are converted here to nanoseconds and attenuation. DS_Remove closes the file
 * but keeps the backend, so the next open reuses it.
 */
#include "editor/media/clsDShowControl.h"

#include <memory>
#include <vector>

#include "editor/core/Globals.h"
#include "editor/core/Modul_Global.h"
#include "editor/shell/frmStartFenster.h"
#include "platform/diag/DebugLog.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/EventLoop.h"
#include "platform/vb/Cp1252Literal.h"
#include "platform/vb/Numbers.h"
#include "platform/vb/Paths.h"
#include "platform/vb/VbError.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

using namespace vb::literals;

// Starts without a backend; Erstellen, BackendSetzen or the first DS_OpenFile supplies one.
clsDShowControl ShowMedienPlayer;

namespace {

constexpr double kSekunde = static_cast<double>(media::kNsPerSecond);

// Rounds to the nearest nanosecond instead of cutting, so a product that lands just below a whole
// number does not lose one.
std::int64_t Nanosekunden(double Sekunden) { return static_cast<std::int64_t>(std::llround(Sekunden * kSekunde)); }

// Whole numbers, halves to even (the platform's rounding).
double Gerundet(double Wert) { return vb::Round(Wert); }

} // namespace

clsDShowControl::clsDShowControl() = default;
// The one player lives until the program ends, and there is no teardown: at the program's
// end the window runtime it is registered with may be gone already, so it is left as it is,
// kept reachable so that a leak checker at the end does not count it.
clsDShowControl::~clsDShowControl() {
    if (!player_) return;
    static auto* const amEnde = new std::vector<std::unique_ptr<media::Player>>;
    amEnde->push_back(std::move(player_));
}

// Reads the backend's reason at the moment of the call, so it must come straight after the failing
// call, before another one can replace that reason.
void clsDShowControl::Fehler(const char* Aufruf) {
    vb::Raise(kMedienFehler, "clsDShowControl", std::string(Aufruf) + ": " + (player_ ? player_->LastError() : ""));
}

// A backend that is already there stays, so one put in by BackendSetzen survives the call that
// DS_OpenFile makes here.
void clsDShowControl::Erstellen() {
    if (!player_) player_ = media::CreatePlayer();
}

// The marks must go with the player: if they stayed, a player created afterwards would pass for
// one with an open file.
void clsDShowControl::Zuruecksetzen() {
    player_.reset();
    steuerung_ = position_ = audio_ = video_ = ereignis_ = false;
    MediaFile.clear();
    IsAudioOnly = false;
    DS_Playing = false;
    orgmheight = orgmwidth = 0;
}

// The old backend is closed while player_ still points to it. The end mark is cleared separately
// because DS_Remove leaves it alone.
void clsDShowControl::BackendSetzen(std::unique_ptr<media::Player> backend) {
    DS_Remove();
    ereignis_ = false;
    player_ = std::move(backend);
}

// A second call finds the marks cleared and leaves the backend alone. MediaFile, DS_Playing, the
// picture size and ereignis_ keep their values.
void clsDShowControl::DS_Remove() {
    if (!player_) return;
    // The picture leaves the caller's window before the graph goes.
    if (video_) player_->SetVideoOwner(0);
    if (steuerung_) player_->Close();
    steuerung_ = position_ = audio_ = video_ = false;
}

void clsDShowControl::DS_OpenFile(const std::string& File, int16_t rectTop, int16_t rectLeft, int16_t rectWidth,
                                  int16_t rectHeight, int64_t hWndTarget) {
    DS_Remove();
    Erstellen();
    ereignis_ = false;
    MediaFile = File;
    // The player takes the file system's name: a show folder may be written with backslashes
    // (stored paths, a drive's folder joined with them) and names are Windows-1252.
    if (!player_->Open(vb::NativePath(File))) {
        // A file that does not play is no error here: no graph, sound only, no size.
        diag::Log("DS_OpenFile: " + File + " does not open: " + player_->LastError());
        orgmwidth = 0;
        orgmheight = 0;
        IsAudioOnly = true;
        return;
    }
    steuerung_ = true;
    audio_ = true;
    // Attenuation 0 is full volume: DS_GetVolume then gives (0 + 10000) / 100 = 100.
    player_->SetAttenuation(0);
    player_->SetBalance(0);
    // Set for sound-only files too, because the owner window is handed over in either case and
    // DS_Remove has to take it back.
    video_ = true;
    orgmwidth = player_->VideoWidth();
    orgmheight = player_->VideoHeight();
    // Half a size counts as none: 640 × 0 becomes 0 × 0, so testing the height alone is enough for
    // IsAudioOnly.
    if (orgmwidth <= 0 || orgmheight <= 0) orgmwidth = orgmheight = 0;
    IsAudioOnly = orgmheight == 0;
    player_->SetVideoOwner(hWndTarget);
    if (!IsAudioOnly) {
        // The rectangle is built left before top, while the parameters come top before left.
        player_->SetVideoRect({rectLeft, rectTop, rectWidth, rectHeight});
        player_->SetFullScreen(false);
    }
    ereignis_ = true;
    position_ = true;
    player_->SetRate(1.0);
}

void clsDShowControl::DS_Play() {
    if (Position()) {
        // At the end (both rounded to whole seconds): from the start again.
        const double Dauer = DS_GetDuration();
        const double Pos = DS_GetPosition();
        // With a length of 180.4 s, a position of 179.6 s restarts (both round to 180), while
        // 179.4 s plays on.
        if (Gerundet(Dauer) == Gerundet(Pos)) {
            // DS_SetPosition writes the clamped value back through its reference, so it needs a
            // variable and not a literal.
            double Null = 0;
            DS_SetPosition(Null);
        }
    }
    if (Steuerung() && !player_->Play()) Fehler("DS_Play");
    DS_Playing = true;
}

void clsDShowControl::DS_Pause() {
    // A failing call raises before the next line, so DS_Playing keeps its value.
    if (Steuerung() && !player_->Pause()) Fehler("DS_Pause");
    DS_Playing = false;
}

void clsDShowControl::DS_Stop() {
    if (Steuerung() && Position()) {
        // (The backend's stop goes back to the start.)
        if (!player_->Stop()) {
            diag::Log("DS_Stop: " + player_->LastError());
            frmStartFenster.HideForMessage();
            rt::MsgBox(std::string("Fehler # ") +
                       "Fehler im modul DS_Stop, klasse DSHowControl. dieser fehler könnte von einem fehlerhafen oder fehlenden mediaplayer file kommen"_cp);
            return;
        }
    }
    DS_Playing = false;
}

void clsDShowControl::DS_Seek(double& Amount) {
    if (!Position()) return;
    const double p = DS_GetPosition();
    const double Dauer = DS_GetDuration();
    // At 10 s an Amount of -15 goes to 0; at 195 s of 200 an Amount of 10 goes to 200. Amount
    // itself is not changed.
    double Ziel = p + Amount;
    if (Ziel < 0)
        Ziel = 0;
    else if (Ziel > Dauer)
        Ziel = Dauer;
    if (!player_->SeekNs(Nanosekunden(Ziel))) Fehler("DS_Seek");
}

bool clsDShowControl::DS_StillPlaying(int32_t& msTimeout) {
    if (!ereignis_ || !player_) return false;
    // A negative timeout counts as 0.
    return !player_->WaitForEnd(std::max<int32_t>(msTimeout, 0));
}

double clsDShowControl::DS_GetRate() {
    if (!Position()) return 0;
    return player_->Rate();
}

void clsDShowControl::DS_SetRate(double newRate) {
    // Written as a negated comparison so that NaN, like 0 and negative rates, becomes 0.1.
    if (!(newRate > 0)) newRate = 0.1;
    if (Position() && !player_->SetRate(newRate)) Fehler("DS_SetRate");
}

double clsDShowControl::DS_GetDuration() {
    if (!Position()) return 0;
    std::int64_t ns = player_->DurationNs();
    // A negative length means the backend has none to give; it gets one more try after a pause in
    // which pending events run.
    if (ns < 0) {
        frmStartFenster.HideForMessage();
        Modul_Global::Warte(200);
        rt::DoEvents();
        // The events just handled may have closed the file or replaced the player, so the mark is
        // tested again before player_ is used.
        if (!Position()) return 0;
        ns = player_->DurationNs();
    }
    if (ns < 0) {
        diag::Log("DS_GetDuration: " + player_->LastError());
        frmStartFenster.HideForMessage();
        rt::MsgBox("Fehler # " + MessageTable(Sprache, 1279));
        return 0;
    }
    return static_cast<double>(ns) / kSekunde;
}

double clsDShowControl::DS_GetPosition() {
    if (!Position()) return 0;
    const std::int64_t ns = player_->PositionNs();
    if (ns < 0) Fehler("DS_GetPosition");
    return static_cast<double>(ns) / kSekunde;
}

void clsDShowControl::DS_SetPosition(double& newPosition) {
    if (!Position()) return;
    const double Dauer = DS_GetDuration();
    // The negated comparison also turns NaN into 0.
    if (!(newPosition >= 0))
        newPosition = 0;
    else if (newPosition > Dauer)
        newPosition = Dauer;
    if (!player_->SeekNs(Nanosekunden(newPosition))) Fehler("DS_SetPosition");
}

int32_t clsDShowControl::DS_GetVolume() {
    if (!audio_ || !player_) return 0;
    // Inverse of DS_SetVolume: -3500 gives 65, and -3456 gives 65.44, rounded to 65.
    return static_cast<int32_t>(Gerundet((player_->Attenuation() + 10000) / 100.0));
}

void clsDShowControl::DS_SetVolume(int32_t& newVolume) {
    // Clamped before the mark is tested, so the caller gets the corrected value back even with no
    // file open. 65 becomes an attenuation of -3500.
    newVolume = std::clamp<int32_t>(newVolume, 0, 100);
    if (audio_ && player_) player_->SetAttenuation(newVolume * 100 - 10000);
}

int32_t clsDShowControl::DS_GetBalance() {
    if (!audio_ || !player_) return 0;
    return player_->Balance();
}

void clsDShowControl::DS_SetBalance(int32_t& newBalance) {
    newBalance = std::clamp<int32_t>(newBalance, -media::kBalanceLimit, media::kBalanceLimit);
    if (audio_ && player_) player_->SetBalance(newBalance);
}

void clsDShowControl::DS_CorrectAspect(int16_t& TargetWidth, int16_t& TargetHeight) {
    if (!video_ || !player_ || orgmwidth <= 0 || orgmheight <= 0) return;
    // Tries the full target height first and falls back to the full width if that is too wide. A
    // 1920 × 1080 picture in 800 × 600 would need a width of 1067, so it becomes 800 × 450, placed
    // at left 0, top 75.
    double w = Gerundet(static_cast<double>(TargetHeight) * orgmwidth / orgmheight);
    double h = TargetHeight;
    if (TargetWidth < w) {
        h = Gerundet(static_cast<double>(TargetWidth) * orgmheight / orgmwidth);
        w = TargetWidth;
    }
    const double links = Gerundet((TargetWidth - w) / 2);
    const double oben = Gerundet((TargetHeight - h) / 2);
    player_->SetVideoRect({static_cast<int>(links), static_cast<int>(oben), static_cast<int>(w), static_cast<int>(h)});
}

void clsDShowControl::DS_StretchMovie(int16_t& TargetWidth, int16_t& TargetHeight) {
    if (video_ && player_) player_->SetVideoRect({0, 0, TargetWidth, TargetHeight});
}

void clsDShowControl::DS_FullScreenMovie() {
    if (video_ && player_ && !player_->FullScreen()) player_->SetFullScreen(true);
}

void clsDShowControl::DS_UpdateMovie() {}

std::string clsDShowControl::SecToTime(double& NewSec) {
    // Cut, not rounded: 3725.9 becomes 3725 and gives 01:02:05. Negative values end as 00:00:00
    // below.
    NewSec = vb::Fix(NewSec);
    if (NewSec < 1) return "00:00:00";
    const auto ganz = static_cast<long long>(NewSec);
    const long long h = ganz / 3600;
    const long long m = (ganz % 3600) / 60;
    const long long s = ganz % 60;
    // A time of day has no hour 24: from 24 hours on the longest time.
    if (h >= 24) return "24:59:59";
    char text[64];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", h, m, s);
    return text;
}
