#pragma once
// The video window: the picture of the show's video plays inside picTarget, whose window
// handle the media player takes as its owner. A click on the picture switches the window's
// frame on or off; the setting is stored ("VideoFenster", "BorderStyle").
#include "platform/forms/Controls.h"

#include <cstdint>

// 1: the video window has its frame, 0: frameless.
extern int16_t VideoRahmen;
// The window has been loaded once.
extern bool VideoFensterGeladen;

class FrmVideoFenster : public rt::Form {
public:
    FrmVideoFenster();

    // The picture's owner window (its inner size in pixels is the picture's area).
    rt::PictureBox picTarget{*this, "picTarget"};

    void Design() override;
    void Form_Load() override;
    void Form_Resize() override;
    void Form_Unload(int& Cancel) override;
    void picTarget_Click();
    // The window's frame as its style shows it.
    bool HatRahmen() const;
};

extern FrmVideoFenster frmVideoFenster;
