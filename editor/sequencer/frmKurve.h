#pragma once
// The event-curve editor. Only the members other subsystems use so far.
#include "platform/forms/Controls.h"

class FrmKurve : public rt::Form {
public:
    FrmKurve();

    // Captions of the window.
    void Beschrifte();
};

extern FrmKurve frmKurve;
