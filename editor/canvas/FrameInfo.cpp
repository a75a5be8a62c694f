// The frame information below the canvas; and the colour tools' entry points, built with them.
#include "editor/canvas/PointSelection.h"
#include "editor/core/Globals.h"
#include "editor/core/ShowData.h"
#include "editor/shell/frmHaupt.h"
#include "platform/diag/Pending.h"
#include "platform/forms/EventLoop.h"
#include "platform/vb/Numbers.h"

#include <string>

namespace Modul_Global {

// No trap of its own: a failure (a track without a figure) goes to the caller's trap.
void FigurInfoAnzeigen(int16_t& FigurNr, int32_t& FrameNr) {
    const int16_t n = frmHaupt.Funktion_Punktzahl(FigurNr, FrameNr);
    long sichtbar = 0, dunkel = 0;
    if (n > 0) {
        const auto& punkte = Figures(FigurNr).Frames(FrameNr).Punkte;
        // Colour 0 is a blanked point, and so is -1: the colour an indexed ILDA frame's
        // blanked records come in with.
        for (long i = 1; i <= n; ++i) {
            const int32_t farbe = punkte(i).Farbe;
            (farbe == 0 || farbe == -1 ? dunkel : sichtbar) += 1;
        }
    }
    const long frames = Figures(FigurNr).Frames.UBound() + 1;
    // The frame rate is that of the edited track's figure, whichever figure is described.
    const double p400 = Figures(Tracks(EditorSpur).Figur).Params(400);
    const std::string rate = p400 > 0 ? vb::CStr(50000.0 / p400) : "0";
    auto M = [](long k) { return MessageTable(Sprache, k); };

    const std::string text = "  " + M(802) + ": " + vb::CStr(int64_t{FigurNr}) + "\n" +
                             "   Framecount:" + vb::CStr(int64_t{frames}) + "\n" +
                             "   Framerate:" + rate + "\n" +
                             "   " + M(803) + ": " + vb::CStr(int64_t{FrameNr}) + "\n" +
                             "   " + M(864) + " :" + vb::CStr(int64_t{n}) + "\n" +
                             "   Visible Points: " + vb::CStr(int64_t{sichtbar}) + "\n" +
                             "   Blanked Points: " + vb::CStr(int64_t{dunkel});
    frmHaupt.frmHauptInfo.SetCaption(text);
}

} // namespace Modul_Global

// The brightest marked point's colour (largest R + G + B in the table; the first on ties).
void FrmHaupt::FarbPipettenfunktion() {
    if (MarkiertePunkte.UBound() < 0 || MarkiertePunkte(0) == 0) return;
    const auto& punkte = Figures(Tracks(EditorSpur).Figur).Frames(Tracks(EditorSpur).Frame).Punkte;
    double best = 0, top = 0;
    const long anzahl = MarkiertePunkte(0);
    for (long i = 1; i <= anzahl; ++i) {
        const double c = punkte(MarkiertePunkte(i)).Farbe;
        const long nr = vb::CLng(c);
        const double summe = Farbtabelle(nr, 0) + Farbtabelle(nr, 1) + Farbtabelle(nr, 2);
        if (top < summe) {
            top = summe;
            best = c;
        }
    }
    FarbeSelektieren(vb::CLng(best));
    rt::DoEvents();
}
