#include "editor/live/frmZuordnen_TasteDruecken.h"

#include "platform/diag/Pending.h"

FrmZuordnen_TasteDruecken frmZuordnen_TasteDruecken;

FrmZuordnen_TasteDruecken::FrmZuordnen_TasteDruecken() : Form("frmZuordnen_TasteDruecken") {}

// Its controls and captions come with the key-assignment dialogs.
void FrmZuordnen_TasteDruecken::Design() { PENDING(); }
