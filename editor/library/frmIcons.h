#pragma once
// The figure icon window. Only the members other subsystems use so far.
#include "platform/forms/Controls.h"

class FrmIcons : public rt::Form {
public:
    FrmIcons() : Form("frmIcons") {}
};

inline FrmIcons frmIcons;
