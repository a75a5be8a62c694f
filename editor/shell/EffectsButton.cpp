// The main window's effects button: brings up the effects window with the settings of the
// figure on track 0.
#include "editor/core/ShowData.h"
#include "editor/effects/frmEffekts.h"
#include "editor/shell/frmHaupt.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/forms/EventLoop.h"

void FrmHaupt::cmdEffekts_Click() {
    // Also turns away the Click that unticking the button raises.
    if (cmdEffektsBesetzt) return;
    cmdEffektsBesetzt = true;
    // No statement may leave the button ticked and guarded: each goes on after a failure.
    rt::ResumeNext([] { frmEffekts.SetWindowState(rt::vbNormal); });
    rt::ResumeNext([] { frmEffekts.Show(); });
    rt::ResumeNext([] { rt::DoEvents(); });
    rt::ResumeNext([] { frmEffekts.cmdHide.SetFocus(); });
    rt::ResumeNext([this] { Effektsfenster_Aktualisieren(0, Tracks(0).Figur); });
    rt::ResumeNext([this] { cmdEffekts.SetValue(rt::vbUnchecked); });
    cmdEffektsBesetzt = false;
}
