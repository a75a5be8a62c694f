#pragma once
// The colour-correction wizard. Only the members other subsystems use so far.
#include "platform/forms/Controls.h"

class FrmFarbkorektur : public rt::Form {
public:
    FrmFarbkorektur();

    // Captions of frames, buttons and the warning label.
    void Beschrifte();
};

extern FrmFarbkorektur frmFarbkorektur;
