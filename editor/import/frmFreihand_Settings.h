#pragma once
// The freehand tool's settings window. Only the members other subsystems use so far.
#include "platform/forms/Controls.h"

class FrmFreihand_Settings : public rt::Form {
public:
    FrmFreihand_Settings();

    rt::Label Label1{*this, "Label1"};
    rt::Frame Frame1{*this, "Frame1"};
    // Point types 0 to 2, in Frame1.
    rt::ControlArray<rt::OptionButton> OptPunktTyp{*this, "OptPunktTyp"};

protected:
    void Design() override;
};

extern FrmFreihand_Settings frmFreihand_Settings;
