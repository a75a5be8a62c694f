#pragma once
// The effects window. Only the members other subsystems use so far.
#include "platform/forms/Controls.h"

class FrmEffekts : public rt::Form {
public:
    FrmEffekts();
};

extern FrmEffekts frmEffekts;
