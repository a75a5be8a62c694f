#pragma once
// The main window until the real one (frmHaupt) arrives with its subsystem: an empty form
// captioned with the program's name. Replace this file and its .cpp then.
#include "platform/forms/Form.h"

class FrmPlaceholderMain : public rt::Form {
public:
    FrmPlaceholderMain() : Form("frmPlaceholderMain") {}

protected:
    void Design() override;
};

extern FrmPlaceholderMain frmPlaceholderMain;
