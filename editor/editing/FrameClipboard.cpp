// The frame clipboard: a run of whole frames taken out of the edited figure, put back into
// the same or another figure as new frames or merged point by point into existing ones.
// It lives in memory for the whole run and is never saved; no command here writes a snapshot.
//
// The edited figure keeps at least one frame and at most 32768 (the frame bar's reach), and a
// frame at most 32767 points: a request past these limits fails through the trap before
// anything of that step changes.
#include "editor/core/Globals.h"
#include "editor/core/ProgressWindow.h"
#include "editor/core/ShowData.h"
#include "editor/shell/frmHaupt.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/vb/VbError.h"

#include <string>
#include <utility>

namespace {

constexpr long kLetzterFrameIndex = 32767;
constexpr long kLetzterPunktIndex = 32767;

Figure& ZwischenablageFigur() { return Figures(Tracks(EditorSpur).Figur); }

// The clipboard procedures' trap: OK alone, then the procedure goes on with its next step.
class SchlichterTrap {
public:
    explicit SchlichterTrap(const char* prozedur)
        : trap_(prozedur, "frmHaupt") {
        trap_.Middle(std::string(" wurde ausgeloest in Sub frmhaupt sub ") + prozedur + " von ");
    }
    template <class F>
    void Schritt(F&& schritt) {
        auto fehler = rt::Guard(std::forward<F>(schritt));
        if (!fehler) return;
        rt::Err().Set(*fehler);
        rt::MsgBox(trap_.Message(*fehler), rt::vbOKOnly);
    }

private:
    rt::ErrorTrap trap_;
};

// A and B name frames of the edited figure, A <= B.
void BereichPruefen(const Figure& f) {
    if (FrameBereichA < 0 || FrameBereichA > FrameBereichB || FrameBereichB > f.Frames.UBound() ||
        FrameBereichB > kLetzterFrameIndex)
        vb::Raise(vb::ErrSubscriptOutOfRange);
}

// The current frame of the edited track, checked against 0 … `obergrenze`.
long AktuellerFrame(long obergrenze) {
    const long c = Tracks(EditorSpur).Frame;
    if (c < 0 || c > obergrenze) vb::Raise(vb::ErrSubscriptOutOfRange);
    return c;
}

long LetzterPunkt(const FigureFrame& f) { return f.Punkte.IsDimensioned() ? f.Punkte.UBound() : 0; }

} // namespace

bool FrmHaupt::ZwischenablageBelegt() {
    if (!FrameZwischenablage.IsDimensioned()) return false;
    return FrameZwischenablage.UBound() > 0 || LetzterPunkt(FrameZwischenablage(FrameZwischenablage.LBound())) > 0;
}

void FrmHaupt::EinfuegenFreigeben() {
    const bool belegt = ZwischenablageBelegt();
    if (cmdDo.Exists(0)) cmdDo(0).SetEnabled(belegt);
    mnuFramesEinfuegen.SetEnabled(belegt);
    mnuFramesDazuAddieren.SetEnabled(belegt);
}

void FrmHaupt::FramesKopieren() {
    SchlichterTrap trap("FramesKopieren");
    trap.Schritt([] {
        const Figure& f = ZwischenablageFigur();
        BereichPruefen(f);
        const long A = FrameBereichA, B = FrameBereichB;
        // Built aside, so a failing copy leaves the clipboard as it was.
        vb::VBArray<FigureFrame> neu(0, B - A);
        for (long k = A; k <= B; ++k) neu(k - A) = f.Frames(k);
        FrameZwischenablage = std::move(neu);
    });
}

void FrmHaupt::FramesLoeschen() {
    SchlichterTrap trap("FramesLoeschen");
    trap.Schritt([] {
        Figure& f = ZwischenablageFigur();
        BereichPruefen(f);
        const long A = FrameBereichA, B = FrameBereichB, L = f.Frames.UBound();
        const long d = B - A + 1;
        if (d > L) {
            // A cut over every frame leaves one empty frame (the frames are in the clipboard):
            // the rest of the editor relies on a figure having a frame.
            f.Frames.ReDim(0, 0);
            f.Frames(0).Punkte.ReDim(0, 0);
            return;
        }
        for (long k = B + 1; k <= L; ++k) f.Frames(k - d) = std::move(f.Frames(k));
        f.Frames.ReDimPreserve(f.Frames.LBound(), L - d);
    });
}

void FrmHaupt::Frames_Einfuegen() {
    SchlichterTrap trap("Frames_Einfuegen");
    trap.Schritt([] {
        Figure& f = ZwischenablageFigur();
        const long L = f.Frames.UBound();
        const long n = FrameZwischenablage.UBound();
        const long c = AktuellerFrame(L + 1);
        if (L + n + 1 > kLetzterFrameIndex) vb::Raise(vb::ErrOverflow);
        f.Frames.ReDimPreserve(f.Frames.LBound(), L + n + 1);
        for (long k = L; k >= c; --k) f.Frames(k + n + 1) = std::move(f.Frames(k));
        for (long k = 0; k <= n; ++k) f.Frames(c + k) = FrameZwischenablage(k);
    });
}

void FrmHaupt::FramesDazuAddieren() {
    SchlichterTrap trap("FramesDazuAddieren");
    long n = -1, c = 0;
    trap.Schritt([&] {
        Figure& f = ZwischenablageFigur();
        const long L = f.Frames.UBound();
        const long letzter = FrameZwischenablage.UBound();
        const long anfang = AktuellerFrame(kLetzterFrameIndex);
        if (anfang + letzter > kLetzterFrameIndex) vb::Raise(vb::ErrOverflow);
        if (L < anfang + letzter) {
            f.Frames.ReDimPreserve(f.Frames.LBound(), anfang + letzter);
            for (long t = L + 1; t <= anfang + letzter; ++t) f.Frames(t).Punkte.ReDim(0, 0);
        }
        n = letzter;
        c = anfang;
    });
    for (long k = 0; k <= n; ++k) {
        trap.Schritt([&] {
            auto& ziel = ZwischenablageFigur().Frames(c + k).Punkte;
            const auto& quelle = FrameZwischenablage(k).Punkte;
            const long b = ziel.IsDimensioned() ? ziel.UBound() : 0;
            const long m = LetzterPunkt(FrameZwischenablage(k));
            if (b + m > kLetzterPunktIndex) vb::Raise(vb::ErrOverflow);
            if (!ziel.IsDimensioned()) ziel.ReDim(0, 0);
            ziel.ReDimPreserve(0, b + m);
            for (long a = 1; a <= m; ++a) ziel(b + a) = quelle(a);
        });
        trap.Schritt([&] { Modul_Global::FortschrittAnzeigen(static_cast<double>(k), static_cast<double>(n), ""); });
    }
    trap.Schritt([] { Modul_Global::FortschrittAnzeigen(1, 1, ""); });
}
