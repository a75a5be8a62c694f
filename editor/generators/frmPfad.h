#pragma once
// The path tool. Only the members other subsystems use so far.
#include "platform/forms/Controls.h"

class FrmPfad : public rt::Form {
public:
    FrmPfad();

    // Captions of the window.
    void BeschrifteButtons();

    // The frame of the figure options, and option 0: use the figure chosen in the main window.
    rt::Frame frmOptionen{*this, "frmOptionen"};
    rt::ControlArray<rt::OptionButton> Opt_Figur{*this, "Opt_Figur"};
    void Opt_Figur_Click(int Index);
};

extern FrmPfad frmPfad;
