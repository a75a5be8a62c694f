#pragma once
// The DMX input routing window. Only the members other subsystems use so far.
#include "platform/forms/Controls.h"

class FrmDMXZuordnung : public rt::Form {
public:
    FrmDMXZuordnung();

    // Captions of labels, frames, the output list and the buttons.
    void Beschriften();
};

extern FrmDMXZuordnung frmDMXZuordnung;
