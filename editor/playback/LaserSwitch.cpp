// Switching laser output off; built with the play loop.
#include "editor/core/Globals.h"
#include "editor/live/frmLive.h"
#include "editor/shell/Startup.h"
#include "editor/shell/frmHaupt.h"

#include "platform/diag/Pending.h"

void FrmHaupt::LaserAnAus() {
    PENDING();
    // What callers rely on: output is off and the play captions say so.
    if (cmdPlay.Caption() != MessageTable(Sprache, 62)) return;
    LaserAn = false;
    const std::string aus = MessageTable(Sprache, 61);
    for (rt::CheckBox* k : {&cmdPlay, &cmdStop, &frmLive.cmdPlay, &frmLive.cmdStop}) k->SetCaption(aus);
}
