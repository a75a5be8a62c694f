#pragma once
// The start chooser window. Only the members other subsystems use so far.
#include "platform/forms/Controls.h"

class FrmAuswahlStartfunktion : public rt::Form {
public:
    FrmAuswahlStartfunktion();
    // The skin on the window's controls.
    void SkinnAktualisieren();
};

extern FrmAuswahlStartfunktion frmAuswahlStartfunktion;
