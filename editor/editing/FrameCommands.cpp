// The frame panel: "Neuer Frame", "Frame einfügen", "Frame löschen" and the frame bar that
// each of them brings in line with the edited figure afterwards.
//
// The frame bar reaches frames 0 … 32767 only. A figure that already has 32768 frames or
// more takes no new or inserted frame: the user gets text 1172 and nothing changes.
#include "editor/canvas/PointSelection.h"
#include "editor/core/Globals.h"
#include "editor/core/ShowData.h"
#include "editor/editing/KnopfFreigabe.h"
#include "editor/library/frmIcons.h"
#include "editor/shell/frmHaupt.h"
#include "editor/shell/frmStartFenster.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/forms/EventLoop.h"
#include "platform/vb/VbError.h"

#include <utility>

namespace {

bool cmdFrameNeuBesetzt = false;
bool cmdInsertFrameBesetzt = false;
bool cmdLoescheFrameBesetzt = false;

constexpr long kLetzterBalkenFrame = 32767;
constexpr int kTextBalkenZuKurz = 1172;

Figure& BearbeiteteFigur() { return Figures(Tracks(EditorSpur).Figur); }

void Melden(int text) {
    frmStartFenster.HideForMessage();
    rt::MsgBox(MessageTable(Sprache, text), rt::vbOKOnly);
}

// True when the edited figure can take one more frame within the frame bar's reach;
// otherwise the user is told and nothing is changed.
bool PlatzFuerFrame() {
    if (BearbeiteteFigur().Frames.UBound() + 1 <= kLetzterBalkenFrame) return true;
    Melden(kTextBalkenZuKurz);
    return false;
}

// Sets EditierenAktiv for the time the frame arrays change, and clears it on every way out.
class Aenderung {
public:
    Aenderung() { EditierenAktiv = true; }
    ~Aenderung() { EditierenAktiv = false; }
    Aenderung(const Aenderung&) = delete;
    Aenderung& operator=(const Aenderung&) = delete;
};

rt::ErrorTrap KurzerTrap(const char* prozedur) {
    rt::ErrorTrap trap(prozedur, "frmHaupt");
    trap.Short().Before([] { frmStartFenster.HideForMessage(); });
    return trap;
}

// The frame "Neuer Frame" appended.
struct Angehaengt {
    int16_t figur = 0;
    long frame = -1;  // -1: nothing appended
};

// "Neuer Frame": appends an empty frame to the edited figure and makes it current.
Angehaengt FrameAnhaengen(FrmHaupt& h) {
    Angehaengt neu;
    if (cmdFrameNeuBesetzt) return neu;
    cmdFrameNeuBesetzt = true;
    KnopfFreigabe ende(h.cmdFrameNeu, cmdFrameNeuBesetzt);
    rt::ErrorTrap trap("cmdFrameNeu_Click", "frmHaupt");
    trap.QuietOn({vb::ErrFileNotFound})
        .OnAnswer([&h](int a) { h.Antwortdbl = a; })
        .Before([] { frmStartFenster.HideForMessage(); });
    trap.Run([&] {
        if (!PlatzFuerFrame()) return;
        h.WriteUndo();
        Aenderung aenderung;
        Figure& figur = BearbeiteteFigur();
        const long L = figur.Frames.UBound();
        figur.Frames.ReDimPreserve(figur.Frames.LBound(), L + 1);
        figur.Frames(L + 1).Punkte.ReDim(0, 0);
        neu = {Tracks(EditorSpur).Figur, L + 1};
        h.scrFrame.SetMax(static_cast<int>(L + 1));
        Tracks(EditorSpur).Frame = static_cast<int32_t>(L + 1);
        Modul_Global::MarkierungAufheben();
        h.FrameBalkenAktualisieren();
        // The focus is a convenience for the keys: a window that cannot take it is no error.
        rt::ResumeNext([&h] { h.picFigur.SetFocus(); });
    });
    return neu;
}

} // namespace

void FrmHaupt::cmdFrameNeu_Click() { FrameAnhaengen(*this); }

void FrmHaupt::cmdFrameNeu_MouseUp(int Button, int, float, float) {
    if (Button != rt::vbRightButton) return;
    EditierenAktiv = true;
    const Angehaengt neu = FrameAnhaengen(*this);
    rt::DoEvents();
    // The new frame becomes a copy of the frame that was last; only when one was appended,
    // and only in the figure it was appended to.
    rt::ErrorTrap trap("cmdFrameNeu_MouseUp", "frmHaupt");
    trap.QuietOn({vb::ErrFileNotFound}).Before([] { frmStartFenster.HideForMessage(); });
    if (neu.frame > 0) {
        trap.Run([&] {
            Aenderung aenderung;
            auto& frames = Figures(neu.figur).Frames;
            if (frames.UBound() == neu.frame) frames(neu.frame) = frames(neu.frame - 1);
        });
    }
    trap.Run([this] { BildMalen(EditorSpur, false); });
    EditierenAktiv = false;
}

bool FrmHaupt::InsertFrame() {
    auto trap = KurzerTrap("cmdInsertFrame_Click");
    bool eingefuegt = false;
    trap.Run([&] {
        if (!PlatzFuerFrame()) return;
        WriteUndo();
        Figure& figur = BearbeiteteFigur();
        const long L = figur.Frames.UBound();
        const long c = Tracks(EditorSpur).Frame;
        // The current frame must name a frame or the place after the last one.
        if (c < figur.Frames.LBound() || c > L + 1) vb::Raise(vb::ErrSubscriptOutOfRange);
        figur.Frames.ReDimPreserve(figur.Frames.LBound(), L + 1);
        for (long i = L; i >= c; --i) figur.Frames(i + 1) = std::move(figur.Frames(i));
        // The inserted frame has no points; its spare element 0 is the one of the frame that
        // was at its place.
        LaserPoint null0{};
        if (c + 1 <= L + 1) {
            const auto& alt = figur.Frames(c + 1).Punkte;
            if (alt.IsDimensioned() && alt.LBound() <= 0 && alt.UBound() >= 0) null0 = alt(0);
        }
        figur.Frames(c).Punkte.ReDim(0, 0);
        figur.Frames(c).Punkte(0) = null0;
        eingefuegt = true;
        FrameBalkenAktualisieren();
    });
    return eingefuegt;
}

void FrmHaupt::cmdInsertFrame_MouseUp(int Button, int Shift, float, float) {
    if (cmdInsertFrameBesetzt) return;
    cmdInsertFrameBesetzt = true;
    KnopfFreigabe ende(cmdInsertFrame, cmdInsertFrameBesetzt);
    // Every failing step is passed over.
    bool eingefuegt = false;
    rt::ResumeNext([&] { eingefuegt = InsertFrame(); });
    if (Button != rt::vbRightButton || !eingefuegt) return;
    rt::DoEvents();
    rt::ResumeNext([&] {
        Figure& figur = BearbeiteteFigur();
        const long c = Tracks(EditorSpur).Frame;
        const long L = figur.Frames.UBound();
        if (Shift != 0 && c < L)
            figur.Frames(c) = figur.Frames(c + 1);  // the frame that was current
        else if (Shift == 0 && c > 0)
            figur.Frames(c) = figur.Frames(c - 1);  // the frame before the insert position
    });
    rt::ResumeNext([this] { BildMalen(EditorSpur, false); });
}

// The box takes the click after the mouse-up that ran the command: untick it again, so that
// it looks like the push button it is.
void FrmHaupt::cmdInsertFrame_Click() {
    if (cmdInsertFrame.Value() != rt::vbUnchecked) cmdInsertFrame.SetValue(rt::vbUnchecked);
}

void FrmHaupt::cmdLoescheFrame_Click() {
    if (cmdLoescheFrameBesetzt) return;
    cmdLoescheFrameBesetzt = true;
    KnopfFreigabe ende(cmdLoescheFrame, cmdLoescheFrameBesetzt);
    auto trap = KurzerTrap("cmdLoescheFrame_Click");
    trap.Run([&] {
        // Also when nothing will be deleted.
        WriteUndo();
        Figure& figur = BearbeiteteFigur();
        const long L = figur.Frames.UBound();
        if (L < 1) return;  // the last frame stays
        Aenderung aenderung;
        const long c = Tracks(EditorSpur).Frame;
        if (c < figur.Frames.LBound() || c > L) vb::Raise(vb::ErrSubscriptOutOfRange);
        for (long i = c; i <= L - 1; ++i) figur.Frames(i) = std::move(figur.Frames(i + 1));
        figur.Frames.ReDimPreserve(figur.Frames.LBound(), L - 1);
        FrameBalkenAktualisieren();
    });
}

// The space bar on the focused button: every key-down, auto-repeat included, deletes one
// frame. The key is used up here, so the box does not click once more when it comes up.
void FrmHaupt::cmdLoescheFrame_KeyDown(int& KeyCode, int) {
    if (KeyCode != 32) return;
    cmdLoescheFrame_Click();
    KeyCode = 0;
}

void FrmHaupt::FrameBalkenAktualisieren() {
    auto trap = KurzerTrap("FrameBalkenAktualisieren");
    trap.Run([&] {
        // The icon window's menu commands select a figure on their own behalf meanwhile.
        if (IconMenueAktiv) return;
        const long L = BearbeiteteFigur().Frames.UBound();
        if (L > kLetzterBalkenFrame) {
            Melden(kTextBalkenZuKurz);
            scrFrame.SetMax(static_cast<int>(kLetzterBalkenFrame));
        } else {
            scrFrame.SetMax(static_cast<int>(L));
        }
        TrackState& spur = Tracks(EditorSpur);
        if (spur.Frame > scrFrame.Max()) {
            spur.Frame = scrFrame.Max();
            Modul_Global::MarkiertePunkteBereinigen();
        }
        // A changed value runs the bar's change handler (frame, selection, info, redraw).
        scrFrame.SetValue(static_cast<int>(spur.Frame));
        BildMalen(EditorSpur, false);
    });
}
