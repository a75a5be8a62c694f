// Wheel routing, the middle-button hook and the hand-over from a second start.
#include "editor/core/DebugLog.h"
#include "editor/core/Globals.h"
#include "editor/core/Modul_Global.h"
#include "editor/shell/MausRad_Modul.h"
#include "editor/shell/Startup.h"
#include "editor/shell/frmHaupt.h"
#include "platform/forms/App.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/EventLoop.h"
#include "platform/forms/Form.h"
#include "platform/forms/Input.h"
#include "platform/vb/FileSystem.h"
#include "platform/vb/Numbers.h"
#include "platform/vb/Paths.h"
#include "platform/win/SingleInstance.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include <sys/stat.h>

bool WindowProgAktiv = false;
int64_t HauptFensterHandle = 0;
int64_t MausHookHandle = 0;
int32_t MausRadStufen = 0;
int32_t MausRadTasten = 0;
int32_t MausRadX = 0;
int32_t MausRadY = 0;

namespace Modul_Global {
namespace {

// How long a second start waits for the running instance's answer.
constexpr double kAntwortFristMs = 5000;

// The handles of the subclassed windows.
std::vector<int64_t>& Unterklassiert() {
    static std::vector<int64_t> handles;
    return handles;
}

bool IstUnterklassiert(int64_t hWnd) {
    const auto& h = Unterklassiert();
    return std::find(h.begin(), h.end(), hWnd) != h.end();
}

void PlainLogLine(const std::string& text) {
    if (LogDateiNr != 0) WriteLogLine(text);
}

void MausRadWeiterleiten(const rt::WheelEvent& e) {
    if (auto msg = MausRadNachricht(e)) WindowProg(msg->hWnd, msg->uMsg, msg->wParam, msg->lParam);
}

// The listening side of the hand-over: the event loop sleeps on its sockets and polls it when
// one turns readable or a silent connection is due to be dropped.
class Empfang final : public rt::EventSource {
public:
    ~Empfang() override { Stop(); }
    bool Poll() override { return listener_ && listener_->Poll(); }
    bool Descriptors(std::vector<int>& fds) const override {
        if (listener_) listener_->Descriptors(fds);
        return true;
    }
    std::optional<std::int64_t> NextDueNs() override {
        return listener_ ? listener_->NextDeadlineNs() : std::nullopt;
    }
    bool Active() const { return listener_ != nullptr; }
    void Start(std::unique_ptr<win::InstanceListener> listener) {
        listener_ = std::move(listener);
        rt::AddEventSource(*this);
    }
    void Stop() {
        rt::RemoveEventSource(*this);
        listener_.reset();
    }

private:
    std::unique_ptr<win::InstanceListener> listener_;
};

Empfang& Uebergabe() {
    static Empfang empfang;
    return empfang;
}

// The name the running instance is found by (the window title on the original system).
std::string InstanzName() { return ProgrammName.empty() ? "KorvandaleV7" : ProgrammName; }

std::string Meldung(int nummer) { return MessageTable(Sprache, nummer); }

// A path relative to this start's folder means nothing to the running instance.
std::string AbsoluterPfad(const std::string& Pfad) {
    if (vb::NativePath(Pfad).front() == '/') return Pfad;
    std::string folder = vb::CurDir();
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder + Pfad;
}

} // namespace

// ---- subclassing and the wheel ------------------------------------------------------------

void Init_WindowProg(int64_t hWnd, const std::string& Name) {
    if (!IstUnterklassiert(hWnd)) Unterklassiert().push_back(hWnd);
    rt::SetWheelHandler(MausRadWeiterleiten);
    PlainLogLine("Init_WindowProg " + Name + std::to_string(hWnd));
}

void Terminate_WindowProg(int64_t hWnd, const std::string& Name) {
    auto& h = Unterklassiert();
    h.erase(std::remove(h.begin(), h.end(), hWnd), h.end());
    PlainLogLine("Terminate Sendmessage " + Name + std::to_string(hWnd));
}

std::optional<MausRad_Modul::Nachricht> MausRadNachricht(const rt::WheelEvent& e) {
    if (!e.form || !e.form->IsLoaded() || !IstUnterklassiert(e.form->hWnd())) return std::nullopt;
    int32_t tasten = 0;
    if (e.button & rt::vbLeftButton) tasten |= MK_LBUTTON;
    if (e.button & rt::vbRightButton) tasten |= MK_RBUTTON;
    if (e.button & rt::vbMiddleButton) tasten |= MK_MBUTTON;
    if (e.shift & rt::vbShiftMask) tasten |= MK_SHIFT;
    if (e.shift & rt::vbCtrlMask) tasten |= MK_CONTROL;
    const auto word = [](int v) { return static_cast<uint32_t>(static_cast<uint16_t>(std::clamp(v, -32768, 32767))); };
    MausRad_Modul::Nachricht msg;
    msg.hWnd = e.form->hWnd();
    msg.uMsg = WM_MOUSEWHEEL;
    msg.wParam = static_cast<int32_t>(word(e.delta) << 16 | static_cast<uint32_t>(tasten));
    msg.lParam = static_cast<int32_t>(word(e.screenY) << 16 | word(e.screenX));
    return msg;
}

int32_t WindowProg(int64_t hWnd, int32_t uMsg, int32_t wParam, int32_t lParam) {
    if (uMsg == WM_MOUSEWHEEL) {
        MausRadTasten = wParam & 0xFFFF;
        MausRadStufen = vb::CLng(static_cast<double>(wParam) / 65536 / 120);
        MausRadX = static_cast<int16_t>(static_cast<uint32_t>(lParam) & 0xFFFF);
        MausRadY = static_cast<int16_t>(static_cast<uint32_t>(lParam) >> 16);
        MausRad_Modul::Nachricht msg{hWnd, uMsg, wParam, lParam};
        MausRad_Modul::MausRadAuswerten(MausRadStufen, MausRadTasten, MausRadX, MausRadY, msg);
    }
    // No earlier window procedure exists here to pass the message on to.
    return 0;
}

// ---- the mouse hook ------------------------------------------------------------------------

int32_t MausHookProc(int32_t nCode, int32_t wParam, MausHookDaten& lParam) {
    // Negative codes belong to the next hook in the chain, and there is none here.
    if (nCode != 0) return 0;
    if (!frmHaupt.IsLoaded() || lParam.hWnd != frmHaupt.hWnd()) return 0;
    if (wParam == WM_MBUTTONDOWN) MausRad_Modul::MittelTasteGedrueckt(lParam.x, lParam.y);
    if (wParam == WM_MBUTTONUP) MausRad_Modul::MittelTasteLosgelassen(lParam.x, lParam.y);
    return 0;
}

void MausHookInstallieren() {
    rt::SetMouseButtonHook([](const rt::MouseButtonEvent& e) {
        int32_t msg = 0;
        if (e.button == rt::vbLeftButton) msg = e.down ? WM_LBUTTONDOWN : WM_LBUTTONUP;
        if (e.button == rt::vbRightButton) msg = e.down ? WM_RBUTTONDOWN : WM_RBUTTONUP;
        if (e.button == rt::vbMiddleButton) msg = e.down ? WM_MBUTTONDOWN : WM_MBUTTONUP;
        MausHookDaten daten{e.screenX, e.screenY, e.hWnd};
        MausHookProc(0, msg, daten);
    });
    MausHookHandle = 1;
}

void MausHookEntfernen() {
    rt::SetMouseButtonHook(nullptr);
    MausHookHandle = 0;
}

// ---- second instance -------------------------------------------------------------------------

bool EinzigeInstanzStarten() {
    if (Uebergabe().Active()) return true;
    auto result = win::InstanceListener::Listen(InstanzName(), [](uint32_t kind, const std::string& text) {
        return StartDateiEmpfangen(static_cast<int32_t>(kind), text);
    });
    rt::App.SetPrevInstance(result.otherInstance);
    if (!result.listener) return !result.otherInstance;
    Uebergabe().Start(std::move(result.listener));
    return true;
}

void EinzigeInstanzBeenden() { Uebergabe().Stop(); }

bool StartDateiEmpfangen(int32_t Art, const std::string& Pfad) {
    if (Art != 1 || Pfad.empty()) return false;
    // Only an existing file, named without regard to the sender's current folder.
    const std::string native = vb::NativePath(Pfad);
    struct stat st{};
    if (native.front() != '/' || ::stat(native.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    frmHaupt.StartDatei = Pfad;
    // While this instance is still starting (asking its language, say), its start-up opens the
    // file at its start-file step: nothing it needs exists before.
    if (StartDateiAbwarten) return true;
    frmHaupt.tmrStartDatei.SetInterval(1000);
    frmHaupt.tmrStartDatei.SetEnabled(true);
    return true;
}

bool AnLaufendeInstanzSenden(int32_t Art, const std::string& Text) {
    if (!win::InstanceRunning(InstanzName())) {
        rt::MsgBox(Meldung(1044) + "\r\n");
        return false;
    }
    if (Art != 1) return false;
    if (Text.empty()) return true; // nothing to open: the running instance goes on as it is
    const std::string pfad = AbsoluterPfad(Text);
    if (pfad.size() > win::kHandOverMaxBytes) {
        rt::MsgBox(Meldung(1950));
        return true;
    }
    switch (win::SendToRunningInstance(InstanzName(), 1, pfad, kAntwortFristMs, [] { rt::DoEvents(); })) {
    case win::HandOver::Accepted: return true;
    case win::HandOver::NoInstance: rt::MsgBox(Meldung(1044) + "\r\n"); return false;
    case win::HandOver::TooLong: rt::MsgBox(Meldung(1950)); return true;
    default: rt::MsgBox(Meldung(1951) + "\r\n" + pfad); return true;
    }
}

} // namespace Modul_Global

void ResetWindowServices() {
    WindowProgAktiv = false;
    HauptFensterHandle = 0;
    MausHookHandle = 0;
    MausRadStufen = MausRadTasten = MausRadX = MausRadY = 0;
    FortschrittFensterHandle = 0;
    FortschrittAbbruchMoeglich = false;
    FortschrittAbgebrochen = false;
    FigurenFensterHandle = 0;
    Modul_Global::Unterklassiert().clear();
    Modul_Global::EinzigeInstanzBeenden();
}
