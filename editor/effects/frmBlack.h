#pragma once
// The black monitor window of show mode. Only the members other subsystems use so far.
#include "platform/forms/Controls.h"

#include <cstdint>

class FrmBlack : public rt::Form {
public:
    FrmBlack();
    // The readiness strip: one mark per device.
    rt::PictureBox picKontrolle{*this, "picKontrolle"};
    // Marks device Geraet green (ready) or red (busy) in the strip.
    void MarkiereStatus(int16_t Geraet, bool Bereit);
    // The speedometer: 0 a bar as wide as the passes per second, 1 a mark at the mean.
    rt::ControlArray<rt::Shape> Speed{*this, "Speed"};
    // The count-down frame with the show position and the time still to play.
    rt::Frame frameCountDown{*this, "frameCountDown"};
    rt::Label lblPosition{*this, "lblPosition"};
    rt::Label lblRest{*this, "lblRest"};

protected:
    void Design() override;
};

extern FrmBlack frmBlack;
