#pragma once
// The timeline window. Only the members other subsystems use so far.
#include "platform/forms/Controls.h"

class FrmSequenzer : public rt::Form {
public:
    FrmSequenzer();
};

extern FrmSequenzer frmSequenzer;
