#pragma once
// The timeline window. Only the members other subsystems use so far.
#include "platform/forms/Controls.h"

#include <cstdint>
#include <string>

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

    // ---- show parts ---------------------------------------------------------------------
    // The menu item that shows the show's name.
    rt::Menu mnuShowname{*this, "mnuShowname"};
    // Takes an edited show part back out of the timeline.
    rt::Menu mnuShowpartUebernehmen{*this, "mnuShowpartUebernehmen"};
    // Redraws the timeline; button 2 also resets the view.
    rt::CommandButton cmdNeuZeichnen{*this, "cmdNeuZeichnen"};
    void cmdNeuZeichnen_MouseUp(int Button, int Shift, float X, float Y);
    // Reads show-part file Pfad into Showparts(Nr), growing the table; an empty or missing
    // path does nothing.
    void LoadShowpart(long Nr, const std::string& Pfad);
    // Saves the edited track's show part: (-1, "") under its own list name, else through
    // the save dialog.
    void Showpart_Speichern(int16_t& DateinameBekannt, std::string Pfad_und_Dateiname);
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
    // The play-position timer, the media playback rate, the F-key bank label and the output
    // choice whose lanes the window shows.
    rt::Timer tmrZeitAktualisieren{*this, "tmrZeitAktualisieren"};
    double Speed = 1;
    rt::Label lblFTaste{*this, "lblFTaste"};
    void optDeviceNr_Click(int Index);
    // The skin on the window's controls.
    void SkinnAktualisieren();

    // ---- opening a show or playlist by name ----------------------------------------------
    // A pending file name: while set, the show loader and the playlist loader take it
    // instead of asking with a file dialog.
    std::string Dateiname_oeffnen;
    // The show loader (menu "load show").
    rt::Menu mnuShowLaden{*this, "mnuShowLaden"};
    void mnuShowLaden_Click();
    // Redraws the lanes and the waveform.
    void TimeLineNeuZeinchen();
    void Paint_Wave();
    // Draws the latest recorded trigger (the last element of AufnahmeEvents) on its lane.
    void SpurenAktualisieren();

    // ---- waveform data (editor/media/WaveData.cpp) ----------------------------------------
    // The time ruler above the lanes, where the waveform strip is drawn; a double click
    // rebuilds the waveform.
    rt::PictureBox picTime{*this, "picTime"};
    // Rebuilds the envelope of the show's WAV file and its cache file WavDataDatei (deleted
    // first; written only when there are columns). Other media get a hint that the user can
    // switch off.
    void CreateWaveImage();
    // Asks for the resolution (1 .. 10) and rebuilds; an empty or non-numeric answer changes
    // nothing.
    void WaveDataNeuErzeugen();
    // The envelope's cache file: version 1 (2 bytes), n = UBound(WavePeaks) (4), then the
    // n + 1 columns of 8 bytes. Nothing is written for n = 0.
    void SaveWaveData(const std::string& Dateiname);
    // Reads a cache file written by SaveWaveData; another version, or a count the file does
    // not hold, is refused with text 1192 and WavePeaks stays as it was.
    void LoadWaveData(const std::string& Dateiname);
    // ---- figure preview -------------------------------------------------------------------
    // The previewed figure's frame (canvas units, as on the main window's canvas) and its
    // name and key (the canvas redraw fills both while VorschauAktiv is set).
    rt::PictureBox PicPreview{*this, "PicPreview"};
    rt::TextBox txtInfo{*this, "txtInfo"};

protected:
    void Design() override;
};

extern FrmSequenzer frmSequenzer;
