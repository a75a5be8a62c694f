#pragma once
// The DMX window: the macro list, the file commands, macro playback (step timer and
// crossfade) and the desk: channel sliders, master and step editing. The fixture list, fixture
// editor and fixture control have their panels at their places but no contents yet; the
// mapper edits the routing matrix.
#include "platform/forms/CommPort.h"
#include "platform/forms/Controls.h"

#include <array>
#include <cstdint>
#include <string>

class FrmDMX : public rt::Form {
public:
    FrmDMX();

    void Design() override;
    void Form_Load() override;

private:
    bool cmdSaveGesperrt_ = false, cmdSaveAsGesperrt_ = false, cmdReloadGesperrt_ = false, cmdOptGesperrt_ = false;
    bool cmdPlayGesperrt_ = false, cmdStepTimerGesperrt_ = false, cmdDMCcontrolGesperrt_ = false;
    bool cmdNeuGesperrt_ = false, cmdAddStepGesperrt_ = false, cmdInsertFrameGesperrt_ = false;
    bool cmdLoescheFrameGesperrt_ = false, cmdDoGesperrt_ = false, cmdHideGesperrt_ = false;
    bool cmdIntelligentDMXGesperrt_ = false, cmdSaveKeyListGesperrt_ = false, cmdKeyGesperrt_ = false;
    bool cmdDMXMapperGesperrt_ = false, cmdHinzufuegenGesperrt_ = false, cmdLoeschenGesperrt_ = false;
    bool cmdResetGesperrt_ = false, cmdResetAlleGesperrt_ = false, cmdLadenGesperrt_ = false;
    bool cmdSpeichernUnterGesperrt_ = false, cmdSchliessenGesperrt_ = false;
    bool cmdAdDmxGeraetGesperrt_ = false, cmdClearGeraetelisteGesperrt_ = false, cmdGeraetelisteLadenGesperrt_ = false;
    bool cmdGeraetelisteSpeichernGesperrt_ = false, cmdDMXGeraetBearbeitenGesperrt_ = false;
    bool cmdUebernehmenGesperrt_ = false, cmdIconWaehlenGesperrt_ = false, DMXGeraetLadenGesperrt_ = false;
    bool cmdDMXGeraetSpeichernGesperrt_ = false, cmdVerwendenGesperrt_ = false;
    bool cmdDMXGeraetBearbeiten_SchliessenGesperrt_ = false;

public:
    // Menus (declared first: the menu bar lists them in this order).
    rt::Menu mnuDatei{*this, "mnuDatei"};
    rt::Menu mnuSpeichern{*this, "mnuSpeichern"};
    rt::Menu mnuSpeichernAls{*this, "mnuSpeichernAls"};
    rt::Menu mnuAlleSpeichern{*this, "mnuAlleSpeichern"};
    rt::Menu mnuBearbeiten{*this, "mnuBearbeiten"};
    rt::Menu mnuNeuesMakroErstellen{*this, "mnuNeuesMakroErstellen"};
    rt::Menu mnuFensterSchliessen{*this, "mnuFensterSchliessen"};
    rt::Menu mnuAusschneiden{*this, "mnuAusschneiden"};
    rt::Menu mnuKopieren{*this, "mnuKopieren"};
    rt::Menu mnuEinfuegen{*this, "mnuEinfuegen"};
    rt::Menu mnuNeuerSchritt{*this, "mnuNeuerSchritt"};
    rt::Menu mnuSchrittLoeschen{*this, "mnuSchrittLoeschen"};
    rt::Menu mnuSchrittEinfuegen{*this, "mnuSchrittEinfuegen"};
    rt::Menu mnuSekundenProSchritt{*this, "mnuSekundenProSchritt"};
    rt::Menu mnuBetriebsart{*this, "mnuBetriebsart"};
    rt::Menu mnuEinfacheDMXRegler{*this, "mnuEinfacheDMXRegler"};
    rt::Menu mnuIntelligentDMX{*this, "mnuIntelligentDMX"};
    rt::Menu mnuZuordnung{*this, "mnuZuordnung"};
    rt::Menu mnuAlleLoeschen{*this, "mnuAlleLoeschen"};
    rt::Menu mnuZuordnungListeAnzeigen{*this, "mnuZuordnungListeAnzeigen"};
    // Shown only as the pop-up of the macro list.
    rt::Menu mnuZuordnunPopup{*this, "mnuZuordnunPopup"};
    rt::Menu mnuZuordnungLoeschen{*this, "mnuZuordnungLoeschen"};
    rt::Menu mnuZuordnen{*this, "mnuZuordnen"};

    // Captions and menu texts of the window.
    void BeschrifteDMX();

    // ---- macro list and files ------------------------------------------------------------
    rt::Frame frameDMXMakro{*this, "frameDMXMakro"};
    // The macro list: 0 working, 1 laser on, 2 laser off, 3 off macro, then the files.
    rt::ListBox lstDMXMakro{*this, "lstDMXMakro"};
    // The F-key bank shown on the DMX window.
    rt::Label lblFTaste{*this, "lblFTaste"};
    // The key that starts the selected macro ("Key = " and the key), empty when none does.
    rt::Label lblKey{*this, "lblKey"};
    // Builds macro 3, the off macro: one step with every channel at 0 and not set.
    void DMXMakroAus_Erstellen();
    // Writes the macro key list "DMX.ord" into the show folder: one CR LF line per key slot,
    // the macro's list text or "####".
    rt::CheckBox cmdSaveKeyList{*this, "cmdSaveKeyList"};
    void cmdSaveKeyList_Click();
    // "Keyboard Zuordnung": waits for the key of the selected macro.
    rt::CheckBox cmdKey{*this, "cmdKey"};
    void cmdKey_Click();
    void mnuZuordnen_Click();
    void mnuZuordnungLoeschen_Click();
    void mnuAlleLoeschen_Click();
    void mnuZuordnungListeAnzeigen_Click();
    void lstDMXMakro_MouseDown(int Button);
    // Draws every key and its macro on `Ziel`, an A4 page in millimetres.
    void DMXListeDrucken(gfx::Canvas& Ziel);
    // Saving the current macro: NameBekannt -1 writes a folder macro under its list text
    // without asking; 0 (set again when the name had to be asked anew) asks.
    void DMXSpeichern(int16_t& NameBekannt);
    // True only while "Speichern" and "Save All" run: their saves do not reload the folder.
    bool DMXAutosave = false;
    rt::CommonDialog dlgDatei{*this, "dlgDatei"};
    // The file commands; every button of the window is a check box drawn as a button.
    rt::ControlArray<rt::Frame> Frame1{*this, "Frame1"};  // element 1: "Datei"
    rt::CheckBox cmdSave{*this, "cmdSave"};
    rt::CheckBox cmdSaveAs{*this, "cmdSaveAs"};
    rt::ControlArray<rt::CheckBox> cmdOpt{*this, "cmdOpt"};
    rt::Frame Frame9{*this, "Frame9"};
    rt::CheckBox cmdReload{*this, "cmdReload"};
    void cmdSave_Click();
    void cmdSaveAs_Click();
    void cmdReload_Click();
    void AlleSpeichern();

    // ---- playback ------------------------------------------------------------------------
    // Output on and off: its caption is the state (text 443 stopped, any other running).
    rt::Frame Frame7{*this, "Frame7"};
    rt::CheckBox cmdPlay{*this, "cmdPlay"};
    // Shows the DMX monitor window.
    rt::CheckBox cmdDMCcontrol{*this, "cmdDMCcontrol"};
    // "Makro Schritte": the step slider, the crossfade settings, the run mode and repeat box.
    rt::Frame Frame3{*this, "Frame3"};
    rt::CheckBox cmdStepTimer{*this, "cmdStepTimer"};
    rt::HScrollBar scrStep{*this, "scrStep"};          // the play position: 0 … last step
    rt::ControlArray<rt::Label> Label1{*this, "Label1"};  // element 0: sub-step count
    rt::Label Label2{*this, "Label2"};                     // milliseconds between sub-steps
    rt::ControlArray<rt::HScrollBar> scrDMXEffect{*this, "scrDMXEffect"};  // 0 sub-steps, 1 ms
    rt::ControlArray<rt::TextBox> txtDMXEffect{*this, "txtDMXEffect"};
    rt::ControlArray<rt::OptionButton> optFrameLauf{*this, "optFrameLauf"};  // 0 fwd, 1 back, 2 ping-pong
    rt::CheckBox CheckFrameRepeat{*this, "CheckFrameRepeat"};  // ticked: repeat at the end
    // Steps through a running macro every setting (1) milliseconds.
    rt::Timer tmrStepTimer{*this, "tmrStepTimer"};
    // One crossfade sub-step every setting (4) milliseconds.
    rt::Timer tmrDmxUeberblendTimer{*this, "tmrDmxUeberblendTimer"};
    // The current direction of the ping-pong run, +1 or -1.
    int16_t SchrittRichtung = 1;

    void cmdPlay_Click();
    void cmdDMCcontrol_Click();
    // Re-arms the step timer for the current macro and moves to its start position.
    void StepTimerEinstellen();
    // Makes the selected macro current and outputs its step.
    void lstDMXMakro_Click();
    // Outputs the current step with a crossfade from the values last sent.
    void DMXAusgeben();
    void tmrStepTimer_Timer();
    void tmrDmxUeberblendTimer_Timer();
    void scrStep_Change();
    void scrStep_Scroll();
    void optFrameLauf_Click(int Index);
    void CheckFrameRepeat_Click();
    void scrDMXEffect_Change(int Index);
    void txtDMXEffect_KeyUp(int Index);
    void cmdStepTimer_Click();

    // ---- the desk: channel sliders, master, step editing -----------------------------------
    // The slider bank: the bank slider across the top, 50 channel sliders (element 1 designed,
    // 2 … 50 created by the first resize that finds ReglerAnzahl set), their labels and lines.
    rt::Frame frameDMXscrS{*this, "frameDMXscrS"};
    rt::HScrollBar scrMulti{*this, "scrMulti"};
    rt::ControlArray<rt::VScrollBar> scrDMX{*this, "scrDMX"};
    rt::ControlArray<rt::Label> lblValue{*this, "lblValue"};
    rt::ControlArray<rt::Label> lblNummer{*this, "lblNummer"};
    rt::ControlArray<rt::LineControl> Line1{*this, "Line1"};
    rt::ControlArray<rt::LineControl> Line2{*this, "Line2"};
    // The number of channel sliders: 0 until the first resize pass sets it to 50.
    int16_t ReglerAnzahl = 0;
    // The channel of the slider or value label touched last (slider + 50 × bank).
    int16_t AktuellerSchieberegler = 0;
    // "Markierten Bereich": cut, copy, paste (cmdDo 1, 4, 0), new macro and the step commands.
    rt::Frame Frame5{*this, "Frame5"};
    rt::ControlArray<rt::CheckBox> cmdDo{*this, "cmdDo"};
    rt::CheckBox cmdNeu{*this, "cmdNeu"};
    rt::CheckBox cmdAddStep{*this, "cmdAddStep"};
    rt::CheckBox cmdInsertFrame{*this, "cmdInsertFrame"};
    rt::CheckBox cmdLoescheFrame{*this, "cmdLoescheFrame"};
    // The master level 0 … 100 and its grey.
    rt::Frame Frame2{*this, "Frame2"};
    rt::VScrollBar scrMaster{*this, "scrMaster"};
    rt::PictureBox picMaster{*this, "picMaster"};
    // The view toggle (fixture control is not built yet) and the close button (minimises).
    rt::CheckBox cmdIntelligentDMX{*this, "cmdIntelligentDMX"};
    // Returns to the simple view and opens the mapper on the current channel.
    rt::CheckBox cmdDMXMapper{*this, "cmdDMXMapper"};
    rt::CheckBox cmdHide{*this, "cmdHide"};
    rt::CheckBox checkValuesByDMX{*this, "checkValuesByDMX"};

    void Form_Resize() override;
    void Form_KeyDown(int& KeyCode, int Shift) override;
    void Form_KeyUp(int& KeyCode, int Shift) override;
    void Form_Unload(int& Cancel) override;
    // The serial-port control: the main window's port probe opens and closes it; whatever
    // arrives is drained and dropped.
    rt::CommPort DMXComm;
    void DMXComm_OnComm();
    // Shows the current step on the channel sliders.
    void UpdateScrDMX();
    void scrDMX_Change(int Index);
    void scrMulti_Change();
    void scrMaster_Change();
    void lblValue_Click(int Index);
    void lblNummer_MouseDown(int Index, int Button);
    void cmdNeu_Click();
    void cmdAddStep_Click();
    void cmdInsertFrame_Click();
    void cmdLoescheFrame_Click();
    void cmdDo_Click(int Index);
    void DMXKopieren();
    void DMXEinfuegen();
    void cmdHide_Click();
    void cmdIntelligentDMX_Click();
    void cmdDMXMapper_Click();

    // ---- the panels sharing the upper area (views) ---------------------------------------
    // The mapper: the targets of the current channel (AktuellerSchieberegler) in the routing
    // matrix, the channel chooser and the commands on them.
    rt::Frame frmDMXmap{*this, "frmDMXmap"};
    rt::ListBox lstDMXMap{*this, "lstDMXMap"};
    rt::HScrollBar scrKanal{*this, "scrKanal"};
    rt::Label lblKanal{*this, "lblKanal"};
    rt::CheckBox cmdHinzufuegen{*this, "cmdHinzufuegen"};
    rt::CheckBox cmdLoeschen{*this, "cmdLoeschen"};
    rt::CheckBox cmdReset{*this, "cmdReset"};
    rt::CheckBox cmdResetAlle{*this, "cmdResetAlle"};
    rt::CheckBox cmdLaden{*this, "cmdLaden"};
    rt::CheckBox cmdSpeichernUnter{*this, "cmdSpeichernUnter"};
    rt::CheckBox cmdSchliessen{*this, "cmdSchlie\xDF" "en"};
    // The map file last chosen in the load or save dialog.
    std::string DMXDateiname;
    void lblNummer_DblClick(int Index);
    void scrKanal_Change();
    void cmdHinzufuegen_Click();
    void cmdLoeschen_Click();
    void cmdReset_Click();
    void cmdResetAlle_Click();
    void cmdLaden_Click();
    void cmdSpeichernUnter_Click();
    void cmdSchliessen_Click();
    // Lists the targets of the current channel.
    void DmxMapFuellen();
    // Lists them and shows the current channel on scrKanal and lblKanal.
    void DmxMapKanalZeigen();
    // ---- the fixture panel: the fixture list beside the fixture control --------------------
    rt::Frame frmIntelligentDMX{*this, "frmIntelligentDMX"};
    // The fixture list: entry i (1 … n) shows fixture i's icon and name; element 0 of each
    // array is the hidden template. The column (Frame4) scrolls inside Frame6.
    rt::Frame frmDMXGeraete{*this, "frmDMXGeraete"};
    rt::Frame Frame6{*this, "Frame6"};
    rt::Frame Frame4{*this, "Frame4"};
    rt::ControlArray<rt::PictureBox> DMXGeraetIcon{*this, "DMXGeraetIcon"};
    rt::ControlArray<rt::Label> lblName2{*this, "lblName2"};
    rt::VScrollBar scrFrameScroll{*this, "scrFrameScroll"};
    rt::CheckBox cmdDMXGeraetBearbeiten{*this, "cmdDMXGeraetBearbeiten"};
    rt::CheckBox cmdAdDmxGeraet{*this, "cmdAdDmxGeraet"};
    rt::CheckBox cmdGeraetelisteSpeichern{*this, "cmdGeraetelisteSpeichern"};
    rt::CheckBox cmdGeraetelisteLaden{*this, "cmdGeraetelisteLaden"};
    rt::CheckBox cmdClearGeraeteliste{*this, "cmdClearGeraeteliste"};
    // Reads a fixture file into DmxGeraete(GeraeteNr), growing the list to it; a missing file
    // reads as the blank fixture. False (after a message naming the file) when the file is
    // damaged or cannot be read: nothing changed.
    bool DMXGeraet_Laden(const std::string& Dateiname, int16_t GeraeteNr);
    // Writes the selected fixture as a fixture file (refused with two or more selected).
    void DMXGeraet_Speichern(const std::string& Dateiname);
    void DMXGeraeteAnzeigen();
    void ClearGeraeteliste();
    // Creates, places and fills display entry i for fixture i, below entry i - 1.
    void GeraetEintragZeigen(int i);
    void cmdAdDmxGeraet_Click();
    void cmdClearGeraeteliste_Click();
    void cmdGeraetelisteLaden_Click();
    void cmdGeraetelisteSpeichern_Click();
    void DMXGeraetIcon_MouseDown(int Index, int Button, int Shift);
    void scrFrameScroll_Change();
    void lblBeschriftung_MouseDown(int Index, int Button);

    // The fixture control: a slider per labelled channel row, the colour field with its
    // brightness, the pan/tilt pad with its grid box.
    rt::Frame frmSteuerung{*this, "frmSteuerung"};
    rt::Label lblName{*this, "lblName"};
    rt::ControlArray<rt::HScrollBar> scrIntelligentDMXWert{*this, "scrIntelligentDMXWert"};  // 0 … 23
    rt::ControlArray<rt::Label> lblBeschriftung{*this, "lblBeschriftung"};                  // 0 … 23
    rt::PictureBox picRGB{*this, "picRGB"};  // the colour field, 208 × 208 pixels
    rt::VScrollBar scrRGBHelligkeit{*this, "scrRGBHelligkeit"};  // 100 at the top … 0
    rt::PictureBox picXY{*this, "picXY"};    // the pan/tilt pad, -32768 … 32767 on both axes
    rt::Label lblXY{*this, "lblXY"};
    rt::Label lblRaster{*this, "lblRaster"};
    rt::TextBox txtDmxXYRaster{*this, "txtDmxXYRaster"};
    // Grid division of the pan/tilt pad: half the number in the grid box; 1 or less is no grid.
    double DmxXYRaster = 1;
    // Fills the fixture control from the selection (the last selected lays it out) and the
    // current step, and marks the selected names bold.
    void RefreshInteligentDMXAnzeige();
    void scrIntelligentDMXWert_Change(int Index);
    void picRGB_MouseDown(int Button, float X, float Y);
    void picXY_MouseMove(int Button, float X, float Y);
    void txtDmxXYRaster_Change();

    // ---- the fixture editor: works on the working copy, DmxGeraete(0) ------------------------
    rt::Frame frmAddDMXGeraet{*this, "frmAddDMXGeraet"};
    rt::ControlArray<rt::Label> Label3{*this, "Label3"};  // 0 … 9: the headings of the boxes
    rt::TextBox txtGeraeteName{*this, "txtGeraeteName"};
    rt::TextBox txtStartAdresse{*this, "txtStartAdresse"};
    rt::TextBox txtKanalZahl{*this, "txtKanalZahl"};
    rt::TextBox txtRotKanal{*this, "txtRotKanal"};
    rt::TextBox txtGruenKanal{*this, "txtGruenKanal"};
    rt::TextBox txtBlauKanal{*this, "txtBlauKanal"};
    rt::TextBox txtXKanalHigh{*this, "txtXKanalHigh"};
    rt::TextBox txtXKanalLow{*this, "txtXKanalLow"};
    rt::TextBox txtYKanalHigh{*this, "txtYKanalHigh"};
    rt::TextBox txtYKanalLow{*this, "txtYKanalLow"};
    rt::PictureBox picDMXIcon{*this, "picDMXIcon"};
    rt::ImageControl imgDMXIcon{*this, "imgDMXIcon"};
    rt::FlexGrid gridDMXBeschriftung{*this, "gridDMXBeschriftung"};
    rt::TextBox txtBeschriftung{*this, "txtBeschriftung"};
    rt::CheckBox cmdUebernehmen{*this, "cmdUebernehmen"};
    rt::CheckBox cmdDMXGeraetBearbeiten_Schliessen{*this, "cmdDMXGeraetBearbeiten_Schlie\xDF" "en"};
    rt::CheckBox cmdVerwenden{*this, "cmdVerwenden"};
    rt::CheckBox DMXGeraetLaden{*this, "DMXGeraetLaden"};
    rt::CheckBox cmdDMXGeraetSpeichern{*this, "cmdDMXGeraetSpeichern"};
    rt::CheckBox cmdIconWaehlen{*this, "cmdIconWaehlen"};
    // -1 while the editor's fields are filled from the record: the apply then does nothing.
    int16_t EditorFuellt = 0;
    void cmdDMXGeraetBearbeiten_Click();
    void DMXGeraetEditieren();
    void cmdUebernehmen_Click();
    void gridDMXBeschriftung_Click();
    void txtBeschriftung_Change();
    void cmdIconWaehlen_Click();
    void DMXGeraetLaden_Click();
    void cmdDMXGeraetSpeichern_Click();
    void cmdVerwenden_Click();
    void cmdDMXGeraetBearbeiten_Schliessen_Click();
    // The channel grid's sizes and fixed texts (the view toggle prepares it).
    void GridVorbereiten();

    // The 21 buttons whose design back colours the coloured-button skin brings back, in the
    // order of ButtonGrundfarben.
    std::array<rt::CheckBox*, 21> GrundfarbenKnoepfe();
    // Their back colours as the load found them: their design colours.
    std::array<int32_t, 21> ButtonGrundfarben{};

    // The skin on the window's controls.
    void SkinnAktualisieren();
};

extern FrmDMX frmDMX;
