#pragma once
// The point-type window for marked points. Only the members other subsystems use so far.
#include "platform/forms/Controls.h"

class FrmStatusChange : public rt::Form {
public:
    FrmStatusChange();

    rt::Frame Frame1{*this, "Frame1"};
    // Point types 0 to 7, in Frame1.
    rt::ControlArray<rt::OptionButton> OptPunktTyp{*this, "OptPunktTyp"};
    rt::Label Label1{*this, "Label1"};

protected:
    void Design() override;
};

extern FrmStatusChange frmStatusChange;
