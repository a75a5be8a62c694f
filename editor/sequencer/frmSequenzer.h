#pragma once
// The timeline window. Only the members other subsystems use so far.
#include "platform/forms/Controls.h"

#include <cstdint>

class FrmSequenzer : public rt::Form {
public:
    FrmSequenzer();

    // All captions and menu texts; fills the table of lane names.
    void BeschrifteSequenzerButtons();

    // The step of the event move commands, the shown start time (ms) and the view scale
    // (min above max: not set yet).
    int32_t Verschiebeweite = 100;
    double SequenzStartTime = 1000;
    int16_t ScaleXmin = 1, ScaleXmax = 0, ScaleYmin = 1, ScaleYmax = 0;

    // ---- transport, as far as the play loop uses it --------------------------------------
    // A timeline loop is marked (LoopEndeZeit is its end); with Restart set the stop starts
    // the show again at the loop start.
    bool LoopAnfangEndeBekannt = false;
    bool Restart = false;
    // Stop, rewind, play and play from the cursor.
    rt::CommandButton Anhalten_{*this, "Anhalten_"};
    rt::CommandButton Prev{*this, "Prev"};
    rt::CommandButton Play{*this, "Play"};
    rt::CommandButton PlayHQ{*this, "PlayHQ"};
    void Anhalten__Click();
    void Prev_Click();
    void Play_Click();
    void PlayHQ_Click();
};

extern FrmSequenzer frmSequenzer;
