#pragma once
// The import fixes window. Only the members other subsystems use so far.
#include "platform/forms/Controls.h"

class FrmKompatibilitaet : public rt::Form {
public:
    FrmKompatibilitaet();

    // Captions of its commands and frames.
    void Beschrifte();

    // Further captions of the same window.
    void frmKompatibilitaet_BeschrifteButtons();
};

extern FrmKompatibilitaet frmKompatibilitaet;
