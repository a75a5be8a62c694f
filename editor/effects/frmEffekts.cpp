#include "editor/effects/frmEffekts.h"

#include "platform/diag/Pending.h"

FrmEffekts frmEffekts;

FrmEffekts::FrmEffekts() : Form("frmEffekts") {
    tmrValueBlock.OnTimer = [this] { tmrValueBlock_Timer(); };
    scrEffektWert.Change = [this](int Index) { scrEffektWert_Change(Index); };
    scrStartEffektWert.Change = [this](int Index) { scrStartEffektWert_Change(Index); };
}

void FrmEffekts::Design() {
    for (int i = 0; i <= 16; ++i) {
        txtValue.Add(i);
        scrEffektWert.Add(i);
        scrStartEffektWert.Add(i);
    }
    tmrValueBlock.SetInterval(2000);
    tmrValueBlock.SetEnabled(false);
}

void FrmEffekts::Beschrifte_EffektsFenster() { PENDING(); }

// Writing the slider's value into the edited track's figure comes with the effects window.
void FrmEffekts::scrEffektWert_Change(int) { PENDING(); }
void FrmEffekts::scrStartEffektWert_Change(int) { PENDING(); }

void FrmEffekts::tmrValueBlock_Timer() { tmrValueBlock.SetEnabled(false); }

// Until the window is built: it is loaded, so that it exists as the skin reaches it.
void FrmEffekts::SkinnAktualisieren() {
    PENDING();
    Load();
}
