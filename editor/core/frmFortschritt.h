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

protected:
    void Design() override;

private:
    // Asks whether to cancel the job; Yes sets FortschrittAbgebrochen.
    void Abbruchfrage();
};

extern FrmFortschritt frmFortschritt;
