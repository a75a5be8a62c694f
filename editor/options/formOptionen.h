#pragma once
// The options window. Only the members other subsystems use so far.
#include "platform/forms/Controls.h"
#include "platform/vb/VBArray.h"

#include <cstdint>
#include <string>

// "Close DAC devices if laseroutput is off": the laser devices stay closed while output is
// off (settings section "OptionenSonstige", key "DevicesSchließenWennLaserAus").
extern bool DevicesSchliessenWennLaserAus;

// Per output 0 … 15: the output shows the count-down figure during playback (output 0 at
// start-up). The settings file keeps outputs 0 … 3 only.
extern vb::VBFixedArray<bool, 0, 15> CountDownAusgabe;

// The DMX-input poll interval in ms: element 0 while the Play button shows text 61, element
// 1 otherwise (settings section "Optionen_DMX"; at least 10).
extern vb::VBFixedArray<int32_t, 0, 1> DmxAbfrageIntervall;

// Live keys laid out like the PC keyboard; playing starts without waiting for the sound.
extern bool LiveLayoutLikeTastatur;
extern bool PlaySchnellstart;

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
    rt::CommandButton cmdNewAudio{*this, "cmdNewAudio"};
    // The show page's fields, which the show file keeps (they are no settings): the show's
    // name, its media file, and the glide factors per 20 ms of rotation and shift ("0,03")
    // and of squeezing ("0,01"), typed with comma or point.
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
    // Rebuilds the corrected colour tables of one output (0 … 15) from Farbtabelle.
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
    rt::ControlArray<rt::CommandButton> cmdSetFriendlyName{*this, "cmdSetFriendlyName"};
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

    // ---- pages ----------------------------------------------------------------------------
    // Shows page Index (0 … 11) and marks its button; the page last chosen.
    void cmdOptionen_Click(int Index);
    int GewaehlteSeite = -1;

protected:
    void Design() override;

public:
    // ---- pages and skin (the main window captions the page buttons and frames) ----------
    // Page i: its button and its frame (0 … 10); Frame8 (show size) on page 7.
    rt::ControlArray<rt::CommandButton> cmdOptionen{*this, "cmdOptionen"};
    rt::ControlArray<rt::Frame> RahmenOptionen{*this, "RahmenOptionen"};
    rt::Frame Frame8{*this, "Frame8"};
    // "Prüfe Figurenpfadende auf Blankingpoint": the path-end check of the drawing tools.
    rt::CheckBox checkPruefeFigurenPfadEnde{*this, "checkPruefeFigurenPfadEnde"};
    // "Write Undofiles": the editing commands save an undo snapshot first (ticked or grey).
    rt::CheckBox checkWriteUndos{*this, "checkWriteUndos"};
    // The skin on the window's controls.
    void SkinnAktualisieren();
    void Form_Load() override;
    // Draws the colour curves asked for while the window was not shown.
    void Form_Activate() override;

    // settings sections
    // Text page: the folder of the text files ("C:\" at design).
    rt::TextBox txtPfadTexte{*this, "txtPfadTexte"};
    // Printer measures (0 cell width "170", 1 line height "50") and the MIDI devices shown as
    // "<name> = Port <n>" (2 input, 3 output).
    rt::ControlArray<rt::TextBox> txtOptionenMidi{*this, "txtOptionenMidi"};
    // "DMX Throu": DMX input is passed through to DMX output.
    rt::CheckBox CheckDMXThrou{*this, "CheckDMXThrou"};
    // What DMX input drives: 0 the timeline, 1 the live window, 2 automatic (the design's);
    // a group of their own in their frame.
    rt::Frame FrameDMX_Steuert{*this, "FrameDMX_Steuert"};
    rt::ControlArray<rt::OptionButton> optDMX_Steuert{*this, "optDMX_Steuert"};
    // DMX: 0 the channel count ("150"), the start channel ("1"), "Ignoriere Kanal 2 (Größe)"
    // (ticked), the input poll intervals in ms (0 output off "20", 1 output on "5000").
    rt::ControlArray<rt::TextBox> txtOptionenDMX{*this, "txtOptionenDMX"};
    rt::TextBox txtDMX_Offset{*this, "txtDMX_Offset"};
    rt::CheckBox checkIgnoreGroeße{*this, "checkIgnoreGroe\xDF" "e"};
    rt::ControlArray<rt::TextBox> txtDMXIntervall{*this, "txtDMXIntervall"};
    // Their design values (called by Design).
    void EinstellungsSteuerelementeAnlegen();
};

extern FormOptionen formOptionen;

// Start folders of the file dialogs (0 … 10); the start-up sets every entry to UserDataPfad.
extern vb::VBArray<std::string> StartPfad;
