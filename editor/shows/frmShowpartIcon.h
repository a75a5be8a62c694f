#pragma once
// The window that picks a show part's icon: a picture file is drawn into the icon area, and
// "OK" stores the area as the icon of the show part the edited track carries.
#include "platform/forms/Controls.h"

class FrmShowpartIcon : public rt::Form {
public:
    FrmShowpartIcon();

    rt::CommandButton cmdOkay{*this, "cmdOkay"};
    rt::CommandButton cmdBildLaden{*this, "cmdBildLaden"};
    // The icon being edited (sized like a library icon) and the picture loaded for it.
    rt::PictureBox picShowpartIcon{*this, "picShowpartIcon"};
    rt::ImageControl imgShowpartIcon{*this, "imgShowpartIcon"};
    rt::CommonDialog dlgdatei{*this, "dlgdatei"};

    // Asks for a picture file and draws it into the icon area at the image control's size;
    // a cancelled choice or a file that is no readable picture changes nothing.
    void cmdBildLaden_Click();
    // The icon area becomes the icon of the edited track's show part; the library redraws it.
    void cmdOkay_Click();

    void Form_Load() override;
    void Form_Unload(int& Cancel) override;

protected:
    void Design() override;
};

extern FrmShowpartIcon frmShowpartIcon;
