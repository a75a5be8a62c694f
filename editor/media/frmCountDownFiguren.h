#pragma once
// The count-down figures window. Only the members other subsystems use so far.
#include "platform/forms/Controls.h"

class FrmCountDownFiguren : public rt::Form {
public:
    FrmCountDownFiguren();

    // Captions of the track labels and the output frames.
    void Beschriftung();
};

extern FrmCountDownFiguren frmCountDownFiguren;
