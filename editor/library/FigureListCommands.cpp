// The figure list's commands.
#include "editor/core/ShowData.h"
#include "editor/shell/frmHaupt.h"
#include "platform/diag/Pending.h"

// The full selection (show parts, start time, effects, canvas) comes with the list commands;
// until then a chosen figure only goes onto the edited track.
void FrmHaupt::lstFiguren_Click() {
    PENDING();
    const int eintrag = lstFiguren.ListIndex();
    if (eintrag >= 0 && eintrag <= Figures.UBound()) Tracks(EditorSpur).Figur = static_cast<int16_t>(eintrag);
}
