// The editor's "NEW" command: only what its callers rely on so far.
#include "editor/core/ShowData.h"
#include "editor/shell/frmHaupt.h"
#include "platform/diag/Pending.h"

// The edited track gets the working figure 0, cut to one frame holding only point 0.
void FrmHaupt::cmdNeu_Click() {
    PENDING();
    Tracks(EditorSpur).Figur = 0;
    Tracks(EditorSpur).Frame = 0;
    Figure& f = Figures(0);
    f.Frames.ReDim(0, 0);
    f.Frames(0).Punkte.ReDim(0, 0);
    if (!f.Params.IsDimensioned()) f.Params.ReDim(0, kParameterObergrenze);
    f.Params(398) = 1.0;
    scrFrame.SetValue(0);
    scrFrame.SetMax(0);
    BildMalen(EditorSpur, false);
}
