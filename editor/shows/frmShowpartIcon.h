#pragma once
// The window that picks a show part's icon. Only the members other subsystems use so far.
#include "platform/forms/Controls.h"

class FrmShowpartIcon : public rt::Form {
public:
    FrmShowpartIcon();

    rt::CommandButton cmdOkay{*this, "cmdOkay"};
    rt::CommandButton cmdBildLaden{*this, "cmdBildLaden"};
    // The icon being edited (sized like a library icon) and the picture loaded for it.
    rt::PictureBox picShowpartIcon{*this, "picShowpartIcon"};
    rt::ImageControl imgShowpartIcon{*this, "imgShowpartIcon"};
};

extern FrmShowpartIcon frmShowpartIcon;
