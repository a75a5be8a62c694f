#pragma once
// The options window. Only the members other subsystems use so far.
#include "platform/forms/Controls.h"
#include "platform/vb/Cp1252Literal.h"
#include "platform/vb/VBArray.h"

#include <array>

#include <cstdint>
#include <string>

// "Close DAC devices if laseroutput is off": the laser devices stay closed while output is
// off (settings section "OptionenSonstige", key "DevicesSchließenWennLaserAus").
extern bool DevicesSchliessenWennLaserAus;

// Per output 0 … 15: the output shows the count-down figure during playback (output 0 at
// start-up). The settings file keeps outputs 0 … 3 only.
extern vb::VBFixedArray<bool, 0, 15> CountDownAusgabe;

// The DMX-input poll interval in ms: element 0 while the Play button says output is off, element
// 1 otherwise (settings section "Optionen_DMX"; at least 10).
extern vb::VBFixedArray<int32_t, 0, 1> DmxAbfrageIntervall;

// Live keys laid out like the PC keyboard; playing starts without waiting for the sound.
extern bool LiveLayoutLikeTastatur;
extern bool PlaySchnellstart;

using vb::literals::operator""_cp;

class FormOptionen : public rt::Form {
public:
    FormOptionen();

    // ---- start-function window ----------------------------------------------------------
    // "Show Selection Start Window", and whether its figure-editor and live-show choices load
    // the default folder and the default live show; all ticked at design.
    rt::CheckBox checkZeigeAuswahlStartfenster{*this, "checkZeigeAuswahlStartfenster"};
    rt::CheckBox check_LoadDefaultFigureneditor{*this, "check_LoadDefaultFigureneditor"};
    rt::CheckBox check_LoadDefaultLive{*this, "check_LoadDefaultLive"};

    // ---- show media ---------------------------------------------------------------------
    // Chooses a new audio file for the show; the library scan disables it.
    rt::CheckBox cmdNewAudio{*this, "cmdNewAudio"};
    // The show page's fields, which the show file keeps (they are no settings): the show's
    // name, its media file, and the glide factors per 20 ms of rotation and shift (0.03) and
    // of squeezing (0.01), shown in the system's decimal notation and typed with comma or point.
    rt::TextBox ShowName{*this, "ShowName"};
    rt::TextBox SoundName{*this, "SoundName"};
    rt::TextBox FaktorDrehenSchieben{*this, "FaktorDrehenSchieben"};
    rt::TextBox FaktorStauchen{*this, "FaktorStauchen"};
    // Each sets its factor in frmHaupt from the text with the system's decimal separator; a
    // text that is no number asks Retry (the factor stays) or Cancel (the program ends).
    void FaktorDrehenSchieben_Change();
    void FaktorStauchen_Change();
    // A new show from a music or video file the user chooses.
    void ShowErstellen();

    // ---- output routing page ------------------------------------------------------------
    // One label per output A to P; red (255) while this program holds the output's device
    // open, the skin's background colour after it closed it.
    rt::ControlArray<rt::Label> lblSpurSeite{*this, "lblSpurSeite"};

    // ---- window services ----------------------------------------------------------------
    // "Fortschrittsbalken im Vordergrund": the progress window takes the focus.
    rt::CheckBox checkFortschrittImVordergrund{*this, "checkFortschrittImVordergrund"};
    // "Show running frames in Figureeditor": the frame scroll bar follows the edited track.
    rt::CheckBox checkZeigeAktuellenFrameInFigureditor{*this, "checkZeigeAktuellenFrameInFigureditor"};
    // "Speedometer an wenn Bidschirm dunkel": the black monitor window shows the pass rate.
    rt::CheckBox check_Speedometer{*this, "check_Speedometer"};
    // Show mode (the black monitor window): "Monitor Dunkel schalten" shows the window at all,
    // the readiness strip, "Monitor Standby", the input lock, the count-down.
    rt::CheckBox checkAutoMonitorSchwarz{*this, "checkAutoMonitorSchwarz"};
    rt::CheckBox CheckFrameBufferKontrolle{*this, "CheckFrameBufferKontrolle"};
    rt::CheckBox checkAutoMonitorStandBy{*this, "checkAutoMonitorStandBy"};
    rt::CheckBox checkMausKeyboardAus{*this, "checkMausKeyboardAus"};
    rt::CheckBox checkCountdownDisplay{*this, "checkCountdownDisplay"};
    // Captions, option texts and list entries of all pages.
    void BeschrifteOptionenButtons();

    // ---- colours --------------------------------------------------------------------------
    // One output (0 … 15): slope and offset of each channel from its lower and upper level
    // (255 and 0 for a TTL channel, slope 0 without an upper level), then its routed colour
    // table and curves rebuilt from Farbtabelle. Dropped while FarbkorrekturBesetzt is held.
    void FarbenKorrigieren(int16_t Ausgabe);
    // The byte order of true-colour ILDA records: 0 "R G B", 1 "B G R (standard)".
    void RGB_Order_Click(int Index);

    // ---- colour curves of the chosen output -----------------------------------------------
    // Red, green and blue curve, scaled at load to x -1 … 256 and y 256 (top) … -1 (bottom).
    rt::ControlArray<rt::PictureBox> picKennlinie{*this, "picKennlinie"};

    // ---- devices and outputs ------------------------------------------------------------
    // The device of each output A to P; list index i is Devices(i). Choosing one (click, or
    // a typed name completing to one) binds it through frmHaupt.Hardware_Change.
    rt::ControlArray<rt::ComboBox> lstHardware{*this, "lstHardware"};
    // DMX interface lists: 0 output, 1 input (the devices with a DMX port of that direction).
    rt::ControlArray<rt::ComboBox> comboDMXPort{*this, "comboDMXPort"};
    // "Set Devicename", per output: enabled when its device can be renamed.
    rt::ControlArray<rt::CheckBox> cmdSetFriendlyName{*this, "cmdSetFriendlyName"};
    // Output selectors of the geometry, zone, colour and test pages ("A:<device>" …).
    rt::ControlArray<rt::ComboBox> ComboDeviceNr{*this, "ComboDeviceNr"};
    // Element 1 "Try to Init7.1 Audio": the device scan starts the audio-card family.
    rt::ControlArray<rt::CheckBox> checkInitUlbor{*this, "checkInitUlbor"};
    rt::CheckBox CloseDevicesIfOutputIsOFf{*this, "CloseDevicesIfOutputIsOFf"};
    // Per output 0 … 15: the output shows the count-down figure (CountDownAusgabe).
    rt::ControlArray<rt::CheckBox> checkCountDownAusgabe{*this, "checkCountDownAusgabe"};
    // The intensity channel of the outputs: 0 the brightest colour channel, 1 the grey level.
    rt::ControlArray<rt::OptionButton> optIntensitaet_Art{*this, "optIntensitaet_Art"};

    // ---- routing matrix (frame "Zuordnung" of page "Hardware") -----------------------------
    // One check-box array per track side A … P, member o per output o: side s feeds output o
    // while its box is not unchecked (a greyed box routes too). Sides G and J are spelled with
    // a lower-case letter.
    rt::Frame Zuordnung{*this, "Zuordnung"};
    rt::ControlArray<rt::CheckBox> SpurAZuordnung{*this, "SpurAZuordnung"};
    rt::ControlArray<rt::CheckBox> SpurBZuordnung{*this, "SpurBZuordnung"};
    rt::ControlArray<rt::CheckBox> SpurCZuordnung{*this, "SpurCZuordnung"};
    rt::ControlArray<rt::CheckBox> SpurDZuordnung{*this, "SpurDZuordnung"};
    rt::ControlArray<rt::CheckBox> SpurEZuordnung{*this, "SpurEZuordnung"};
    rt::ControlArray<rt::CheckBox> SpurFZuordnung{*this, "SpurFZuordnung"};
    rt::ControlArray<rt::CheckBox> SpurgZuordnung{*this, "SpurgZuordnung"};
    rt::ControlArray<rt::CheckBox> SpurHZuordnung{*this, "SpurHZuordnung"};
    rt::ControlArray<rt::CheckBox> SpurIZuordnung{*this, "SpurIZuordnung"};
    rt::ControlArray<rt::CheckBox> SpurjZuordnung{*this, "SpurjZuordnung"};
    rt::ControlArray<rt::CheckBox> SpurKZuordnung{*this, "SpurKZuordnung"};
    rt::ControlArray<rt::CheckBox> SpurLZuordnung{*this, "SpurLZuordnung"};
    rt::ControlArray<rt::CheckBox> SpurMZuordnung{*this, "SpurMZuordnung"};
    rt::ControlArray<rt::CheckBox> SpurNZuordnung{*this, "SpurNZuordnung"};
    rt::ControlArray<rt::CheckBox> SpurOZuordnung{*this, "SpurOZuordnung"};
    rt::ControlArray<rt::CheckBox> SpurPZuordnung{*this, "SpurPZuordnung"};
    // The column letters "A" … "P" and the row names of the outputs.
    rt::ControlArray<rt::Label> lblZuordnungSeite{*this, "lblZuordnungSeite"};
    rt::ControlArray<rt::Label> lblZuordnungAusgabe{*this, "lblZuordnungAusgabe"};
    // The box array of side s (0 = A … 15 = P).
    rt::ControlArray<rt::CheckBox>& SpurZuordnung(int Seite);
    // Copies the whole matrix into SideRouting; does nothing while frmHaupt.Init is set.
    void SpurseitenZuordnung();
    // The sixteen arrays' click handler: the Index is not needed, the whole table is rebuilt.
    void SpurZuordnung_Click(int Index);
    // Creates and places the matrix in its frame (the window's design).
    void ZuordnungsMatrixAnlegen();

    // ---- text page ----------------------------------------------------------------------
    // The folders of the three sign fonts (0 Normal, 1 3D Shaddow BankGothic, 2 3D Shaddow
    // Arial); the program-data folder's sample folders until the settings load fills them.
    rt::ControlArray<rt::TextBox> txtPfadBuchstaben{*this, "txtPfadBuchstaben"};
    // The text figure's effect values (0 size, 1 X, 2 Y, 3 and 4 further channels), its
    // "StauchX / Absolut" and "StauchY / Absolut" flags, its frame time in ms and the longest
    // line of the word wrap.
    rt::ControlArray<rt::TextBox> txtLage{*this, "txtLage"};
    rt::ControlArray<rt::CheckBox> checkAbs{*this, "checkAbs"};
    rt::TextBox txtFramesProSekunde{*this, "txtFramesProSekunde"};
    rt::TextBox txtMaxZeichenZahl{*this, "txtMaxZeichenZahl"};

    // "Reset only Window Positions": asks text 1196, then deletes the window placements and
    // restarts the program.
    void cmdResetFensterpositionen_Click();
    // Chooses the live show the start-up can load by default (DefaultLiveShowPfad).
    void cmdDefineDefaultLiveShow_Click();

    // ---- paths, start files and show media ------------------------------------------------
    // The window's one file dialog (open dialog) for the commands below.
    rt::CommonDialog dlgDatei{*this, "dlgDatei"};
    // The automatic-load file ("AutoFileLoad" / "Show_Playlist_LiveShow", "xx" = none).
    void cmdAutoLoad_Click();
    void cmdLoescheAutoloadDateiname_Click();
    // A start folder from the folder browser (written at once); index 2 fills the play-list
    // prefix box instead. A label click offers to reset its folder to UserDataPfad.
    void cmdstartpfad_Click(int Index);
    void lblStartPfad_Click(int Index);
    // The play-list prefix from its drive and folder lists (nothing while refreshing).
    void Drive1_Change();
    void Dir1_Change();
    // The settings file's folder in the file manager; the data folders listed in frmZuordnung.
    void cmdOpenPath_Click();
    void cmdShowSoftwarePaths_Click();
    // Show page: another media file (it must lie in the show folder), and saving the show.
    void cmdNewAudio_Click();
    void cmdSaveOptionenShow_Click();
    // Wires the handlers above (called by the constructor).
    void PfadBefehleVerbinden();

private:
    bool autoLoadBesetzt_ = false, autoLoadLoeschenBesetzt_ = false, defaultLiveShowBesetzt_ = false,
         startPfadBesetzt_ = false, openPathBesetzt_ = false, softwarePfadeBesetzt_ = false, newAudioBesetzt_ = false,
         saveShowBesetzt_ = false;

public:
    // ---- pages ----------------------------------------------------------------------------
    // The page switch: shows page Index (0, 1, 3 … 10), hides the others, marks its button
    // bold and leaves every button up. It does not show the window.
    void cmdOptionen_Click(int Index);
    // The page whose frame is visible (-1: none); what the user sees, for openers and tests.
    int SichtbareSeite();
    // The size the window is built with (twips); the load event widens a smaller one.
    double EntwurfsBreite = 17220, EntwurfsHoehe = 11145;

protected:
    void Design() override;

public:
    // ---- pages and skin (the main window captions some page buttons and frames) ----------
    // Page i: its button (a check box drawn as a push button) and its frame; no element 2.
    rt::ControlArray<rt::CheckBox> cmdOptionen{*this, "cmdOptionen"};
    rt::ControlArray<rt::Frame> RahmenOptionen{*this, "RahmenOptionen"};
    rt::Frame Frame8{*this, "Frame8"};
    // "Prüfe Figurenpfadende auf Blankingpoint": the path-end check of the drawing tools.
    rt::CheckBox checkPruefeFigurenPfadEnde{*this, "checkPruefeFigurenPfadEnde"};
    // "Write Undofiles": the editing commands save an undo snapshot first (ticked or grey).
    rt::CheckBox checkWriteUndos{*this, "checkWriteUndos"};
    // The skin on the window's controls.
    void SkinnAktualisieren();
    void Form_Load() override;
    void Form_Unload(int& Cancel) override;
    // Draws the colour curves asked for while the window was not shown.
    void Form_Activate() override;

    // settings sections
    // Text page: the folder of the text files (the user's data folder at design).
    rt::TextBox txtPfadTexte{*this, "txtPfadTexte"};
    // The text page's design folders in this system's spelling: the sign-font folder `Index`
    // (0 normal, 1 3D BankGothic, 2 3D Arial) in the program data, the text folder in the
    // user's data. Folders a settings file holds are shown as stored.
    static std::string BuchstabenStandardOrdner(int Index);
    static std::string TexteStandardOrdner();
    // Printer measures (0 cell width "170", 1 line height "50") and the MIDI devices shown as
    // "<name> = Port <n>" (2 input, 3 output).
    rt::ControlArray<rt::TextBox> txtOptionenMidi{*this, "txtOptionenMidi"};
    // DMX: 0 the channel count ("150"), the start channel ("1"), the input poll intervals in ms
    // (0 output off "20", 1 output on "5000").
    rt::ControlArray<rt::TextBox> txtOptionenDMX{*this, "txtOptionenDMX"};
    rt::TextBox txtDMX_Offset{*this, "txtDMX_Offset"};
    rt::ControlArray<rt::TextBox> txtDMXIntervall{*this, "txtDMXIntervall"};
    // Their design values, and the design state of the DMX input options the pages place
    // (called by the constructor after the pages).
    void EinstellungsSteuerelementeAnlegen();
    // ---- beside the pages ------------------------------------------------------------------
    // "Save Settings" writes the whole settings file and hides the window; "Close Window"
    // only hides it. Both are check boxes drawn as push buttons, as are all buttons here.
    rt::CheckBox cmdClose{*this, "cmdClose"};
    rt::CheckBox Command1{*this, "Command1"};
    rt::CheckBox cmdExportINI{*this, "cmdExportINI"};
    rt::CheckBox cmdImportINI{*this, "cmdImportINI"};
    rt::CheckBox cmdOpenPath{*this, "cmdOpenPath"};
    void cmdClose_Click();
    void Command1_Click();
    void cmdUebernehmen_Click();
    void cmdPasswort_Click();

    // ---- page 0: texts -----------------------------------------------------------------------
    rt::ControlArray<rt::Label> Label1{*this, "Label1"};  // 1 here; 0, 2, 3 on page 8
    rt::ControlArray<rt::Label> Label2{*this, "Label2"};  // 4 … 6 here; 0, 2, 3 on page 8
    rt::ControlArray<rt::Label> Label3{*this, "Label3"};  // 0 here; 2, 3 on page 7
    rt::ControlArray<rt::Label> Label4{*this, "Label4"};  // 0 here; 2 on page 7
    rt::ControlArray<rt::Label> Label5{*this, "Label5"};
    rt::ControlArray<rt::Label> Label6{*this, "Label6"};
    rt::Label Label7{*this, "Label7"};
    rt::Label Label8{*this, "Label8"};

    // ---- page 1: show ------------------------------------------------------------------------
    rt::ControlArray<rt::Label> Label9{*this, "Label9"};  // 4, 5, 7, 8 here; 0, 1 on page 7
    rt::CheckBox cmdSaveOptionenShow{*this, "cmdSaveOptionenShow"};

    // ---- page 3: MIDI, DMX, printer ----------------------------------------------------------
    rt::Frame Frame13{*this, "Frame13"};
    rt::ControlArray<rt::Label> Label11{*this, "Label11"};  // 2 MIDI; 0, 1 printer; 3 page 7
    rt::ControlArray<rt::Label> Label28{*this, "Label28"};
    rt::CheckBox Command2{*this, "Command2"};
    rt::CheckBox cmdMidiInputRouting{*this, "cmdMidiInputRouting"};
    rt::Frame Frame12{*this, "Frame12"};
    rt::Frame frameDMX{*this, "frameDMX"};
    rt::ControlArray<rt::Label> Label13{*this, "Label13"};  // 0 DMX; 1 … 4 page 6; 5, 6 page 7
    rt::Frame frameDMXDevice{*this, "frameDMXDevice"};
    rt::CheckBox checkIgnoreGroeße{*this, "checkIgnoreGroeße"_cp};
    rt::ControlArray<rt::Label> Label10{*this, "Label10"};  // 0 DMX output, 1 DMX input, 3 page 7
    rt::ControlArray<rt::Label> Label18{*this, "Label18"};
    rt::Label Label14{*this, "Label14"};
    rt::ControlArray<rt::OptionButton> optDMX_Steuert{*this, "optDMX_Steuert"};
    rt::CheckBox cmdDMXInputRouting{*this, "cmdDMXInputRouting"};
    rt::Frame Frame11{*this, "Frame11"};
    rt::CheckBox CheckDMXThrou{*this, "CheckDMXThrou"};

    // ---- page 4: other settings 1 ------------------------------------------------------------
    rt::ControlArray<rt::CheckBox> cmdstartpfad{*this, "cmdstartpfad"};
    rt::CheckBox cmdShowSoftwarePaths{*this, "cmdShowSoftwarePaths"};
    rt::Label Label15{*this, "Label15"};
    rt::Frame Frame6{*this, "Frame6"};
    rt::ControlArray<rt::OptionButton> optFarbwahlArt{*this, "optFarbwahlArt"};
    // The labels that show start folders 0 … 6 (the full save stores their captions).
    rt::ControlArray<rt::Label> lblStartPfad{*this, "lblStartPfad"};
    // Language choice, members 0 … 9.
    rt::Frame FrameSprache{*this, "FrameSprache"};
    rt::ControlArray<rt::OptionButton> OptLanguage{*this, "OptLanguage"};
    rt::Frame Frame5{*this, "Frame5"};
    rt::CheckBox cmdAutoLoad{*this, "cmdAutoLoad"};
    rt::CheckBox cmdLoescheAutoloadDateiname{*this, "cmdLoescheAutoloadDateiname"};
    rt::Frame Frame9{*this, "Frame9"};
    rt::Frame Frame10{*this, "Frame10"};
    // The play-list path prefix: drive, folder and the prefix itself.
    rt::DriveListBox Drive1{*this, "Drive1"};
    rt::DirListBox Dir1{*this, "Dir1"};
    rt::TextBox txtPlaylistPfadPrefix{*this, "txtPlaylistPfadPrefix"};

    // ---- page 5: hardware ----------------------------------------------------------------------
    // "Set Hardwarename", per output.
    rt::ControlArray<rt::CheckBox> cmdSetHardwareName{*this, "cmdSetHardwareName"};
    rt::Frame Frame3{*this, "Frame3"};
    rt::Label Label24{*this, "Label24"};
    rt::Label lblCountDownAusgabe{*this, "lblCountDownAusgabe"};
    rt::Label Label29{*this, "Label29"};
    rt::ControlArray<rt::Label> Label19{*this, "Label19"};
    // The ML driver's device count.
    rt::TextBox txt_MLD_MaxDeviceCount{*this, "txt_MLD_MaxDeviceCount"};
    void lstHardware_Change(int Index);
    void lstHardware_KeyDown(int Index, int KeyCode, int Shift);
    void cmdSetFriendlyName_Click(int Index);
    void cmdSetHardwareName_Click(int Index);
    // Refills the four output choosers from the output names and their devices and gives
    // ComboDeviceNr(0) its list index back.
    void AusgabeListenNeuFuellen();
    // A Backspace or Delete in a device chooser: its next text change completes nothing.
    bool Backspaced = false;

    // ---- page 6: optimisation --------------------------------------------------------------
    rt::ControlArray<rt::Label> Label23{*this, "Label23"};
    rt::Label Label22{*this, "Label22"};
    rt::ControlArray<rt::CheckBox> checkOptionenOptimierung{*this, "checkOptionenOptimierung"};
    rt::Label Label17{*this, "Label17"};
    rt::ControlArray<rt::Label> Label21{*this, "Label21"};
    rt::ControlArray<rt::Label> lblBlankShift{*this, "lblBlankShift"};
    // One per output chooser ComboDeviceNr of the same index.
    rt::ControlArray<rt::Label> Label12{*this, "Label12"};
    rt::ControlArray<rt::CheckBox> cmdCopySettings{*this, "cmdCopySettings"};
    rt::Frame frmNoPointStyle{*this, "frmNoPointStyle"};
    rt::ControlArray<rt::OptionButton> optNoPoint{*this, "optNoPoint"};
    rt::ControlArray<rt::Label> lblNoPoint{*this, "lblNoPoint"};
    rt::ControlArray<rt::TextBox> txtNoPoint{*this, "txtNoPoint"};
    rt::ControlArray<rt::HScrollBar> scrOptimierung{*this, "scrOptimierung"};
    rt::ControlArray<rt::Label> lblOptionenOptimierung{*this, "lblOptionenOptimierung"};
    rt::HScrollBar scrPPS{*this, "scrPPS"};
    rt::Label lblPPS{*this, "lblPPS"};
    rt::ControlArray<rt::HScrollBar> scrMinimumAnfangEndePunkte{*this, "scrMinimumAnfangEndePunkte"};
    rt::ControlArray<rt::Label> lblMinimumAnfangEndePunkte{*this, "lblMinimumAnfangEndePunkte"};
    rt::ControlArray<rt::HScrollBar> scrBlankShift{*this, "scrBlankShift"};
    rt::ControlArray<rt::Label> lblValueBlankShift{*this, "lblValueBlankShift"};
    // Each writes its setting into the output chosen in ComboDeviceNr(0) at once (nothing
    // while the pages are refilled, while a linked size moves, or with no output chosen).
    void checkOptionenOptimierung_Click(int Index);
    void scrOptimierung_Change(int Index);
    // Points per second = 2 x the slider; above 25000 it warns (792) until answered No.
    void scrPPS_Change();
    // The minimum start and end points never fall below the blank shifts: a shift s > 0 needs
    // s end points, s <= 0 needs -s start points.
    void scrBlankShift_Change(int Index);
    void scrMinimumAnfangEndePunkte_Change(int Index);

    // ---- page 7: geometry --------------------------------------------------------------------
    rt::ControlArray<rt::CheckBox> Command3{*this, "Command3"};
    rt::Label Label25{*this, "Label25"};
    rt::ControlArray<rt::CheckBox> checkLinkXY{*this, "checkLinkXY"};
    rt::Frame Frame7{*this, "Frame7"};
    rt::ControlArray<rt::CheckBox> checkInvert{*this, "checkInvert"};
    rt::Label Label20{*this, "Label20"};
    rt::Label lblDeckenHöhe{*this, "lblDeckenHöhe"_cp};
    // Sizes, shifts, rotation, keystone and laser-to-wall distance, with their value labels.
    rt::ControlArray<rt::HScrollBar> scrOutput{*this, "scrOutput"};
    rt::ControlArray<rt::Label> lblWert{*this, "lblWert"};
    rt::HScrollBar scrDeckenHoehe{*this, "scrDeckenHoehe"};
    rt::Label lblWertDeckenhöhe{*this, "lblWertDeckenhöhe"_cp};
    rt::PictureBox PicAusgabeVerzerrung{*this, "PicAusgabeVerzerrung"};
    // The corner offsets beside the picture, placed like the corners: "x:<n>" LF "y:<n>".
    rt::Label lblUL{*this, "lblUL"};
    rt::Label lblOL{*this, "lblOL"};
    rt::Label lblUR{*this, "lblUR"};
    rt::Label lblOR{*this, "lblOR"};
    // Geometry of the shown output; the sizes of a linked pair move together.
    void checkInvert_Click(int Index);
    void scrOutput_Change(int Index);
    void scrOutput_Scroll(int Index);
    void scrDeckenHoehe_Change();
    // A press grabs the nearest corner of the output square; moving and releasing with the
    // left button put that corner's offset at the mouse point.
    void PicAusgabeVerzerrung_MouseDown(int Button, int Shift, float X, float Y);
    void PicAusgabeVerzerrung_MouseMove(int Button, int Shift, float X, float Y);
    void PicAusgabeVerzerrung_MouseUp(int Button, int Shift, float X, float Y);

    // ---- page 8: colour correction -------------------------------------------------------------
    rt::CheckBox cmdFarbkoretkur{*this, "cmdFarbkoretkur"};
    rt::CheckBox cmdResetFarbkorektur{*this, "cmdResetFarbkorektur"};
    rt::CheckBox checkShowBlank{*this, "checkShowBlank"};
    // 1 … 3 the red, green and blue curves; 0 and 4 the audience zones in Frame_Helligkeit.
    rt::ControlArray<rt::Frame> Frame1{*this, "Frame1"};
    rt::Frame Frame_Helligkeit{*this, "Frame_Helligkeit"};
    rt::Frame Frame4{*this, "Frame4"};
    rt::Frame Frame15{*this, "Frame15"};
    rt::Frame Frame18{*this, "Frame18"};
    rt::CheckBox cmdTestAudienceZohnen{*this, "cmdTestAudienceZohnen"};
    rt::ControlArray<rt::CheckBox> checkTTL{*this, "checkTTL"};
    // Per channel (0 R, 1 G, 2 B): minimum, middle position and value, maximum.
    rt::ControlArray<rt::VScrollBar> scrMin{*this, "scrMin"};
    rt::ControlArray<rt::VScrollBar> scrMax{*this, "scrMax"};
    rt::ControlArray<rt::HScrollBar> scrxWertStuetzpunkt{*this, "scrxWertStuetzpunkt"};
    rt::ControlArray<rt::VScrollBar> scryWertStuetzpunkt{*this, "scryWertStuetzpunkt"};
    // Brightness: 0 audience zone 1, 1 beams, 2 audience zone 2 (x 1000).
    rt::ControlArray<rt::VScrollBar> scrLaserHelligkeit{*this, "scrLaserHelligkeit"};
    rt::ControlArray<rt::Label> lblProzent{*this, "lblProzent"};
    rt::VScrollBar scrMaximalCYMPower{*this, "scrMaximalCYMPower"};
    rt::Label lblMaximalPower{*this, "lblMaximalPower"};
    rt::VScrollBar scrÜbergangsbreite{*this, "scrÜbergangsbreite"_cp};
    rt::ControlArray<rt::PictureBox> picAudienceZone{*this, "picAudienceZone"};
    rt::ControlArray<rt::Label> lblWerte{*this, "lblWerte"};
    rt::ControlArray<rt::HScrollBar> scrZohneHorizontal{*this, "scrZohneHorizontal"};
    rt::ControlArray<rt::VScrollBar> scrZohneVertikal{*this, "scrZohneVertikal"};
    // The soft-border width in percent of the output.
    rt::Label lblSoftBorder{*this, "lblSoftBorder"};
    // Brightness, power limit, the blanked-lines test and the colour-correction buttons.
    void scrLaserHelligkeit_Change(int Index);
    void scrLaserHelligkeit_Scroll(int Index);
    void scrMaximalCYMPower_Change();
    void checkShowBlank_Click();
    void cmdFarbkoretkur_Click();
    void cmdResetFarbkorektur_Click();
    // Takes the page's TTL boxes and colour sliders into the shown output's levels (nothing
    // while FarbkorrekturBesetzt is held).
    void SchiebereglerFuerFarbkorrekturÜbernehmen();
    // A TTL box or a level slider of a channel: the whole page into the shown output's levels,
    // which is then recomputed, so the curves and the laser follow at once.
    void checkTTL_Click(int Index);
    void scrMin_Change(int Index);
    void scrMax_Change(int Index);
    void scrxWertStuetzpunkt_Change(int Index);
    void scryWertStuetzpunkt_Change(int Index);
    // Audience zones: a left drag on a zone picture spans the zone; the edge bars move single
    // edges; the test darkens both zones of every output until it is clicked again.
    void picAudienceZone_MouseDown(int Index, int Button, int Shift, float X, float Y);
    void picAudienceZone_MouseMove(int Index, int Button, int Shift, float X, float Y);
    void picAudienceZone_MouseUp(int Index, int Button, int Shift, float X, float Y);
    void cmdTestAudienceZohnen_Click();
    void scrZohneHorizontal_Change(int Index);
    void scrZohneHorizontal_Scroll(int Index);
    void scrZohneVertikal_Change(int Index);
    void scrZohneVertikal_Scroll(int Index);
    void scrÜbergangsbreite_Change();
    // Held while ScrZohnen_Refresh sets the edge bars: their events store nothing meanwhile.
    bool ZohnenRefresh = false;

    // ---- page 9: reset settings ----------------------------------------------------------------
    rt::CheckBox cmdNewIni{*this, "cmdNewIni"};
    rt::CheckBox cmdResetFensterpositionen{*this, "cmdResetFensterpositionen"};
    rt::ControlArray<rt::CheckBox> cmdResetSkinn{*this, "cmdResetSkinn"};  // 0 here, 1 page 10
    rt::Label Label16{*this, "Label16"};
    rt::Label lblTimerAktiev{*this, "lblTimerAktiev"};
    rt::CheckBox cmdPasswort{*this, "cmdPasswort"};
    rt::Label lblAktuellesIniFile{*this, "lblAktuellesIniFile"};
    // The automatic shutdown time: "Never" or an hour, and the minute.
    rt::ListBox LstZeit{*this, "LstZeit"};
    rt::ListBox lstMin{*this, "lstMin"};

    // ---- page 10: other settings 2 ----------------------------------------------------------------
    rt::CheckBox checkPlaySchnellstart{*this, "checkPlaySchnellstart"};
    rt::Label lblAuflösungWellenform{*this, "lblAuflösungWellenform"_cp};
    rt::HScrollBar scrAuflösungWellenform{*this, "scrAuflösungWellenform"_cp};
    rt::CheckBox checkExportAlleFigurenFiles{*this, "checkExportAlleFigurenFiles"};
    rt::CheckBox checkTastaturLayout_Live{*this, "checkTastaturLayout_Live"};
    rt::CheckBox cmdDefineDefaultLiveShow{*this, "cmdDefineDefaultLiveShow"};
    rt::Frame Frame{*this, "Frame"};  // the ILDA colour order
    rt::ControlArray<rt::OptionButton> RGB_Order{*this, "RGB_Order"};
    rt::Frame Frame16{*this, "Frame16"};  // skin colours
    rt::CheckBox cmdUebernehmen{*this, "cmdUebernehmen"};
    rt::CheckBox Check3{*this, "Check3"};
    rt::CheckBox Check4{*this, "Check4"};
    rt::Label lblSkinFarbwechselElement{*this, "lblSkinFarbwechselElement"};
    rt::CheckBox cmdLoadSkinn{*this, "cmdLoadSkinn"};
    rt::CheckBox cmdSaveSkinn{*this, "cmdSaveSkinn"};
    // The skin preview and its sample controls.
    rt::PictureBox Picture1{*this, "Picture1"};
    rt::Label label26{*this, "label26"};
    rt::ListBox List{*this, "List"};
    rt::TextBox Text1{*this, "Text1"};
    rt::CheckBox Check2{*this, "Check2"};
    rt::OptionButton Option1{*this, "Option1"};
    rt::CheckBox Command5{*this, "Command5"};
    rt::CheckBox Command4{*this, "Command4"};
    rt::Frame Frame17{*this, "Frame17"};

    // ---- skin editing: colour table, preview, skin files, picker kind, intensity mode ------------
    // The skin field the next pick in the colour table changes: 10 … 16 the backgrounds and
    // 20 … 26 the text colours of windows, lists, text boxes, check boxes, option buttons,
    // close buttons and other buttons; 0 (at creation) none. The preview's samples set it.
    int16_t SkinnFarbwechselelement = 0;
    // Held while the preview is painted: Check3 and Check4 then store nothing.
    bool refreshSkinneinstellungenBesetzt = false;
    // The colour table: 37 columns by 12 rows of cells, one scale unit each.
    rt::PictureBox picFarbauswahl{*this, "picFarbauswahl"};
    void ErzeugeFarbauswahl();
    // Any button picks: the pixel under the pointer into the chosen field (outside: black),
    // then the preview; the other windows follow on "Apply", a load or a reset.
    void picFarbauswahl_MouseUp(int Button, int Shift, float X, float Y);
    // Option 0 shows the figure editor's colour cube with its axis choice, else the wheel.
    void optFarbwahlArt_Click(int Index);
    // The shown output's intensity from its brightest channel (0) or the grey mix (1).
    void optIntensitaet_Art_Click(int Index);
    // Skin files (the 60-byte record) in the user data folder's "Skinn_s", and the reset to
    // the built-in skin (both buttons 0 and 1), which offers to save the settings.
    void cmdLoadSkinn_Click();
    void cmdSaveSkinn_Click();
    void cmdResetSkinn_Click(int Index);
    // The row lines of the routing matrix, one per output row: the skin draws them in
    // alternating colours.
    rt::ControlArray<rt::LineControl> Line1{*this, "Line1"};
    // Wires the handlers above (called by the constructor).
    void SkinSeiteVerdrahten();
    // Lays the row lines into the routing matrix (the design, after the matrix).
    void ZuordnungsLinienAnlegen();
    bool loadSkinnBesetzt_ = false, saveSkinnBesetzt_ = false, resetSkinnBesetzt_ = false;

    // ---- the view of one output (pages 6 to 8) ---------------------------------------------------
    // The output whose settings the pages show and edit (-1: none chosen).
    int16_t HardwareNr = 0;
    // Set while RefreshFormOptionen aligns the four output choosers (nested calls return).
    bool ComboDevice_change_Besetzt = false;
    // A Backspace or Delete in an output chooser: its next text change completes nothing.
    bool Backspaced2 = false;
    // The drag on the distortion picture: the grabbed corner (0 or 65535 on each axis) and
    // the mouse point; every refresh puts them back to 0.
    int32_t MausStartX = 0, MausStartY = 0, MausEndX = 0, MausEndY = 0;
    // The answer of the last question of a settings handler.
    double Antwortdbl = 0;
    // Loads every control of pages 6 to 8 from the output chosen in ComboDeviceNr(Index),
    // and a few general controls of other pages on the way.
    void RefreshFormOptionen(int ComboDeviceNr_Index);
    void ComboDeviceNr_Click(int Index);
    void ComboDeviceNr_KeyDown(int Index, int KeyCode, int Shift);
    void ComboDeviceNr_Change(int Index);
    // Drawing and checks of the zone and distortion pages; the skin preview.
    void optNoPoint_Click(int Index);
    void PicAusgabeVerzerrung_Malen();
    void Zohnen_Check();
    void ScrZohnen_Refresh();
    void PicAudienceZohne_Refresh();
    void RefreschOptionenSkinneinstellung();

    // ---- general switches: black-window displays, DMX interfaces, geometry resets, skin
    // sample picker, language, logos and the automatic shutdown ----------------------------
    // Ticks once a second while a shutdown time is chosen; off at design.
    rt::Timer tmrAbschaltAutomatik{*this, "tmrAbschaltAutomatik"};
    // The three logo pictures: each opens HomepageAdresse.
    rt::ImageControl imageMarvento_QD{*this, "imageMarvento_QD"};
    rt::ImageControl imageQuindal{*this, "imageQuindal"};
    rt::ImageControl imageBelmora{*this, "imageBelmora"};
    // Events of the switches (constructor) and the design state they need (design pass).
    void SchalterVerdrahten();
    void SchalterEntwurf();
    // Closes every device and opens the chosen DMX interfaces (0 output, 1 input); the
    // input poll timer then runs while either interface is chosen.
    void comboDMXPort_Click(int Index);
    // 1: every geometry slider of the frame back to its reset value; 0: the shown output's
    // corner offsets to 0.
    void Command3_Click(int Index);
    // A click on a geometry slider's name puts that slider back (labels of other pages: nothing).
    void GeometrieLabel_Click(rt::Label& Name);
    // A press on a preview sample chooses the skin element to edit (left background, right text).
    // The label names the element in the current language (texts: background, text colour).
    void SkinnMusterGewaehlt(int Button, int16_t Hintergrund, int HintergrundText, int SchriftText);
    void OptLanguage_Click(int Index);
    void Logo_Click();
    // The hour list: the minutes and the shutdown tick follow it.
    void LstZeit_Click();
    void tmrAbschaltAutomatik_Timer();
    // ---- settings files and single option fields -------------------------------------------
    // Export writes every setting into a chosen file (a name the path rule respells is asked
    // again); import loads one, saves it as the main settings and offers a restart.
    void cmdExportINI_Click();
    void cmdImportINI_Click();
    // Copies the shown output's geometry (0), optimisation (1) or colour correction (2) to the
    // output the user names (1 … 16); any other answer changes nothing.
    void cmdCopySettings_Click(int Index);
    // Asks text 576, deletes the settings file and restarts (the restart starts afresh).
    void cmdNewIni_Click();
    // Fields whose change puts one value into a setting at once (texts corrected to their
    // limits raise Change again); the DMX channel count acts on Enter and on leaving the box.
    void SoundName_Change();
    void txtOptionenMidi_Change(int Index);
    void txtOptionenDMX_KeyPress(int Index, int& KeyAscii);
    void txtOptionenDMX_Validate(int Index, bool& Cancel);
    void txtDMX_Offset_Change();
    void txtDMXIntervall_Change(int Index);
    void txtNoPoint_Change(int Index);
    void txt_MLD_MaxDeviceCount_Change();
    void txtPlaylistPfadPrefix_Change();
    // The contact text; a click opens HomepageAdresse (web addresses only).
    rt::TextBox txtQuindal{*this, "txtQuindal"};
    void txtQuindal_Click();
    // Blinks "Neue Audio Datei" red while the show's media file is missing (500 ms, off at
    // start); choosing a new file stops it.
    rt::Timer tmrSongwählenBlink{*this, "tmrSongwählenBlink"_cp};
    void tmrSongwählenBlink_Timer();
    // Wires the handlers above (constructor) and gives their controls their design (Design).
    void EinzelfelderVerdrahten();
    void EinzelfelderEntwurf();

private:
    // Re-entry flags of the buttons (a click raised by setting a button back is turned away).
    bool seiteBesetzt_ = false, closeBesetzt_ = false, command1Besetzt_ = false, uebernehmenBesetzt_ = false,
         passwortBesetzt_ = false, friendlyBesetzt_ = false, hardwareNameBesetzt_ = false,
         farbkorrekturBesetzt_ = false, resetFarbkorrekturBesetzt_ = false, zonenTestBesetzt_ = false,
         zonenMausBesetzt_ = false;
    // The output chosen in ComboDeviceNr(0) becomes HardwareNr; false when none is chosen.
    bool AusgabeAusWahl();
    // The common course of the level sliders' Change events.
    void FarbreglerGeaendert(rt::ScrollBar& Regler, bool ErstEreignisse);
    void SeitenAnlegen();
    void SeitenBefuellen();
};

extern FormOptionen formOptionen;

// The options window's handle, stored by its load event.
extern int64_t OptionenFensterHandle;
// The start-up put the main window behind start dialogs: closing the options window puts
// it back to its normal state.
extern bool StartDialogAktiv;
// True while RefreshFormOptionen loads controls: the change handlers of those controls
// store nothing meanwhile.
extern bool OptionenRefreshAktiv;
// Held while the colour sliders are loaded or the colour correction is computed.
extern bool FarbkorrekturBesetzt;
// The ML driver's device count (section "Optionen Sonstige", 6).
extern int16_t MLD_MaxDeviceCount;
// The name a USB interface of the Tivra family receives: 32 ANSI bytes, blank-padded.
extern std::array<uint8_t, 32> TivraNamenPuffer;

// Start folders of the file dialogs (0 … 10); the start-up sets every entry to UserDataPfad.
extern vb::VBArray<std::string> StartPfad;
