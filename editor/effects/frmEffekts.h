#pragma once
// The effects window: the 17 real-time effect channels and the figure-wide switches of the
// edited figure (the figure on track EditorSpur). Every change is written into that figure's
// Params at once and, for the channels, reloaded onto the edited track (frmHaupt.ModusSetzen).
// While frmHaupt.Besetzt is set (a refresh fills the controls) every change handler returns at
// once, so filling the window never writes back.
//
// Where a figure keeps channel k: Params(base + k) with base 0 value, 20 absolute mode, 40
// start direction, 60 start value, 120 AutoStart, 140 value copy, 240 upper and 260 lower
// limit, 280 flip-flop. Figure-wide: 164 edge visibility, 167 dark half, 168 beam mask, 180 …
// 186 image copies, 190 perspective × 20, 397 soft colour, 398 real-time corner optimisation.
#include "platform/forms/Controls.h"

#include <cstdint>

class FrmEffekts : public rt::Form {
public:
    FrmEffekts();

    // ---- one row per effect channel k = 0 … 16 (arrays indexed by k) -----------------------
    // The captions; the index is not the channel: label k + 1 beside channels 0 … 13, label 15
    // beside 14, label 0 beside 15, label 16 beside 16.
    rt::ControlArray<rt::Label> lblBeschriftung{*this, "lblBeschriftung"};
    rt::ControlArray<rt::CheckBox> checkAuto{*this, "checkAuto"};
    rt::ControlArray<rt::CheckBox> checkVorzeichenPos{*this, "checkVorzeichenPos"};
    // The current value (or speed) and the start value. Channels 0 and 2 … 6 run from 127 at
    // the left end to 0 at the right end; the start-up sets the ranges.
    rt::ControlArray<rt::HScrollBar> scrEffektWert{*this, "scrEffektWert"};
    rt::ControlArray<rt::CheckBox> cmdResetAuto{*this, "cmdResetAuto"};
    rt::ControlArray<rt::HScrollBar> scrStartEffektWert{*this, "scrStartEffektWert"};
    // The current value of each channel (the effect animation writes track 0's).
    rt::ControlArray<rt::TextBox> txtValue{*this, "txtValue"};
    rt::ControlArray<rt::CheckBox> checkAbsolute{*this, "checkAbsolute"};
    rt::ControlArray<rt::TextBox> txtEffektGrenzeMin{*this, "txtEffektGrenzeMin"};
    rt::ControlArray<rt::TextBox> txtEffektGrenzeMax{*this, "txtEffektGrenzeMax"};
    rt::ControlArray<rt::CheckBox> checkFlipFlop{*this, "checkFlipFlop"};
    rt::CheckBox cmdResetAll{*this, "cmdResetAll"};
    // Runs for 2000 ms after a slider move or a refresh; meanwhile the animation leaves
    // txtValue alone. Its Timer event disables it.
    rt::Timer tmrValueBlock{*this, "tmrValueBlock"};

    // ---- figure-wide switches ------------------------------------------------------------
    rt::Frame Frame{*this, "Frame"};
    rt::CheckBox checkBegrenzung{*this, "checkBegrenzung"};
    rt::CheckBox checkOptimireEchtzeit{*this, "checkOptimireEchtzeit"};
    rt::CheckBox checkSoftColor{*this, "checkSoftColor"};
    rt::HScrollBar scrPerspektive{*this, "scrPerspektive"};
    rt::TextBox txtPerspektive{*this, "txtPerspektive"};
    rt::Label Label2{*this, "Label2"};
    rt::Frame Frame2{*this, "Frame2"};
    rt::ControlArray<rt::OptionButton> optDunkleHaelfte{*this, "optDunkleHaelfte"};
    rt::Label Label11{*this, "Label11"};
    rt::Frame Frame3{*this, "Frame3"};
    rt::ControlArray<rt::CheckBox> StrahlSchalter{*this, "StrahlSchalter"};
    rt::Label Label8{*this, "Label8"};
    // Image copies: the arrays are indexed by the parameter each element stores (180 … 184
    // and 185, 186).
    rt::Frame frameBildKopien{*this, "frameBildKopien"};
    rt::ControlArray<rt::TextBox> txtBildKopien{*this, "txtBildKopien"};
    rt::ControlArray<rt::CheckBox> checkSpiegeln{*this, "checkSpiegeln"};
    rt::CheckBox cmdResetBildkopie{*this, "cmdResetBildkopie"};
    rt::ControlArray<rt::Label> Label1{*this, "Label1"};
    rt::Label Label6{*this, "Label6"};
    rt::CheckBox cmdHide{*this, "cmdHide"};

    // ---- column headings and decoration ----------------------------------------------------
    rt::Label Label{*this, "Label"};
    rt::ControlArray<rt::Label> Label7{*this, "Label7"};
    rt::Label lblAbsolute{*this, "lblAbsolute"};
    rt::Label lblAuto{*this, "lblAuto"};
    rt::Label Label3{*this, "Label3"};
    rt::Label Label4{*this, "Label4"};
    rt::Label Label5{*this, "Label5"};
    rt::Label Label9{*this, "Label9"};
    rt::Label Label10{*this, "Label10"};
    rt::ControlArray<rt::Shape> Shape{*this, "Shape"};

    // ---- the channel rows -------------------------------------------------------------------
    void scrEffektWert_Change(int Index);
    void scrStartEffektWert_Change(int Index);
    void checkAbsolute_Click(int Index);
    void checkAuto_Click(int Index);
    void checkVorzeichenPos_Click(int Index);
    void checkFlipFlop_Click(int Index);
    void txtEffektGrenzeMax_Change(int Index);
    void txtEffektGrenzeMin_Change(int Index);
    void txtValue_KeyUp(int Index, int& KeyCode, int Shift);
    void cmdResetAuto_Click(int Index);
    void cmdResetAll_Click();
    void tmrValueBlock_Timer();

    // ---- the switches -----------------------------------------------------------------------
    void checkOptimireEchtzeit_Click();
    void checkSoftColor_Click();
    void checkBegrenzung_Click();
    void optDunkleHaelfte_Click(int Index);
    void checkSpiegeln_Click(int Index);
    void StrahlSchalter_Click(int Index);
    void scrPerspektive_Change();
    void txtBildKopien_Change(int Index);
    void txtBildKopien_GotFocus(int Index);
    void txtBildKopien_LostFocus(int Index);
    void cmdResetBildkopie_Click();
    void cmdHide_Click();

    void Form_Load() override;
    void Form_Unload(int& Cancel) override;

    // Captions in the current language, and the skin's colours.
    void Beschrifte_EffektsFenster();
    void SkinnAktualisieren();

protected:
    void Design() override;

private:
    // Re-entry flags of the buttons (one for all 17 channel Resets).
    bool cmdResetAutoBesetzt = false;
    bool cmdResetAllBesetzt = false;
    bool cmdResetBildkopieBesetzt = false;
    bool cmdHideBesetzt = false;
    void LimitEingabe(int Index, int Basis, rt::TextBox& Feld);
};

extern FrmEffekts frmEffekts;
// The effects window's handle, stored by its load event.
extern int64_t EffektsFensterHandle;

namespace Modul_Global {
// Enables the start-direction box, start slider, both limit boxes and flip-flop box of
// channel k from figure f's AutoStart (120 + k) and mode (20 + k, exactly 1 = absolute):
// all five enabled only for AutoStart with speed mode; in absolute mode all five disabled;
// without AutoStart in speed mode only the limits and the flip-flop box.
void EnableDissableEffektElements(int16_t k, int16_t f);
} // namespace Modul_Global
