// The figure canvas: only what other subsystems call so far.
#include "editor/canvas/PointSelection.h"
#include "editor/core/ShowData.h"
#include "editor/shell/frmHaupt.h"
#include "platform/diag/Pending.h"
#include "platform/forms/ErrorTrap.h"

// Redraws the current frame of the figure on track SpurNr. What the editor relies on is
// done already: the frame information of the edited track, and the track's frame pulled
// back to its figure's last frame. Errors are passed over; the drawing goes on.
void FrmHaupt::BildMalen(uint8_t SpurNr, bool) {
    PENDING();
    rt::ResumeNext([] { Modul_Global::FigurInfoAnzeigen(Tracks(EditorSpur).Figur, Tracks(EditorSpur).Frame); });
    rt::ResumeNext([&] { Funktion_Punktzahl(Tracks(SpurNr).Figur, Tracks(SpurNr).Frame); });
}
