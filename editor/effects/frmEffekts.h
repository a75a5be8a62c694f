#pragma once
// The effects window. Only the members other subsystems use so far.
#include "platform/forms/Controls.h"

class FrmEffekts : public rt::Form {
public:
    FrmEffekts();

    // The current value of each effect channel 0 … 16 (the effect animation writes track 0's).
    rt::ControlArray<rt::TextBox> txtValue{*this, "txtValue"};
    // Runs for 2000 ms after the user moved a value slider; meanwhile the animation leaves
    // txtValue alone. Its Timer event disables it.
    rt::Timer tmrValueBlock{*this, "tmrValueBlock"};

    // Per effect channel 0 … 16: the current value (or speed) and the start value. Channels
    // 0 and 2 … 6 run from 127 at the left end to 0 at the right end.
    rt::ControlArray<rt::HScrollBar> scrEffektWert{*this, "scrEffektWert"};
    rt::ControlArray<rt::HScrollBar> scrStartEffektWert{*this, "scrStartEffektWert"};
    void scrEffektWert_Change(int Index);
    void scrStartEffektWert_Change(int Index);

    // Labels of the 17 effect channels and the other controls.
    void Beschrifte_EffektsFenster();
    void tmrValueBlock_Timer();
    // The skin on the window's controls.
    void SkinnAktualisieren();

protected:
    void Design() override;
};

extern FrmEffekts frmEffekts;
