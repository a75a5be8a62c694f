#include "editor/media/clsDShowControl.h"

#include "platform/diag/Pending.h"

ClsDShowControl ShowMedienPlayer;

// Playing media comes with the media player.
void ClsDShowControl::DS_Stop() { PENDING(); }
