#pragma once
// The point-zoom settings window: along which axes the point zoom (and the wheel's point
// zoom) scales. It only stores the choice in PunkteZoomX and PunkteZoomY.
#include "platform/forms/Controls.h"

class FrmPunkteZoomSettings : public rt::Form {
public:
    FrmPunkteZoomSettings();

    rt::Label Label1{*this, "Label1"};
    rt::CheckBox checkX_Achse{*this, "checkX_Achse"};
    rt::CheckBox checkY_Achse{*this, "checkY_Achse"};
    rt::CommandButton Command1{*this, "Command1"};

    // The boxes show the current axes.
    void Form_Load() override;
    // OK: the boxes become the axes; the window unloads.
    void Command1_Click();

protected:
    void Design() override;
};

extern FrmPunkteZoomSettings frmPunkteZoomSettings;
