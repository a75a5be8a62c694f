#pragma once
// The curve settings window: how the canvas's Bezier tool builds its curves and how many
// points a curve gets (the drawing import uses the same point settings). Nothing is saved.
#include "platform/forms/Controls.h"

class FrmBezierSettings : public rt::Form {
public:
    FrmBezierSettings();

    rt::Frame Frame1{*this, "Frame1"};
    rt::Frame Frame2{*this, "Frame2"};
    // 0: four-point curves, 1: three-point curves (in Frame1).
    rt::ControlArray<rt::OptionButton> OptSpline{*this, "OptSpline"};
    rt::Label lblSplineAbstand{*this, "lblSplineAbstand"};
    // 0: a fixed point count, 1: a count that follows the curve length (in Frame2).
    rt::ControlArray<rt::OptionButton> OptPunktdichte{*this, "OptPunktdichte"};
    // The point count or density value 5 … 405 (in Frame2).
    rt::HScrollBar scrSplineAbstand{*this, "scrSplineAbstand"};
    // 0: start at the figure's last point; 1: the tangent switch (hidden).
    rt::ControlArray<rt::CheckBox> checkSpline{*this, "checkSpline"};
    rt::CommandButton cmdOK{*this, "cmdOK"};

    // Captions of the window.
    void BeschrifteButtons();
    // Captions, placement, then the controls show the settings.
    void Form_Load() override;
    void Form_Unload(int& Cancel) override;
    void scrSplineAbstand_Change();
    void OptPunktdichte_Click(int Index);
    void OptSpline_Click(int Index);
    void checkSpline_Click(int Index);
    void cmdOK_Click();

protected:
    void Design() override;
};

extern FrmBezierSettings frmBezierSettings;
