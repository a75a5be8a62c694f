#pragma once
// The start (splash) window shown during start-up, with its information line.
#include "platform/forms/Controls.h"

class FrmStartFenster : public rt::Form {
public:
    FrmStartFenster();

    rt::Label lblInfo{*this, "lblInfo"};

    // What error handlers that can run during start-up do before their message box: take
    // the window out of the topmost layer and hide it, so the box is visible.
    void HideForMessage();
};

extern FrmStartFenster frmStartFenster;
