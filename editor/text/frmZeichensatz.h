#pragma once
// The sign-font text window. Only the members other subsystems use so far.
#include "platform/forms/Controls.h"

class FrmZeichensatz : public rt::Form {
public:
    FrmZeichensatz();

    // Captions of the window.
    void Zeichensatz_Beschriften();
};

extern FrmZeichensatz frmZeichensatz;
