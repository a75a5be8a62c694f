#pragma once
// The colour chase window: the three switches of a run and the buttons that start it and hide
// the window. The close button hides the window, so the switches keep their state; closing it
// by its title bar unloads it, and the next opening starts from the defaults.
//
// A run works on the figure of the edited track and always writes the working figure; the
// main windows are disabled meanwhile. The window's own controls stay visible but are locked
// for the run, so the switches it reads cannot change under it and a second run cannot start
// inside the first one's event passes.
#include "platform/forms/Controls.h"
#include "platform/vb/Cp1252Literal.h"

#include <cstdint>

using vb::literals::operator""_cp;

class FrmFarbenDurchschieben : public rt::Form {
public:
    FrmFarbenDurchschieben();

    rt::CheckBox checkAnsteigendePunktzahl{*this, "checkAnsteigendePunktzahl"};  // rising direction
    rt::CheckBox optAuchBlanking{*this, "optAuchBlanking"};  // include blanked points
    rt::CheckBox optAlleFrames{*this, "optAlleFrames"};      // all frames
    rt::CommandButton cmdSchliessen{*this, "cmdSchließen"_cp};
    rt::CommandButton cmdAusfuehren{*this, "cmdAusführen"_cp};

    // True while a run is under way.
    bool LaufAktiv() const { return laufAktiv_; }

    // Captions of the window.
    void BeschrifteFenster();
    void cmdSchliessen_Click();
    // One colour chase run on the edited track's figure, inside the disabling of the main
    // windows; the result is selected as figure 0.
    void cmdAusfuehren_Click();

    void Form_Load() override;
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;

protected:
    void Design() override;

private:
    // The run from the source figure and frame on (index table, clearing, result frames,
    // chase); false when the equalisation ended it with its message.
    bool FarbenDurchschieben(int16_t QuellFigur, int32_t QuellFrame);
    void Sperren(bool an);
    bool laufAktiv_ = false;
};

extern FrmFarbenDurchschieben frmFarbenDurchschieben;
