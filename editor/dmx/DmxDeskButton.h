#pragma once
// The desk's buttons are check boxes drawn as push buttons. A click while the button's own
// command runs does nothing; otherwise the box is unticked so that it shows released, pending
// events run, and then the command.
#include "platform/forms/Buttons.h"
#include "platform/forms/EventLoop.h"

namespace dmxdesk {

template <class F>
void Befehl(bool& gesperrt, rt::CheckBox& knopf, F&& befehl) {
    if (gesperrt) return;
    gesperrt = true;
    knopf.SetValue(rt::vbUnchecked);
    rt::DoEvents();
    gesperrt = false;
    befehl();
}

} // namespace dmxdesk
