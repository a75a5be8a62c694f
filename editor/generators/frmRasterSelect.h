#pragma once
// The raster style chooser: a small fixed dialog the raster-colour command shows modally for
// every empty frame it works on. The choice lives only in the three option buttons; OK hides
// the dialog without unloading it, so the choice stays until the program ends.
#include "platform/forms/Controls.h"

class FrmRasterSelect : public rt::Form {
public:
    FrmRasterSelect();

    // The pictures of the styles: a meander of three lines, a circle, and an empty frame.
    rt::ControlArray<rt::Frame> fraRasterBild{*this, "fraRasterBild"};
    rt::ControlArray<rt::LineControl> linRasterLinie{*this, "linRasterLinie"};
    rt::Shape shpRasterSpirale{*this, "shpRasterSpirale"};
    // 0 line raster, 1 spiral, 2 a third style the raster-colour command does not build.
    rt::ControlArray<rt::OptionButton> optRasterStyle{*this, "optRasterStyle"};
    rt::CommandButton cmdOK{*this, "cmdOK"};

    void cmdOK_Click();
    void Form_Load() override;
    void Form_Unload(int& Cancel) override;

protected:
    void Design() override;
};

extern FrmRasterSelect frmRasterSelect;
