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
    // Playback rate + (0) and - (1); hidden unless the media allows a rate.
    rt::ControlArray<rt::CommandButton> cmdSpeed{*this, "cmdSpeed"};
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
    // The zoom rectangle's first corner; while the zoom tool hovers, the wheel zoom's anchor.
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
    // Repaints the lanes of the shown output into picSpur's persistent image: every event that
    // touches the view, the marked events in their marking colours, separators, grid lines
    // and the black band below the lowest lane. Nothing before the first view reset.
    void TimeLineNeuZeinchen();
    // Repaints lane XSpurNummer between the two times (ms) after events there were deleted;
    // the other lanes keep their pixels, the grid lines are drawn again.
    void TimeLineTeilweiseNeu(int16_t XSpurNummer, int32_t StartZeit, int32_t EndZeit);
    // Highlights event EventNummer of Sequence (cyan lane, yellow lower half) on the screen
    // layer; the next repaint removes it.
    void MarkiereGesetztesEvent(double EventNummer);
    // Per lane 0 … 912: +1 or -1, flipped by every press bar drawn, so that consecutive bars
    // on one lane alternate their colours. Reset by every repaint.
    std::array<int16_t, 913> SpurFarbwechsel{};
    // The time ruler's position display (the transport's timer).
    void tmrZeitAktualisieren_Timer();
    void WaveNeuZeichnen();
    void Paint_Wave();

    // ---- the event list (editor/shows/SequenceFile.cpp) ---------------------------------
    // Every event's end time from the next event on its lane (or its track's figure key lane)
    // in list order; the last, and any that would end before it starts, end at ShowLaenge.
    void Sequenz_EventOffTime_Ermitteln();
    // Replaces Sequence with the .seq file at Pfad (older forms converted); a damaged file is
    // reported and leaves Sequence as it was. Then end times, starts raised to 10 ms, caption.
    // True when Sequence now holds the file's events (false: missing, damaged, another version).
    bool LoadSequenz(const std::string& Pfad);
    // Writes Sequence as a version 5 .seq file (a new file renamed over the old one).
    void SaveSequenz(const std::string& Pfad);

    // ---- show parts (editor/shows/ShowpartCommands.cpp) ----------------------------------
    // Reads show-part file Pfad into Showparts(Nr), growing the table; an empty or missing
    // path does nothing, another version reads nothing. A damaged file is reported naming it
    // and the slot holds an empty show part.
    void LoadShowpart(long Nr, const std::string& Pfad);
    // Writes Showparts(Nr) as a version 2 file (a new file renamed over the old one).
    void SaveShowpart(long Nr, const std::string& Pfad);
    // Saves the edited track's show part: with DateinameBekannt under Pfad_und_Dateiname or
    // its own list name, else (or for slot 0 / none) through the save dialog; a name with an
    // umlaut or ß is refused with text 1002 and asked again. Then reloads the library unless
    // a batch save runs. False when the user cancelled the save dialog (nothing was written).
    bool Showpart_Speichern(int16_t& DateinameBekannt, std::string Pfad_und_Dateiname);
    // An empty show part in the timeline, the show's timeline kept; then a new show.
    void mnuNeuerShowpart_Click();
    // The timeline becomes the working show part (asking whether to keep its offset), which
    // is saved through the dialog; the show's timeline returns.
    void mnuShowpartErzeugen_Click();
    // Takes the show part opened for editing back out of the timeline.
    void mnuShowpartUebernehmen_Click();

    // ---- show-folder tools (editor/shows/ShowFolderTools.cpp) -----------------------------
    // Whether a file name belongs to a show (media, library, key and map files, the show's
    // own files); the clean-up deletes what does not.
    bool DateiGehoertZurShow(const std::string& Dateiname) const;
    // Deletes, after a Yes to a question naming the count, the figure and show-part files the
    // timeline does not play and every file that does not belong to a show.
    void mnuDelUnbenutzeFiguren_Click();
    // Two key lists into one: the first list wins where both assign a key.
    void mnuMergeTwoKeyOrdFiles_Click();
    // Moves the key assignment and every figure-lane press by whole banks.
    void mnuShiftKeyAssignment_Click();
    void mnuShowAusIldaErstellen_Click();
    // ---- transport, as far as the play loop uses it --------------------------------------
    // A timeline loop is marked (LoopEnde is its end); with Restart set the stop starts
    // the show again at the loop start.
    bool LoopAnfangEndeBekannt = false;
    bool Restart = false;
    void Anhalten__Click();
    void Prev_Click();
    void Play_Click();
    void PlayHQ_Click();

    // ---- transport settings and show-start menus (editor/media/TransportSettings.cpp) ----
    void cmdSpeed_Click(int Index);
    void cmdSpeed_MouseDown(int Index, int Button, int Shift, float X, float Y);
    void mnuLaserAutomatik_Click();
    void mnuTasteLoesen_Click();
    // The right button edits the start delay (at least 250 ms).
    void PlayHQ_MouseDown(int Button, int Shift, float X, float Y);
    void mnuStartverzoegerung_Click();
    void mnuShowStart_Click();
    // The count-down to a clock time.
    void mnuStart_Click();
    void mnuCountDownFiguren_Click();
    void mnuWellenformReset_Click();
    void mnuVideoFensterAnzeigen_Click();
    void mnuVideoFensterrahmen_Click();
    void mnuVideoCorrectAspect_Click();
    void mnuVideoStrech_Click();
    void mnuVideoVollbild_Click();
    // The media playback rate.
    double Speed = 1;

    // ---- the transport (editor/media/TimelineTransport.cpp, TransportTimers.cpp) ----------
    // One-shot: show mode on shortly after a high-quality start.
    rt::Timer tmrBlack{*this, "tmrBlack"};
    // One-shot, 2 s after a rewind: the next playlist title.
    rt::Timer tmrPlaylist{*this, "tmrPlaylist"};
    // Never armed; the Pause and Esc keys switch it off.
    rt::Timer tmrTimelineStart{*this, "tmrTimelineStart"};
    // The loop range is replayed at its end (checkAutoLoop ticked with a range known).
    bool AutoLoop = false;
    // The stop's 100 ms waits for the laser switch routine (32-bit: it must pass 32700).
    int32_t VertrauensbruchZaehler = 0;
    // The stop: Behalten keeps the media position as the next start position (pause).
    void WiedergabeAnhalten(bool Behalten);
    // Record. While the show plays, recording starts where it is: no hints over the running
    // music and no new start, which would take the show back to its start position. From
    // rest the hints about the open live window come first, then the show starts recording.
    void Rec_Click();
    // The same from the auto-loop restart: the take's hints came at its first pass.
    void Rec_Starten(bool Hinweise);
    void cmdreset_Click();
    void mnuReset_Click();
    void checkAutoLoop_Click();
    void checkTimelineAufnahme_Click();
    void tmrBlack_Timer();
    void tmrPlaylist_Timer();
    // Picks and starts the next playlist title after a show ended (tmrPlaylist's tick).
    void Playlist_naechsterTitel();
    void mnuPlayListOeffnen_Click();
    void mnuPlayListLaden_Click();
    void mnuPlayListSpeichern_Click();
    void mnuPlayListAbspielen_Click();

    // ---- opening a show or playlist by name ----------------------------------------------
    // A pending file name: while set, the show loader and the playlist loader take it
    // instead of asking with a file dialog.
    std::string Dateiname_oeffnen;
    // ---- the show as a whole (editor/shows/ShowCommands.cpp) ------------------------------
    // Success of the last show load: the show loader clears it on a file error.
    bool Erfolg = true;
    // The show's event list file.
    std::string SequenzName;
    // True while a command that already asked about unsaved work runs: what it calls (the
    // load of a recent show, the new show of a new show part, the library read again by the
    // saves of a show made from an ILDA file) asks no more.
    bool UngesichertGeklaert = false;
    class UngesichertGeklaertKlammer {
    public:
        explicit UngesichertGeklaertKlammer(FrmSequenzer& f) : f_(f), vorher_(f.UngesichertGeklaert) {
            f.UngesichertGeklaert = true;
        }
        ~UngesichertGeklaertKlammer() { f_.UngesichertGeklaert = vorher_; }
        UngesichertGeklaertKlammer(const UngesichertGeklaertKlammer&) = delete;
        UngesichertGeklaertKlammer& operator=(const UngesichertGeklaertKlammer&) = delete;

    private:
        FrmSequenzer& f_;
        bool vorher_;
    };
    // Before the show's events are replaced by those of the show file `Datei` (or by a new
    // show's, when empty): the show's unsaved events, and the figures' unsaved changes when
    // the library's folder changes with it (always for a new show, whose folder comes later),
    // are offered for saving. A running live set, which the other show ends, is asked about
    // first and switched off once both questions let the command go on. `Playlist`: a
    // playlist title asks. False: the command does nothing.
    bool VorDemShowWechsel(const std::string& Datei, bool Events = true, bool Playlist = false);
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
    // Draws the latest recorded trigger (the last element of AufnahmeEvents) as a stroke on
    // its lane's screen layer, then updates the position display.
    void SpurenAktualisieren();

    // ---- marking and tools (editor/sequencer/TimelineMarking.cpp, TimelineTools.cpp) ------
    // The mark rectangle: times (ms) and lane-area heights of its two corners.
    double SequenzMarkierStartX = 0, SequenzMarkierEndX = 0, SequenzMarkierStartY = 0, SequenzMarkierEndY = 0;
    // Marks every event whose start lies strictly between X1 and X2 on the lanes Y1 … Y2
    // covers, by lane, then time; swaps reversed corners in the caller's variables. Ss is the
    // mouse handler's Shift state: non-zero adds to the marking (duplicates included).
    void EventsMarkieren(double& X1, double& Y1, double& X2, double& Y2, const std::string& Ss = "");
    // Clears the marking (nothing when nothing is marked); repaints the lanes unless
    // SequenzerfensterNichtNeuzeichnen.
    void MarkierungZuruecksetzen(bool SequenzerfensterNichtNeuzeichnen);
    void mnuAlleEventsMarkieren_Click();
    // After an edit inserted events tagged with Wert + 500 (sorted, end times computed): marks
    // exactly them, in list order, and takes the tag off again.
    void EventsNeuMarkieren();
    // The mark indicator: the hand button red while anything is marked, white when not.
    void Markierungsanzeige(bool Markiert);
    // Replays each lane's latest event that starts before the cursor (LoopAnfang), newest
    // first, and sets LetzterSequenzIndex for the play loop. Only while PlaySchnellstart.
    void Suche_Eventtime();
    void optLupe_MouseUp(int Button, int Shift, float X, float Y);
    void optHand_MouseUp(int Button, int Shift, float X, float Y);
    void optloeschen_Click();
    void OptVerschieben_MouseDown(int Button, int Shift, float X, float Y);
    void OptVerschieben_Click();
    // The last press on the move tool was refused (nothing marked): its release leaves the
    // tool unselected.
    bool VerschiebenAbgelehnt = false;
    void OptEffekt_Click();
    // Hides the info tool's preview and text unless the info tool is selected.
    void InfoBoxenVerbergen();

    // ---- the lane area's mouse (editor/sequencer/LaneMouse.cpp, HandTool.cpp) -----------
    // One press, its drag and its release work with the selected tool; moves without a button
    // show the cursor line (and the hand tool's pick line) and the time in the caption.
    void picSpur_MouseDown(int Button, int Shift, float X, float Y);
    void picSpur_MouseMove(int Button, int Shift, float X, float Y);
    void picSpur_MouseUp(int Button, int Shift, float X, float Y);
    // From a press in the lane area until its release (a drag begun elsewhere is ignored).
    bool PicSpurMouseIstDown = false;
    // +1 at each press and handled drag move; the hand and zoom drags hold it at 2; a release
    // with a button sets it to 0.
    int32_t MausZaehler = 0;
    // Press and release point of a right drag with the hand tool.
    double VerschiebeStartX = 0, VerschiebeStartY = 0, VerschiebeEndX = 0, VerschiebeEndY = 0;
    // Press time (ms) and display index of a fade or effect drag.
    double EffektStartX = 0, EffektSpur = 0;
    // The marking was made only to pick the event under the pointer: the move clears it.
    bool MarkierungAufheben = false;
    // The caption while the pointer is over the lanes or the ruler: the event count and the
    // time under the pointer.
    void MausZeitBeschriften(float X);
    // The hand tool's steps of the lane mouse: left press and release mark and set the loop
    // through the time ruler; right press and release move (copy with Ctrl alone) the marked
    // events or the one under the pointer; a drag shows the rectangle or the move line.
    void HandMarkierDruck(int Button, int Shift, float X, float Y);
    void HandVerschiebeDruck(float X, float Y);
    void HandZiehen(int Button, int Shift, float X, float Y);
    void HandVerschiebeLoslassen(int Shift, float X, float Y);
    void HandMarkierLoslassen(int Button, int Shift, float X, float Y);
    // The info tool (editor/sequencer/InfoTool.cpp): a press switches output on (with
    // mnuLaserAutomatik) and executes the marked events, or those under the pointer (left) or
    // at the pointer's time on every lane (right); a move executes what it passes and shows the
    // time and lane in txtInfo; the release switches output off.
    void InfoWerkzeugDruck(int Button, int Shift, float X, float Y);
    void InfoWerkzeugZiehen(int Button, int Shift, float X, float Y);
    void InfoWerkzeugLoslassen(int Button, int Shift, float X, float Y);
    // The info tool's press armed the laser start: a release before it fired disarms it.
    bool InfoLaserstartGestellt = false;

    // ---- drops, fade ranges, the fader and the lane labels (editor/sequencer/LaneInput.cpp)
    // A library entry dropped on a figure lane becomes a press of the lowest key slot that
    // carries it, played at once and merged through the recording (undoable).
    void picSpur_DragDrop(rt::Control& Source, float X, float Y);
    void picSpur_DragOver(rt::Control& Source, float X, float Y, int State);
    // The right button asks for the fade's maximum and minimum.
    void optFadeIn_MouseUp(int Button, int Shift, float X, float Y);
    void optFadeOut_MouseUp(int Button, int Shift, float X, float Y);
    // The fader: the height is the value, sent to the selected lanes (the right button snaps
    // to a multiple of 16); hovering with the hand tool hands the wheel to it.
    void picFade_MouseDown(int Button, int Shift, float X, float Y);
    void picFade_MouseMove(int Button, int Shift, float X, float Y);
    // A left click selects the lane for live input (Ctrl alone adds it).
    void picBeschriftung_MouseDown(int Button, int Shift, float X, float Y);

    // ---- the time ruler's mouse (editor/media/TimeRulerMouse.cpp) -------------------------
    // A press stops playback, seeks the media and sets the start position; a left drag held
    // at least 500 ms over more than 0.7 % of the view sets the loop range at the release.
    void picTime_MouseDown(int Button, int Shift, float X, float Y);
    void picTime_MouseMove(int Button, int Shift, float X, float Y);
    void picTime_MouseUp(int Button, int Shift, float X, float Y);
    bool picTime_MouseIstDown = false;
    // The stopwatch reading (ms) of the last press on the ruler.
    double picTime_DruckZeit = 0;

    // ---- edit commands (editor/sequencer/TimelineEdit.cpp) -------------------------------
    // The edit commands by mode: 0 delete, 1 output the marked lane's events, 2 copy, 3 undo,
    // 4 marked events as a curve, 5 tap a time grid, 6 ILDA export, 7 cut, 8 paste, 9 redo,
    // 10/11 fade in/out over lanes AnfangsSpurNr … EndSpurNr. Others do nothing.
    void EventsBearbeiten(int16_t Index, int16_t AnfangsSpurNr, int16_t EndSpurNr);
    // The five command buttons; one busy flag guards them all.
    void cmdDo_Click(int Index);
    void mnuCopy_Click();
    void mnuCut_Click();
    void mnuPast_Click();
    void mnuUndo_Click();
    void mnuAusgabe_Click();
    void mnuExportIlda_Click();
    // Ask for an amount (ms) and move all events, or those from the cursor on.
    void mnuEventsVerschieben_Click();
    void mnuEventsAbZeitpunktVerschieben_Click();
    // The clipboard becomes copies of the marked events (marks past the list skipped).
    void CopyEvents();
    // Removes the marked events from Sequence and clears the marking (no redraw, no snapshot).
    void DelEvents();
    // Adds the clipboard at +Zeitverschiebung ms, its lowest lane on ZielKanal (negative: the
    // clipboard's lanes); sorted, end times, the added events marked. A paste whose lanes
    // would leave 1 … 912 is refused with a message and adds nothing.
    void PastEvents(int32_t Zeitverschiebung, int16_t ZielKanal);
    // Whether every clipboard event pasted onto ZielKanal (as PastEvents places them) stays
    // on a timeline lane 1 … 912.
    bool EinfuegenPasst(int16_t ZielKanal) const;
    // Removes every release event and redraws.
    void NoteOff_Entfernen();
    // Adds VerschiebeZeit to the start of every event (CurserZeitpunkt -32767) or of those
    // starting at CurserZeitpunkt or later; a list left out of order is sorted again.
    void Events_Verschieben(int32_t VerschiebeZeit, int32_t CurserZeitpunkt, bool ReihenfolgeWieSongrichtung);

    // ---- undo (editor/sequencer/TimelineUndo.cpp) ------------------------------------------
    // Saves the event list as the next undo step; the steps above it are dropped and Redo is
    // disabled, so Redo never returns to a branch the edit left.
    void WriteUndo();
    void Undo();
    void Redo();

    // ---- time grid (editor/sequencer/TimeGrid.cpp) -----------------------------------------
    // The grid mark nearest to Zeit (ms); unchanged beyond one interval outside the grid or
    // with fewer than two marks.
    int32_t TimeRaster(int32_t Zeit);
    void mnuRasterAnAus_Click();
    void mnuRasterErstellen_Click();
    void mnuRasterLaden_Click();
    void mnuRasterSpeichern_Click();
    void mnuRasterLoeschen_Click();
    // The grid is on only with marks and the entry ticked; off unticks the entry.
    void RasterAnRegel();
    // Tapping: a mark at the media position with its line; Esc ends tapping.
    void RasterMarkeSetzen();
    void RasterAufnahmeBeenden();
    // The .rst file: int32 n, a format byte, element 0 as an empty tagged value, the marks
    // as float64 tagged values. A damaged file is reported and the grid kept.
    bool RasterDateiLesen(const std::string& Pfad);
    void RasterDateiSchreiben(const std::string& Pfad);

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
