#pragma once
// The DMX window. Only the members other subsystems use so far.
#include "platform/forms/Controls.h"

class FrmDMX : public rt::Form {
public:
    FrmDMX();

    void Design() override;

private:
    bool cmdSaveGesperrt_ = false, cmdSaveAsGesperrt_ = false, cmdReloadGesperrt_ = false, cmdOptGesperrt_ = false;

public:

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
    // Saving the current macro: NameBekannt -1 writes a folder macro under its list text
    // without asking; 0 (set again when the name had to be asked anew) asks.
    void DMXSpeichern(int16_t& NameBekannt);
    // True only while "Speichern" and "Save All" run: their saves do not reload the folder.
    bool DMXAutosave = false;
    rt::CommonDialog dlgDatei{*this, "dlgDatei"};
    // The save commands; the buttons are check boxes drawn as buttons.
    rt::CheckBox cmdSave{*this, "cmdSave"};
    rt::CheckBox cmdSaveAs{*this, "cmdSaveAs"};
    rt::CheckBox cmdReload{*this, "cmdReload"};
    rt::ControlArray<rt::CheckBox> cmdOpt{*this, "cmdOpt"};
    rt::Menu mnuSpeichern{*this, "mnuSpeichern"};
    rt::Menu mnuSpeichernAls{*this, "mnuSpeichernAls"};
    rt::Menu mnuAlleSpeichern{*this, "mnuAlleSpeichern"};
    void cmdSave_Click();
    void cmdSaveAs_Click();
    void cmdReload_Click();
    void AlleSpeichern();
    // Selecting a macro makes it current, from its first step.
    void lstDMXMakro_Click();
    // Steps through a running macro.
    rt::Timer tmrStepTimer{*this, "tmrStepTimer"};
    // The skin on the window's controls.
    void SkinnAktualisieren();
};

extern FrmDMX frmDMX;
