#pragma once
// The special functions window: repair and conversion commands for the edited track's figure,
// chiefly for figures imported from ILDA files. Each button runs one main-window command with
// the main windows disabled, then confirms.
#include "platform/forms/Controls.h"

#include <cstdint>
#include <optional>
#include <string>

class FrmKompatibilitaet : public rt::Form {
public:
    FrmKompatibilitaet();

    rt::Frame Frame1{*this, "Frame1"};
    rt::ControlArray<rt::Frame> Frame2{*this, "Frame2"};
    // 0 point, 1 colour, 2 corner optimiser, 3 figure clean-up (0 … 2 in Frame1, 3 in Frame2(0)).
    rt::ControlArray<rt::CommandButton> cmdOpt{*this, "cmdOpt"};
    rt::CommandButton cmdFarbenUmbauen{*this, "cmdFarbenUmbauen"};
    rt::CommandButton cmdZweitenFrameVerwerfen{*this, "cmdZweitenFrameVerwerfen"};
    rt::CommandButton cmdBlankingAbstaende{*this, "cmdBlankingAbstaende"};
    rt::CommandButton cmdNormaliceRGB{*this, "cmdNormaliceRGB"};
    rt::CommandButton cmdNormalisiere_Frame{*this, "cmdNormalisiere_Frame"};
    rt::CommandButton Command6{*this, "Command6"};
    rt::CommandButton Command5{*this, "Command5"};
    rt::CommandButton Command3{*this, "Command3"};

    // Captions of its commands and frames (when the window loads).
    void Beschrifte();
    // The captions after a relabelling of all windows; a failing one is skipped.
    void frmKompatibilitaet_BeschrifteButtons();

    void Form_Load() override;
    void Form_Unload(int& Cancel) override;
    void cmdOpt_Click(int Index);
    void cmdFarbenUmbauen_Click();
    void cmdZweitenFrameVerwerfen_Click();
    void cmdBlankingAbstaende_Click();
    void cmdNormaliceRGB_Click();
    void cmdNormalisiere_Frame_Click();
    void Command6_Click();
    void Command5_Click();
    void Command3_Click();

protected:
    void Design() override;
};

extern FrmKompatibilitaet frmKompatibilitaet;
