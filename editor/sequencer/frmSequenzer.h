#pragma once
// The timeline window: the lanes of one output (57 at a time) against the show's time, with the
// tool, edit, transport and view buttons and the show menus. One instance for the program's
// life; it previews keys and hands them to the global key handlers.
#include "platform/forms/Controls.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

class FrmSequenzer : public rt::Form {
public:
    FrmSequenzer();

    // ---- tools, edit commands, transport -------------------------------------------------
    rt::OptionButton optLupe{*this, "optLupe"};
    rt::OptionButton optHand{*this, "optHand"};
    rt::OptionButton opt_Info{*this, "opt_Info"};
    rt::OptionButton optloeschen{*this, "optloeschen"};
    rt::OptionButton OptVerschieben{*this, "OptVerschieben"};
    rt::OptionButton optFadeIn{*this, "optFadeIn"};
    rt::OptionButton optFadeOut{*this, "optFadeOut"};
    rt::OptionButton OptEffekt{*this, "OptEffekt"};
    // Copy (2), Undo (3), Cut (7), Paste (8), Redo (9).
    rt::ControlArray<rt::CheckBox> cmdDo{*this, "cmdDo"};
    rt::CheckBox checkAutoLoop{*this, "checkAutoLoop"};
    // Stop, rewind, play, play from the cursor and record.
    rt::CommandButton Play{*this, "Play"};
    rt::CommandButton PlayHQ{*this, "PlayHQ"};
    rt::CommandButton Rec{*this, "Rec"};
    rt::CommandButton Prev{*this, "Prev"};
    rt::CommandButton Anhalten_{*this, "Anhalten_"};
    // Left release redraws, right release resets the view to the whole show and redraws.
    rt::CheckBox cmdNeuZeichnen{*this, "cmdNeuZeichnen"};
    rt::CheckBox cmdShowSpeichern{*this, "cmdShowSpeichern"};
    // Half a width later (0) or earlier (1).
    rt::ControlArray<rt::CommandButton> cmdDarstellungVerschieben{*this, "cmdDarstellungVerschieben"};

    // ---- the lane area and its strips ----------------------------------------------------
    // The time ruler above the lanes, where the waveform strip is drawn; a double click
    // rebuilds the waveform.
    rt::PictureBox picTime{*this, "picTime"};
    rt::PictureBox picBeschriftung{*this, "picBeschriftung"};
    rt::PictureBox picSpur{*this, "picSpur"};
    // The F-key bank shown (" F0" …).
    rt::Label lblFTaste{*this, "lblFTaste"};
    // The output whose lanes are shown, "A" to "P".
    rt::Frame Frame1{*this, "Frame1"};
    rt::ControlArray<rt::OptionButton> optDeviceNr{*this, "optDeviceNr"};
    // The fade value strip, 0 (bottom) to 127 (top).
    rt::PictureBox picFade{*this, "picFade"};
    // Half a height towards the lower (0) or higher (1) lanes.
    rt::ControlArray<rt::CommandButton> cmdVerschieben2{*this, "cmdVerschieben2"};
    // The info tool's figure preview (figure coordinates) and event text.
    rt::PictureBox PicPreview{*this, "PicPreview"};
    rt::TextBox txtInfo{*this, "txtInfo"};
    rt::CommandButton cmdReset{*this, "cmdReset"};
    rt::CommandButton cmdSave{*this, "cmdSave"};
    rt::CheckBox checkTimelineAufnahme{*this, "checkTimelineAufnahme"};
    rt::CommonDialog dlgDatei{*this, "dlgDatei"};
    // The play-position timer.
    rt::Timer tmrZeitAktualisieren{*this, "tmrZeitAktualisieren"};

    // ---- menus ---------------------------------------------------------------------------
    rt::Menu mnuDatei{*this, "mnuDatei"};
    rt::Menu mnuShowLaden{*this, "mnuShowLaden"};
    rt::Menu mnuShowSpeichern{*this, "mnuShowSpeichern"};
    rt::Menu mnuShowSpeichernUnter{*this, "mnuShowSpeichernUnter"};
    rt::Menu mnuNeueShow{*this, "mnuNeueShow"};
    rt::Menu mnuNeuerShowpart{*this, "mnuNeuerShowpart"};
    rt::Menu mnuLoescheSequenz{*this, "mnuLoescheSequenz"};
    rt::Menu mnuExportIlda{*this, "mnuExportIlda"};
    rt::Menu mnuShowAusIldaErstellen{*this, "mnuShowAusIldaErstellen"};
    // The recent files (0 … 9, captions the file names), closing the file menu.
    rt::ControlArray<rt::Menu> mnuZuletztGeoeffnete{*this, "mnuZuletztGeoeffnete"};
    rt::Menu mnuShowpart{*this, "mnuShowpart"};
    rt::Menu mnuShowpartErzeugen{*this, "mnuShowpartErzeugen"};
    // Takes an edited show part back out of the timeline.
    rt::Menu mnuShowpartUebernehmen{*this, "mnuShowpartUebernehmen"};
    rt::Menu mnuBearbeiten{*this, "mnuBearbeiten"};
    rt::Menu mnuReset{*this, "mnuReset"};
    rt::Menu mnuUndo{*this, "mnuUndo"};
    rt::Menu mnuAlleEventsMarkieren{*this, "mnuAlleEventsMarkieren"};
    rt::Menu mnuAusgabe{*this, "mnuAusgabe"};
    rt::Menu mnuCut{*this, "mnuCut"};
    rt::Menu mnuCopy{*this, "mnuCopy"};
    rt::Menu mnuPast{*this, "mnuPast"};
    rt::Menu mnuAnsicht{*this, "mnuAnsicht"};
    rt::Menu mnuAnsichtReset{*this, "mnuAnsichtReset"};
    rt::Menu mnuWellenformReset{*this, "mnuWellenformReset"};
    rt::Menu mnuWerkzeuge{*this, "mnuWerkzeuge"};
    rt::Menu mnuBeatCounter{*this, "mnuBeatCounter"};
    rt::Menu mnuEventsVerschieben{*this, "mnuEventsVerschieben"};
    rt::Menu mnuEventsAbZeitpunktVerschieben{*this, "mnuEventsAbZeitpunktVerschieben"};
    rt::Menu mnuDelUnbenutzeFiguren{*this, "mnuDelUnbenutzeFiguren"};
    rt::Menu mnuShiftKeyAssignment{*this, "mnuShiftKeyAssignment"};
    rt::Menu mnuMergeTwoKeyOrdFiles{*this, "mnuMergeTwoKeyOrdFiles"};
    rt::Menu mnuRasterAnAus{*this, "mnuRasterAnAus"};
    rt::Menu mnuRasterErstellen{*this, "mnuRasterErstellen"};
    rt::Menu mnuRasterLaden{*this, "mnuRasterLaden"};
    rt::Menu mnuRasterSpeichern{*this, "mnuRasterSpeichern"};
    rt::Menu mnuRasterLoeschen{*this, "mnuRasterLoeschen"};
    rt::Menu mnuEinstellungen{*this, "mnuEinstellungen"};
    rt::Menu mnuLaserAutomatik{*this, "mnuLaserAutomatik"};
    rt::Menu mnuTasteLoesen{*this, "mnuTasteLoesen"};
    rt::Menu mnuStartverzoegerung{*this, "mnuStartverzoegerung"};
    rt::Menu mnuShowStart{*this, "mnuShowStart"};
    rt::Menu mnuVideo{*this, "mnuVideo"};
    rt::Menu mnuVideoFensterAnzeigen{*this, "mnuVideoFensterAnzeigen"};
    rt::Menu mnuVideoCorrectAspect{*this, "mnuVideoCorrectAspect"};
    rt::Menu mnuVideoStrech{*this, "mnuVideoStrech"};
    rt::Menu mnuVideoVollbild{*this, "mnuVideoVollbild"};
    rt::Menu mnuVideoFensterrahmen{*this, "mnuVideoFensterrahmen"};
    rt::Menu mnuPlayList{*this, "mnuPlayList"};
    rt::Menu mnuPlayListOeffnen{*this, "mnuPlayListOeffnen"};
    rt::Menu mnuPlayListSpeichern{*this, "mnuPlayListSpeichern"};
    rt::Menu mnuPlayListLaden{*this, "mnuPlayListLaden"};
    rt::Menu mnuPlayListAbspielen{*this, "mnuPlayListAbspielen"};
    rt::Menu mnuCountDown{*this, "mnuCountDown"};
    rt::Menu mnuStart{*this, "mnuStart"};
    rt::Menu mnuCountDownFiguren{*this, "mnuCountDownFiguren"};
    rt::Menu mnuInfoText{*this, "mnuInfoText"};
    rt::Menu mnuZeigen{*this, "mnuZeigen"};
    rt::Menu mnuAutomatischZeigen{*this, "mnuAutomatischZeigen"};
    // Disabled; shows the show's name.
    rt::Menu mnuShowname{*this, "mnuShowname"};

    // ---- window state --------------------------------------------------------------------
    // The designed back colours of cmdDo 2, 3, 7, 8, 9, cmdNeuZeichnen and cmdShowSpeichern,
    // saved at load for the skin.
    std::array<int32_t, 7> ButtonFarben{};
    // Busy while their click runs: cmdDo (0), cmdNeuZeichnen (1), cmdShowSpeichern (2).
    std::array<bool, 3> ButtonBesetzt{};
    // Re-entry counter of the lane mouse handling.
    int16_t PicSpur_MausWait = 0;
    // The answer of the last error box of the load and resize.
    int Antwort = 0;

    // ---- the view (ms across, lane units down; unset until the first view reset) -------
    // The step of the event move commands and the shown start delay (ms).
    int32_t Verschiebeweite = 100;
    double SequenzStartTime = 1000;
    std::optional<double> ScaleXmin, ScaleXmax, ScaleYmin, ScaleYmax;
    // One lane's height in vertical units (0 until the first full redraw).
    float SpurHoehe = 0;
    // The zoom anchor kept by the lane mouse handling while the zoom tool is selected.
    double SequenzZoomStartX = 0, SequenzZoomStartY = 0;

    // Full redraw: labels, time ruler, lanes, caption; each step skipped when it fails.
    void AusgabeNeuMalen();
    // The view of the whole show: 1 ms to ShowLaenge + 10 ms, all 57 lanes.
    void mnuAnsichtReset_Click();
    void cmdDarstellungVerschieben_Click(int Index);
    void cmdVerschieben2_Click(int Index);
    void optDeviceNr_Click(int Index);
    // Zoom around (SequenzZoomStartX, SequenzZoomStartY) by `Stufen` wheel notches (positive
    // away from the user). Two or more towards the user change nothing.
    void ZoomUmAnker(int Stufen);

    // ---- the window frame ----------------------------------------------------------------
    void Form_Load() override;
    void Form_Resize() override;
    void Form_Unload(int& Cancel) override;
    void Form_KeyDown(int& KeyCode, int Shift) override;
    void Form_KeyUp(int& KeyCode, int Shift) override;
    void cmdNeuZeichnen_Click();
    void cmdNeuZeichnen_MouseUp(int Button, int Shift, float X, float Y);
    void opt_Info_Click();
    void mnuBeatCounter_Click();

    // ---- captions and drawing ------------------------------------------------------------
    // All captions and menu texts; fills the table of lane names.
    void BeschrifteSequenzerButtons();
    // The window caption: the number of events.
    void FormBeschriften();
    // The lane labels of the shown output.
    void BeschriftungNeuZeichen();
    // The skin on the window's controls.
    void SkinnAktualisieren();
    // Redraws the lanes; the time ruler with the waveform.
    void TimeLineNeuZeinchen();
    void WaveNeuZeichnen();
    void Paint_Wave();

    // ---- the event list (editor/shows/SequenceFile.cpp) ---------------------------------
    // Every event's end time from the next event on its lane (or its track's figure key lane)
    // in list order; the last, and any that would end before it starts, end at ShowLaenge.
    void Sequenz_EventOffTime_Ermitteln();
    // Replaces Sequence with the .seq file at Pfad (older forms converted); a damaged file is
    // reported and leaves Sequence as it was. Then end times, starts raised to 10 ms, caption.
    void LoadSequenz(const std::string& Pfad);
    // Writes Sequence as a version 5 .seq file (a new file renamed over the old one).
    void SaveSequenz(const std::string& Pfad);

    // ---- show parts ---------------------------------------------------------------------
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
    void Anhalten__Click();
    void Prev_Click();
    void Play_Click();
    void PlayHQ_Click();
    // The media playback rate.
    double Speed = 1;

    // ---- opening a show or playlist by name ----------------------------------------------
    // A pending file name: while set, the show loader and the playlist loader take it
    // instead of asking with a file dialog.
    std::string Dateiname_oeffnen;
    // ---- the show as a whole (editor/shows/ShowCommands.cpp) ------------------------------
    // Success of the last show load: the show loader clears it on a file error.
    bool Erfolg = true;
    // The show's event list file.
    std::string SequenzName;
    // Load a show (the file dialog unless Dateiname_oeffnen names one).
    void mnuShowLaden_Click();
    // Save the show, asking for a name while it has none; a name with an umlaut or ß is
    // refused and asked again, an empty one saves nothing.
    void mnuShowSpeichern_Click();
    // Save under a new name (always asked) in the same folder.
    void mnuShowSpeichernUnter_Click();
    // A new show from a music or video file, then named and saved.
    void mnuNeueShow_Click();
    // Clears the timeline; the show's name, media and files stay.
    void mnuLoescheSequenz_Click();
    void cmdShowSpeichern_Click();
    // Reopens recent entry Index: a show, a playlist or a live show; a show or live show that
    // fails to load leaves the list.
    void mnuZuletztGeoeffnete_Click(int Index);
    // The show information window, filled; and its automatic showing after a load.
    void mnuZeigen_Click();
    void mnuAutomatischZeigen_Click();
    // Draws the latest recorded trigger (the last element of AufnahmeEvents) on its lane.
    void SpurenAktualisieren();

    // ---- waveform data (editor/media/WaveData.cpp) ----------------------------------------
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

protected:
    void Design() override;
};

extern FrmSequenzer frmSequenzer;
// The timeline window's handle, stored at its load.
extern int64_t SequenzerFensterHandle;
