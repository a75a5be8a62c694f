#pragma once
// The red prompt shown modally while a key-assignment mode waits for its PC key. It decides
// nothing: every key goes to the global key handlers, and the dispatcher stores the
// assignment and hides the prompt. Closing it clears both assignment modes.
#include "platform/forms/Controls.h"

class FrmZuordnen_TasteDruecken : public rt::Form {
public:
    FrmZuordnen_TasteDruecken();

    rt::Label Label1{*this, "Label1"};

    void Form_KeyDown(int& KeyCode, int Shift) override;
    void Form_KeyUp(int& KeyCode, int Shift) override;

protected:
    void Design() override;
    void Form_Load() override;
    void Form_Unload(int& Cancel) override;
};

extern FrmZuordnen_TasteDruecken frmZuordnen_TasteDruecken;
