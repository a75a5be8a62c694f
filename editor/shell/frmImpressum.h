#pragma once
// The imprint window: a fixed tool window whose one multi-line text box, filled by the Info
// menu's "Impressum", fills it.
#include "platform/forms/Controls.h"

class FrmImpressum : public rt::Form {
public:
    FrmImpressum();

    rt::TextBox Text1{*this, "Text1"};

    void Form_Resize() override;

protected:
    void Design() override;
};

extern FrmImpressum frmImpressum;
