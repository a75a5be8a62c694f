#pragma once
// The show information window: one page per group of the sheet ShowInfos. The window edits
// a copy: filling takes ShowInfos into the controls, only the apply button takes them back.
#include "platform/forms/Controls.h"

#include <string>

class FrmShowInfo : public rt::Form {
public:
    FrmShowInfo();

    // The page buttons 0 … 6 (graphical; the chosen one yellow) and their pages.
    rt::ControlArray<rt::OptionButton> optInfo{*this, "optInfo"};
    rt::ControlArray<rt::Frame> frameInfo{*this, "frameInfo"};
    // Apply (green while the window holds changes), clear all, store and load the default.
    rt::CommandButton cmdUebernehmen{*this, "cmdUebernehmen"};
    rt::CommandButton cmdShowInfoLoeschen{*this, "cmdShowInfoLoeschen"};
    rt::CommandButton cmdAlsStandardSpeichern{*this, "cmdAlsStandardSpeichern"};
    rt::CommandButton cmdStandardLaden{*this, "cmdStandardLaden"};

    // Page 0: the show.
    rt::Label lblShowname{*this, "lblShowname"};
    rt::TextBox txtShowname{*this, "txtShowname"};
    rt::Label lblProgrammierer{*this, "lblProgrammierer"};
    rt::TextBox txtProgrammierer{*this, "txtProgrammierer"};
    rt::Label lblDatum{*this, "lblDatum"};
    rt::TextBox txtDatum{*this, "txtDatum"};
    rt::Label ProgrammVersion{*this, "ProgrammVersion"};
    rt::TextBox txtProgrammVersion{*this, "txtProgrammVersion"};
    // Beam show, graphics show, both.
    rt::ControlArray<rt::OptionButton> OptShowtype{*this, "OptShowtype"};
    // "1 Ausgabekarte" … "4 Ausgabekarten".
    rt::ComboBox AuswahlKartenzahl{*this, "AuswahlKartenzahl"};
    rt::CommandButton cmdLoadPicture{*this, "cmdLoadPicture"};
    rt::CommonDialog dlgDatei{*this, "dlgDatei"};
    // The picture area (500 × 500 pixels) and the picture loaded for it.
    rt::PictureBox picShowInfo{*this, "picShowInfo"};
    rt::ImageControl imgShowInfo{*this, "imgShowInfo"};

    // Page 1: the music.
    rt::Label lblAudioFilename{*this, "lblAudioFilename"};
    rt::TextBox txtBezeichnung{*this, "txtBezeichnung"};
    rt::Label lblGesamtlaenge{*this, "lblGesamtlaenge"};
    rt::TextBox txtGesamtlaenge{*this, "txtGesamtlaenge"};
    rt::Label lblInterpret{*this, "lblInterpret"};
    rt::TextBox txtInterpret{*this, "txtInterpret"};
    rt::Label lblTitel{*this, "lblTitel"};
    rt::TextBox txtTitel{*this, "txtTitel"};
    rt::Label lblWeitereInfos{*this, "lblWeitereInfos"};
    rt::TextBox txtWeitereInfos{*this, "txtWeitereInfos"};

    // Page 2: the projectors' colours; in frame k the check boxes 3k … 3k + 2 (frame 0 red,
    // green, blue; the others blue, green, red) and the recommended scan speed.
    rt::Label lblFarben{*this, "lblFarben"};
    rt::ControlArray<rt::Frame> frmProjektorFarben{*this, "frmProjektorFarben"};
    rt::ControlArray<rt::CheckBox> checkProjektorFarben{*this, "checkProjektorFarben"};
    rt::ControlArray<rt::Label> lblScanspeed{*this, "lblScanspeed"};
    rt::ControlArray<rt::TextBox> txtEmpfScanspeed{*this, "txtEmpfScanspeed"};

    // Page 3: the projector arrangement 0 … 5 and notes.
    rt::ControlArray<rt::OptionButton> OptProjektorSetup{*this, "OptProjektorSetup"};
    rt::Label lblSonstigeinfos_ProjektorPlazierung{*this, "lblSonstigeinfos_ProjektorPlazierung"};
    rt::TextBox txtWeitereInfos_ProjektorPlazierung{*this, "txtWeitereInfos_ProjektorPlazierung"};

    // Page 4: the recommended routing, row r = output r, columns the track sides A to D.
    rt::Label Label24{*this, "Label24"};
    rt::ControlArray<rt::Label> lblSpaltenKopf{*this, "lblSpaltenKopf"};
    rt::ControlArray<rt::CheckBox> SpurAZuordnung{*this, "SpurAZuordnung"};
    rt::ControlArray<rt::CheckBox> SpurBZuordnung{*this, "SpurBZuordnung"};
    rt::ControlArray<rt::CheckBox> SpurCZuordnung{*this, "SpurCZuordnung"};
    rt::ControlArray<rt::CheckBox> SpurDZuordnung{*this, "SpurDZuordnung"};
    rt::ControlArray<rt::Label> lblHardware2{*this, "lblHardware2"};
    rt::ControlArray<rt::TextBox> txtHardware_ProjektorRouting{*this, "txtHardware_ProjektorRouting"};
    rt::CommandButton cmdOeffeneHardwareOptionen{*this, "cmdOeffeneHardwareOptionen"};
    rt::Label lblWeitereInfosAusgabeRouting{*this, "lblWeitereInfosAusgabeRouting"};
    rt::TextBox txtWeitereInfos_AusgabeRouting{*this, "txtWeitereInfos_AusgabeRouting"};

    // Page 5: DMX (option 0 "no DMX show", 1 "DMX show").
    rt::ControlArray<rt::OptionButton> optDMXVerwendung{*this, "optDMXVerwendung"};
    rt::Label lblDMX_Verwendetegeraete{*this, "lblDMX_Verwendetegeraete"};
    rt::TextBox txtVerwendeteDMXGeraete{*this, "txtVerwendeteDMXGeraete"};
    rt::Label lblWeitereDMXInfos{*this, "lblWeitereDMXInfos"};
    rt::TextBox txtDMXSonstigeInfos{*this, "txtDMXSonstigeInfos"};

    // Page 6: free notes.
    rt::Label lblSonstigeInfos{*this, "lblSonstigeInfos"};
    rt::TextBox txtSonstigeInfos{*this, "txtSonstigeInfos"};

    // True while "Als Standard speichern" applies: the apply asks no save question then.
    bool DontSaveShowInfo = false;

    // Captions of the window.
    void Beschrifte();
    // Reads the show information file Datei of folder Pfad (ending in a separator) into
    // ShowInfos: cleared first; an old "[INFO].txt" of the folder becomes the free notes (shown
    // on page 6 when the timeline shows the sheet automatically); a sheet of either form
    // replaces everything, and the window shows it on page 0. A damaged sheet is reported
    // naming the file and ShowInfos stays as cleared. A missing file reads nothing more.
    void LadeShowInfo(const std::string& Pfad, const std::string& Datei);
    // Clears ShowInfos (the cleared defaults); the apply button goes back to normal.
    void ShowInfos_Clear();
    // Fills the pages from ShowInfos; the apply button goes back to normal.
    void AktualisiereFrmShowInfo();
    // Shows page Index.
    void optInfo_Click(int Index);
    // The window into ShowInfos; then, unless DontSaveShowInfo, asks whether to save the show.
    void cmdUebernehmen_Click();
    void cmdShowInfoLoeschen_Click();
    void cmdAlsStandardSpeichern_Click();
    void cmdStandardLaden_Click();
    void cmdLoadPicture_Click();
    // The options' hardware page, behind the options lock.
    void cmdOeffeneHardwareOptionen_Click();

    void Form_Load() override;
    void Form_Unload(int& Cancel) override;

protected:
    void Design() override;

private:
    // A change by the user: the apply button enabled and green.
    void Geaendert();
    // The apply button disabled with the normal button colour.
    void UebernehmenAus();
    // The card-count entries in the current language, the chosen one kept.
    void KartenzahlBeschriften();
    // The check boxes of routing row r, column c (0 … 3 = A … D).
    rt::CheckBox& Zuordnung(int r, int c);
};

extern FrmShowInfo frmShowInfo;
