// The path-end check: a path that ends on a visible point would leave the beam standing
// there while it moves to the next frame's start, so the user is offered a dark copy of the
// last point.
#include "editor/canvas/PointSelection.h"
#include "editor/core/Globals.h"
#include "editor/core/ShowData.h"
#include "editor/options/formOptionen.h"
#include "editor/shell/Startup.h"
#include "editor/shell/frmHaupt.h"

#include "platform/forms/Dialogs.h"

bool FrmHaupt::PolyLineEndpunktcheck() {
    EndpunktcheckFaellig = false;
    // With the check switched off the tools go on as ever.
    if (formOptionen.checkPruefeFigurenPfadEnde.Value() == rt::vbUnchecked) return true;
    TrackState& spur = Tracks(EditorSpur);
    // Brings a frame number beyond the last frame back to it.
    const int16_t n = Funktion_Punktzahl(spur.Figur, spur.Frame);
    // An empty frame has no last point (element 0 is none): nothing to ask.
    if (n >= 1) {
        auto& punkte = Figures(spur.Figur).Frames(spur.Frame).Punkte;
        const LaserPoint letzter = punkte(n);
        // A colour number outside the table counts as dark.
        bool sichtbar = false;
        if (letzter.Farbe >= Farbtabelle.LBound(1) && letzter.Farbe <= Farbtabelle.UBound(1))
            for (int k = 0; k <= 2; ++k) sichtbar = sichtbar || Farbtabelle(letzter.Farbe, k) > 0;
        if (sichtbar && rt::MsgBox(MessageTable(Sprache, 1256), rt::vbYesNo) == rt::vbYes && UboundChange(1)) {
            auto& neu = Figures(spur.Figur).Frames(spur.Frame).Punkte;
            neu(n + 1) = LaserPoint{letzter.X, letzter.Y, 0, 0};
        }
    }
    Modul_Global::FigurInfoAnzeigen(Tracks(EditorSpur).Figur, Tracks(EditorSpur).Frame);
    return true;
}
