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
    if (formOptionen.checkPruefeFigurenPfadEnde.Value() == rt::vbUnchecked) return false;
    const TrackState& spur = Tracks(EditorSpur);
    auto& punkte = Figures(spur.Figur).Frames(spur.Frame).Punkte;
    const LaserPoint letzter = punkte(punkte.UBound());
    // A colour number outside the table counts as dark.
    bool sichtbar = false;
    if (letzter.Farbe >= Farbtabelle.LBound(1) && letzter.Farbe <= Farbtabelle.UBound(1))
        for (int k = 0; k <= 2; ++k) sichtbar = sichtbar || Farbtabelle(letzter.Farbe, k) > 0;
    if (sichtbar && rt::MsgBox(MessageTable(Sprache, 1256), rt::vbYesNo) == rt::vbYes) {
        punkte.ReDimPreserve(punkte.LBound(), punkte.UBound() + 1);
        LaserPoint dunkel = letzter;
        dunkel.Farbe = 0;
        dunkel.Status = 0;
        punkte(punkte.UBound()) = dunkel;
    }
    Modul_Global::FigurInfoAnzeigen(Tracks(EditorSpur).Figur, Tracks(EditorSpur).Frame);
    return true;
}
