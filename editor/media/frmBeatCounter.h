#pragma once
// The beat counter window: taps (space, left button) update the running mean of the beat
// interval, show the tempo and draw the latest tap's deviation; any other key or the right
// button resets. Play and stop run the show's media to tap along with.
#include "platform/forms/Controls.h"

class FrmBeatCounter : public rt::Form {
public:
    FrmBeatCounter();

    // The beat lamp (also takes taps).
    rt::PictureBox PicBeat{*this, "PicBeat"};
    // The latest tap's deviation from the mean, in percent (-200 top, 200 bottom).
    rt::PictureBox picAbweichung{*this, "picAbweichung"};
    // The tempo in beats per minute.
    rt::Label lblBeattime{*this, "lblBeattime"};
    rt::CommandButton cmdPlaySong{*this, "cmdPlaySong"};
    rt::CommandButton cmdStopSong{*this, "cmdStopSong"};
    // How to count the tempo.
    rt::Label Label1{*this, "Label1"};

    // Running mean of the tap interval (ms, 0: none yet), stopwatch readings of the previous
    // tap (or reset) and of the current one, taps since the reset.
    double MittlereSchlagZeit = 0;
    double LetzterSchlag = 0;
    double AktuellerSchlag = 0;
    long SchlagAnzahl = 0;
    // The latest tap's deviation as drawn (percent, positive: shorter than the mean).
    double LetzteAbweichung = 0;

    void Design() override;
    void Form_Load() override;
    void Form_Unload(int& Cancel) override;
    void Form_KeyDown(int& KeyCode, int Shift) override;
    void Form_MouseDown(int Button, int Shift, float X, float Y) override;
    void PicBeat_MouseDown(int Button, int Shift, float X, float Y);
    void cmdPlaySong_Click();
    void cmdStopSong_Click();
    void BeschrifteButtons() {}
    void Schlag();
    void Zuruecksetzen();
};

extern FrmBeatCounter frmBeatCounter;
