#pragma once
// The freehand tool's settings window: the spacing (distance or time) between the tool's
// points and the type of point it sets. Nothing is saved.
#include "platform/forms/Controls.h"

class FrmFreihand_Settings : public rt::Form {
public:
    FrmFreihand_Settings();

    rt::Label Label1{*this, "Label1"};
    rt::TextBox txtFreihandDistanzwert{*this, "txtFreihandDistanzwert"};
    rt::Frame Frame1{*this, "Frame1"};
    // Point types 0 to 2, in Frame1.
    rt::ControlArray<rt::OptionButton> OptPunktTyp{*this, "OptPunktTyp"};
    rt::CommandButton Command1{*this, "Command1"};

    // Placement, then the controls show the main window's freehand settings.
    void Form_Load() override;
    void Form_Unload(int& Cancel) override;
    // OK: spacing and type into the main window, the next point time from now; the canvas
    // is redrawn and the window hides.
    void Command1_Click();

protected:
    void Design() override;
};

extern FrmFreihand_Settings frmFreihand_Settings;
