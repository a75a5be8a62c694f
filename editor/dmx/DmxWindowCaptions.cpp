// The DMX window's captions in the current language and its colours from the skin.
#include "editor/core/Globals.h"
#include "editor/dmx/frmDMX.h"
#include "editor/options/OptionsLock.h"
#include "editor/options/formOptionen.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/gfx/Color.h"

#include <string>

namespace {

// One caption; a failing one (a text missing from the table) is skipped and the rest are made.
template <class C>
void DmxBeschriften(C& ziel, int nummer) {
    rt::ResumeNext([&] { ziel.SetCaption(MessageTable(Sprache, nummer)); });
}

} // namespace

// Ascending text numbers, but the four texts above 1000 of the assignment menu and the pad
// first, "Neues Makro" after the paste button and the apply button last. This also shows DMX
// output stopped and the simple view, whatever ran or showed before.
void FrmDMX::BeschrifteDMX() {
    DmxBeschriften(mnuZuordnung, 1245);
    DmxBeschriften(mnuAlleLoeschen, 1246);
    DmxBeschriften(mnuZuordnungListeAnzeigen, 1247);
    DmxBeschriften(lblXY, 1251);
    // Menus.
    DmxBeschriften(mnuDatei, 407);
    DmxBeschriften(mnuNeuesMakroErstellen, 408);
    DmxBeschriften(mnuSpeichern, 409);
    DmxBeschriften(mnuSpeichernAls, 410);
    DmxBeschriften(mnuAlleSpeichern, 411);
    DmxBeschriften(mnuFensterSchliessen, 412);
    DmxBeschriften(mnuBearbeiten, 413);
    DmxBeschriften(mnuAusschneiden, 414);
    DmxBeschriften(mnuKopieren, 415);
    DmxBeschriften(mnuEinfuegen, 416);
    DmxBeschriften(mnuNeuerSchritt, 417);
    DmxBeschriften(mnuSchrittLoeschen, 418);
    DmxBeschriften(mnuSchrittEinfuegen, 419);
    DmxBeschriften(mnuSekundenProSchritt, 420);
    DmxBeschriften(mnuBetriebsart, 421);
    DmxBeschriften(mnuEinfacheDMXRegler, 422);
    DmxBeschriften(mnuIntelligentDMX, 423);
    // Macro and output controls.
    DmxBeschriften(cmdAddStep, 424);
    DmxBeschriften(cmdLoescheFrame, 425);
    DmxBeschriften(cmdInsertFrame, 426);
    DmxBeschriften(cmdStepTimer, 427);
    DmxBeschriften(Label1(0), 428);
    DmxBeschriften(Label2, 429);
    DmxBeschriften(Frame3, 430);
    DmxBeschriften(Frame5, 431);
    DmxBeschriften(Frame1(1), 432);
    DmxBeschriften(Frame2, 433);
    DmxBeschriften(formOptionen.frameDMXDevice, 434);
    DmxBeschriften(cmdDo(1), 435);
    DmxBeschriften(cmdDo(4), 436);
    DmxBeschriften(cmdDo(0), 437);
    DmxBeschriften(cmdNeu, 408);
    DmxBeschriften(checkValuesByDMX, 439);
    DmxBeschriften(cmdSave, 440);
    DmxBeschriften(cmdSaveAs, 441);
    DmxBeschriften(cmdOpt(4), 442);
    DmxBeschriften(cmdPlay, 443);
    DmxBeschriften(cmdDMCcontrol, 445);
    DmxBeschriften(cmdDMXMapper, 446);
    DmxBeschriften(cmdIntelligentDMX, 447);
    DmxBeschriften(cmdReload, 449);
    DmxBeschriften(cmdKey, 450);
    // Mapper, fixture list, fixture editor and fixture control.
    DmxBeschriften(Label3(7), 451);
    DmxBeschriften(Label3(8), 452);
    DmxBeschriften(frmAddDMXGeraet, 453);
    DmxBeschriften(frmDMXmap, 454);
    DmxBeschriften(cmdHinzufuegen, 455);
    DmxBeschriften(cmdLoeschen, 456);
    DmxBeschriften(cmdReset, 457);
    DmxBeschriften(cmdResetAlle, 458);
    DmxBeschriften(cmdSpeichernUnter, 459);
    DmxBeschriften(cmdLaden, 460);
    DmxBeschriften(cmdSchliessen, 461);
    DmxBeschriften(frmDMXGeraete, 462);
    DmxBeschriften(cmdDMXGeraetBearbeiten, 463);
    DmxBeschriften(cmdAdDmxGeraet, 464);
    DmxBeschriften(cmdGeraetelisteSpeichern, 465);
    DmxBeschriften(cmdGeraetelisteLaden, 466);
    DmxBeschriften(cmdClearGeraeteliste, 467);
    DmxBeschriften(cmdHide, 470);
    DmxBeschriften(cmdDMXGeraetBearbeiten_Schliessen, 471);
    DmxBeschriften(cmdVerwenden, 472);
    DmxBeschriften(DMXGeraetLaden, 473);
    DmxBeschriften(cmdDMXGeraetSpeichern, 474);
    DmxBeschriften(cmdIconWaehlen, 475);
    DmxBeschriften(Label3(9), 476);
    for (int i = 0; i <= 6; ++i) DmxBeschriften(Label3(i), 477 + i);
    DmxBeschriften(cmdUebernehmen, 1253);
}

void FrmDMX::SkinnAktualisieren() {
    const SkinnFarbenSatz& s = SkinnFarben;
    // 1. Backgrounds and texts.
    SkinnPaarSetzen(*this, s.SkinnFensterHintergrund, s.SkinnFensterSchrift);
    for (rt::Frame* f : {&frameDMXscrS, &frmDMXmap, &frmAddDMXGeraet, &frameDMXMakro, &Frame3, &Frame5, &Frame1(1), &Frame7,
                         &Frame9, &Frame2, &frmIntelligentDMX, &frmDMXGeraete, &Frame4, &Frame6, &frmSteuerung})
        SkinnPaarSetzen(*f, s.SkinnFensterHintergrund, s.SkinnFensterSchrift);
    for (rt::Label* l : {&lblFTaste, &lblKanal, &lblKey, &Label2, &Label1(0), &lblXY, &lblRaster, &lblName})
        SkinnPaarSetzen(*l, s.SkinnFensterHintergrund, s.SkinnFensterSchrift);
    // The slider bank's labels and lines of the sliders that exist; later ones copy member 1.
    for (const rt::VScrollBar& regler : scrDMX) {
        const int i = regler.Index();
        if (lblNummer.Exists(i)) SkinnPaarSetzen(lblNummer(i), s.SkinnFensterHintergrund, s.SkinnFensterSchrift);
        if (Line1.Exists(i)) Line1(i).SetBorderColor(s.SkinnFensterSchrift);
        if (Line2.Exists(i)) Line2(i).SetBorderColor(s.SkinnFensterSchrift);
    }
    for (rt::Label& l : lblName2) SkinnPaarSetzen(l, s.SkinnFensterHintergrund, s.SkinnFensterSchrift);
    for (rt::Label& l : Label3) SkinnPaarSetzen(l, s.SkinnFensterHintergrund, s.SkinnFensterSchrift);
    SkinnPaarSetzen(lstDMXMap, s.SkinnLstHintergrund, s.SkinnLstSchrift);
    SkinnPaarSetzen(lstDMXMakro, s.SkinnLstHintergrund, s.SkinnLstSchrift);
    SkinnPaarSetzen(picXY, s.SkinnLstHintergrund, s.SkinnLstSchrift);
    SkinnPaarSetzen(picDMXIcon, s.SkinnLstHintergrund, s.SkinnLstSchrift);
    SkinnPaarSetzen(checkValuesByDMX, s.SkinnCheckHintergrund, s.SkinnCheckSchrift);
    for (rt::TextBox* t : {&txtDmxXYRaster, &txtStartAdresse, &txtKanalZahl, &txtRotKanal, &txtGruenKanal, &txtBlauKanal,
                           &txtXKanalHigh, &txtXKanalLow, &txtYKanalHigh, &txtYKanalLow, &txtGeraeteName, &txtBeschriftung})
        SkinnPaarSetzen(*t, s.SkinnTextHintergrund, s.SkinnTextSchrift);
    SkinnPaarSetzen(gridDMXBeschriftung, s.SkinnTextHintergrund, s.SkinnTextSchrift);
    gridDMXBeschriftung.SetCellBackColor(s.SkinnLstHintergrund);
    gridDMXBeschriftung.SetCellForeColor(s.SkinnLstSchrift);
    // 2. Borders: the slider bank never has one.
    frameDMXscrS.SetBorderStyle(0);
    for (rt::Frame* f : {&Frame3, &Frame5, &Frame1(1), &Frame7, &Frame2, &frameDMXMakro, &Frame9})
        f->SetBorderStyle(s.SkinnFrameBorderstyle);
    // 3. Buttons: those that close a window or panel, then all others.
    for (rt::CheckBox* k : {&cmdHide, &cmdSchliessen}) SkinnPaarSetzen(*k, s.SkinnCmdSchliessenHintergrund, s.SkinnCmdSchliessenSchrift);
    for (rt::CheckBox* k :
         {&cmdUebernehmen, &cmdDMXGeraetBearbeiten, &cmdAddStep, &cmdLoescheFrame, &cmdInsertFrame, &cmdStepTimer, &cmdDo(1),
          &cmdDo(4), &cmdDo(0), &cmdNeu, &cmdSave, &cmdSaveAs, &cmdOpt(4), &cmdPlay, &cmdDMCcontrol, &cmdDMXMapper,
          &cmdIntelligentDMX, &cmdReload, &cmdKey, &cmdAdDmxGeraet, &cmdGeraetelisteSpeichern, &cmdGeraetelisteLaden,
          &cmdClearGeraeteliste, &cmdHinzufuegen, &cmdLoeschen, &cmdReset, &cmdResetAlle, &cmdSpeichernUnter, &cmdLaden,
          &cmdSaveKeyList})
        SkinnPaarSetzen(*k, s.SkinnCmdSonstigeHintergrund, s.SkinnCmdSonstigeSchrift);
    // 4. Coloured buttons: the 21 buttons get their design colours back, with black text.
    if (s.SkinnCmdBuntAn != 0) {
        const auto knoepfe = GrundfarbenKnoepfe();
        for (std::size_t k = 0; k < knoepfe.size(); ++k) SkinnPaarSetzen(*knoepfe[k], ButtonGrundfarben[k], gfx::vbBlack);
    }
}
