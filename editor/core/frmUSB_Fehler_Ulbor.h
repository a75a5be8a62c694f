#pragma once
// The USB interface error window: one check box per bit of a device error word.
#include "platform/forms/Controls.h"

#include <cstdint>

class FrmUSB_Fehler_Ulbor : public rt::Form {
public:
    FrmUSB_Fehler_Ulbor();

    rt::Frame fraDeviceError{*this, "fraDeviceError"};
    rt::ControlArray<rt::CheckBox> Check_I_Error{*this, "Check_I_Error"};

    // Ticks box i exactly when bit i (0 to 16) of the error word is set; higher bits are
    // ignored.
    void ShowError(int32_t Fehlerbits);

    void Form_Load() override;

protected:
    void Design() override;
};

extern FrmUSB_Fehler_Ulbor frmUSB_Fehler_Ulbor;
