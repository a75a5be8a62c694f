#pragma once
// The DMX window. Only the members other subsystems use so far.
#include "platform/forms/Controls.h"

class FrmDMX : public rt::Form {
public:
    FrmDMX();

    // Captions and menu texts of the window.
    void BeschrifteDMX();

    // The macro list: 0 working, 1 laser on, 2 laser off, 3 off macro, then the files.
    rt::ListBox lstDMXMakro{*this, "lstDMXMakro"};
    // The F-key bank shown on the DMX window.
    rt::Label lblFTaste{*this, "lblFTaste"};
    // Builds macro 3, the off macro: one step with every channel at 0 and not set.
    void DMXMakroAus_Erstellen();
    // Writes the macro key list "DMX.ord" into the show folder.
    void cmdSaveKeyList_Click();
    // Steps through a running macro.
    rt::Timer tmrStepTimer{*this, "tmrStepTimer"};
    // The skin on the window's controls.
    void SkinnAktualisieren();
};

extern FrmDMX frmDMX;
