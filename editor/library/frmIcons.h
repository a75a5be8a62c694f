#pragma once
// The figure icon window. Only the members other subsystems use so far.
#include "platform/forms/Controls.h"

class FrmIcons : public rt::Form {
public:
    FrmIcons();

    // Redraws the icon of library entry `Eintrag` (after a figure or the colours changed).
    void Refresch_Icon(long Eintrag, int Modus);
    // Menu captions in the current language.
    void Beschrifte();
};

extern FrmIcons frmIcons;
