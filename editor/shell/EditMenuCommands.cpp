// The Edit menu's rule-based marking and mirroring, and the Frames menu's clipboard commands.
//
// The marking commands append to MarkiertePunkte without clearing it and without dropping
// duplicates (a point listed twice is moved, coloured or mirrored twice, as with the mouse).
// An answer beyond the integer a prompt fills ends the command like an empty answer; a
// marked index beyond the edited frame is passed over. Without an edited frame (a show part
// on the track, a frame number that names none) every command does nothing.
#include "editor/canvas/EditedFrame.h"
#include "editor/canvas/PointSelection.h"
#include "editor/core/Globals.h"
#include "editor/core/ShowData.h"
#include "editor/shell/frmHaupt.h"
#include "platform/forms/Dialogs.h"
#include "platform/vb/Numbers.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

using namespace vb::literals;

namespace {

// The highest point index of the edited frame (the count function may correct the track's
// frame number in place). Only for a frame BearbeiteterFrameOderNull found.
long MenuLastPoint() {
    TrackState& spur = Tracks(EditorSpur);
    return frmHaupt.Funktion_Punktzahl(spur.Figur, spur.Frame);
}

// A numeric answer as a whole number within [lo, hi]; nothing for an empty answer, text that
// is no number, or a value beyond the range.
std::optional<long> MenuWholeAnswer(const std::string& text, double lo, double hi) {
    if (text.empty() || !vb::IsNumeric(text)) return std::nullopt;
    double v = 0;
    try {
        v = vb::CDbl(text);
    } catch (...) {
        return std::nullopt;  // beyond every number type
    }
    if (!std::isfinite(v) || v < lo - 0.5 || v >= hi + 0.5) return std::nullopt;
    const double r = vb::Round(v);
    if (r < lo || r > hi) return std::nullopt;
    return static_cast<long>(r);
}

// Appends one index to the marking; false when the 16-bit count is full.
bool MarkierungAnhaengen(long i) {
    const long c = MarkiertePunkte(0);
    if (c >= INT16_MAX) return false;
    MarkiertePunkte(0) = static_cast<int16_t>(c + 1);
    frmHaupt.optHand.SetBackColor(kMarkiertFarbe);
    MarkiertePunkte.ReDimPreserve(0, c + 1);
    MarkiertePunkte(c + 1) = static_cast<int16_t>(i);
    return true;
}

void MarkierungAbschliessen() {
    frmHaupt.MarkierFigurNr = Tracks(EditorSpur).Figur;
    frmHaupt.MarkierFrameNr = Tracks(EditorSpur).Frame;
    frmHaupt.BildMalen(EditorSpur, false);
    if (MarkiertePunkte(0) > 0) frmHaupt.optHand.SetBackColor(kMarkiertFarbe);
}

template <class Regel>
void MarkierenNachFarbe(Regel&& regel) {
    const auto* frame = BearbeiteterFrameOderNull();
    if (!frame) return;
    const long n = MenuLastPoint();
    const auto& punkte = *frame;
    for (long i = 1; i <= n; ++i)
        if (regel(punkte(i).Farbe) && !MarkierungAnhaengen(i)) break;
    MarkierungAbschliessen();
}

void MarkierteSpiegeln(bool xAchse) {
    if (MarkiertePunkte(0) < 1) {
        rt::MsgBox("Please select points to use this function");
        return;
    }
    // Checked before the snapshot: a command that cannot run leaves no undo step behind.
    auto* frame = BearbeiteterFrameOderNull();
    if (!frame) return;
    frmHaupt.WriteUndo();
    auto& punkte = *frame;
    auto spiegeln = [](int16_t v) { return v == INT16_MIN ? v : static_cast<int16_t>(-v); };
    for (long k = 1; k <= MarkiertePunkte(0); ++k) {
        const long i = MarkiertePunkte(k);
        if (i < punkte.LBound() || i > punkte.UBound()) continue;
        LaserPoint& p = punkte(i);
        if (xAchse) p.Y = spiegeln(p.Y);
        else p.X = spiegeln(p.X);
    }
    frmHaupt.BildMalen(EditorSpur, false);
}

// The paste controls off while a copy or cut asks.
void EinfuegenSperren() {
    if (frmHaupt.cmdDo.Exists(0)) frmHaupt.cmdDo(0).SetEnabled(false);
    frmHaupt.mnuFramesEinfuegen.SetEnabled(false);
    frmHaupt.mnuFramesDazuAddieren.SetEnabled(false);
}

} // namespace

void FrmHaupt::mnuUnsichtbarePunkteMarkieren_Click() {
    MarkierenNachFarbe([](auto f) { return f == 0; });
}

void FrmHaupt::mnuSichtbarePunkteMarkieren_Click() {
    MarkierenNachFarbe([](auto f) { return f > 0; });
}

void FrmHaupt::mnuPunkteMitFarbeMarkieren_Click() {
    const double farbe = Farbe;
    MarkierenNachFarbe([farbe](auto f) { return static_cast<double>(f) == farbe; });
}

void FrmHaupt::mnu_m_n_PunkteSichtbarmarkieren_Click() {
    if (!BearbeiteterFrameOderNull()) return;
    const auto s = MenuWholeAnswer(rt::InputBox("Zahl der übersprungenen Punkte"_cp, "", "1"), INT16_MIN, INT16_MAX);
    if (!s) return;
    const auto m = MenuWholeAnswer(rt::InputBox("Zahl der markierten Punkte", "", "1"), INT16_MIN, INT16_MAX);
    if (!m) return;
    const auto* frame = BearbeiteterFrameOderNull();
    if (!frame) return;
    const long n = MenuLastPoint();
    const auto& punkte = *frame;
    long j = 0, k = 0;
    for (long i = 1; i <= n; ++i) {
        if (punkte(i).Farbe == 0) continue;
        if (j < *s) {
            ++j;
            continue;
        }
        if (!MarkierungAnhaengen(i)) break;
        if (++k >= *m) j = k = 0;
    }
    MarkierungAbschliessen();
}

void FrmHaupt::mnuPunkte_n_bis_m_Markieren_Click() {
    if (!BearbeiteterFrameOderNull()) return;
    const auto a = MenuWholeAnswer(rt::InputBox("Punktnummer des ersten Punktes der Markiert werden soll", "", "1"),
                                   INT32_MIN, INT32_MAX);
    if (!a) {
        rt::MsgBox(MessageTable(Sprache, 1282));
        return;
    }
    const auto b = MenuWholeAnswer(rt::InputBox("Punktnummer des letzten Punktes der Markiert werden soll", "", "1"),
                                   INT32_MIN, INT32_MAX);
    if (!b) {
        rt::MsgBox(MessageTable(Sprache, 1282));
        return;
    }
    const long n = MenuLastPoint();
    const long von = std::clamp(*a, 0L, std::max(n, 0L)), bis = std::clamp(*b, 0L, std::max(n, 0L));
    for (long i = std::min(von, bis); i <= std::max(von, bis); ++i)
        if (!MarkierungAnhaengen(i)) break;
    MarkierungAbschliessen();
}

void FrmHaupt::mnuLinienzugMarkieren_Click() {
    const auto* frame = BearbeiteterFrameOderNull();
    if (!frame) return;
    if (MarkiertePunkte(0) != 1) {
        rt::MsgBox(MessageTable(Sprache, 1268));
        return;
    }
    const long p = MarkiertePunkte(1);
    const long n = MenuLastPoint();
    if (p >= 0 && p <= n) {
        const auto& punkte = *frame;
        for (long i = p + 1; i <= n; ++i)
            if (!MarkierungAnhaengen(i) || punkte(i).Farbe == 0) break;
        for (long i = p - 1; i >= 1; --i)
            if (!MarkierungAnhaengen(i) || punkte(i).Farbe == 0) break;
    }
    MarkierungAbschliessen();
}

void FrmHaupt::mnuSpiegeln_X_Achse_Click() { MarkierteSpiegeln(true); }
void FrmHaupt::mnuSpiegeln_Y_Achse_Click() { MarkierteSpiegeln(false); }

void FrmHaupt::FramesBereichFragen(bool ausschneiden) {
    if (!BearbeiteterFrameOderNull()) {
        Optimierung = false;
        return;
    }
    EinfuegenSperren();
    const int text = ausschneiden ? 382 : 380;
    // Copy keeps A and B as 16-bit numbers, cut as single-precision ones: the same whole
    // frames either way once rounded.
    const double lo = ausschneiden ? -3.4e38 : INT16_MIN, hi = ausschneiden ? 3.4e38 : INT16_MAX;
    const auto a = MenuWholeAnswer(rt::InputBox(MessageTable(Sprache, text)), lo, hi);
    if (!a) {
        Optimierung = false;
        return;
    }
    const auto b = MenuWholeAnswer(rt::InputBox(MessageTable(Sprache, 381)), lo, hi);
    if (!b) {
        Optimierung = false;
        return;
    }
    long A = *a, B = *b;
    if (A > B) std::swap(A, B);
    const Figure* figur = BearbeiteteFigurOderNull();
    if (!figur) return;
    const long letzter = figur->Frames.UBound();
    if (A < 0 || A > letzter || B < 0 || B > letzter) return;
    FrameBereichA = A;
    FrameBereichB = B;
    FramesKopieren();
    if (ausschneiden) FramesLoeschen();
    EinfuegenFreigeben();
    FrameBalkenAktualisieren();
}

void FrmHaupt::mnuFrameReihenfolgeUmdrehen_Click() {
    if (!FrameZwischenablage.IsDimensioned()) return;
    const long lo = FrameZwischenablage.LBound(), U = FrameZwischenablage.UBound();
    if (U <= 0) return;
    for (long i = lo, j = U; i < j; ++i, --j) std::swap(FrameZwischenablage(i), FrameZwischenablage(j));
}

void FrmHaupt::mnuFramesEinfuegen_Click() {
    if (!BearbeiteterFrameOderNull()) return;
    Frames_Einfuegen();
    FrameBalkenAktualisieren();
}

void FrmHaupt::mnuFramesDazuAddieren_Click() {
    if (!BearbeiteterFrameOderNull()) return;
    FramesDazuAddieren();
    FrameBalkenAktualisieren();
}
