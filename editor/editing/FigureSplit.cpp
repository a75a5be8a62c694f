// Splitting the edited figure at the current frame c: frames 0 … c stay in it, copies of
// frames c … L go into the working figure, and the user may save each part as a file.
//
// Splitting the working figure itself takes its frames before New empties it; its first
// part then lives only aside, to be saved when the user asks for it (the command's snapshot
// still holds the whole figure).
#include "editor/core/Globals.h"
#include "editor/core/ProgressWindow.h"
#include "editor/core/ShowData.h"
#include "editor/editing/FigureReplacement.h"
#include "editor/library/frmIcons.h"
#include "editor/shell/frmHaupt.h"
#include "editor/shell/frmStartFenster.h"

#include "platform/forms/Dialogs.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

constexpr int kTextEinFrame = 816;
constexpr int kTextZweitenTeilSpeichern = 780;
constexpr int kTextErstenTeilSpeichern = 781;

bool Fragen(int text) {
    frmStartFenster.HideForMessage();
    return rt::MsgBox(MessageTable(Sprache, text), rt::vbYesNo) == rt::vbYes;
}

// The edited track's figure through the save dialog, as one step of a batch (no rebuild).
void TeilSpeichern(FrmHaupt& h, int16_t figur) {
    Modul_Global::DissableForms();
    h.Optimierung = true;
    Tracks(EditorSpur).Figur = figur;
    int16_t bekannt = 0;
    h.FigurSpeichern(bekannt, "");
    Modul_Global::EnableForms();
}

} // namespace

void FrmHaupt::cmdSplit_Click() {
    auto letzterFrame = [](int16_t figur) -> long {
        if (figur < Figures.LBound() || figur > Figures.UBound()) return -1;
        return Figures(figur).Frames.IsDimensioned() ? Figures(figur).Frames.UBound() : 0;
    };
    if (letzterFrame(Tracks(EditorSpur).Figur) < 0) return;
    if (letzterFrame(Tracks(EditorSpur).Figur) == 0) {
        frmStartFenster.HideForMessage();
        rt::MsgBox(MessageTable(Sprache, kTextEinFrame), rt::vbOKOnly);
        return;
    }
    // The second part takes the working figure's place: one Undo brings it back (or, where no
    // undo step can be kept, its unsaved changes are asked about first). A save there may have
    // read the library anew: the figure split is the entry the track shows after it.
    FigurErsetzen ersetzen(0, FigurErsetzen::Art::Bearbeiten);
    if (!ersetzen.Weiter()) return;
    const int16_t s = Tracks(EditorSpur).Figur;
    long c = Tracks(EditorSpur).Frame;
    const long L = letzterFrame(s);
    if (L <= 0) return;
    // A frame number past the last frame counts as the last one.
    c = std::clamp(c, 0L, L);
    // The parts, taken before New can touch the figure (it empties the working figure).
    std::vector<FigureFrame> zweiterTeil, ersterTeil;
    for (long i = c; i <= L; ++i) zweiterTeil.push_back(Figures(s).Frames(i));
    if (s == 0)
        for (long i = 0; i <= c; ++i) ersterTeil.push_back(Figures(s).Frames(i));

    cmdNeu_Click();

    Figure& w = Figures(0);
    long n = -1;
    for (long i = c; i <= L; ++i) {
        ++n;
        w.Frames.ReDimPreserve(0, n);
        w.Frames(n) = std::move(zweiterTeil[static_cast<std::size_t>(i - c)]);
        Modul_Global::FortschrittAnzeigen(static_cast<double>(i), static_cast<double>(L), "");
    }
    scrFrame.SetMax(static_cast<int>(n));
    frmIcons.Refresch_Icon(0, 0);
    if (s != 0 && s <= Figures.UBound()) Figures(s).Frames.ReDimPreserve(0, c);

    bool gespeichert = false;
    if (Fragen(kTextZweitenTeilSpeichern)) {
        TeilSpeichern(*this, 0);
        gespeichert = true;
    }
    if (Fragen(kTextErstenTeilSpeichern)) {
        if (s == 0) {
            // The first part into the working figure for its save, then the second back.
            vb::VBArray<FigureFrame> erster(0, static_cast<long>(ersterTeil.size()) - 1);
            for (std::size_t i = 0; i < ersterTeil.size(); ++i) erster(static_cast<long>(i)) = std::move(ersterTeil[i]);
            std::swap(Figures(0).Frames, erster);
            TeilSpeichern(*this, 0);
            std::swap(Figures(0).Frames, erster);
        } else {
            TeilSpeichern(*this, s);
        }
        gespeichert = true;
    }
    if (gespeichert) cmdReload_Click();
}
