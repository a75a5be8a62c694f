#pragma once
// The recolouring window (modal): gives points of the edited track's figure the colour chosen
// in the figure editor (frmHaupt.Farbe) — every visible point, or only the points with the
// marked point's colour — in the shown frame or in every frame. It changes the figure in
// place, takes no undo snapshot and leaves the redraw to the editor's next one.
//
// Visible means colour number 1 or more here; the colour table is not consulted.
#include "platform/forms/Controls.h"
#include "platform/vb/Cp1252Literal.h"

#include <cstdint>

using vb::literals::operator""_cp;

class FrmUmfaerben : public rt::Form {
public:
    FrmUmfaerben();

    rt::CommandButton cmdAnwenden{*this, "cmdAnwenden"};
    rt::CommandButton cmdAbbrechen{*this, "cmdAbbrechen"};
    rt::Frame Frame1{*this, "Frame1"};
    // 0: every visible point; 1: the points with the marked point's colour.
    rt::ControlArray<rt::OptionButton> OptAlleFarben{*this, "OptAlleFarben"};
    rt::Frame Frame2{*this, "Frame2"};
    // 0: the shown frame; 1: every frame.
    rt::ControlArray<rt::OptionButton> optAlleFrames{*this, "optAlleFrames"};
    rt::PictureBox picQuellFarbe{*this, "picQuellFarbe"};  // the marked point's colour
    rt::Label Label1{*this, "Label1"};
    rt::PictureBox picZielFarbe{*this, "picZielFarbe"};  // the target colour
    rt::Label Label2{*this, "Label2"};

    // The colour number of the last marked point, set at load.
    int16_t AlteFarbe = 0;

    void BeschrifteButtons();
    void cmdAnwenden_Click();
    void cmdAbbrechen_Click();
    // Recolours one frame of one figure by the chosen option.
    void Umfaerben(int32_t FigurNr, int32_t FrameNr);

    void Form_Load() override;
    void Form_Unload(int& Cancel) override;

protected:
    void Design() override;
};

extern FrmUmfaerben frmUmfaerben;
