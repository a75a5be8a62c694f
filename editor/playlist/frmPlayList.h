#pragma once
// The playlist window. Only the members other subsystems use so far.
#include "platform/forms/Controls.h"

class FrmPlayList : public rt::Form {
public:
    FrmPlayList();

    // Captions of the window.
    void Beschrifte();
};

extern FrmPlayList frmPlayList;
