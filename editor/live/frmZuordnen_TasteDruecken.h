#pragma once
// The small window that asks for the key to assign while a key-assignment mode is on; the
// dispatcher hides it when the key has come. Only what the dispatcher uses so far.
#include "platform/forms/Controls.h"

class FrmZuordnen_TasteDruecken : public rt::Form {
public:
    FrmZuordnen_TasteDruecken();

protected:
    void Design() override;
};

extern FrmZuordnen_TasteDruecken frmZuordnen_TasteDruecken;
