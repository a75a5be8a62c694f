#pragma once
// What the text-message window's tests share: closing the window after a test, and catching the
// switch-on of stopped output inside a click.
#include "editor/core/Globals.h"
#include "editor/playback/OutputClock.h"
#include "editor/shell/frmHaupt.h"
#include "editor/text/frmSMS.h"
#include "platform/forms/CommPort.h"
#include "platform/forms/Harness.h"

#include <functional>

namespace smstest {

// Timers off, port closed, window unloaded (with output shown as stopped, closing it starts
// nothing), hooks and port devices cleared.
inline void SmsFensterSchliessen() {
    frmSMS.txtSend.Change = nullptr;
    frmSMS.txtEmpfangen.Change = nullptr;
    if (frmSMS.IsLoaded()) {
        frmSMS.tmrStatus.SetEnabled(false);
        frmSMS.tmrSMSfromFile.SetEnabled(false);
        frmSMS.SMSComm.SetPortOpen(false);
        frmHaupt.cmdPlay.SetCaption(MessageTable(Sprache, 61));
        frmSMS.Unload();
    }
    rt::SetCommOutputHook(nullptr);
    for (int p = 1; p <= 16; ++p) rt::SetCommPortDevice(p, "");
}

// Runs `klick` with output shown as stopped; true when it switched output on (its first event
// pass inside the switch is left at once, before any device is touched).
inline bool SchaltetAusgabeEin(rt::Harness& harness, const std::function<void()>& klick) {
    frmHaupt.cmdPlay.SetCaption(MessageTable(Sprache, 61));
    struct Eingeschaltet {};
    bool imSchalter = false;
    harness.AtDoEvents(1, [&] {
        imSchalter = LaserAnAusLaeuft;
        throw Eingeschaltet{};
    });
    try {
        klick();
    } catch (const Eingeschaltet&) {
        return imSchalter;
    }
    return false;
}

} // namespace smstest
