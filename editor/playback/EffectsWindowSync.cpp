// Showing a figure's effect settings for a track in the effects window.
#include "editor/shell/frmHaupt.h"
#include "platform/diag/Pending.h"

// The effects window's controls come with the effects window.
void FrmHaupt::Effektsfenster_Aktualisieren(int16_t /*SpurM*/, int16_t /*FigurNummer*/) { PENDING(); }
