#pragma once
// The point-type window: which optimisations the output may apply to the marked points. It
// only stores the choice in frmHaupt.StatusChangeType; the point-type tool writes the Status.
#include "platform/forms/Controls.h"

class FrmStatusChange : public rt::Form {
public:
    FrmStatusChange();

    rt::Label Label1{*this, "Label1"};
    rt::Frame Frame1{*this, "Frame1"};
    // Point types 0 to 7, in Frame1: green with segment optimisation, yellow segment
    // optimisation alone, red without it (a risk for the galvos).
    rt::ControlArray<rt::OptionButton> OptPunktTyp{*this, "OptPunktTyp"};
    rt::CommandButton Command1{*this, "Command1"};
    rt::CommandButton cmdCancel{*this, "cmdCancel"};

    void Form_Load() override;
    void Form_Unload(int& Cancel) override;
    // OK: the checked type becomes frmHaupt.StatusChangeType (a warning for the types without
    // segment optimisation); the window hides.
    void Command1_Click();
    // Cancel: StatusAbbruch is set and the window hides.
    void cmdCancel_Click();

protected:
    void Design() override;
};

extern FrmStatusChange frmStatusChange;
