#pragma once
// The start chooser: opens the part of the program the user begins with (figure editor,
// live show, timeline, playlist, options) or hands over to the network tool's starter.
// A click is ignored while the start-up runs or another choice is being carried out.
#include "platform/forms/Controls.h"

#include <cstdint>
#include <string>

// The chooser's window handle, stored by its load.
extern int64_t StartfunktionFensterHandle;

class FrmAuswahlStartfunktion : public rt::Form {
public:
    FrmAuswahlStartfunktion();

    rt::ImageControl imgLogo1{*this, "imgLogo1"};
    rt::ImageControl imgLogo2{*this, "imgLogo2"};
    // Push-button style options 0 … 4 and 6.
    rt::ControlArray<rt::OptionButton> OptFunktion{*this, "OptFunktion"};
    rt::PictureBox pic_Tutorial{*this, "pic_Tutorial"};

    void SkinnAktualisieren();
    void Beschrifte();
    void OptFunktion_Click(int Index);
    void OptFunktion_LostFocus(int Index);
    void OptFunktion_MouseUp(int Index, int Button, int Shift, float X, float Y);
    void pic_Tutorial_Click();
    void pic_Tutorial_MouseMove(int Button, int Shift, float X, float Y);

    // The starter of the network tool, in the program's folder.
    static std::string StarterPfad();

protected:
    void Design() override;
    void Form_Load() override;
    void Form_Resize() override;
    void Form_Unload(int& Cancel) override;

private:
    void Aktion(int Index);
};

extern FrmAuswahlStartfunktion frmAuswahlStartfunktion;
