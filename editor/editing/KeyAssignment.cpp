// The key-assignment command of the editor: the next key pressed gets the edited track's
// figure instead of playing.
#include "editor/live/LiveValues.h"
#include "editor/live/TrackEvents.h"
#include "editor/live/frmZuordnen_TasteDruecken.h"
#include "editor/shell/frmHaupt.h"
#include "platform/forms/ErrorTrap.h"

void FrmHaupt::cmdKey_Click() {
    if (cmdKeyBesetzt) return;
    cmdKeyBesetzt = true;
    rt::ErrorTrap trap("cmdkey_Click", "frmHaupt");
    trap.Short(" in frmHaupt cmdkey_Click");
    // Releases are ignored while the prompt waits, so the release of the assigned key plays
    // nothing; the prompt and the key handler end the assignment mode themselves.
    bool ignorierteLoesen = false;
    trap.Step([&] { ignorierteLoesen = TasteLoesenIgnorieren; });
    trap.Step([] { TasteLoesenIgnorieren = true; });
    trap.Step([] { TastenZuordnungAktiv = true; });
    trap.Step([] { frmZuordnen_TasteDruecken.Show(rt::vbModal); });
    trap.Step([&] { TasteLoesenIgnorieren = ignorierteLoesen; });
    trap.Step([this] { cmdKey.SetValue(rt::vbUnchecked); });
    cmdKeyBesetzt = false;
}
