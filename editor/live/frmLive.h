#pragma once
// The live window: 48 on-screen keys (47 figure keys and space) in 13 banks, the F buttons,
// the options of the current key, the live sliders, the BPM tap and the laser buttons. A key
// press hands one trigger per track to the track-event dispatcher on the track's figure lane.
#include "platform/forms/Controls.h"

#include <cstdint>
#include <string>
#include <vector>

class FrmLive : public rt::Form {
public:
    FrmLive();

    // ---- state -----------------------------------------------------------------------------
    // Beats per BPM measurement (2 … kBpmTapsMax).
    int16_t MetronomCount = 4;
    // Taps counted in the running BPM measurement, 0 = none.
    int16_t BPM_Tab = 0;
    // The key whose options the window shows and edits (the space bar at start-up).
    int16_t AktuelleTaste = 32;
    // The live key being held, 0 = none.
    int16_t LiveKeyGedrueckt = 0;
    // The last key-down not yet released (its repeats play nothing), 0 = none.
    int16_t TastenWiderholung = 0;
    // True while the BPM text has the focus: the keys belong to it then.
    bool FokusTxtBPMrate = false;
    // The key whose figure animates under the mouse, 0 = none.
    int16_t MausMoveTaste = 0;
    // The frame that key shows; the next key goes on from it.
    int32_t IconFrameNumm = 0;
    // One run at a time of "Laser An", "Laser Aus" and "Automatik öffnen".
    bool cmdPlayBesetzt = false, cmdStopBesetzt = false, cmdAutomatikBesetzt = false;
    // True while code sets the F buttons (their clicks then change nothing).
    bool FKnoepfeSetzen = false;

    // ---- controls --------------------------------------------------------------------------
    rt::Menu mnuDatei{*this, "mnuDatei"};
    rt::Menu mnuNeueLiveShow{*this, "mnuNeueLiveShow"};
    rt::Menu mnuLiveShowLasen{*this, "mnuLiveShowLasen"};
    rt::Menu mnuLiveShowspeichern{*this, "mnuLiveShowspeichern"};
    rt::Menu mnuTrennzeile{*this, "mnuTrennzeile"};
    rt::Menu mnuDefineDefaultLiveShow{*this, "mnuDefineDefaultLiveShow"};
    rt::Menu mnuLoadDefaultLiveShow{*this, "mnuLoadDefaultLiveShow"};
    // The input routing windows: DMX modal, MIDI modeless.
    rt::Menu mnuKontroler{*this, "mnuKontroler"};
    rt::Menu mnuDMX{*this, "mnuDMX"};
    rt::Menu mnuDMXZuordnung{*this, "mnuDMXZuordnung"};
    rt::Menu mnuMidi{*this, "mnuMidi"};
    rt::Menu mnuMidiZuordnung{*this, "mnuMidiZuordnung"};
    // The key menu, also the pop-up of a right click on a key.
    rt::Menu mnuZuordnung{*this, "mnuZuordnung"};
    rt::Menu mnuZuordnungLoeschen{*this, "mnuZuordnungLoeschen"};
    rt::Menu mnuChangeKeyCodeZuordnung{*this, "mnuChangeKeyCodeZuordnung"};
    rt::Menu mnuResetKeyCode2TastenCode{*this, "mnuResetKeyCode2TastenCode"};
    // The options panel: show options, key options, the three live sliders.
    rt::Frame frmOptionen{*this, "frmOptionen"};
    rt::Frame frmLiveShow{*this, "frmLiveShow"};
    rt::Label lblShowname{*this, "lblShowname"};
    rt::Frame frmTastenOptionen{*this, "frmTastenOptionen"};
    rt::ListBox lstAusgabeAuf{*this, "lstAusgabeAuf"};  // 48 check entries, entry i = track i
    rt::CheckBox checkTasteLoesen{*this, "checkTasteL\xF6sen"};
    rt::CheckBox checkSchalteUnbenutzeSpurenAb{*this, "checkSchalteUnbenutzeSpurenAb"};
    rt::CheckBox checkFensterImVordergrund{*this, "checkFensterImVordergrund"};
    rt::ControlArray<rt::ComboBox> lstEffekt{*this, "lstEffekt"};          // 0 … 5
    rt::ControlArray<rt::PictureBox> PicEffekt{*this, "PicEffekt"};        // 0 … 5
    rt::PictureBox PicMaster{*this, "PicMaster"};
    rt::PictureBox picAnimationSpeed{*this, "picAnimationSpeed"};
    rt::PictureBox picHSV{*this, "picHSV"};
    // The captions of the three global sliders ("Master 50 %" …).
    rt::Label Label2{*this, "Label2"};
    rt::Label Label3{*this, "Label3"};
    rt::Label lblHSV{*this, "lblHSV"};
    rt::ImageControl imgSchieberegler{*this, "imgSchieberegler"};
    rt::Frame Frame3{*this, "Frame3"};                                     // "BPM"
    rt::ControlArray<rt::OptionButton> optBPMTeiler{*this, "optBPMTeiler"};  // 0 … 9
    rt::TextBox txtBPMRate{*this, "txtBPMRate"};  // the live tempo (beats per minute)
    rt::CommandButton cmdBPM{*this, "cmdBPM"};    // tap button
    rt::Timer tmrBPM_TabCount{*this, "tmrBPM_TabCount"};
    // DMX and MIDI mapping strips and their buttons, each set in its own frame; Label1(0) and
    // Label1(1) name the DMX start and stop value.
    rt::Frame Frame1{*this, "Frame1"};
    rt::Frame Frame2{*this, "Frame2"};
    rt::ControlArray<rt::Label> Label1{*this, "Label1"};
    // The DMX value range (0 … 255) and the MIDI note (0 … 127) being edited for the key.
    rt::HScrollBar scrDMXStartValue{*this, "scrDMXStartValue"};
    rt::HScrollBar scrDMXEndValue{*this, "scrDMXEndValue"};
    rt::Label lblDMXStartValue{*this, "lblDMXStartValue"};
    rt::Label lblDMXEndValue{*this, "lblDMXEndValue"};
    rt::HScrollBar scrMidiValue{*this, "scrMidiValue"};
    rt::Label lblMidiValue{*this, "lblMidiValue"};
    rt::PictureBox picDMX{*this, "picDMX"};
    rt::PictureBox picMidi{*this, "picMidi"};
    rt::CommandButton cmdMapAlleTasten2DMX{*this, "cmdMapAlleTasten2DMX"};
    rt::CommandButton cmdUebernehmen{*this, "cmdUebernehmen"};
    rt::CommandButton Command1{*this, "Command1"};
    rt::CommandButton cmdUebernehmenMidi{*this, "cmdUebernehmenMidi"};
    // The laser on and off buttons (check boxes drawn as buttons; "Laser Aus" lies over
    // "Laser An" while output runs); the main window captions them with the output state.
    rt::CheckBox cmdPlay{*this, "cmdPlay"};
    rt::CheckBox cmdStop{*this, "cmdStop"};
    rt::CheckBox cmdAutomatikFenster{*this, "cmdAutomatikFenster"};
    // "Live Show laden" and "Live Show speichern".
    rt::CheckBox cmdLiveShowOeffnen{*this, "cmdLiveShow\xD6" "ffnen"};
    rt::CheckBox cmdLiveShowSpeichern{*this, "cmdLiveShowSpeichern"};
    // The F buttons, index = key code 112 … 123 of F1 … F12.
    rt::Frame frmFTasten{*this, "frmFTasten"};
    rt::ControlArray<rt::CheckBox> checkStrAltContr{*this, "checkStrAltContr"};
    // The keyboard: one picture per key code, and a frame behind each that marks a key by
    // its colour (index 0 the hidden template).
    rt::Frame frmTastatur{*this, "frmTastatur"};
    rt::ControlArray<rt::PictureBox> PicTaste{*this, "PicTaste"};
    rt::ControlArray<rt::PictureBox> picRahmen{*this, "picRahmen"};
    // Hidden, 41 x 41 pixels: a show part's icon is decoded here, then painted into its key.
    rt::PictureBox picTemp{*this, "picTemp"};
    // The logo right of the wide space bar (keyboard-like layout).
    rt::ImageControl imgBelmora{*this, "imgBelmora"};
    // The window's handle, stored by every layout ("Fenster im Vordergrund" uses it).
    double frmLive_Hwnd = 0;
    rt::Timer tmrFrameChange{*this, "tmrFrameChange"};
    // The blinking no-show warning (1000 ms, disabled in the design).
    rt::Timer NoShow_Warnung{*this, "NoShow_Warnung"};
    // Whether the warning ran when the windows were locked.
    bool NoShow_Warnung_Timer_Merker = false;
    rt::CommonDialog dlgDatei{*this, "dlgDatei"};

    // ---- key play (editor/live/LiveKeyPlay.cpp) ---------------------------------------------
    // Every live control ends here: PC keys, on-screen keys, F buttons, DMX and MIDI input.
    // Shift is not read.
    void Form_KeyDown(int& KeyCode, int Shift) override;
    void Form_KeyUp(int& KeyCode, int Shift) override;
    void KeyDown(int16_t KeyCode) { int k = KeyCode; Form_KeyDown(k, 0); }
    void KeyUp(int16_t KeyCode) { int k = KeyCode; Form_KeyUp(k, 0); }
    // Shows LiveBank on the F buttons and redraws the window for it.
    void Refresh_LiveShift_F_Taste();
    // Shows the options of the current key in bank Live_Shift; the track list those of key
    // Tastennummer (the space key: all tracks).
    void Refresh_Optionen(int16_t Tastennummer, int16_t Live_Shift);
    // The live show's name in its label, and what a name allows: saving, no warning blink.
    void LiveShowNameZeigen();
    void checkStrAltContr_MouseDown(int Index, int Button, int Shift, float X, float Y);
    void checkStrAltContr_MouseUp(int Index, int Button, int Shift, float X, float Y);
    // A user's click toggles the button by itself after its mouse-up: set the buttons in line
    // with the bank again.
    void checkStrAltContr_Click(int Index);
    // Gives the focus to the picture of key code Index.
    void PicTaste_SetFocus(int Index);

    // ---- commands and set-up (editor/live/LiveCommands.cpp) -------------------------------
    void Form_Activate() override;
    void Form_MouseMove(int Button, int Shift, float X, float Y) override;
    void cmdPlay_Click();
    void cmdStop_Click();
    void cmdAutomatikFenster_Click();
    void checkFensterImVordergrund_Click();
    void checkTasteLoesen_Click();
    void checkSchalteUnbenutzeSpurenAb_Click();
    void cmdBPM_Click();
    void cmdBPM_MouseUp(int Button, int Shift, float X, float Y);
    void tmrBPM_TabCount_Timer();

    // ---- captions and skin (editor/live/LiveCaptions.cpp) -----------------------------------
    // Captions and menu texts in the current language, the 48 track entries (their ticks kept),
    // the six effect lists (then set from the current key) and the lane names. Each statement
    // runs on its own: one that fails is skipped.
    void Beschrifte();
    // Every control's colours from the current skin, each key picture redrawn after its text
    // colour is set.
    void SkinnAktualisieren();

    // ---- key pictures (editor/live/LiveKeyPictures.cpp) ------------------------------------
    // Redraws the picture of key KeyCode from its slot in LiveBank (FigurNummer is not read):
    // frame FrameNummer of its figure (0 or below: the icon frame; beyond the last: the
    // last), a show part's icon, or the empty key's look with text 955.
    void Refresh_picTaste(int KeyCode, int FigurNummer = 0, int FrameNummer = 0);

    // ---- layout (editor/live/LiveLayout.cpp) ----------------------------------------------
    // Fits the panel, the F buttons and the keyboard to the window's size: keyboard-like
    // (staggered rows, wide space bar, logo) or as a grid, after LiveLayoutLikeTastatur.
    void Form_Resize() override;
    // Places key KeyCode at column Spalte (half keys) of row Zeile with its frame behind it.
    void TastenPosition(int KeyCode, double Spalte, double Zeile);
    // The colour of the frame behind key KeyCode (no frame: nothing).
    void Refresh_picRahmen(int KeyCode, double Farbe);

    // ---- key settings panel and DMX/MIDI take-over (editor/live/LiveKeySettings.cpp) -------
    // Effect EffektNr (2 … 18; 20 = lanes 6, 7 and 8) takes the value Wert (0 … 255) on every
    // track of the current key; the knobs of the sliders showing it move first.
    void StelleEffektEin(int16_t EffektNr, int16_t Wert);
    void StelleMasterhelligkeitEin(int Wert);
    void StelleAnimationSpeedEin(int Wert);
    void stelleLiveShowHSVWinkelEin(int32_t Winkel);
    // Redraw only: the knobs (and captions) for a value the caller has set.
    void RefreshPicEffekt_Schieberegler(int16_t EffektNr, int Wert);
    void RefreshPicMaster_Schieberegler(double Wert);
    void RefreshPicAnimationSpeed(double Wert);
    void RefreshPicHSV(double Winkel);
    // The effect choice of list Index is stored in the current key's slot.
    void lstEffekt_Click(int Index);
    void PicEffekt_MouseDown(int Index, int Button, int Shift, float X, float Y);
    void PicEffekt_MouseMove(int Index, int Button, int Shift, float X, float Y);
    void PicMaster_MouseDown(int Button, int Shift, float X, float Y);
    void picAnimationSpeed_MouseDown(int Button, int Shift, float X, float Y);
    void picHSV_MouseDown(int Button, int Shift, float X, float Y);
    void lstAusgabeAuf_ItemCheck(int Item);
    void optBPMTeiler_Click(int Index);
    void txtBPMRate_KeyUp(int& KeyCode, int Shift);
    void scrDMXStartValue_Change();
    void scrDMXEndValue_Change();
    void scrMidiValue_Change();
    // Automatic DMX and MIDI mapping of every key (editor/live/LiveKeyMapping.cpp).
    void cmdMapAlleTasten2DMX_Click();
    void Command1_Click();
    // The current key takes the DMX values start … stop, or the MIDI note, of the bank.
    void cmdUebernehmen_Click();
    void cmdUebernehmenMidi_Click();
    bool cmdUebernehmenBesetzt = false, cmdUebernehmenMidiBesetzt = false;
    // The bank's DMX and MIDI strips; with ScrollbarsSetzen (the panel's reload) the scroll
    // bars also take the current key's last range and highest note.
    void DmxStreifenZeichnen(int Bank, bool ScrollbarsSetzen);
    void MidiStreifenZeichnen(int Bank, bool ScrollbarsSetzen);
    // The on-screen keys and their frames: pressed and released like the PC key of that
    // code; a right click on a key then pops up the key menu.
    void PicTaste_MouseDown(int Index, int Button, int Shift, float X, float Y);
    void PicTaste_MouseUp(int Index, int Button, int Shift, float X, float Y);
    // A figure icon (tag: its list entry) or a test picture (tag: minus its number) dropped on
    // key Index: an assigned key asks first (text 580); the key-list files are written.
    void PicTaste_DragDrop(int Index, rt::Control& Source, float X, float Y);
    void picRahmen_MouseDown(int Index, int Button, int Shift, float X, float Y);
    void picRahmen_MouseUp(int Index, int Button, int Shift, float X, float Y);

    // ---- the key menu (editor/live/frmLive.cpp) --------------------------------------------
    // Slot Tastennummer loses its figure only when that is the entry selected in the main
    // figure list; the key-list files are written and the window laid out either way.
    void ZuordnungDerTasteLoeschen(int16_t Tastennummer);
    void mnuZuordnungLoeschen_Click();
    // A new label for the current key, stored in the settings file at once.
    void mnuChangeKeyCodeZuordnung_Click();
    // Every label back to the built-in ones; the general settings are saved.
    void mnuResetKeyCode2TastenCode_Click();

    // ---- the figure preview under the mouse, closing (editor/live/LiveKeyAnimation.cpp) ----
    // Resting on a key other than space starts its preview (tmrFrameChange, 100 ms).
    void PicTaste_MouseMove(int Index, int Button, int Shift, float X, float Y);
    void frmTastatur_MouseMove(int Button, int Shift, float X, float Y);
    // One step of the preview by the figure's frame-run mode (396) and speed (400 / 50).
    void tmrFrameChange_Timer();
    // Asks for the show's name (text 1054); an empty answer keeps it.
    void lblShowname_Click();
    // One blink of the name label while no show is open (1000 ms).
    void NoShow_Warnung_Timer();
    // Turbo goes off; the placement is kept unless the settings were reset.
    void Form_Unload(int& Cancel) override;

    // ---- the live-show file (editor/live/LiveShowCommands.cpp) ----------------------------
    // Loads the live show at Dateiname: the file is read and checked first, then the figure
    // library switches to its folder and the table is replaced; the show takes the file's
    // name. True when it was loaded. A missing, damaged or unreadable file shows one box in
    // the session's language naming the file and why, and leaves LiveKeys as it was. A name
    // without a folder uses the folder of the previous load. The folder change asks about
    // unsaved work first; kept there, nothing changes (False, with LiveShowOrdnerBehalten).
    bool LiveShowladen(const std::string& Dateiname);
    // The last LiveShowladen loaded nothing because the user kept the show folder: the file
    // is fine, so a recent-files entry stays.
    bool LiveShowOrdnerBehalten = false;
    // The configured default live show (DefaultLiveShowPfad), loaded as above; when no file
    // is there, a box says so and names the path (text 1521). True when it was loaded.
    bool DefaultLiveShowLaden();
    // Writes LiveKeys as a version-2 file (a new file renamed over the old one), then puts
    // the path into the recent-files list. True when the file was written.
    bool LiveShowSpeichern(const std::string& Dateiname);
    // A new live show at a chosen file: every key on track 0 alone, no DMX triggers (MIDI
    // notes stay), the name asked for (text 1054); written, then loaded again.
    void mnuNeueLiveShow_Click();
    // A click while the previous one still runs is ignored. Opening lists a file among the
    // recent ones once it loaded; saving gives the show the name of the file it is saved as,
    // and a cancelled dialog saves nothing.
    void cmdLiveShowOeffnen_Click();
    void cmdLiveShowSpeichern_Click();
    bool cmdLiveShowOeffnenBesetzt = false, cmdLiveShowSpeichernBesetzt = false;
    bool cmdMapAlleTasten2DMXBesetzt = false, Command1Besetzt = false;
    // The folder (with its separator) of the last loaded live-show file.
    std::string LiveShowPfad;

protected:
    void Design() override;
    void Form_Load() override;
};

extern FrmLive frmLive;

// The live keyboard's key codes: the 47 figure keys, space and F1 … F12.
bool IstLiveTaste(int KeyCode);
// The key codes that have an on-screen key (the 47 figure keys and space), ascending.
const std::vector<int>& LiveTastenCodes();

// Key-highlight colours: the pressed key, the current key after its release.
inline constexpr int32_t kRahmenGedrueckt = 200 + 0 * 256 + 150 * 65536;
inline constexpr int32_t kRahmenAktuell = 0 + 100 * 256 + 0 * 65536;

// BPM tap times of the running measurement in ms (element 0 the first tap); its size bounds
// the tap count.
inline constexpr int kBpmTapsMax = 32;
extern double BPMTapZeiten[kBpmTapsMax];
// Design back colours of six buttons, kept for the skin (1 … 18; 12 … 17 used).
extern int32_t ButtonFarben[19];

// Whether index i lies within a table that has been dimensioned (the live code reads the show
// tables only through this check: a table not created yet or too short plays nothing).
template <class A>
bool LiveFeldIndex(const A& a, long i) {
    return a.IsDimensioned() && i >= a.LBound() && i <= a.UBound();
}

// A slider picture with its scale, cleared, with its centre mark in the persistent image and
// the knob at 0 over it. The colour-shift slider has a taller scale and its mark at 180.
void LiveReglerVorbereiten(rt::PictureBox& p, const rt::ImageControl& knopf, bool farbverschiebung);
// The pictures of ours: the slider knob and the logo (height : width = 0.25161).
gfx::Image LiveReglerKnopfBild();
gfx::Image LiveLogoBild();

// True while Refresh_Optionen shows a key's options: the option controls' own handlers then
// store nothing.
extern bool OptionenRefreshLaeuft;
