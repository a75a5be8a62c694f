// The skin on every main window after a change of the skin.
#include "editor/core/Modul_Global.h"
#include "editor/dmx/frmDMX.h"
#include "editor/effects/frmEffekts.h"
#include "editor/live/frmLive.h"
#include "editor/options/formOptionen.h"
#include "editor/playlist/frmPlayList.h"
#include "editor/sequencer/frmSequenzer.h"
#include "editor/shell/frmAuswahlStartfunktion.h"
#include "editor/shell/frmHaupt.h"

namespace Modul_Global {

// Calls SkinnAktualisieren on eight global form objects in a fixed order, without checking here
// whether a form is loaded. Another form with its own skin method needs a line of its own, or this
// function passes it by.
void SkinnAlleAktualisieren() {
    frmHaupt.SkinnAktualisieren();
    frmSequenzer.SkinnAktualisieren();
    frmEffekts.SkinnAktualisieren();
    frmLive.SkinnAktualisieren();
    formOptionen.SkinnAktualisieren();
    frmPlayList.SkinnAktualisieren();
    frmAuswahlStartfunktion.SkinnAktualisieren();
    frmDMX.SkinnAktualisieren();
}

} // namespace Modul_Global
