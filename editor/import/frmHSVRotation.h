#pragma once
// The HSV colour rotation window: fills the working figure with copies of the edited track's
// figure whose colours turn round the hue circle step by step, positions and point types
// unchanged. Single-frame mode repeats the shown frame with the hue turned by a fixed step per
// frame up to 359 degrees; multi-frame mode copies every source frame once, frame i turned by
// an angle growing with i, one or more times round the circle. The captions come from the
// language texts each time the window is refreshed. A run ends by unloading the window.
#include "platform/forms/Controls.h"
#include "platform/vb/Cp1252Literal.h"

#include <cstdint>

using vb::literals::operator""_cp;

class FrmHSVRotation : public rt::Form {
public:
    FrmHSVRotation();

    // A check box shown as a push button: pressed while a run is under way.
    rt::CheckBox cmdAusfuehren{*this, "cmdAusführen"_cp};
    rt::Frame frmSingleFrame{*this, "frmSingleFrame"};
    rt::Label Label1{*this, "Label1"};
    rt::HScrollBar scrSchiebewinkel{*this, "scrSchiebewinkel"};  // angle step, 1 … 360 degrees
    rt::PictureBox picHSV{*this, "picHSV"};                      // the hue circle 0 … 360
    rt::PictureBox picHSV_Ziel{*this, "picHSV_Ziel"};            // shifted by the angle step
    rt::Label lblSchiebewinkel{*this, "lblSchiebewinkel"};
    rt::Frame frmMultiFrame{*this, "frmMultiFrame"};
    rt::CheckBox checkNurAktuellenFrameVerwenden{*this, "checkNurAktuellenFrameVerwenden"};
    rt::HScrollBar scrAnzahlHSVDurchgaenge{*this, "scrAnzahlHSVDurchgänge"_cp};  // passes, 1 … 50
    rt::Label lblResult{*this, "lblResult"};

    // True while a run is under way (a second click during its event passes does nothing).
    bool LaufAktiv = false;

    // Sets the captions in the current language.
    void Beschriften();
    // Captions, both hue strips and the labels; shows the option frame of the source.
    void FormRefresh();
    // Writes the hue-turned copy of a source frame into a target frame whose point array the
    // caller sized like the source's.
    void FarbenVonFrameHSVRotieren(int32_t QuellFigur, int32_t QuellFrame, int32_t ZielFigur, int32_t ZielFrame,
                                   double Winkel);

    void cmdAusfuehren_Click();
    void scrSchiebewinkel_Change();
    void scrAnzahlHSVDurchgaenge_Change();
    void checkNurAktuellenFrameVerwenden_Click();

    void Form_Load() override;
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;
    void Form_Unload(int& Cancel) override;

protected:
    void Design() override;

private:
    // Steps 1 and 3 of the refresh: the angle label and the shifted strip.
    void WinkelZeigen();
    void ErgebnisZeigen();
    // The run; false when it refused to start (the window then stays open).
    bool Lauf();
};

extern FrmHSVRotation frmHSVRotation;
