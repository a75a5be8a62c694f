#pragma once
// The beam simulation window: the view the renderers draw into, its option panel with the
// view state's controls, projector dragging, Beamer Show (full screen, picture only) and the
// two-step close. Its client area has its own scale after every resize: x from 32767 at the
// left to -32768 at the right, y from -32768 at the top to 32767 at the bottom.
#include "platform/forms/Controls.h"

#include <cstdint>

class FrmSimulationsfenster : public rt::Form {
public:
    FrmSimulationsfenster();

    // The option panel and what it holds.
    rt::Frame frmOptionen{*this, "frmOptionen"};
    rt::ControlArray<rt::VScrollBar> scrRotation{*this, "scrRotation"};
    rt::VScrollBar scrSimGroesse{*this, "scrSimGroesse"};
    rt::Label Label1{*this, "Label1"};
    rt::Label Label2{*this, "Label2"};
    rt::Label Label3{*this, "Label3"};
    rt::Label Label4{*this, "Label4"};
    rt::Label Label5{*this, "Label5"};
    rt::Label Label6{*this, "Label6"};
    rt::Label Label7{*this, "Label7"};
    rt::Label Label8{*this, "Label8"};
    rt::ControlArray<rt::CheckBox> OptBeam_Graphic{*this, "OptBeam_Graphic"};
    rt::ControlArray<rt::OptionButton> optOpenGL{*this, "optOpenGL"};
    rt::CommandButton cmdreset{*this, "cmdreset"};
    rt::CommandButton cmdBeamer{*this, "cmdBeamer"};
    rt::HScrollBar scrTransparenzNebel{*this, "scrTransparenzNebel"};
    rt::HScrollBar scrTransparenz{*this, "scrTransparenz"};
    rt::HScrollBar scrTransparenzBeam{*this, "scrTransparenzBeam"};
    rt::HScrollBar scrTransparenzLeinwand{*this, "scrTransparenzLeinwand"};
    // The projector options sit in a frame of their own, so they are one group apart from
    // the renderer choice.
    rt::Frame fraProjektoren{*this, "fraProjektoren"};
    rt::ControlArray<rt::OptionButton> optProjektorVerschieben{*this, "optProjektorVerschieben"};
    // The shift bars beside and under the view.
    rt::VScrollBar VScroll1{*this, "VScroll1"};
    rt::HScrollBar HScroll1{*this, "HScroll1"};
    // The window's only menu.
    rt::Menu mnuOptionen{*this, "mnuOptionen"};
    rt::Menu mnuOptionsOn{*this, "mnuOptionsOn"};
    rt::Menu mnuOptionsOff{*this, "mnuOptionsOff"};
    rt::Menu mnuHideMenue{*this, "mnuHideMenue"};
    rt::Menu mnuBeamerShow{*this, "mnuBeamerShow"};

    // Beamer Show mode is on (the play loop then leaves the caption alone).
    bool BeamerShow = false;
    // Pointer position at the last drag step (window units) and the projector dragged.
    double MausX = 0, MausY = 0;
    int ProjektorWahl = 0;
    // Set while the window writes the view state into its own controls: their handlers
    // then do nothing.
    bool Aktualisierung = false;

    void BeschrifteButtons();
    void SetBeamshowOptionen();
    void cmdreset_Click();
    void mnuOptionsOn_Click();
    void mnuOptionsOff_Click();
    void mnuHideMenue_Click();
    void optOpenGL_Click(int Index);
    void OptBeam_Graphic_Click(int Index);
    void scrRotation_Change(int Index);
    void scrSimGroesse_Change();
    void scrTransparenz_Change();
    void scrTransparenzBeam_Change();
    void scrTransparenzLeinwand_Change();
    void scrTransparenzNebel_Change();
    void HScroll1_Change();
    void VScroll1_Change();

    void Form_Load() override;
    void Form_Resize() override;
    void Form_Unload(int& Cancel) override;
    void Form_KeyDown(int& KeyCode, int Shift) override;
    void Form_KeyUp(int& KeyCode, int Shift) override;
    void Form_MouseDown(int Button, int Shift, float X, float Y) override;
    void Form_MouseMove(int Button, int Shift, float X, float Y) override;
    void Form_DblClick() override;

protected:
    void Design() override;
    // The first place when none is saved: clear of the main window where it fits, else
    // smaller and covering the least of it (SimulationPlacement.cpp).
    Rect FirstPlace() override;

private:
    // Shows the panel and both shift bars and fills the controls from the view state.
    void PanelZeigen();
    // Lays the panel out for the window's width: every control of it in view.
    void PanelAnordnen();
    void ProjektorRahmen(float X, float Y);
};

// The beam simulation draws with OpenGL (else with the other renderer).
extern bool SimOpenGL;

extern FrmSimulationsfenster frmSimulationsfenster;
