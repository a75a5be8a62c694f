#pragma once
// The black monitor window of show mode: it covers the screen while a show runs and shows, on
// request, the count-down of the show, a speedometer of output passes per second and a strip
// on which the play loop marks, pass by pass, whether each laser DAC was ready for a frame.
#include "platform/forms/Controls.h"

#include <cstdint>

class FrmBlack : public rt::Form {
public:
    FrmBlack();
    // The readiness strip: one row per device index (2 at the top, 31 at the bottom).
    rt::PictureBox picKontrolle{*this, "picKontrolle"};
    // The count-down frame with the show position and the time still to play.
    rt::Frame frameCountDown{*this, "frameCountDown"};
    rt::Label lblPosition{*this, "lblPosition"};
    rt::Label lblRest{*this, "lblRest"};
    // The speedometer: 500 units wide, x in passes per second.
    rt::PictureBox frmspeed{*this, "frmspeed"};
    rt::Label Label1{*this, "Label1"};
    // 0 a bar as wide as the rate of the last pass, 1 a mark at the average rate.
    rt::ControlArray<rt::Shape> Speed{*this, "Speed"};

    // The x position of the readiness cursor; it survives hiding, only the wrap resets it.
    int16_t Position = 0;

    // One mark on the strip: green when the device was ready (Frei), red when not, at the
    // device's row; the cursor moves 40 on and the strip just ahead of it is wiped.
    void MarkiereStatus(int16_t HardwareNo, bool Frei);
    // The speedometer's scale: lines and "nFPS" for n = 500 down to 25, kept as background.
    void SpeedometerSkala();

protected:
    void Design() override;
    void Form_Load() override;
    void Form_Resize() override;
    void Form_KeyDown(int& KeyCode, int Shift) override;
    void Form_KeyUp(int& KeyCode, int Shift) override;
    void Form_MouseDown(int Button, int Shift, float X, float Y) override;
    void Form_DblClick() override;

private:
    void KeyDown(int KeyCode);
    void MouseDown(int Button);
    void DblClick();
    void StreifenSkalieren();
};

extern FrmBlack frmBlack;
// The black window's handle, written by its load event; 0 until then.
extern int64_t BlackFensterHandle;
