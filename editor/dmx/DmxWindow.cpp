// The DMX window as a whole: its fixed layout with the panels of every view, the load event
// and the one-time creation of the channel slider bank.
#include "editor/core/DebugLog.h"
#include "editor/core/Globals.h"
#include "editor/dmx/DmxColourField.h"
#include "editor/dmx/DmxFixtures.h"
#include "editor/dmx/DmxMacros.h"
#include "editor/dmx/DmxRouting.h"
#include "editor/dmx/frmDMX.h"
#include "editor/shell/Fensterposition_Setzen.h"
#include "editor/shell/frmStartFenster.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/forms/EventLoop.h"
#include "platform/forms/Placement.h"
#include "platform/gfx/Color.h"
#include "platform/gfx/Font.h"
#include "platform/vb/Numbers.h"

#include <string>
#include <tuple>
#include <utility>

namespace {

// A command of the desk: a check box drawn as a push button, in its design colour.
void DmxKnopf(rt::CheckBox& k, rt::Control& container, double l, double t, double w, double h, int32_t farbe) {
    rt::PlaceControl(k, &container, l, t, w, h);
    k.SetStyle(rt::vbButtonGraphical);
    k.SetBackColor(farbe);
}

void DmxFensterLog(const std::string& text) {
    if (LogDateiNr != 0) WriteTimedLogLine(text, 19);
}

const std::string kDmxFensterLadeEnde = "frmDMX  " + std::string(61, '-') + " frm_Load Ausgefuehrt";

constexpr double kDmxClientBreite = 15450, kDmxClientHoehe = 11085;

} // namespace

std::array<rt::CheckBox*, 21> FrmDMX::GrundfarbenKnoepfe() {
    return {&cmdUebernehmen, &cmdDMXGeraetBearbeiten, &cmdAddStep, &cmdLoescheFrame, &cmdInsertFrame,
            &cmdStepTimer,   &cmdDo(1),  &cmdDo(4),  &cmdDo(0), &cmdNeu,  &cmdSave, &cmdSaveAs,
            &cmdOpt(4),      &cmdHide,   &cmdPlay,   &cmdDMCcontrol, &cmdDMXMapper, &cmdIntelligentDMX,
            &cmdReload,      &cmdKey,    &cmdSchliessen};
}

// Client area 15450 × 11085 at 60, 750; hidden and minimised until start-up or the user shows
// it; no control box; key preview. Nothing is moved when the window changes size.
void FrmDMX::Design() {
    SetCaption("DMX");
    Move(60, 750, kDmxClientBreite, kDmxClientHoehe);
    SetControlBox(false);
    SetKeyPreview(true);

    mnuDatei.SetCaption("Datei");
    for (rt::Menu* m : {&mnuSpeichern, &mnuSpeichernAls, &mnuAlleSpeichern}) m->SetParentMenu(mnuDatei);
    mnuSpeichern.SetCaption("Speichern");
    mnuSpeichernAls.SetCaption("Speichern als");
    mnuAlleSpeichern.SetCaption("Alle Speichern");
    mnuBearbeiten.SetCaption("Bearbeiten");
    mnuFensterSchliessen.SetParentMenu(mnuDatei);
    mnuFensterSchliessen.SetCaption("Fenster Schlie\xDF" "en");
    const std::pair<rt::Menu*, const char*> bearbeiten[] = {
        {&mnuNeuesMakroErstellen, "Neues Makro erstellen"}, {&mnuAusschneiden, "Ausschneiden"},
        {&mnuKopieren, "Kopieren"}, {&mnuEinfuegen, "Einfuegen"}, {&mnuNeuerSchritt, "Neuer Schritt"},
        {&mnuSchrittLoeschen, "Schritt loeschen"}, {&mnuSchrittEinfuegen, "Schritt einfuegen"},
        {&mnuSekundenProSchritt, "Sekunden pro Schritt"}};
    for (const auto& eintrag : bearbeiten) {
        eintrag.first->SetParentMenu(mnuBearbeiten);
        eintrag.first->SetCaption(eintrag.second);
    }
    mnuBetriebsart.SetCaption("Betriebsart");
    mnuEinfacheDMXRegler.SetParentMenu(mnuBetriebsart);
    mnuEinfacheDMXRegler.SetCaption("Einfache DMX Regler");
    mnuIntelligentDMX.SetParentMenu(mnuBetriebsart);
    mnuIntelligentDMX.SetCaption("Intelligente DMX Steuerung");
    mnuZuordnung.SetCaption("Zuordnung");
    mnuAlleLoeschen.SetParentMenu(mnuZuordnung);
    mnuAlleLoeschen.SetCaption("Alle Loeschen");
    mnuZuordnungListeAnzeigen.SetParentMenu(mnuZuordnung);
    mnuZuordnungListeAnzeigen.SetCaption("ZuordnungsListe Anzeigen");
    mnuZuordnunPopup.SetCaption("Zuordnung");
    mnuZuordnunPopup.SetVisible(false);
    mnuZuordnungLoeschen.SetParentMenu(mnuZuordnunPopup);
    mnuZuordnungLoeschen.SetCaption("Zuordnung Loeschen");
    mnuZuordnen.SetParentMenu(mnuZuordnunPopup);
    mnuZuordnen.SetCaption("Zuordnen");
    // The menu bar takes its height from the client area: the outer size makes up for it.
    Move(60, 750, kDmxClientBreite + (kDmxClientBreite - ScaleWidth()), kDmxClientHoehe + (kDmxClientHoehe - ScaleHeight()));

    // ---- the upper area: the panels of the views -------------------------------------------
    // The slider bank: element 1 of each array; the first resize pass creates 2 … 50.
    rt::PlaceControl(frameDMXscrS, nullptr, 240, 0, 15135, 3735);
    rt::PlaceControl(scrMulti, &frameDMXscrS, 0, 120, 15135, 135);
    scrMulti.SetMin(0);
    scrMulti.SetMax(11);
    rt::PlaceControl(scrDMX.Add(1), &frameDMXscrS, 15.135, 480, 272.43, 2775);
    scrDMX(1).SetMin(255);
    scrDMX(1).SetMax(0);
    scrDMX(1).SetLargeChange(20);
    rt::PlaceControl(lblValue.Add(1), &frameDMXscrS, 15.135, 240, 272.43, 255);
    lblValue(1).SetCaption("Label1");
    lblValue(1).SetAlignment(rt::vbCenter);
    rt::PlaceControl(lblNummer.Add(1), &frameDMXscrS, 15.135, 3360, 272.43, 255);
    lblNummer(1).SetCaption("1");
    lblNummer(1).SetAlignment(rt::vbCenter);
    for (auto* linie : {&Line2.Add(1), &Line1.Add(1)}) {
        linie->SetContainer(frameDMXscrS);
        linie->SetX1(302.7);
        linie->SetX2(302.7);
    }
    Line2(1).SetY1(240);
    Line2(1).SetY2(480);
    Line1(1).SetY1(3360);
    Line1(1).SetY2(3600);

    // The mapper, hidden at design: the target list and channel chooser on the left, its
    // commands on the right.
    rt::PlaceControl(frmDMXmap, nullptr, 120, 3720, 5175, 3255);
    frmDMXmap.SetCaption("DMX Mapping");
    rt::PlaceControl(lstDMXMap, &frmDMXmap, 120, 240, 3255, 2010);
    rt::PlaceControl(scrKanal, &frmDMXmap, 120, 2310, 3255, 255);
    scrKanal.SetMin(1);
    scrKanal.SetMax(512);
    scrKanal.SetLargeChange(10);
    scrKanal.SetValue(1);
    rt::PlaceControl(lblKanal, &frmDMXmap, 120, 2640, 3255, 255);
    lblKanal.SetCaption("Kanal");
    const std::pair<rt::CheckBox*, const char*> mapper[] = {
        {&cmdHinzufuegen, "Hinzuf\xFCgen"}, {&cmdLoeschen, "L\xF6schen"}, {&cmdReset, "Reset"},
        {&cmdResetAlle, "Reset Alle"},      {&cmdLaden, "Laden"},          {&cmdSpeichernUnter, "Speichern"}};
    for (std::size_t k = 0; k < std::size(mapper); ++k) {
        rt::PlaceControl(*mapper[k].first, &frmDMXmap, 3480, 240 + 390.0 * static_cast<double>(k), 1575, 345);
        mapper[k].first->SetStyle(rt::vbButtonGraphical);
        mapper[k].first->SetCaption(mapper[k].second);
    }
    DmxKnopf(cmdSchliessen, frmDMXmap, 3480, 2640, 1575, 495, gfx::RGB(255, 255, 192));
    cmdSchliessen.SetCaption("Map Schlie\xDF" "en");
    frmDMXmap.SetVisible(false);

    // The fixture panel: the fixture list beside the fixture control.
    rt::PlaceControl(frmIntelligentDMX, nullptr, 120, 0, 15255, 6975);
    rt::PlaceControl(frmDMXGeraete, &frmIntelligentDMX, 0, 0, 5535, 6975);
    frmDMXGeraete.SetCaption("DMX Ger\xE4" "te");
    // The name column scrolls inside Frame6; its hidden template label is element 0.
    rt::PlaceControl(Frame6, &frmDMXGeraete, 120, 240, 5295, 4215);
    Frame6.SetBorderStyle(0);
    rt::PlaceControl(Frame4, &Frame6, 0, 0, 3615, kGeraeteSpalteHoehe);
    Frame4.SetBorderStyle(0);
    rt::PlaceControl(DMXGeraetIcon.Add(0), &Frame4, 120, 120, 855, 855);
    DMXGeraetIcon(0).SetScaleMode(gfx::vbPixels);
    DMXGeraetIcon(0).SetVisible(false);
    rt::PlaceControl(lblName2.Add(0), &Frame4, 1680, 120, 2655, 255);
    lblName2(0).SetVisible(false);
    rt::PlaceControl(scrFrameScroll, &Frame6, 5040, 0, 255, 4215);
    scrFrameScroll.SetMin(0);
    scrFrameScroll.SetMax(32767);
    scrFrameScroll.SetSmallChange(500);
    scrFrameScroll.SetLargeChange(1000);
    DmxKnopf(cmdDMXGeraetBearbeiten, frmDMXGeraete, 120, 6480, 2655, 375, rt::vbButtonFace);
    cmdDMXGeraetBearbeiten.SetCaption("DMX Ger\xE4" "t bearbeiten");
    const std::tuple<rt::CheckBox*, const char*, double, double> geraete[] = {
        {&cmdAdDmxGeraet, "DMX Ger\xE4" "t verwenden", 120, 4560},
        {&cmdGeraetelisteSpeichern, "Ger\xE4" "teliste speichern", 2760, 4560},
        {&cmdGeraetelisteLaden, "Ger\xE4" "teliste laden", 120, 5040},
        {&cmdClearGeraeteliste, "Clear Ger\xE4" "teliste", 2760, 5040}};
    for (const auto& g : geraete) {
        rt::PlaceControl(*std::get<0>(g), &frmDMXGeraete, std::get<2>(g), std::get<3>(g), 2655, 375);
        std::get<0>(g)->SetStyle(rt::vbButtonGraphical);
        std::get<0>(g)->SetCaption(std::get<1>(g));
    }
    rt::PlaceControl(frmSteuerung, &frmIntelligentDMX, 5520, 0, 9735, 6975);
    rt::PlaceControl(lblName, &frmSteuerung, 120, 240, 4800, 255);
    lblName.SetFontBold(true);
    // A slider per channel row in two columns of twelve, each under its label; hidden until a
    // fixture with a label for the row is laid out.
    for (int i = 0; i < 24; ++i) {
        const double links = 120 + 2460.0 * (i / 12), oben = 600 + 525.0 * (i % 12);
        rt::PlaceControl(lblBeschriftung.Add(i), &frmSteuerung, links, oben, 2340, 240);
        lblBeschriftung(i).SetVisible(false);
        rt::PlaceControl(scrIntelligentDMXWert.Add(i), &frmSteuerung, links, oben + 255, 2340, 225);
        scrIntelligentDMXWert(i).SetMin(0);
        scrIntelligentDMXWert(i).SetMax(255);
        scrIntelligentDMXWert(i).SetLargeChange(16);
        scrIntelligentDMXWert(i).SetVisible(false);
    }
    // The colour field is 208 pixels square inside, its brightness slider beside it; the pad
    // beneath.
    rt::PlaceControl(picRGB, &frmSteuerung, 5040, 240, 3120, 3120);
    picRGB.SetBorderStyle(rt::vbBSNone);
    picRGB.SetScaleMode(gfx::vbPixels);
    picRGB.SetPicture(dmxfarbfeld::Farbfeld(208));
    rt::PlaceControl(scrRGBHelligkeit, &frmSteuerung, 8280, 240, 255, 3120);
    scrRGBHelligkeit.SetMin(100);
    scrRGBHelligkeit.SetMax(0);
    scrRGBHelligkeit.SetLargeChange(10);
    scrRGBHelligkeit.SetValue(100);
    scrRGBHelligkeit.SetVisible(false);
    rt::PlaceControl(picXY, &frmSteuerung, 5040, 3600, 3120, 3120);
    rt::PlaceControl(lblXY, &frmSteuerung, 8280, 3600, 1335, 255);
    lblXY.SetCaption("XY Joystic ");
    rt::PlaceControl(lblRaster, &frmSteuerung, 8280, 3960, 735, 255);
    lblRaster.SetCaption("Raster");
    rt::PlaceControl(txtDmxXYRaster, &frmSteuerung, 9000, 3930, 615, 285);
    txtDmxXYRaster.SetText("1");

    // The fixture editor with its channel grid: 4 columns, 25 rows, row 0 and column 0 fixed.
    rt::PlaceControl(frmAddDMXGeraet, nullptr, 120, 0, 8535, 6975);
    frmAddDMXGeraet.SetCaption("DMX Ger\xE4" "t bearbeiten");
    rt::PlaceControl(gridDMXBeschriftung, &frmAddDMXGeraet, 3720, 240, 4695, 6600);
    gridDMXBeschriftung.SetRows(25);
    gridDMXBeschriftung.SetCols(4);
    gridDMXBeschriftung.SetFixedRows(1);
    gridDMXBeschriftung.SetFixedCols(1);
    // The row titles' column; the creation pass shares the rest among the other three.
    gridDMXBeschriftung.SetColWidth(0, 1095);
    // Crossfade and master are switches: their "True" and "False" show as check boxes.
    gridDMXBeschriftung.SetColCheckBox(2, true);
    gridDMXBeschriftung.SetColCheckBox(3, true);
    DmxKnopf(cmdUebernehmen, frmAddDMXGeraet, 120, 6480, 1695, 375, gfx::RGB(192, 255, 192));
    cmdUebernehmen.SetCaption("\xDC" "bernehmen");
    // The fixture's boxes: a heading above each, two columns.
    const std::tuple<int, const char*, rt::TextBox*> felder[] = {
        {9, "Ger\xE4" "tename", &txtGeraeteName}, {0, "Startadresse", &txtStartAdresse},
        {1, "Kanalzahl", &txtKanalZahl},           {2, "Kanal Rot", &txtRotKanal},
        {3, "Kanal Gr\xFCn", &txtGruenKanal},      {4, "Kanal Blau", &txtBlauKanal},
        {5, "(x) Pan high", &txtXKanalHigh},        {6, "(x) Pan low", &txtXKanalLow},
        {7, "(y) Tilt high", &txtYKanalHigh},       {8, "(y) Tilt low", &txtYKanalLow}};
    for (std::size_t k = 0; k < std::size(felder); ++k) {
        const double links = k == 0 ? 120 : 120 + 1800.0 * static_cast<double>((k - 1) % 2);
        const double oben = k == 0 ? 240 : 840 + 600.0 * static_cast<double>((k - 1) / 2);
        const double breite = k == 0 ? 3495 : 1695;
        rt::Label& kopf = Label3.Add(std::get<0>(felder[k]));
        rt::PlaceControl(kopf, &frmAddDMXGeraet, links, oben, breite, 255);
        kopf.SetCaption(std::get<1>(felder[k]));
        rt::PlaceControl(*std::get<2>(felder[k]), &frmAddDMXGeraet, links, oben + 255, breite, 285);
    }
    rt::PlaceControl(picDMXIcon, &frmAddDMXGeraet, 120, 4500, 855, 855);
    picDMXIcon.SetScaleMode(gfx::vbPixels);
    rt::PlaceControl(imgDMXIcon, &frmAddDMXGeraet, 120, 4500, 855, 855);
    imgDMXIcon.SetVisible(false);
    rt::PlaceControl(txtBeschriftung, &frmAddDMXGeraet, 120, 5520, 3495, 285);
    const std::tuple<rt::CheckBox*, const char*, double, double> editor[] = {
        {&cmdIconWaehlen, "Symbol w\xE4" "hlen", 1080, 4500},
        {&cmdVerwenden, "DMX Ger\xE4" "t verwenden", 1920, 5880},
        {&DMXGeraetLaden, "DMX Ger\xE4" "t laden", 120, 5880},
        {&cmdDMXGeraetSpeichern, "DMX Ger\xE4" "t speichern", 1920, 6480},
        {&cmdDMXGeraetBearbeiten_Schliessen, "Fenster schlie\xDF" "en", 1080, 4980}};
    for (const auto& e : editor) {
        rt::PlaceControl(*std::get<0>(e), &frmAddDMXGeraet, std::get<2>(e), std::get<3>(e), 1695, 375);
        std::get<0>(e)->SetStyle(rt::vbButtonGraphical);
        std::get<0>(e)->SetCaption(std::get<1>(e));
    }

    // ---- the lower strip -------------------------------------------------------------------
    // "Makro Schritte": the step buttons, the step slider, the crossfade settings, the run mode.
    rt::PlaceControl(Frame3, nullptr, 120, 6960, 3135, 2775);
    Frame3.SetCaption("Makro Schritte");
    const std::tuple<rt::CheckBox*, const char*, double, double, int32_t> schritte[] = {
        {&cmdAddStep, "Neuer Schritt", 120, 240, gfx::RGB(255, 224, 192)},
        {&cmdInsertFrame, "Schritt einf\xFCgen", 1590, 240, gfx::RGB(255, 128, 0)},
        {&cmdLoescheFrame, "Schritt loeschen", 120, 600, gfx::RGB(255, 192, 128)},
        {&cmdStepTimer, "Sekunden pro Schritt", 1590, 600, gfx::RGB(255, 0, 0)}};
    for (const auto& s : schritte) {
        DmxKnopf(*std::get<0>(s), Frame3, std::get<2>(s), std::get<3>(s), 1425, 330, std::get<4>(s));
        std::get<0>(s)->SetCaption(std::get<1>(s));
    }
    rt::PlaceControl(scrStep, &Frame3, 120, 975, 2895, 225);
    scrStep.SetMin(0);
    scrStep.SetMax(0);
    rt::PlaceControl(Label1.Add(0), &Frame3, 120, 1260, 1935, 255);
    Label1(0).SetCaption("\xDC" "berblend Schrittanzahl");
    rt::PlaceControl(txtDMXEffect.Add(0), &Frame3, 2100, 1230, 915, 285);
    rt::PlaceControl(scrDMXEffect.Add(0), &Frame3, 120, 1530, 2895, 225);
    rt::PlaceControl(Label2, &Frame3, 120, 1830, 1935, 255);
    Label2.SetCaption("ms zwischen den Schritten");
    rt::PlaceControl(txtDMXEffect.Add(1), &Frame3, 2100, 1800, 915, 285);
    rt::PlaceControl(scrDMXEffect.Add(1), &Frame3, 120, 2100, 2895, 225);
    scrDMXEffect(0).SetMin(1);
    scrDMXEffect(0).SetMax(3000);
    scrDMXEffect(0).SetValue(1);
    scrDMXEffect(1).SetMin(0);
    scrDMXEffect(1).SetMax(3000);
    scrDMXEffect(1).SetValue(10);
    for (int i = 0; i <= 1; ++i) {
        scrDMXEffect(i).SetSmallChange(1);
        scrDMXEffect(i).SetLargeChange(10);
    }
    txtDMXEffect(0).SetText("1");
    txtDMXEffect(1).SetText("10");
    // The run modes as arrows: forward, backward, back and forth; the repeat box beside them.
    const char* lauf[3] = {"-->", "<--", "<->"};
    for (int i = 0; i <= 2; ++i) {
        rt::PlaceControl(optFrameLauf.Add(i), &Frame3, 120 + i * 615, 2400, 600, 255);
        optFrameLauf(i).SetCaption(lauf[i]);
    }
    optFrameLauf(0).SetValue(true);
    rt::PlaceControl(CheckFrameRepeat, &Frame3, 1995, 2400, 1020, 255);
    CheckFrameRepeat.SetCaption("Loop");
    CheckFrameRepeat.SetValue(rt::vbChecked);

    // "Markierten Bereich": cut, copy, paste and new macro, top to bottom.
    rt::PlaceControl(Frame5, nullptr, 3240, 6960, 2775, 1815);
    Frame5.SetCaption("Markierten Bereich");
    const std::tuple<rt::CheckBox*, const char*, double, int32_t> bereich[] = {
        {&cmdDo.Add(1), "Ausschneiden", 240, gfx::RGB(192, 255, 192)},
        {&cmdDo.Add(4), "Kopieren", 630, gfx::RGB(128, 255, 128)},
        {&cmdDo.Add(0), "Einf\xFCgen", 1020, gfx::RGB(0, 255, 0)},
        {&cmdNeu, "Neues Makro", 1410, gfx::RGB(0, 192, 0)}};
    for (const auto& b : bereich) {
        DmxKnopf(*std::get<0>(b), Frame5, 120, std::get<2>(b), 2535, 375, std::get<3>(b));
        std::get<0>(b)->SetCaption(std::get<1>(b));
    }
    rt::PlaceControl(checkValuesByDMX, nullptr, 3240, 8760, 2415, 255);
    checkValuesByDMX.SetCaption("Werte von DMX Eingang");
    rt::PlaceControl(cmdHide, nullptr, 6000, 8760, 1695, 975);
    cmdHide.SetStyle(rt::vbButtonGraphical);
    cmdHide.SetBackColor(gfx::RGB(255, 255, 128));
    cmdHide.SetCaption("Fenster schlie\xDF" "en");

    rt::PlaceControl(Frame2, nullptr, 10560, 6960, 975, 2775);
    Frame2.SetCaption("Master");
    rt::PlaceControl(scrMaster, &Frame2, 120, 240, 255, 2415);
    scrMaster.SetMin(100);
    scrMaster.SetMax(0);
    scrMaster.SetValue(100);
    rt::PlaceControl(picMaster, &Frame2, 480, 240, 375, 2415);
    picMaster.SetBackColor(gfx::RGB(255, 255, 255));

    rt::PlaceControl(Frame1.Add(1), nullptr, 6000, 6960, 1695, 1815);
    Frame1(1).SetCaption("Datei");
    DmxKnopf(cmdSave, Frame1(1), 120, 240, 1455, 435, gfx::RGB(255, 255, 192));
    cmdSave.SetCaption("Speichern");
    DmxKnopf(cmdSaveAs, Frame1(1), 120, 735, 1455, 435, gfx::RGB(255, 255, 128));
    cmdSaveAs.SetCaption("Speichern als");
    DmxKnopf(cmdOpt.Add(4), Frame1(1), 120, 1230, 1455, 435, gfx::RGB(255, 255, 0));
    cmdOpt(4).SetCaption("Save All");

    // Output, monitor, mapper and view toggle, top to bottom.
    rt::PlaceControl(Frame7, nullptr, 7680, 6960, 2895, 2055);
    DmxKnopf(cmdPlay, Frame7, 120, 120, 2655, 435, gfx::RGB(240, 192, 255));
    cmdPlay.SetCaption("DMX Ausgabe starten");
    DmxKnopf(cmdDMCcontrol, Frame7, 120, 600, 2655, 435, gfx::RGB(240, 128, 255));
    cmdDMCcontrol.SetCaption("DMX  Kontrolle");
    DmxKnopf(cmdDMXMapper, Frame7, 120, 1080, 2655, 435, gfx::RGB(244, 64, 244));
    cmdDMXMapper.SetCaption("DMX Mapper zeigen");
    DmxKnopf(cmdIntelligentDMX, Frame7, 120, 1560, 2655, 435, gfx::RGB(192, 0, 192));
    cmdIntelligentDMX.SetCaption("Verwende Inteligent DMX");

    rt::PlaceControl(Frame9, nullptr, 7680, 8880, 2895, 855);
    DmxKnopf(cmdReload, Frame9, 120, 120, 1275, 615, gfx::RGB(192, 192, 255));
    cmdReload.SetCaption("Reload / Reset");
    DmxKnopf(cmdKey, Frame9, 1440, 120, 1335, 615, gfx::RGB(128, 128, 255));
    cmdKey.SetCaption("Keyboard Zuordnung");
    rt::PlaceControl(cmdSaveKeyList, nullptr, 12240, 5160, 1575, 375);
    cmdSaveKeyList.SetStyle(rt::vbButtonGraphical);
    cmdSaveKeyList.SetCaption("SaveKeyList");
    cmdSaveKeyList.SetVisible(false);

    rt::PlaceControl(frameDMXMakro, nullptr, 11520, 6960, 3855, 4095);
    rt::PlaceControl(lstDMXMakro, &frameDMXMakro, 120, 120, 3615, 3840);

    rt::PlaceControl(lblFTaste, nullptr, 3240, 9000, 1335, 375);
    lblFTaste.SetCaption("   F-12");
    lblFTaste.SetFontBold(true);
    lblFTaste.SetFontSize(18);
    rt::PlaceControl(lblKey, nullptr, 3360, 9480, 2535, 255);

    tmrStepTimer.SetEnabled(false);
    tmrStepTimer.SetInterval(0);
    tmrDmxUeberblendTimer.SetEnabled(false);
    tmrDmxUeberblendTimer.SetInterval(0);

    // Last: a minimised window can no longer be moved or sized.
    SetWindowState(rt::vbMinimized);
}

void FrmDMX::Form_Load() {
    rt::ErrorTrap trap("Form_Load", "frmDMX");
    trap.Short(" in form DMX , Form_Load").Before([] { frmStartFenster.HideForMessage(); });
    if (!trap.Step([] { DmxFensterLog("frmDMX " + std::string(61, '*') + "frm_Load Aufgerufen"); })) return;
    if (!trap.Step([&] {
            const auto knoepfe = GrundfarbenKnoepfe();
            for (std::size_t k = 0; k < knoepfe.size(); ++k) ButtonGrundfarben[k] = knoepfe[k]->BackColor();
        }))
        return;
    if (!trap.Step([&] {
            mnuIntelligentDMX.SetChecked(false);
            mnuEinfacheDMXRegler.SetChecked(true);
            cmdIntelligentDMX.SetCaption(MessageTable(Sprache, 447));
        }))
        return;
    if (!trap.Step([&] {
            frameDMXscrS.SetVisible(true);
            frmDMXmap.SetVisible(false);
            frmIntelligentDMX.SetVisible(false);
            frmAddDMXGeraet.SetVisible(false);
        }))
        return;
    if (!trap.Step([&] { BeschrifteDMX(); })) return;
    if (!trap.Step([] {
            if (!GeraeteAuswahl.IsDimensioned()) GeraeteAuswahl.ReDim(1, 100);
            GeraeteAuswahlAnzahl = 1;
            GeraeteAuswahl(1) = 0;
        }))
        return;
    if (FensterpositionAktiv) return;
    if (!trap.Step([&] { Fensterposition_Setzen::FensterpositionLaden(*this, "frmdmx"); })) return;
    // Start-up shows the window minimised whatever state was saved: shown normal or maximised
    // first, it would appear over the start window. The saved normal place is kept.
    if (!trap.Step([&] {
            if (!Visible() && WindowState() != rt::vbMinimized) SetWindowState(rt::vbMinimized);
        }))
        return;
    if (!trap.Step([&] { DmxXYRaster = 1; })) return;
    if (!trap.Step([&] { BeschrifteDMX(); })) return;
    trap.Step([] { DmxFensterLog(kDmxFensterLadeEnde); });
}

namespace {

// The largest size, from 9 points down to 5 in half points, at which `muster` stands within
// `breite` twips in the label's face. Drawn at 5 points, as the system's bitmap face was
// legible at, an outline face is a few pixels high and cannot be read.
double LesbareGroesse(const rt::Label& label, double breite, std::string_view muster) {
    for (double groesse = 9; groesse > 5; groesse -= 0.5)
        if (gfx::Font::Get(gfx::FontSpec{label.FontName(), groesse}).TextWidth(muster) <= breite / 15.0) return groesse;
    return 5;
}

} // namespace

// Creates and places the 50 channel sliders once; every later resize does nothing. The first
// pass only sets the count and minimises, which raises the pass that builds the bank.
void FrmDMX::Form_Resize() {
    if (scrDMX.Count() > 1) return;
    rt::ErrorTrap trap("Form_Resize", "frmDMX");
    trap.Short(" in form DMX, Form_Resize").Before([] { frmStartFenster.HideForMessage(); });
    if (!trap.Step([&] {
            for (int i = 2; i <= ReglerAnzahl; ++i) {
                rt::Load(scrDMX, i);
                scrDMX(i).SetVisible(true);
                rt::Load(lblNummer, i);
                rt::Load(lblValue, i);
                rt::Load(Line1, i);
                rt::Load(Line2, i);
                Line1(i).SetVisible(true);
                Line2(i).SetVisible(true);
                lblNummer(i).SetVisible(true);
                lblValue(i).SetVisible(true);
            }
        }))
        return;
    const double w = frameDMXscrS.Width();
    for (int i = 1; i <= ReglerAnzahl; ++i) {
        if (!trap.Step([&] {
                const double spalte = w / ReglerAnzahl;
                const double links = 0.05 * spalte + (i - 1) * spalte;
                // A value reaches 255; the channel numbers of the last bank reach 600.
                lblNummer(i).SetFontSize(LesbareGroesse(lblNummer(i), 0.9 * spalte, "600"));
                lblValue(i).SetFontSize(LesbareGroesse(lblValue(i), 0.9 * spalte, "255"));
                scrDMX(i).SetLeft(links);
                scrDMX(i).SetWidth(0.9 * spalte);
                lblNummer(i).SetLeft(links);
                lblNummer(i).SetWidth(0.9 * spalte);
                lblValue(i).SetLeft(links);
                lblValue(i).SetWidth(0.9 * spalte);
                lblValue(i).SetCaption(" ");
                lblNummer(i).SetCaption(std::to_string(i + 50 * scrMulti.Value()));
                for (auto* linie : {&Line1(i), &Line2(i)}) {
                    linie->SetX1(i * spalte);
                    linie->SetX2(i * spalte);
                }
                rt::DoEvents();
            }))
            return;
    }
    // A black mark at the centre of the colour field.
    if (!trap.Step([&] {
            const double mw = picRGB.ScaleWidth() / 2, mh = picRGB.ScaleHeight() / 2;
            picRGB.Line(mw - 2, mh - 2, mw + 2, mh + 2, gfx::RGB(0, 0, 0), gfx::Box::BF);
        }))
        return;
    if (!trap.Step(rt::DoEvents)) return;
    ReglerAnzahl = 50;
    if (!trap.Step([&] {
            AktuellesMakro = 0;
            // A window minimised already raises no resize for the request; the pass the
            // request stands for runs here, so the bank exists before the user restores the
            // window (a pass on restoring would build it and minimise the window again).
            const bool schonMinimiert = WindowState() == rt::vbMinimized;
            SetWindowState(rt::vbMinimized);
            if (schonMinimiert && scrDMX.Count() == 1) Form_Resize();
            AktuellerSchritt = 0;
            scrStep.SetValue(0);
            scrStep.SetMax(0);
            AktuellesMakro = 0;
            rt::DoEvents();
        }))
        return;
    if (!trap.Step([&] { AktuellerSchieberegler = 1; })) return;
    if (!trap.Step([] {
            DmxFensterLog(kDmxFensterLadeEnde);
            rt::DoEvents();
        }))
        return;
    if (!trap.Step([&] { picXY.Scale(-32768, -32768, 32767, 32767); })) return;
    trap.Step([&] {
        rt::FlexGrid& g = gridDMXBeschriftung;
        const double spalte = vb::CLng((g.Width() - g.ColWidth(0)) / 3);
        for (int c = 1; c <= 3; ++c) g.SetColWidth(c, spalte);
        const double zeile = vb::CLng(g.Height() / 25);
        for (int r = 0; r <= 24; ++r) g.SetRowHeight(r, zeile);
        for (int r = 1; r <= 24; ++r) g.SetTextMatrix(r, 0, MessageTable(Sprache, 644) + " " + std::to_string(r));
        for (int c = 1; c <= 3; ++c) g.SetTextMatrix(0, c, MessageTable(Sprache, 673 + c));
    });
}
