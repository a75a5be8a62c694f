#pragma once
// The splash window shown during start-up and exit: the product picture and one line that
// names the current step. A click anywhere on it hides it.
#include "platform/forms/Controls.h"

class FrmStartFenster : public rt::Form {
public:
    FrmStartFenster();

    rt::ImageControl imgBelmora{*this, "imgBelmora"};
    rt::Label lblInfo{*this, "lblInfo"};

    // What error handlers that can run during start-up do before their message box: take
    // the window out of the topmost layer and hide it, so the box is visible.
    void HideForMessage();

    void Form_MouseDown(int Button, int Shift, float X, float Y) override;

protected:
    void Design() override;
};

extern FrmStartFenster frmStartFenster;

// The product picture: laser figures drawn on black, 400 x 400 pixels.
gfx::Image ProduktBild();
