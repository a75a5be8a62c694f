#pragma once
// The game-controller window: steers the live show from a wireless controller. Only its
// declaration so far; the main window's menu shows it.
#include "platform/forms/Controls.h"

class FrmWiiMote : public rt::Form {
public:
    FrmWiiMote();
};

extern FrmWiiMote frmWiiMote;
