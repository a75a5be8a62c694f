#pragma once
// The video window: the picture of the show's video plays inside picTarget, whose window
// handle the media player takes as its owner. Only what the media player's callers use so far.
#include "platform/forms/Controls.h"

class FrmVideoFenster : public rt::Form {
public:
    FrmVideoFenster();

    // The picture's owner window (its inner size in pixels is the picture's area).
    rt::PictureBox picTarget{*this, "picTarget"};
};

extern FrmVideoFenster frmVideoFenster;
