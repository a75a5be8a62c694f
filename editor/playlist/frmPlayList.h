#pragma once
// The playlist window. Only the members other subsystems use so far.
#include "platform/forms/Controls.h"

class FrmPlayList : public rt::Form {
public:
    FrmPlayList();

    // Per output A to P: the name of the device it is bound to.
    rt::ControlArray<rt::Label> lblHardware{*this, "lblHardware"};

    // Captions of the window.
    void Beschrifte();
    // The skin on the window's controls.
    void SkinnAktualisieren();

protected:
    void Design() override;
};

extern FrmPlayList frmPlayList;
