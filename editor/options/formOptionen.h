#pragma once
// The options window. Only the members other subsystems use so far.
#include "platform/forms/Controls.h"

class FormOptionen : public rt::Form {
public:
    FormOptionen();

    // ---- output routing page ------------------------------------------------------------
    // One label per output A to P; red (255) while this program holds the output's device
    // open, the skin's background colour after it closed it.
    rt::ControlArray<rt::Label> lblSpurSeite{*this, "lblSpurSeite"};

protected:
    void Design() override;
};

extern FormOptionen formOptionen;
