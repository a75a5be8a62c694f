#pragma once
// The progress window of long jobs: a black strip with a red bar drawn on the form itself,
// the job's title, and a hint that a double click asks to cancel (when the job allows it).
#include "platform/forms/Controls.h"

class FrmFortschritt : public rt::Form {
public:
    FrmFortschritt();

    // "Abbruch durch Doppelklick möglich", hidden until a job allows cancelling.
    rt::Label lblAbbruch{*this, "lblAbbruch"};

    void Form_Load() override;
    void Form_Unload(int& Cancel) override;
    void Form_DblClick() override;
    void lblAbbruch_Click();

    // The bar as drawn since the window was last cleared (right and bottom edge in pixels; -1:
    // none), so a step that would not change a pixel draws nothing.
    int BalkenRechtsPixel = -1;
    int BalkenUntenPixel = -1;

protected:
    void Design() override;

private:
    // Asks whether to cancel the job; Yes sets FortschrittAbgebrochen.
    void Abbruchfrage();
};

extern FrmFortschritt frmFortschritt;
