#pragma once
// The point-zoom settings window. Only the members other subsystems use so far.
#include "platform/forms/Controls.h"

class FrmPunkteZoomSettings : public rt::Form {
public:
    FrmPunkteZoomSettings();
    void Form_Load() override;
};

extern FrmPunkteZoomSettings frmPunkteZoomSettings;
