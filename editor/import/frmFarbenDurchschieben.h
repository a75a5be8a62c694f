#pragma once
// The colour-shift window. Only the members other subsystems use so far.
#include "platform/forms/Controls.h"

class FrmFarbenDurchschieben : public rt::Form {
public:
    FrmFarbenDurchschieben();

    // Captions of the window.
    void BeschrifteFenster();
};

extern FrmFarbenDurchschieben frmFarbenDurchschieben;
